// The finder chart: the plan (the projection, the stars in the field, the grid, the labels
// placed where they fit) and its drawing with cairo.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "output/chart.hpp"
#include "output/output.hpp"

namespace output::chart {
namespace {

using astro::starfield::SkyPlace;
using astro::starfield::Standard;

constexpr double degree = std::numbers::pi / 180;

// The page: the chart's square box on the left, the title block and the keys on the right.
constexpr Box chart_box = {70, 40, 680, 680};
constexpr double column_x = 775;       // the right column's left edge
constexpr double column_width = 215;
// A fitted field: the track's extent and this much again on each side, at least the
// smallest field and at most the widest (the projection stretches the sky toward the
// edges: 1.4 % at 9.5 degrees from the centre).
constexpr double field_margin = 0.15;
constexpr double smallest_field = 2.0;  // degrees: some ten stars of magnitude 9 and brighter
constexpr double widest_field = 60.0;   // degrees
// The track is drawn to this far from the centre, degrees (its plane's coordinate there is
// 5.7 times the radius: about 2,000 times the box's for the narrowest field).
constexpr double track_reach = 80.0;
// The stars as discs, from the faintest drawn up: a disc grows by this much a magnitude.
constexpr double faintest_radius = 1.0;  // page units
constexpr double radius_per_magnitude = 0.85;
constexpr double brightest_radius = 10.0;
constexpr double dot_radius = 2.5;
constexpr double track_label_size = 11;
constexpr double star_label_size = 11;
constexpr double grid_label_size = 10;
constexpr std::size_t named_stars_at_most = 12;
constexpr std::size_t dots_offered_labels = 4000;
constexpr double label_gap = 2;  // page units kept between a label and anything else
constexpr double obstacle_radius = 3;  // labels keep off the discs this large or larger
const char* const font = "DejaVu Sans";

// A cairo context that only measures text, with the same font options as the drawing ones.
struct Measure {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Measure() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void set_font(cairo_t* cr, double size, bool bold = false) {
    cairo_select_font_face(cr, font, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    // Unhinted metrics, so that a text measures the same on every surface.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// The label's box with its baseline starting at origin.
Label measured(cairo_t* cr, Label::Kind kind, std::string text, Point origin, double size) {
    set_font(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    Label label{kind, std::move(text), origin, {}, size};
    label.box = {origin.x + e.x_bearing, origin.y + e.y_bearing, e.width, e.height};
    return label;
}

Label moved(Label label, double dx, double dy) {
    label.origin.x += dx;
    label.origin.y += dy;
    label.box.x += dx;
    label.box.y += dy;
    return label;
}

Box padded(const Box& b, double by) {
    return {b.x - by, b.y - by, b.width + 2 * by, b.height + 2 * by};
}

bool inside(const Box& outer, const Box& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool inside(const Box& b, const Point& p) {
    return p.x >= b.x && p.x <= b.x + b.width && p.y >= b.y && p.y <= b.y + b.height;
}

// Labels placed one at a time, each where it overlaps nothing placed before it. The
// obstacles (a dot for each of up to a hundred thousand lines, the bright stars' discs) are
// kept in the cells of a grid over the page, so that a label is held only against those
// near it.
class Placer {
public:
    Placer(std::vector<Label>& labels, const Box& area)
        : labels_(labels), area_(area), cells_(columns * rows) {}

    void avoid(const Box& box) {
        const std::size_t k = obstacles_.size();
        obstacles_.push_back(box);
        for_cells(box, [&](std::vector<std::size_t>& cell) { cell.push_back(k); });
    }

    bool free(const Box& box) {
        if (!inside(area_, box)) return false;
        const Box wide = padded(box, label_gap);
        for (const Label& l : labels_) {
            if (wide.overlaps(l.box)) return false;
        }
        bool clear = true;
        for_cells(wide, [&](std::vector<std::size_t>& cell) {
            for (const std::size_t k : cell) clear = clear && !wide.overlaps(obstacles_[k]);
        });
        return clear;
    }

    // The first of the label's candidate places (offsets of its text) that is free; false
    // when none is.
    bool place(const Label& label, std::span<const Point> offsets) {
        for (const Point& d : offsets) {
            Label candidate = moved(label, d.x, d.y);
            if (free(candidate.box)) {
                labels_.push_back(std::move(candidate));
                return true;
            }
        }
        return false;
    }

private:
    static constexpr double cell = 32;  // page units
    static constexpr std::size_t columns = static_cast<std::size_t>(page_width / cell) + 1;
    static constexpr std::size_t rows = static_cast<std::size_t>(page_height / cell) + 1;

    template <class Visit>
    void for_cells(const Box& b, Visit visit) {
        const auto index = [](double v, std::size_t n) {
            return static_cast<std::size_t>(std::clamp(v / cell, 0.0, static_cast<double>(n - 1)));
        };
        const std::size_t x0 = index(b.x, columns), x1 = index(b.x + b.width, columns);
        const std::size_t y0 = index(b.y, rows), y1 = index(b.y + b.height, rows);
        for (std::size_t y = y0; y <= y1; ++y) {
            for (std::size_t x = x0; x <= x1; ++x) visit(cells_[y * columns + x]);
        }
    }

    std::vector<Label>& labels_;
    Box area_;
    std::vector<Box> obstacles_;
    std::vector<std::vector<std::size_t>> cells_;
};

// Candidate offsets of a label measured at the point itself, around a mark of radius r:
// right, left, above, below and the four diagonals.
std::vector<Point> around(const Label& at_point, double r) {
    const Box& b = at_point.box;
    const double gap = r + 3;
    // The box measured with its origin at the point: move it so that its edge clears the mark.
    const double left_of_box = b.x - at_point.origin.x, top_of_box = b.y - at_point.origin.y;
    const double right = gap - left_of_box;
    const double left = -gap - b.width - left_of_box;
    const double middle = -b.height / 2 - top_of_box;
    const double above = -gap - b.height - top_of_box;
    const double below = gap - top_of_box;
    const double centre = -b.width / 2 - left_of_box;
    return {{right, middle}, {left, middle}, {centre, above}, {centre, below},
            {right, above},  {right, below}, {left, above},   {left, below}};
}

// A step for the grid from the candidates (in the unit of `span`): the smallest that draws
// at most `most` lines across the span.
double grid_step(double span, std::initializer_list<double> candidates, double most) {
    for (const double step : candidates) {
        if (span / step <= most) return step;
    }
    return *(candidates.end() - 1);
}

std::string ra_text(double hours, double step_minutes) {
    const double minutes_total = std::round(hours * 60 / step_minutes) * step_minutes;
    double m = std::fmod(minutes_total, 24 * 60);
    if (m < 0) m += 24 * 60;
    char text[32];
    const int h = static_cast<int>(m / 60);
    const double minutes = m - h * 60;
    if (step_minutes >= 60) {
        std::snprintf(text, sizeof text, "%dh", h);
    } else if (step_minutes >= 1) {
        std::snprintf(text, sizeof text, "%dh%02dm", h, static_cast<int>(std::lround(minutes)));
    } else {
        const int whole = static_cast<int>(minutes);
        std::snprintf(text, sizeof text, "%dh%02dm%02ds", h, whole,
                      static_cast<int>(std::lround((minutes - whole) * 60)));
    }
    return text;
}

std::string dec_text(double degrees, double step_minutes) {
    const long total = std::lround(degrees * 60 / step_minutes * step_minutes);
    const long a = std::labs(total);
    char text[32];
    if (step_minutes >= 60) {
        std::snprintf(text, sizeof text, "%c%ld\u00b0", total < 0 ? '-' : '+', a / 60);
    } else {
        std::snprintf(text, sizeof text, "%c%ld\u00b0%02ld'", total < 0 ? '-' : '+', a / 60,
                      a % 60);
    }
    return text;
}

// A label of a dot of the track: the date, with the time when the table's lines are not all
// at 0 h.
std::string track_text(double jd, bool with_time) {
    const std::string date = date_minute(jd);  // "2027-01-05 00:00"
    return with_time ? date.substr(5) : date.substr(5, 5);
}

// The order the dots are offered labels in: both ends, then the middles of ever smaller
// halves, so that wherever the labels are thinned they are spread evenly.
std::vector<std::size_t> label_order(std::size_t n) {
    std::vector<std::size_t> order;
    if (n == 0) return order;
    order.push_back(0);
    if (n > 1) order.push_back(n - 1);
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, n - 1}}, next;
    while (!spans.empty()) {
        next.clear();
        for (const auto& [a, b] : spans) {
            if (b - a < 2) continue;
            const std::size_t m = a + (b - a) / 2;
            order.push_back(m);
            next.push_back({a, m});
            next.push_back({m, b});
        }
        spans.swap(next);
    }
    return order;
}

// The angle the scale bar stands for: the longest of these under a third of the chart.
struct Angle {
    double degrees;
    const char* text;
};
constexpr Angle bar_angles[] = {{1.0 / 60, "1'"}, {2.0 / 60, "2'"},  {5.0 / 60, "5'"},
                                {10.0 / 60, "10'"}, {15.0 / 60, "15'"}, {30.0 / 60, "30'"},
                                {1, "1\u00b0"},   {2, "2\u00b0"},    {5, "5\u00b0"},
                                {10, "10\u00b0"}, {20, "20\u00b0"}};

// The edges of the chart's box a grid line is labelled at.
enum class Edge { bottom, top, left };

// Where the polyline first crosses the edge within the box's span, if it does.
std::optional<Point> leaving(const std::vector<Point>& line, const Box& box, Edge edge) {
    const bool vertical = edge == Edge::left;  // the edge x = const
    const double at = edge == Edge::bottom ? box.y + box.height : edge == Edge::top ? box.y : box.x;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const Point a = line[k - 1], b = line[k];
        const double da = (vertical ? a.x : a.y) - at, db = (vertical ? b.x : b.y) - at;
        if (da * db > 0 || da == db) continue;
        const double t = da / (da - db);
        const Point c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        const bool within = vertical ? c.y >= box.y && c.y <= box.y + box.height
                                     : c.x >= box.x && c.x <= box.x + box.width;
        if (within) return c;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Format> format_of(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string ending(path.substr(dot + 1));
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ending == "png") return Format::png;
    if (ending == "svg") return Format::svg;
    if (ending == "pdf") return Format::pdf;
    return std::nullopt;
}

Point Plan::page_of(const Standard& s) const {
    const double cx = chart.x + chart.width / 2, cy = chart.y + chart.height / 2;
    // East, the way right ascension grows, is to the left as the sky is seen.
    return {flip ? cx + scale * s.xi : cx - scale * s.xi, cy - scale * s.eta};
}

std::optional<Point> Plan::page_of(const SkyPlace& place) const {
    const std::optional<Standard> s = astro::starfield::project(centre, place);
    if (!s) return std::nullopt;
    return page_of(*s);
}

Plan plan(std::span<const TrackPoint> track, const StarCatalogue& catalogue,
          const astro::precise::Instant& at, const Options& options, Description description) {
    Plan p{};
    p.chart = chart_box;
    p.flip = options.flip;
    p.description = std::move(description);
    std::vector<SkyPlace> places;
    places.reserve(track.size());
    for (const TrackPoint& t : track) places.push_back(t.place);
    p.centre = astro::starfield::centre_of(places);

    // The field: asked, or the track's extent with a margin; the box is square.
    if (options.field) {
        p.field = *options.field;
    } else {
        double extent = 0;  // the largest of |xi|, |eta|, as an angle
        for (const SkyPlace& place : places) {
            if (const auto s = astro::starfield::project(p.centre, place)) {
                extent = std::max({extent, std::fabs(s->xi), std::fabs(s->eta)});
            }
        }
        const double half = std::atan(extent) / degree;
        p.field = std::clamp(2 * half * (1 + 2 * field_margin), smallest_field, widest_field);
    }
    p.scale = (p.chart.width / 2) / std::tan(p.field / 2 * degree);
    const double half_diagonal = std::atan(std::tan(p.field / 2 * degree) * std::sqrt(2.0));

    // The stars in the box: a first cut by the angle from the centre referred to the
    // catalogue's axes (a degree wider, for the proper motions since its epoch and the
    // aberration), then each carried to the frame and projected.
    p.faintest = options.faintest.value_or(catalogue.faintest);
    const double cos_cut = std::cos(std::min(half_diagonal + 1 * degree, 89.9 * degree));
    const SkyPlace cut_centre = astro::starfield::icrs_axes_of(p.centre, at);
    std::vector<std::string_view> names;  // of the stars drawn, one each
    for (std::size_t k = 0; k < catalogue.stars.size(); ++k) {
        const double magnitude = catalogue.magnitudes[k];
        if (magnitude > p.faintest) continue;
        const astro::starfield::CatalogueStar& star = catalogue.stars[k];
        if (astro::starfield::cos_separation(cut_centre, {star.right_ascension, star.declination}) <
            cos_cut) {
            continue;
        }
        const SkyPlace place = astro::starfield::star_place(star, catalogue.epoch_tt, at);
        const std::optional<Point> page = p.page_of(place);
        if (!page || !inside(p.chart, *page)) continue;
        const double radius = std::clamp(
            faintest_radius + radius_per_magnitude * (p.faintest - magnitude), faintest_radius,
            brightest_radius);
        p.stars.push_back({*page, radius, magnitude});
        names.push_back(catalogue.names[k]);
    }
    // Brightest first, so that the bright ones are drawn over the faint.
    std::vector<std::size_t> order(p.stars.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return p.stars[a].magnitude < p.stars[b].magnitude;
    });
    {
        std::vector<DrawnStar> sorted;
        std::vector<std::string_view> sorted_names;
        for (const std::size_t k : order) {
            sorted.push_back(p.stars[k]);
            sorted_names.push_back(names[k]);
        }
        p.stars.swap(sorted);
        names.swap(sorted_names);
    }

    // The track's places, those too far from the centre for the plane (and for a page's
    // coordinates) left out: a track longer than its chart leaves it.
    const double cos_reach = std::cos(track_reach * degree);
    for (const SkyPlace& place : places) {
        const std::optional<Point> page = p.page_of(place);
        const bool near = astro::starfield::cos_separation(p.centre, place) >= cos_reach;
        p.track.push_back(page && near ? *page : Point{NAN, NAN});
    }

    // The grid: lines of right ascension (great circles, straight) and of declination, a
    // step apart that draws some four to eight of each across the field.
    double dec_low = 90, dec_high = -90, ra_low = 12, ra_high = -12;  // hours from the centre
    constexpr int border_samples = 24;
    for (int i = 0; i <= border_samples; ++i) {
        for (int j = 0; j <= border_samples; ++j) {
            const double u = (2.0 * i / border_samples - 1) * std::tan(p.field / 2 * degree);
            const double v = (2.0 * j / border_samples - 1) * std::tan(p.field / 2 * degree);
            const SkyPlace s = astro::starfield::unproject(p.centre, {u, v});
            dec_low = std::min(dec_low, s.declination);
            dec_high = std::max(dec_high, s.declination);
            double dra = std::remainder(s.right_ascension - p.centre.right_ascension, 24.0);
            ra_low = std::min(ra_low, dra);
            ra_high = std::max(ra_high, dra);
        }
    }
    for (const double pole : {90.0, -90.0}) {
        if (const std::optional<Point> page = p.page_of(SkyPlace{0, pole})) {
            if (inside(p.chart, *page)) {
                ra_low = -12;
                ra_high = 12;
                (pole > 0 ? dec_high : dec_low) = pole;
            }
        }
    }
    const double cos_centre = std::max(std::cos(p.centre.declination * degree), 0.02);
    const double ra_step = grid_step(p.field / 15 / cos_centre * 60,
                                     {0.5, 1, 2, 5, 10, 15, 20, 30, 60, 120, 180, 240}, 7);
    const double dec_step = grid_step(p.field * 60, {1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600,
                                                     1200, 1800}, 7);

    Measure measure;
    Placer placer(p.labels, {0, 0, page_width, page_height});
    constexpr int line_samples = 120;
    // Each line labelled where it leaves the box, outside it: a line of right ascension at
    // the bottom edge, else the top or the left; a line of declination at the left edge
    // (elsewhere its label would stand among those of right ascension), a circle of
    // declination wholly inside (about a pole in the field) at its lowest point, inside.
    const auto label_line = [&](const std::vector<Point>& line, std::string text,
                                std::initializer_list<Edge> edges, bool inside_at_lowest) {
        const Label l = measured(measure.cr, Label::Kind::grid, std::move(text), {0, 0},
                                 grid_label_size);
        const double w = l.box.width, h = l.box.height;
        for (const Edge edge : edges) {
            const std::optional<Point> at = leaving(line, p.chart, edge);
            if (!at) continue;
            // Where the ink's box goes about the crossing, as an offset of the text's origin.
            Point box{};
            switch (edge) {
            case Edge::bottom: box = {at->x - w / 2, at->y + 4}; break;
            case Edge::top: box = {at->x - w / 2, at->y - 4 - h}; break;
            case Edge::left: box = {at->x - 4 - w, at->y - h / 2}; break;
            }
            const Point offset[] = {{box.x - l.box.x, box.y - l.box.y}};
            if (placer.place(l, offset)) return;
        }
        if (!inside_at_lowest || line.empty()) return;
        for (const Point& q : line) {
            if (!inside(p.chart, q)) return;  // it leaves the box elsewhere: no label
        }
        const Point low = *std::max_element(line.begin(), line.end(), [](Point a, Point b) {
            return a.y < b.y;
        });
        if (!inside(p.chart, low)) return;
        const Point offset[] = {{low.x - w / 2 - l.box.x, low.y - 3 - h - l.box.y}};
        placer.place(l, offset);
    };
    const double first_ra = std::ceil((p.centre.right_ascension + ra_low) * 60 / ra_step);
    const double last_ra = std::floor((p.centre.right_ascension + ra_high) * 60 / ra_step);
    for (double k = first_ra; k <= last_ra && k - first_ra < 24 * 60; ++k) {
        const double ra = k * ra_step / 60;
        std::vector<Point> line;
        for (int i = 0; i <= line_samples; ++i) {
            const double dec = dec_low + (dec_high - dec_low) * i / line_samples;
            const SkyPlace on{ra, std::clamp(dec, -89.999, 89.999)};
            if (const std::optional<Point> page = p.page_of(on)) line.push_back(*page);
        }
        if (line.size() < 2) continue;
        label_line(line, ra_text(ra, ra_step), {Edge::bottom, Edge::top, Edge::left}, false);
        p.grid.push_back(std::move(line));
    }
    for (double k = std::ceil(dec_low * 60 / dec_step); k * dec_step / 60 <= dec_high; ++k) {
        const double dec = k * dec_step / 60;
        if (std::fabs(dec) >= 90) continue;
        std::vector<Point> line;
        for (int i = 0; i <= line_samples; ++i) {
            const double ra =
                p.centre.right_ascension + ra_low + (ra_high - ra_low) * i / line_samples;
            if (const std::optional<Point> page = p.page_of(SkyPlace{ra, dec})) line.push_back(*page);
        }
        if (line.size() < 2) continue;
        label_line(line, dec_text(dec, dec_step), {Edge::left}, true);
        p.grid.push_back(std::move(line));
    }

    // The labels in the chart: the track's first and last dates, the brightest named stars,
    // then the other dates wherever they fit.
    Placer in_chart(p.labels, p.chart);
    for (const Point& dot : p.track) {
        if (std::isnan(dot.x)) continue;
        in_chart.avoid({dot.x - dot_radius, dot.y - dot_radius, 2 * dot_radius, 2 * dot_radius});
    }
    // Nor over the brighter stars' discs, which an observer matches against the sky.
    for (const DrawnStar& s : p.stars) {
        if (s.radius < obstacle_radius) break;  // brightest first
        in_chart.avoid({s.at.x - s.radius, s.at.y - s.radius, 2 * s.radius, 2 * s.radius});
    }
    bool with_time = false;
    for (const TrackPoint& t : track) {
        const double day = t.jd - 0.5;
        if (std::fabs(day - std::round(day)) * 1440 >= 0.5) with_time = true;
    }
    // Round times first (0 h UT, then every 6 h, every hour, every 10 minutes), each kind in
    // the halving order: a table every 43.2 minutes is dated at its lines of 0 h.
    std::vector<std::size_t> dots = label_order(track.size());
    const auto roundness = [&](std::size_t k) {
        const double day = track[k].jd - 0.5;
        const long minute = std::lround((day - std::floor(day)) * 1440) % 1440;
        return minute == 0 ? 0 : minute % 360 == 0 ? 1 : minute % 60 == 0 ? 2 : minute % 10 == 0 ? 3 : 4;
    };
    if (dots.size() > 2) {
        std::stable_sort(dots.begin() + 2, dots.end(), [&](std::size_t a, std::size_t b) {
            return roundness(a) < roundness(b);
        });
    }
    const auto label_dot = [&](std::size_t k) {
        if (std::isnan(p.track[k].x)) return;
        const Label l = measured(measure.cr, Label::Kind::track, track_text(track[k].jd, with_time),
                                 p.track[k], track_label_size);
        in_chart.place(l, around(l, dot_radius));
    };
    for (std::size_t i = 0; i < std::min<std::size_t>(2, dots.size()); ++i) label_dot(dots[i]);
    std::size_t named_count = 0;
    for (std::size_t k = 0; k < p.stars.size() && named_count < named_stars_at_most; ++k) {
        if (names[k].empty()) continue;
        const Label l = measured(measure.cr, Label::Kind::star, std::string(names[k]),
                                 p.stars[k].at, star_label_size);
        if (in_chart.place(l, around(l, p.stars[k].radius))) ++named_count;
    }
    // A chart holds some hundreds of labels at most: past this many dots offered, the rest
    // would find no room, and each would cost a look at its neighbours.
    for (std::size_t i = 2; i < std::min(dots.size(), dots_offered_labels); ++i) label_dot(dots[i]);

    // The eyepiece's circle about the track's middle: the small circle projected point by
    // point, so that it is drawn as the sky shows it anywhere in the field.
    if (options.fov && !places.empty()) {
        const SkyPlace middle = places[places.size() / 2];
        const double r = std::tan(*options.fov / 2 / 60 * degree);
        for (int i = 0; i <= 96; ++i) {
            const double a = 2 * std::numbers::pi * i / 96;
            const SkyPlace on = astro::starfield::unproject(middle, {r * std::cos(a), r * std::sin(a)});
            if (const std::optional<Point> page = p.page_of(on)) p.fov.push_back(*page);
        }
    }

    // The scale bar: the longest round angle under a third of the box, at the centre.
    for (const Angle& a : bar_angles) {
        const double length = p.scale * std::tan(a.degrees * degree);
        if (length > p.chart.width / 3) break;
        p.scale_bar = length;
        p.scale_bar_text = a.text;
    }
    return p;
}

namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void text_at(cairo_t* cr, const Label& l) {
    set_font(cr, l.size);
    cairo_move_to(cr, l.origin.x, l.origin.y);
    cairo_show_text(cr, l.text.c_str());
}

// A line of the title block, broken at its blanks into lines of the column's width (a word
// wider than the column stands alone on its line).
void write_line(cairo_t* cr, double x, double& y, const std::string& text, double size,
                bool bold = false) {
    set_font(cr, size, bold);
    const auto width = [&](const std::string& t) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, t.c_str(), &e);
        return e.x_advance;
    };
    std::string line;
    const auto put = [&] {
        y += size * 1.35;
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, line.c_str());
        line.clear();
    };
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, blank - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && width(longer) > column_width) {
            put();
            line = word;
        } else {
            line = longer;
        }
        at = blank + 1;
    }
    if (!line.empty()) put();
}

