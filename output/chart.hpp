// output/chart.hpp - the finder chart: a body's track among the stars, drawn with cairo as
// PNG, SVG or PDF. The sky is the gnomonic projection about the track's centre (straight
// lines stay straight, as on a photograph), north up and east to the left as the sky is
// seen (or mirrored, as in a star diagonal), at one scale on both axes.
//
// A chart is made in two steps: plan() decides where everything goes, in page units (the
// PNG's pixels, the SVG's user units; a PDF prints the page on A4 landscape), and render()
// draws the plan. The plan is what tests look at: the stars' and the dots' places and every
// label's box.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astro/precise.hpp"
#include "astro/starfield.hpp"
#include "output/star_catalogue.hpp"

namespace output::chart {

enum class Format { png, svg, pdf };
// The format a file's name asks for by its ending (.png, .svg, .pdf, any case); none else.
std::optional<Format> format_of(std::string_view path);

struct Options {
    bool flip = false;               // mirror-reversed: east to the right
    std::optional<double> field;     // degrees across the chart; none: fitted to the track
    std::optional<double> fov;       // arcminutes: the diameter of an eyepiece's circle
    std::optional<double> faintest;  // magnitude of the faintest star drawn; none: the
                                     // catalogue's faintest
};

// One line of the table: its instant and the body's place, in the chart's frame.
struct TrackPoint {
    double jd;  // JD (UT)
    astro::starfield::SkyPlace place;
};

// The title block: the body's name, then one line of text each.
struct Description {
    std::string title;
    std::vector<std::string> lines;
};

// The page, in its units.
inline constexpr double page_width = 1000;
inline constexpr double page_height = 760;

struct Point {
    double x, y;  // page units, from the top left corner
};
struct Box {
    double x, y, width, height;  // the top left corner and the size
    bool overlaps(const Box& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
};
struct Label {
    enum class Kind { track, star, grid };
    Kind kind;
    std::string text;
    Point origin;  // where the text's baseline begins
    Box box;       // the ink's box, as the font measures it
    double size;   // the font's size, page units
};
struct DrawnStar {
    Point at;
    double radius;     // page units
    double magnitude;
};

struct Plan {
    astro::starfield::SkyPlace centre;  // the tangent point, at the chart box's centre
    double field;                       // degrees across the chart box
    double scale;                       // page units per unit of the tangent plane
    Box chart;                          // the chart's box on the page
    bool flip;
    double faintest;                    // the faintest magnitude drawn
    std::vector<DrawnStar> stars;       // in the box, brightest first
    std::vector<Point> track;           // a dot for each line of the table; NaN for one more
                                        // than 80 degrees from the centre
    std::vector<std::vector<Point>> grid;  // lines of right ascension and declination
    std::vector<Label> labels;          // none overlaps another
    std::vector<Point> fov;             // the eyepiece's circle about the track's middle; empty
                                        // without one
    double scale_bar = 0;               // page units, and the angle it stands for
    std::string scale_bar_text;
    Description description;

    // Where a point of the tangent plane lies on the page.
    Point page_of(const astro::starfield::Standard& s) const;
    // Where a place lies on the page, none when 90 degrees or more from the centre.
    std::optional<Point> page_of(const astro::starfield::SkyPlace& place) const;
};

// The plan of a chart of the track (at least one point) among the catalogue's stars, carried
// to the frame of `at` (the instant of the track's middle, in the places' frame).
Plan plan(std::span<const TrackPoint> track, const StarCatalogue& stars,
          const astro::precise::Instant& at, const Options& options, Description description);

// The plan drawn in the format, its bytes into out. Nothing on success, else cairo's reason.
std::optional<std::string> render(const Plan& plan, Format format, std::string& out);

}  // namespace output::chart
