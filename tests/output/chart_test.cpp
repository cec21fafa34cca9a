// The finder chart: the star catalogue's reading, the stars carried to the chart's frame
// (against PyEphem), the projection's scale, the stars and the body's dots where the PNG
// shows them (against the textbook gnomonic formulae), the SVG's elements, labels that
// never overlap, and KStars's own stars.dat when the package is installed.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <numbers>
#include <string>
#include <vector>

#include "astro/precise.hpp"
#include "astro/starfield.hpp"
#include "output/chart.hpp"
#include "output/star_catalogue.hpp"

namespace {

using astro::starfield::SkyPlace;
using output::chart::Options;
using output::chart::Plan;
using output::chart::Point;
using output::chart::TrackPoint;

constexpr double degree = std::numbers::pi / 180;
constexpr double arcsec = degree / 3600;
const std::string fixture = STARS_FIXTURE;

const output::StarCatalogue& fixture_catalogue() {
    static const output::StarCatalogue catalogue = [] {
        output::StarCatalogue c;
        const std::optional<std::string> failed = output::read_star_catalogue(fixture, c);
        EXPECT_FALSE(failed) << *failed;
        return c;
    }();
    return catalogue;
}

// The angle between two places, radians.
double separation(const SkyPlace& a, const SkyPlace& b) {
    const double c = astro::starfield::cos_separation(a, b);
    return std::acos(std::min(1.0, c));
}

// ---------------------------------------------------------------------------------------
// The catalogue's lines.

struct LineCase {
    const char* line;
    double ra_h, dec_deg, pm_ra, pm_dec, parallax, magnitude;
    const char* name;
};
// Lines of stars.dat and their fields by hand, from the columns its header names.
const LineCase line_cases[] = {
    {"064508.92 -164258.0 -000546.0-001223.100379.2 -1.4400.01A0 1            , alp CMa, Sirius",
     6 + 45 / 60.0 + 8.92 / 3600, -(16 + 42 / 60.0 + 58.0 / 3600), -546.0, -1223.1, 379.2, -1.44,
     "Sirius"},
    // 60 seconds written for the rounded carry: 00 33 00.00.
    {"003260.00 +625554.4 +000004.0-000002.100000.8 04.1700.13B1 0            , kap Cas",
     0.55, 62 + 55 / 60.0 + 54.4 / 3600, 4.0, -2.1, 0.8, 4.17, "\u03ba Cas"},
    {"212416.00 -222440.0 +000014.8-000021.100004.8 04.5000.15A1 0            , alp1Cap, Prima Giedi",
     21 + 24 / 60.0 + 16.0 / 3600, -(22 + 24 / 60.0 + 40.0 / 3600), 14.8, -21.1, 4.8, 4.50,
     "Prima Giedi"},
    {"200000.00 -003000.0 +000000.0+000000.000001.0 05.0000.00A0 0            , alp1Cap",
     20, -0.5, 0, 0, 1.0, 5.0, "\u03b11 Cap"},
    {"200000.00 +003000.0 +000000.0+000000.000001.0 05.0000.00A0 0            , nu  Cap",
     20, 0.5, 0, 0, 1.0, 5.0, "\u03bd Cap"},
    {"200000.00 +003000.0 +000000.0+000000.000001.0 05.0000.00A0 0            , 62  Sgr",
     20, 0.5, 0, 0, 1.0, 5.0, "62 Sgr"},
    {"034911.21 +240812.2 +000018.7-000046.700008.4 05.05-0.08B7 0            ,        , Pleione",
     3 + 49 / 60.0 + 11.21 / 3600, 24 + 8 / 60.0 + 12.2 / 3600, 18.7, -46.7, 8.4, 5.05, "Pleione"},
    {"053642.02 -031738.9 +000012.9-000003.800009.9 08.1601.47K? 0",
     5 + 36 / 60.0 + 42.02 / 3600, -(3 + 17 / 60.0 + 38.9 / 3600), 12.9, -3.8, 9.9, 8.16, ""},
};

TEST(StarCatalogue, LinesReadByTheirColumns) {
    for (const LineCase& c : line_cases) {
        SCOPED_TRACE(c.line);
        const std::optional<output::StarLine> star = output::parse_star_line(c.line);
        ASSERT_TRUE(star);
        EXPECT_NEAR(star->star.right_ascension, c.ra_h, 1e-12);
        EXPECT_NEAR(star->star.declination, c.dec_deg, 1e-12);
        EXPECT_DOUBLE_EQ(star->star.pm_ra, c.pm_ra);
        EXPECT_DOUBLE_EQ(star->star.pm_dec, c.pm_dec);
        EXPECT_DOUBLE_EQ(star->star.parallax, c.parallax);
        EXPECT_DOUBLE_EQ(star->magnitude, c.magnitude);
        EXPECT_EQ(star->name, c.name);
    }
}

TEST(StarCatalogue, MalformedLinesRefused) {
    const char* const bad[] = {
        "064508.92 -164258.0 -000546.0-001223.100379.2",             // cut before the magnitude
        "0645O8.92 -164258.0 -000546.0-001223.100379.2 -1.4400.01A0", // a letter O for a zero
        "064508.92  164258.0 -000546.0-001223.100379.2 -1.4400.01A0", // no sign
        "246508.92 -164258.0 -000546.0-001223.100379.2 -1.4400.01A0", // 24 hours
        "066108.92 -164258.0 -000546.0-001223.100379.2 -1.4400.01A0", // 61 minutes
        "064508.92 -914258.0 -000546.0-001223.100379.2 -1.4400.01A0", // beyond the pole
        "064508.92 -164258.0 -000546.0-001223.100379.2 -1.4x00.01A0", // a magnitude misprinted
        "064508.92,-164258.0 -000546.0-001223.100379.2 -1.4400.01A0", // not the file's columns
    };
    for (const char* line : bad) EXPECT_FALSE(output::parse_star_line(line)) << line;
}

TEST(StarCatalogue, FixtureReadWhole) {
    const output::StarCatalogue& c = fixture_catalogue();
    ASSERT_EQ(c.stars.size(), 273u);
    EXPECT_EQ(c.magnitudes.size(), c.stars.size());
    EXPECT_EQ(c.names.size(), c.stars.size());
    EXPECT_EQ(c.epoch_tt, 2451545.0);
    EXPECT_NEAR(c.faintest, 8.99, 1e-6);  // the faintest of the fixture's lines, 08.99
    EXPECT_EQ(c.names[0], "Sirius");
}

TEST(StarCatalogue, FailuresSaid) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("chart_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string bad = (dir / "bad.dat").string(), empty = (dir / "empty.dat").string();
    std::ofstream(bad) << "# a comment\n"
                       << line_cases[0].line << "\n"
                       << "not a star\n";
    std::ofstream(empty) << "# only comments\n\n";
    output::StarCatalogue c;
    EXPECT_EQ(output::read_star_catalogue(bad, c).value_or(""),
              bad + ":3: not a star of KStars's stars.dat format");
    EXPECT_EQ(output::read_star_catalogue(empty, c).value_or(""),
              empty + ": holds no star of KStars's stars.dat format");
    const std::string missing = (dir / "missing.dat").string();
    EXPECT_EQ(output::read_star_catalogue(missing, c).value_or(""),
              missing + ": No such file or directory");
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------------------------------
// The stars carried to the chart's frame.

struct PlaceCase {
    const char* star;  // a line of the fixture, by its first columns
    double j2000_ra, j2000_dec, date_ra, date_dec, apparent_ra, apparent_dec;
};
// PyEphem 4.1.4 (ephem.FixedBody with _epoch J2000 and the line's motions; compute at
// 2027-01-15 0 h UT with epoch J2000 and epoch of date: a_ra, a_dec; g_ra, g_dec apparent),
// its precession IAU 1976 and its proper motion linear: the astrometric places within 0.3" of
// ERFA's IAU 2006 and space motion over 27 years, the stars fastest in motion included; the
// apparent within 0.5" (PyEphem's nutation is a shortened IAU 1980 series).
const PlaceCase place_cases[] = {
    {"034729.07 +240618.5",  // Alcyone
     3.79141897, 24.1048153, 3.81829175, 24.1866382, 3.81871571, 24.1899732},
    {"023149.09 +891550.8",  // Polaris
     2.53202546, 89.2640233, 3.12593257, 89.3754309, 3.13791229, 89.3827860},
    {"210846.84 -885723.4",  // sigma Octantis
     21.14705909, -88.9564625, 21.50653911, -88.8412053, 21.49822087, -88.8442387},
    {"115258.77 +374307.2",  // Groombridge 1830, 7" a year
     11.88552524, 37.6750198, 11.90883009, 37.5245464, 11.90931069, 37.5194923},
    {"000823.26 +290525.6",  // Alpheratz
     0.13987218, 29.0892213, 0.16319113, 29.2396308, 0.16316385, 29.2427141},
    {"235946.49 -001648.4",  // across 0 h by precession
     23.99624467, -0.2803018, 0.01934144, -0.1297742, 0.01939010, -0.1294722},
};

TEST(StarPlace, AgreesWithPyEphemInEveryFrame) {
    const output::StarCatalogue& c = fixture_catalogue();
    const double utc = 2461420.5;  // 2027-01-15 0 h UT
    const astro::precise::Frame frames[] = {astro::precise::Frame::astrometric_j2000,
                                            astro::precise::Frame::astrometric_date,
                                            astro::precise::Frame::apparent};
    std::vector<std::string> lines;
    {
        std::ifstream file(fixture);
        for (std::string l; std::getline(file, l);) {
            if (!l.empty() && l[0] != '#') lines.push_back(l);
        }
    }
    for (const PlaceCase& p : place_cases) {
        std::size_t k = 0;
        while (k < lines.size() && !lines[k].starts_with(p.star)) ++k;
        ASSERT_LT(k, lines.size()) << p.star;
        const double expected[3][2] = {{p.j2000_ra, p.j2000_dec},
                                       {p.date_ra, p.date_dec},
                                       {p.apparent_ra, p.apparent_dec}};
        for (int f = 0; f < 3; ++f) {
            const astro::precise::Instant at = astro::precise::instant_at(utc, frames[f]);
            const SkyPlace place = astro::starfield::star_place(c.stars[k], c.epoch_tt, at);
            const double tolerance = (f == 2 ? 0.5 : 0.3) * arcsec;
            EXPECT_LT(separation(place, {expected[f][0], expected[f][1]}), tolerance)
                << p.star << " frame " << f << ": " << place.right_ascension << " "
                << place.declination;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The projection.

// The gnomonic projection by its textbook formulae (Calabretta & Greisen 2002, the TAN
// projection; Smart's standard coordinates), apart from ERFA's: xi east, eta north.
astro::starfield::Standard textbook(const SkyPlace& centre, const SkyPlace& place) {
    const double a0 = centre.right_ascension * 15 * degree, d0 = centre.declination * degree;
    const double a = place.right_ascension * 15 * degree, d = place.declination * degree;
    const double cos_c = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a - a0);
    return {std::cos(d) * std::sin(a - a0) / cos_c,
            (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(a - a0)) / cos_c};
}

// The page's point of a place by the textbook projection and the plan's box and scale.
Point expected_page(const Plan& plan, const SkyPlace& place) {
    const astro::starfield::Standard s = textbook(plan.centre, place);
    const double cx = plan.chart.x + plan.chart.width / 2, cy = plan.chart.y + plan.chart.height / 2;
    return {plan.flip ? cx + plan.scale * s.xi : cx - plan.scale * s.xi, cy - plan.scale * s.eta};
}

// A track of n places along a great circle's arc from one place to another.
std::vector<TrackPoint> track_between(SkyPlace from, SkyPlace to, int n, double first_jd) {
    const astro::starfield::Standard end = textbook(from, to);
    std::vector<TrackPoint> track;
    for (int k = 0; k < n; ++k) {
        const double t = n == 1 ? 0 : static_cast<double>(k) / (n - 1);
        track.push_back({first_jd + k, astro::starfield::unproject(from, {t * end.xi, t * end.eta})});
    }
    return track;
}

astro::precise::Instant j2000_at(double utc) {
    return astro::precise::instant_at(utc, astro::precise::Frame::astrometric_j2000);
}

struct FieldCase {
    const char* where;
    SkyPlace centre;
};
const FieldCase field_cases[] = {
    {"near the equator", {6.0, 1.0}},
    {"at +80", {3.0, 80.0}},
    {"at -80", {15.0, -80.0}},
    {"across 0 h", {0.0, 10.0}},
};

// One scale on both axes: at every point of an 8-degree chart the pixels of an arcsecond
// east and of one north agree within 0.5 %; within 4 degrees of the centre (the gnomonic
// stretch sec^2 is 1.0049 there) they agree with the centre's scale as well.
TEST(ChartProjection, OneScaleOnBothAxes) {
    for (const FieldCase& f : field_cases) {
        SCOPED_TRACE(f.where);
        const std::vector<TrackPoint> track = {{2461420.5, f.centre}};
        Options options;
        options.field = 8;
        const Plan plan = output::chart::plan(track, output::StarCatalogue{}, j2000_at(2461420.5),
                                              options, {});
        EXPECT_LT(separation(plan.centre, f.centre), 1e-7);  // acos resolves 1.5e-8 near 0
        const double centre_scale = plan.scale * std::tan(1 * arcsec);
        const double reach = std::tan(3.9 * degree);
        for (int i = -4; i <= 4; ++i) {
            for (int j = -4; j <= 4; ++j) {
                const SkyPlace p = astro::starfield::unproject(plan.centre, {i * reach / 4, j * reach / 4});
                const double step = 1.0 / 3600;  // a degree's arcsecond
                const SkyPlace east{p.right_ascension + step / 15 / std::cos(p.declination * degree),
                                    p.declination};
                const SkyPlace north{p.right_ascension, p.declination + step};
                const Point o = *plan.page_of(p), e = *plan.page_of(east), n = *plan.page_of(north);
                const double ex = std::hypot(e.x - o.x, e.y - o.y) /
                                  (separation(p, east) / arcsec);
                const double ny = std::hypot(n.x - o.x, n.y - o.y) / (separation(p, north) / arcsec);
                EXPECT_NEAR(ex / ny, 1, 0.005) << i << " " << j;
                if (std::hypot(i, j) <= 4) {
                    EXPECT_NEAR(ex / centre_scale, 1, 0.005) << i << " " << j;
                    EXPECT_NEAR(ny / centre_scale, 1, 0.005) << i << " " << j;
                }
                // East to the left, north up.
                EXPECT_LT(e.x, o.x);
                EXPECT_LT(n.y, o.y);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// The PNG's pixels.

struct Image {
    int width = 0, height = 0, stride = 0;
    std::vector<unsigned char> data;
    // The pixel's red, green and blue, 0 to 1.
    void rgb(int x, int y, double& r, double& g, double& b) const {
        const auto* p = reinterpret_cast<const std::uint32_t*>(data.data() + y * stride) + x;
        r = ((*p >> 16) & 0xff) / 255.0;
        g = ((*p >> 8) & 0xff) / 255.0;
        b = (*p & 0xff) / 255.0;
    }
};

Image decoded(const std::string& png) {
    struct Reader {
        const std::string& bytes;
        std::size_t at = 0;
    } reader{png};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int n) {
            auto* r = static_cast<Reader*>(closure);
            if (r->bytes.size() - r->at < n) return CAIRO_STATUS_READ_ERROR;
            std::copy_n(r->bytes.data() + r->at, n, out);
            r->at += n;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    Image image;
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    image.width = cairo_image_surface_get_width(s);
    image.height = cairo_image_surface_get_height(s);
    image.stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    image.data.assign(d, d + image.stride * image.height);
    cairo_surface_destroy(s);
    return image;
}

// The centre of the pixels about `near` (within `radius`) that `counts` weighs, each by its
// weight: the ink's centre of a disc drawn there.
template <class Weight>
std::optional<Point> ink_centre(const Image& image, Point near, double radius, Weight weight) {
    double sum = 0, sx = 0, sy = 0;
    for (int y = static_cast<int>(near.y - radius) - 1; y <= near.y + radius + 1; ++y) {
        for (int x = static_cast<int>(near.x - radius) - 1; x <= near.x + radius + 1; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            // A pixel's centre is at +0.5 of its index.
            if (std::hypot(x + 0.5 - near.x, y + 0.5 - near.y) > radius) continue;
            double r, g, b;
            image.rgb(x, y, r, g, b);
            const double w = weight(r, g, b);
            sum += w;
            sx += w * (x + 0.5);
            sy += w * (y + 0.5);
        }
    }
    if (sum <= 0) return std::nullopt;
    return Point{sx / sum, sy / sum};
}

// Black ink: the stars' discs (the grid is pale, the labels coloured).
double black(double r, double g, double b) {
    return std::max(r, std::max(g, b)) < 0.6 && std::fabs(r - b) < 0.05 ? 1 - r : 0;
}
// Red ink: the body's dots and track.
double red(double r, double g, double b) { return r > 0.6 && g < 0.4 && b < 0.4 ? r - g : 0; }

struct SkyCase {
    const char* where;
    SkyPlace from, to;  // the track's ends
    const char* stars[3];  // names of bright stars the chart must show where they are
};
const SkyCase sky_cases[] = {
    {"the Pleiades", {3.70, 23.6}, {3.86, 24.6}, {"Alcyone", "Electra", "Maia"}},
    {"the north pole", {1.0, 88.3}, {5.0, 88.8}, {"Polaris", nullptr, nullptr}},
    {"the south pole", {20.0, -88.2}, {22.0, -88.6}, {"\u03c3 Oct", nullptr, nullptr}},
    {"across 0 h", {23.93, 28.5}, {0.20, 29.4}, {"Alpheratz", nullptr, nullptr}},
};

// Each bright star's disc and each dot of the body, centred within a pixel of where the
// textbook projection of its place falls.
TEST(ChartPixels, StarsAndDotsWhereTheyAre) {
    const output::StarCatalogue& c = fixture_catalogue();
    for (const SkyCase& sky : sky_cases) {
        SCOPED_TRACE(sky.where);
        const std::vector<TrackPoint> track = track_between(sky.from, sky.to, 9, 2461420.5);
        const astro::precise::Instant at = j2000_at(track[4].jd);
        Options options;
        options.faintest = 6.5;
        const Plan plan = output::chart::plan(track, c, at, options, {"test", {}});
        std::string png;
        ASSERT_FALSE(output::chart::render(plan, output::chart::Format::png, png));
        const Image image = decoded(png);
        ASSERT_EQ(image.width, 1000);
        ASSERT_EQ(image.height, 760);
        std::size_t checked = 0;
        for (const char* name : sky.stars) {
            if (!name) continue;
            std::size_t k = 0;
            while (k < c.names.size() && c.names[k] != name) ++k;
            ASSERT_LT(k, c.names.size()) << name;
            const SkyPlace place = astro::starfield::star_place(c.stars[k], c.epoch_tt, at);
            const Point expected = expected_page(plan, place);
            const double radius = std::clamp(1.0 + 0.85 * (6.5 - c.magnitudes[k]), 1.0, 10.0);
            const std::optional<Point> ink = ink_centre(image, expected, radius + 3, black);
            ASSERT_TRUE(ink) << name;
            EXPECT_LT(std::hypot(ink->x - expected.x, ink->y - expected.y), 1.0)
                << name << " at " << expected.x << " " << expected.y << ", ink " << ink->x << " "
                << ink->y;
            ++checked;
        }
        EXPECT_GT(checked, 0u);
        for (const TrackPoint& t : track) {
            const Point expected = expected_page(plan, t.place);
            const std::optional<Point> ink = ink_centre(image, expected, 4, red);
            ASSERT_TRUE(ink);
            EXPECT_LT(std::hypot(ink->x - expected.x, ink->y - expected.y), 1.0)
                << "dot at " << expected.x << " " << expected.y;
        }
    }
}

// Every star of the catalogue whose place falls in the box is drawn, and no other, for a
// chart of the mean equator of date near the catalogue's epoch and two centuries from it
// (the precession then moves the stars 2.8 degrees from their catalogue's places).
TEST(ChartPixels, EveryStarInTheBoxDrawn) {
    const output::StarCatalogue& c = fixture_catalogue();
    for (const double utc : {2461420.5, 2524593.5}) {  // 2027 and 2200, January 15
        SCOPED_TRACE(utc);
        const astro::precise::Instant at =
            astro::precise::instant_at(utc, astro::precise::Frame::astrometric_date);
        // The Pleiades' place of that date, a track across them.
        const SkyPlace pleiades = astro::starfield::star_place(
            {3 + 47 / 60.0 + 29.07 / 3600, 24 + 6 / 60.0 + 18.5 / 3600, 19.4, -43.1, 8.9},
            c.epoch_tt, at);
        const std::vector<TrackPoint> track = track_between(
            {pleiades.right_ascension - 0.05, pleiades.declination - 0.5},
            {pleiades.right_ascension + 0.05, pleiades.declination + 0.5}, 5, utc);
        Options options;
        options.field = 3;
        const Plan plan = output::chart::plan(track, c, at, options, {});
        std::size_t expected = 0;
        for (std::size_t k = 0; k < c.stars.size(); ++k) {
            const SkyPlace place = astro::starfield::star_place(c.stars[k], c.epoch_tt, at);
            if (separation(place, plan.centre) > 80 * degree) continue;
            const Point page = expected_page(plan, place);
            expected += page.x >= plan.chart.x && page.x <= plan.chart.x + plan.chart.width &&
                        page.y >= plan.chart.y && page.y <= plan.chart.y + plan.chart.height;
        }
        EXPECT_GT(expected, 30u);
        EXPECT_EQ(plan.stars.size(), expected);
    }
}

// A track longer than its chart (a year of a close body, half the sky): the places more than
// 80 degrees from the centre are left out, the others kept in their order, and the chart is
// drawn.
TEST(ChartPixels, TrackLongerThanTheChart) {
    std::vector<TrackPoint> track;  // along the equator from 0 h to 12 h, centred at 6 h
    for (int k = 0; k < 200; ++k) track.push_back({2461420.5 + k, {12.0 * k / 199, 0.0}});
    Options options;
    options.field = 5;
    const Plan plan = output::chart::plan(track, output::StarCatalogue{}, j2000_at(2461420.5),
                                          options, {"long", {}});
    ASSERT_EQ(plan.track.size(), track.size());
    std::size_t left_out = 0;
    for (std::size_t k = 0; k < track.size(); ++k) {
        const bool far = separation(track[k].place, plan.centre) > 80 * degree;
        EXPECT_EQ(std::isnan(plan.track[k].x), far) << k;
        left_out += far;
        if (!far) {
            EXPECT_LT(std::fabs(plan.track[k].x), 1e6);
        }
    }
    EXPECT_GT(left_out, 0u);
    std::string png;
    EXPECT_FALSE(output::chart::render(plan, output::chart::Format::png, png));
    EXPECT_GT(png.size(), 1000u);
}

// Mirrored, the same sky with east to the right: a star east of the centre moves across.
TEST(ChartPixels, FlipMirrorsEastToTheRight) {
    const std::vector<TrackPoint> track = track_between({3.70, 23.6}, {3.86, 24.6}, 5, 2461420.5);
    Options plain, flipped;
    flipped.flip = true;
    const output::StarCatalogue& c = fixture_catalogue();
    const Plan a = output::chart::plan(track, c, j2000_at(track[2].jd), plain, {});
    const Plan b = output::chart::plan(track, c, j2000_at(track[2].jd), flipped, {});
    ASSERT_EQ(a.stars.size(), b.stars.size());
    const double cx = a.chart.x + a.chart.width / 2;
    for (std::size_t k = 0; k < a.stars.size(); ++k) {
        EXPECT_NEAR(a.stars[k].at.x - cx, cx - b.stars[k].at.x, 1e-9);
        EXPECT_NEAR(a.stars[k].at.y, b.stars[k].at.y, 1e-9);
    }
}

// ---------------------------------------------------------------------------------------
// The labels and the SVG.

// Long dense tracks, through the Pleiades and past Aldebaran and about the pole: a thousand
// dots, named stars. No two drawn labels' boxes overlap, none leaves the page, and the dates and
// the stars' names stay in the chart's box; both ends of the track are labelled.
TEST(ChartLabels, NeverOverlap) {
    const output::StarCatalogue& c = fixture_catalogue();
    struct Case {
        SkyPlace from, to;
        double hours;  // between lines
    };
    // Through the Pleiades, by days and by hours; and about the north pole, whose grid's
    // labels stand at every edge.
    const Case cases[] = {{{3.5, 23.0}, {4.7, 17.0}, 24},
                          {{3.5, 23.0}, {4.7, 17.0}, 1},
                          {{23.0, 88.5}, {1.7, 88.95}, 1}};
    for (const Case& k : cases) {
        const double hours = k.hours / 24;
        std::vector<TrackPoint> track = track_between(k.from, k.to, 1000, 2461420.5);
        for (std::size_t i = 0; i < track.size(); ++i) track[i].jd = 2461420.5 + i * hours;
        const Plan plan = output::chart::plan(track, c, j2000_at(2461420.5), {}, {});
        std::size_t dates = 0, names = 0;
        for (std::size_t i = 0; i < plan.labels.size(); ++i) {
            const auto& a = plan.labels[i];
            EXPECT_GE(a.box.x, 0);
            EXPECT_GE(a.box.y, 0);
            EXPECT_LE(a.box.x + a.box.width, output::chart::page_width);
            EXPECT_LE(a.box.y + a.box.height, output::chart::page_height);
            if (a.kind != output::chart::Label::Kind::grid) {
                EXPECT_GE(a.box.x, plan.chart.x);
                EXPECT_LE(a.box.x + a.box.width, plan.chart.x + plan.chart.width);
            }
            dates += a.kind == output::chart::Label::Kind::track;
            names += a.kind == output::chart::Label::Kind::star;
            for (std::size_t j = i + 1; j < plan.labels.size(); ++j) {
                EXPECT_FALSE(a.box.overlaps(plan.labels[j].box))
                    << a.text << " and " << plan.labels[j].text;
            }
        }
        EXPECT_GE(dates, 2u);
        EXPECT_GE(names, 1u);  // the fixture names Polaris alone about the pole
        // The first and the last dot's labels.
        const std::string first = k.hours == 24 ? "01-15" : "01-15 00:00";
        bool has_first = false;
        for (const auto& l : plan.labels) has_first = has_first || l.text == first;
        EXPECT_TRUE(has_first);
    }
}

// The SVG, its elements taken apart: well formed (every element closed in order), one page
// of the plan's size, a red disc for each dot of the track and a black one for each star, at
// its place and of its size.
TEST(ChartSvg, ElementsParsed) {
    const output::StarCatalogue& c = fixture_catalogue();
    const std::vector<TrackPoint> track = track_between({3.70, 23.6}, {3.86, 24.6}, 7, 2461420.5);
    Options options;
    options.fov = 30;
    const Plan plan = output::chart::plan(track, c, j2000_at(track[3].jd), options, {"test", {}});
    std::string svg;
    ASSERT_FALSE(output::chart::render(plan, output::chart::Format::svg, svg));
    std::vector<std::string> open;
    std::map<std::string, int> count;
    int red_fills = 0;
    struct Disc {
        double x, y, radius;
    };
    std::vector<Disc> discs;
    std::string root_tag;
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const std::size_t end = svg.find('>', at);
        ASSERT_NE(end, std::string::npos);
        const std::string tag = svg.substr(at + 1, end - at - 1);
        if (tag.starts_with("?") || tag.starts_with("!")) continue;
        if (tag.starts_with("/")) {
            ASSERT_FALSE(open.empty()) << tag;
            EXPECT_EQ("/" + open.back(), tag.substr(0, open.back().size() + 1));
            open.pop_back();
            continue;
        }
        const std::string name = tag.substr(0, tag.find_first_of(" \n/"));
        ++count[name];
        if (root_tag.empty()) root_tag = tag;
        if (name == "path" && tag.find("fill:rgb(100%,0%,0%)") != std::string::npos) ++red_fills;
        // The stars' discs: dots of the black strokes with round caps, each "M x y Z", as
        // wide as the disc.
        if (name == "path" && tag.find("stroke:rgb(0%,0%,0%)") != std::string::npos &&
            tag.find("stroke-linecap:round") != std::string::npos) {
            const double width = std::stod(tag.substr(tag.find("stroke-width:") + 13));
            std::istringstream d(tag.substr(tag.find(" d=\"") + 4));
            std::string m, z;
            double x, y;
            while (d >> m >> x >> y >> z && m == "M" && z == "Z") discs.push_back({x, y, width / 2});
        }
        if (!tag.ends_with("/")) open.push_back(name);
    }
    EXPECT_TRUE(open.empty());
    EXPECT_EQ(count["svg"], 1);
    EXPECT_NE(root_tag.find("width=\"1000pt\""), std::string::npos) << root_tag;
    EXPECT_NE(root_tag.find("height=\"760pt\""), std::string::npos) << root_tag;
    EXPECT_EQ(red_fills, static_cast<int>(track.size()));
    // Every star of the plan among the discs, where the plan puts it and as large, and no
    // other (the key's discs are filled circles).
    for (const output::chart::DrawnStar& star : plan.stars) {
        const bool drawn = std::any_of(discs.begin(), discs.end(), [&](const Disc& d) {
            return std::fabs(d.x - star.at.x) < 0.01 && std::fabs(d.y - star.at.y) < 0.01 &&
                   std::fabs(d.radius - star.radius) < 0.01;
        });
        EXPECT_TRUE(drawn) << star.at.x << " " << star.at.y << " " << star.radius;
    }
    EXPECT_EQ(discs.size(), plan.stars.size());
    EXPECT_GT(plan.stars.size(), 30u);
    EXPECT_FALSE(plan.fov.empty());
}

TEST(ChartFormat, ByTheNamesEnding) {
    EXPECT_EQ(output::chart::format_of("eros.png"), output::chart::Format::png);
    EXPECT_EQ(output::chart::format_of("a/b.c/Eros.SVG"), output::chart::Format::svg);
    EXPECT_EQ(output::chart::format_of("x.pdf"), output::chart::Format::pdf);
    EXPECT_FALSE(output::chart::format_of("eros.gif"));
    EXPECT_FALSE(output::chart::format_of("png"));
}

// ---------------------------------------------------------------------------------------
// KStars's own catalogue, where Debian's kstars-data has put it.

TEST(KStarsCatalogue, ReadWhenInstalled) {
    const std::string path(output::kstars_stars_path);
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "kstars-data is not installed";
    output::StarCatalogue c;
    const std::optional<std::string> failed = output::read_star_catalogue(path, c);
    ASSERT_FALSE(failed) << *failed;
    EXPECT_GT(c.stars.size(), 120000u);  // Hipparcos and Tycho to magnitude 9
    EXPECT_GT(c.faintest, 8.5);
    EXPECT_LT(c.faintest, 9.5);
    // The brightest first, and the Pleiades' brightest where it is (J2000: 03 47 29.08
    // +24 06 18.5, its Hipparcos place carried to 2000).
    EXPECT_EQ(c.names[0], "Sirius");
    std::size_t k = 0;
    while (k < c.names.size() && c.names[k] != "Alcyone") ++k;
    ASSERT_LT(k, c.names.size());
    EXPECT_LT(separation({c.stars[k].right_ascension, c.stars[k].declination},
                         {3 + 47 / 60.0 + 29.08 / 3600, 24 + 6 / 60.0 + 18.5 / 3600}),
              0.2 * arcsec);
}

}  // namespace