void draw(cairo_t* cr, const Plan& p) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // Inside the chart's box.
    cairo_save(cr);
    cairo_rectangle(cr, p.chart.x, p.chart.y, p.chart.width, p.chart.height);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgb(cr, 0.72, 0.76, 0.85);
    for (const std::vector<Point>& line : p.grid) {
        cairo_move_to(cr, line[0].x, line[0].y);
        for (const Point& q : line) cairo_line_to(cr, q.x, q.y);
        cairo_stroke(cr);
    }
    // The stars, faintest first, each with a thin white rim that parts it from a fainter
    // neighbour. Stars of one radius (to a hundredth of a unit) are one stroke of dots, a
    // segment of no length with round caps each, its rims first: a path a star, and four
    // curves a circle, would make a PDF or an SVG of tens of thousands of objects.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (std::size_t end = p.stars.size(); end > 0;) {
        const double radius = std::round(p.stars[end - 1].radius * 100) / 100;
        std::size_t begin = end - 1;
        while (begin > 0 && std::round(p.stars[begin - 1].radius * 100) / 100 == radius) --begin;
        for (const bool rim : {true, false}) {
            for (std::size_t k = end; k-- > begin;) {
                cairo_move_to(cr, p.stars[k].at.x, p.stars[k].at.y);
                cairo_close_path(cr);
            }
            const double shade = rim ? 1 : 0;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_set_line_width(cr, 2 * radius + (rim ? 1.2 : 0));
            cairo_stroke(cr);
        }
        end = begin;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    if (!p.fov.empty()) {
        cairo_set_source_rgb(cr, 0.1, 0.35, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, p.fov[0].x, p.fov[0].y);
        for (const Point& q : p.fov) cairo_line_to(cr, q.x, q.y);
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 1, 0, 0);
    // The line, broken where the track leaves the plane.
    cairo_set_line_width(cr, 1.2);
    bool down = false;
    for (const Point& q : p.track) {
        if (std::isnan(q.x)) {
            down = false;
            continue;
        }
        if (down) {
            cairo_line_to(cr, q.x, q.y);
        } else {
            cairo_move_to(cr, q.x, q.y);
        }
        down = true;
    }
    cairo_stroke(cr);
    for (const Point& q : p.track) {
        if (std::isnan(q.x)) continue;
        cairo_arc(cr, q.x, q.y, dot_radius, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, p.chart.x, p.chart.y, p.chart.width, p.chart.height);
    cairo_stroke(cr);

    for (const Label& l : p.labels) {
        switch (l.kind) {
        case Label::Kind::track: cairo_set_source_rgb(cr, 0.7, 0, 0); break;
        case Label::Kind::star: cairo_set_source_rgb(cr, 0.1, 0.2, 0.5); break;
        case Label::Kind::grid: cairo_set_source_rgb(cr, 0.35, 0.35, 0.4); break;
        }
        text_at(cr, l);
    }

    // The title block and the keys.
    cairo_set_source_rgb(cr, 0, 0, 0);
    double y = p.chart.y - 4;
    write_line(cr, column_x, y, p.description.title, 17, true);
    y += 4;
    for (const std::string& line : p.description.lines) write_line(cr, column_x, y, line, 11);

    // The compass: north up, east to the left (to the right mirrored).
    const double cx = column_x + 40, cy = y + 60;
    const double east = p.flip ? 1 : -1;
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - 32);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + east * 32, cy);
    cairo_stroke(cr);
    set_font(cr, 12, true);
    cairo_move_to(cr, cx - 4, cy - 36);
    cairo_show_text(cr, "N");
    cairo_move_to(cr, cx + east * 36 - (p.flip ? 0 : 9), cy + 4);
    cairo_show_text(cr, "E");
    y = cy + 20;

    // The scale bar.
    if (p.scale_bar > 0) {
        const double length = std::min(p.scale_bar, column_width - 10);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, column_x, y + 10);
        cairo_line_to(cr, column_x + length, y + 10);
        cairo_move_to(cr, column_x, y + 5);
        cairo_line_to(cr, column_x, y + 15);
        cairo_move_to(cr, column_x + length, y + 5);
        cairo_line_to(cr, column_x + length, y + 15);
        cairo_stroke(cr);
        set_font(cr, 11);
        cairo_move_to(cr, column_x + length + 6, y + 14);
        cairo_show_text(cr, p.scale_bar_text.c_str());
        y += 30;
    }

    // The stars' magnitudes.
    set_font(cr, 11);
    cairo_move_to(cr, column_x, y + 12);
    cairo_show_text(cr, "magnitudes");
    y += 22;
    const int brightest = 0, faintest = static_cast<int>(std::floor(p.faintest));
    const int step = faintest - brightest > 6 ? 2 : 1;
    double x = column_x + brightest_radius;
    for (int m = brightest; m <= faintest; m += step) {
        const double r = std::clamp(faintest_radius + radius_per_magnitude * (p.faintest - m),
                                    faintest_radius, brightest_radius);
        cairo_arc(cr, x, y + brightest_radius, r, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        char text[16];
        std::snprintf(text, sizeof text, "%d", m);
        set_font(cr, 9);
        cairo_move_to(cr, x - 3, y + 2 * brightest_radius + 12);
        cairo_show_text(cr, text);
        x += 2 * brightest_radius + 6;
    }
}

}  // namespace

std::optional<std::string> render(const Plan& plan, Format format, std::string& out) {
    out.clear();
    cairo_surface_t* surface = nullptr;
    double scale = 1;
    switch (format) {
    case Format::png:
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(page_width),
                                             static_cast<int>(page_height));
        break;
    case Format::svg:
        surface = cairo_svg_surface_create_for_stream(append_bytes, &out, page_width, page_height);
        break;
    case Format::pdf:
        // A4 landscape, 842 points wide.
        scale = 842 / page_width;
        surface = cairo_pdf_surface_create_for_stream(append_bytes, &out, 842, page_height * scale);
        break;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    draw(cr, plan);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS && format == Format::png) {
        status = cairo_surface_write_to_png_stream(surface, append_bytes, &out);
    }
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return std::string(cairo_status_to_string(status));
    return std::nullopt;
}

}  // namespace output::chart
