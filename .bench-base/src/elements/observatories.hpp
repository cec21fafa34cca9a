// elements/observatories.hpp - where an observer stands: a site typed as latitude,
// longitude and height, or a code of the Minor Planet Center's list of observatories
// (ObsCodes, plain or gzipped), read in its published layout.
//
// The list's columns, 1-based and inclusive: the code in 1-3, the longitude (degrees east of
// Greenwich) in 4-13, rho cos phi' in 14-21 and rho sin phi' in 22-30 (the geocentric
// parallax constants, in equatorial radii of the Earth), the name from 31 on. The first line
// is the heading "Code  Long.   cos      sin    Name". The space telescopes and the roving
// observer have their three geometry columns blank: they have no fixed site.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/observer.hpp"
#include "console/console.hpp"

namespace elements {

// The ranges a typed site is held to: degrees, and metres above the WGS84 ellipsoid (from the
// shore of the Dead Sea to above the highest mountains).
inline constexpr double site_lowest_m = -500.0;
inline constexpr double site_highest_m = 10000.0;

// A typed site, or what is wrong with the text.
struct ParsedSite {
    std::optional<astro::Site> site;
    std::string error;  // when there is no site, e.g. `latitude "95" is not within -90 to 90`
};

// "LAT,LON[,HEIGHT]": geodetic latitude (degrees, north positive, -90 to 90), longitude
// (degrees, east positive, -180 to 360) and height (metres, default 0); blanks allowed around
// each value; a leading '+' allowed. A text without a comma is not a site of this form (it
// may be an observatory code: the caller decides which it takes).
ParsedSite parse_site(std::string_view text);

// One observatory of the list.
struct Observatory {
    std::string code;                 // columns 1-3, e.g. "568"
    std::string name;                 // from column 31, trimmed, e.g. "Maunakea"
    std::optional<astro::Site> site;  // geodetic (astro::site_from_parallax); none for the
                                      // space and roving observatories
    double longitude = 0;             // degrees east, as the file gives it (0 without a site)
    double rho_cos_phi = 0;           // equatorial radii (0 without a site)
    double rho_sin_phi = 0;           // equatorial radii (0 without a site)
};

// A line that is not an observatory of the layout.
struct ObservatoryLineError {
    std::size_t line;     // 1-based line number in the file
    std::string message;  // e.g. `columns 14-21 (rho cos phi'): "0.9x171" is not a number`
};

struct Observatories {
    std::vector<Observatory> observatories;       // in the file's order
    std::vector<ObservatoryLineError> bad_lines;  // in the file's order
};

// Parses one line of the list (without its line end; a trailing CR is ignored): an
// observatory, nothing for the heading, a blank line or a line of HTML markup (the list is
// also published as a web page with <pre> around it), or the line's error.
struct ObservatoryLine {
    std::optional<Observatory> observatory;
    std::optional<ObservatoryLineError> error;
};
ObservatoryLine parse_observatory_line(std::string_view text, std::size_t line_number);

// Reads the whole list (a path, "-" for standard input, plain or gzipped, as the element
// files are read). A file that cannot be read is a console::Failure; bad lines are kept in
// bad_lines and the rest read on.
console::Result<Observatories> read_observatories(const std::string& path);

// The observatory of a code (exact, case matters: "C51" and "c51" differ); the first such
// line if the file repeats a code. Null when there is none.
const Observatory* find_observatory(const Observatories& list, std::string_view code);

}  // namespace elements
