// The observer: places seen from a site, altitude and azimuth, the motion on the sky, the
// Moon, the night and a body's rising, transit and setting, against values computed apart
// from the library by tools/observer/reference.py: pyerfa on the equinox-based road (the
// library goes through the CIO) for the places, PyEphem (its own Earth, Moon, precession and
// nutation) for the events and the Moon. Every instant is a Julian day of UTC.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "astro/observer.hpp"

namespace {

using astro::Cartesian;

constexpr double arcsecond_deg = 1.0 / 3600.0;
constexpr double minute_days = 1.0 / 1440.0;
// The places: within 1" of the reference, the two roads through ERFA agreeing to far less.
constexpr double place_tolerance_deg = 1.0 * arcsecond_deg;
// The refracted altitude: ERFA's A tan z + B tan^3 z against Saemundsson's formula, which
// differ by up to 6" at 15 degrees of altitude.
constexpr double refracted_tolerance_deg = 0.01;
// Events: PyEphem's Earth, Sun and nutation are its own (VSOP87 and the older IAU models),
// good to an arcsecond or so, a few seconds of time at the horizon; a minute is the aim.
constexpr double event_tolerance_days = 1.0 * minute_days;

double radians(double deg) { return deg * std::numbers::pi / 180.0; }

// The difference of two right ascensions in hours, as degrees of arc at the declination.
double ra_arc(double ra1_h, double ra2_h, double dec_deg) {
    double d = std::remainder(ra1_h - ra2_h, 24.0) * 15.0;
    return d * std::cos(radians(dec_deg));
}

// A body on a straight line: p0 at t0 (TT), moving with v (AU/day).
astro::BodyPosition straight(Cartesian p0, Cartesian v, double t0) {
    return [=](double tt) {
        const double dt = tt - t0;
        return Cartesian{p0.x + v.x * dt, p0.y + v.y * dt, p0.z + v.z * dt};
    };
}

// A body far beyond the planets in a fixed direction (J2000 right ascension and declination),
// as a star: its parallax from the Earth's orbit is 0.2".
astro::BodyPosition star(double ra_h, double dec_deg) {
    constexpr double far_au = 1e6;
    const double ra = radians(ra_h * 15.0), dec = radians(dec_deg);
    const Cartesian p{far_au * std::cos(dec) * std::cos(ra), far_au * std::cos(dec) * std::sin(ra),
                      far_au * std::sin(dec)};
    return [=](double) { return p; };
}

// Two-body elliptic motion from elements of the J2000 ecliptic, written here for the tests
// as the reference script writes it.
struct Elements {
    double a, e, i, node, peri, m0;  // AU, -, degrees
    double epoch_tt;                 // JD (TT)
};

astro::BodyPosition kepler(Elements el) {
    return [=](double tt) {
        constexpr double k = 0.01720209895;
        const double obliquity = radians(84381.448 / 3600.0);
        const double m = radians(el.m0) + k / std::pow(el.a, 1.5) * (tt - el.epoch_tt);
        double ecc = m;
        for (int n = 0; n < 50; ++n) {
            ecc -= (ecc - el.e * std::sin(ecc) - m) / (1 - el.e * std::cos(ecc));
        }
        const double x = el.a * (std::cos(ecc) - el.e);
        const double y = el.a * std::sqrt(1 - el.e * el.e) * std::sin(ecc);
        const double ci = std::cos(radians(el.i)), si = std::sin(radians(el.i));
        const double cn = std::cos(radians(el.node)), sn = std::sin(radians(el.node));
        const double cw = std::cos(radians(el.peri)), sw = std::sin(radians(el.peri));
        const double ex = x * (cw * cn - sw * sn * ci) + y * (-sw * cn - cw * sn * ci);
        const double ey = x * (cw * sn + sw * cn * ci) + y * (-sw * sn + cw * cn * ci);
        const double ez = x * (sw * si) + y * (cw * si);
        return Cartesian{ex, std::cos(obliquity) * ey - std::sin(obliquity) * ez,
                         std::sin(obliquity) * ey + std::cos(obliquity) * ez};
    };
}

// ---------------------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    astro::Site site;
    double utc;
    Cartesian p0, v;
    double t0;
    double ra, dec, ra_date, dec_date, ra_app, dec_app;  // hours, degrees
    double alt_airless, alt, az, ha;                     // degrees, hours
    double motion, motion_pa;                            // arcsec/min, degrees
    double ra_centre, dec_centre;                        // from the Earth's centre
};

// From tools/observer/reference.py: close bodies at 0.004-0.008 AU (diurnal parallax of
// 18-37') near the zenith, on the meridian, low in the east and at the horizon, and a far
// body; sites east and west of Greenwich, north and south.
const PlaceCase place_cases[] = {
    {"Bucharest, near the zenith", {44.4268, 26.1025, 80.0}, 2461400.3333333335,
     {-0.06136219257136427, 0.9030502209121868, 0.39315170239960046}, {0.002, -0.003, 0.001}, 2461400.3341340744,
     3.9764231968855417, 43.69036134057565, 4.007756596381105, 43.76572886422943,
     4.008391319856165, 43.77002750935737, 89.30339884510363, 89.30359560249948, 199.58162583252718, 0.02155322893977836,
     663.2494883796586, 255.77344595448739, 3.976652398174109, 43.69527966882992},
    {"Kitt Peak, on the meridian", {31.9583, -111.5967, 2096.0}, 2461399.75,
     {-0.05087569431239615, 0.9065569870697527, 0.38876678026765005}, {-0.004, 0.002, 0.003}, 2461399.750800741,
     4.79145671545566, -18.091185622707215, 4.811396233771503, -18.04483002312627,
     4.8119459488119, -18.043489611261485, 39.9982102260102, 40.01746645155827, 179.99477705066244, -0.0002805374368441245,
     316.3306709560376, 293.93711560557813, 4.791399855023823, -17.781701166882137},
    {"Sutherland, low in the east", {-32.3783, 20.8105, 1798.0}, 2461400.4166666665,
     {-0.06897761772740871, 0.9018363439367617, 0.3892179606762539}, {0.003, 0.003, -0.002}, 2461400.4174674074,
     10.919949078945812, -12.466961510201584, 10.94238218743754, -12.61132473901761,
     10.942665070818201, -12.610902308384574, 15.996314054487469, 16.051994367579557, 95.00004748695211, -5.260044496818216,
     319.2528454745502, 240.22400577396448, 10.892323558789752, -12.702950918740735},
    {"Tromso, near the horizon", {69.6492, 18.9553, 10.0}, 2461399.5416666665,
     {-0.041306695925298995, 0.9025707524576577, 0.392357632348007}, {0.001, 0.004, 0.002}, 2461399.5424674074,
     0.6243271571085967, 11.767147591048582, 0.6477212576866592, 11.915260692399913,
     0.6479198112654274, 11.91776813932427, 2.0003111268995464, 2.0385022739487386, 300.00073346736144, 7.853522005558327,
     43.11293766683501, 130.8734828268899, 0.6307400990982004, 12.05644710170537},
    {"Mauna Kea, a far body", {19.8207, -155.4681, 4205.0}, 2461400.0,
     {-2.073367181466668, 2.3711077955065547, 0.5419631110050684}, {0.001, -0.008, 0.002}, 2461400.000800741,
     9.59335711330181, 3.47216593718569, 9.616754480640786, 3.3505341914018176,
     9.617191144787114, 3.3502607933517976, 59.99785442058329, 60.007194767741744, 119.99986729888487, -1.7138574844087775,
     0.37198741589549755, 303.4237595958553, 9.593330426596179, 3.472445707451093},
};

TEST(Observer, PlacesFromASiteMatchAnIndependentReduction) {
    for (const PlaceCase& c : place_cases) {
        SCOPED_TRACE(c.name);
        const astro::BodyPosition body = straight(c.p0, c.v, c.t0);
        const astro::Observer o = astro::observer_at(c.site, c.utc);
        const astro::Topocentric p = astro::topocentric(o, body);
        EXPECT_NEAR(ra_arc(p.astrometric.right_ascension, c.ra, c.dec), 0, place_tolerance_deg);
        EXPECT_NEAR(p.astrometric.declination, c.dec, place_tolerance_deg);
        EXPECT_NEAR(ra_arc(p.astrometric_of_date.right_ascension, c.ra_date, c.dec_date), 0,
                    place_tolerance_deg);
        EXPECT_NEAR(p.astrometric_of_date.declination, c.dec_date, place_tolerance_deg);
        EXPECT_NEAR(ra_arc(p.apparent.right_ascension, c.ra_app, c.dec_app), 0,
                    place_tolerance_deg);
        EXPECT_NEAR(p.apparent.declination, c.dec_app, place_tolerance_deg);

        const astro::Horizontal airless = astro::horizontal(o, p, false);
        EXPECT_NEAR(airless.altitude, c.alt_airless, place_tolerance_deg);
        // The azimuth's arc on the sky shrinks with the cosine of the altitude.
        EXPECT_NEAR(std::remainder(airless.azimuth - c.az, 360.0) *
                        std::cos(radians(c.alt_airless)),
                    0, place_tolerance_deg);
        EXPECT_NEAR(airless.hour_angle, c.ha, place_tolerance_deg / 15.0);
        if (c.alt_airless > 15.0) {
            EXPECT_NEAR(astro::horizontal(o, p, true).altitude, c.alt, refracted_tolerance_deg);
        }

        // The motion: the reference differences exact places of the site 30 s either side.
        const astro::SkyMotion m = astro::sky_motion(o, body);
        EXPECT_NEAR(m.rate, c.motion, 1e-3 * c.motion + 0.01);
        EXPECT_NEAR(m.position_angle, c.motion_pa, 0.05);
    }
}

// The same bodies from the Earth's centre; the site moves the close ones by their diurnal
// parallax, 8.8" / distance in AU times the sine of the zenith distance: 10' to 30' here,
// less near the zenith; never more than 8.8" / distance.
TEST(Observer, TheSiteMovesACloseBodyByItsParallax) {
    for (const PlaceCase& c : place_cases) {
        SCOPED_TRACE(c.name);
        const astro::BodyPosition body = straight(c.p0, c.v, c.t0);
        const astro::Topocentric centre = astro::topocentric(astro::geocentre_at(c.utc), body);
        EXPECT_NEAR(ra_arc(centre.astrometric.right_ascension, c.ra_centre, c.dec_centre), 0,
                    place_tolerance_deg);
        EXPECT_NEAR(centre.astrometric.declination, c.dec_centre, place_tolerance_deg);
        const astro::Topocentric site = astro::topocentric(astro::observer_at(c.site, c.utc), body);
        const double parallax = astro::separation(site.astrometric_vector,
                                                  centre.astrometric_vector);
        if (site.distance < 0.01 && c.alt < 45) {
            EXPECT_GT(parallax, 10.0 / 60.0);
        }
        EXPECT_LT(parallax, 8.8 / site.distance * arcsecond_deg);
    }
}

// The standard refraction (34' at the horizon, about 1' at 45 degrees, none at the zenith;
// Meeus, Astronomical Algorithms, chapter 16) and the air mass (1 at the zenith, the
// plane-parallel 1 / sin h = 1.414 and 2.000 at 45 and 30 degrees less the curvature's
// thousandths, and 38.75 at the horizon in Pickering's table of 2002).
TEST(Observer, RefractionAndAirMassFollowTheirStandardValues) {
    struct Row {
        double altitude, refraction_arcmin, airmass;
    };
    const Row rows[] = {{90.0, 0.0, 1.0}, {45.0, 1.0, 1.4135}, {30.0, 1.7, 1.9944},
                        {-0.5667, 34.5, 0}, {0.0, 29.0, 38.75}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.altitude);
        EXPECT_NEAR(astro::refraction(r.altitude) * 60.0, r.refraction_arcmin, 0.1);
        if (r.airmass > 0) {
            EXPECT_NEAR(astro::airmass(r.altitude), r.airmass, 0.01);
        }
    }
    // Below the horizon the formula's pole (at -5.11 degrees) is never reached: the
    // refraction is taken down to none from -1 to -2 degrees.
    EXPECT_DOUBLE_EQ(astro::refraction(-1.5), astro::refraction(-1.0) / 2);
    EXPECT_EQ(astro::refraction(-2.0), 0.0);
    EXPECT_EQ(astro::refraction(-30.0), 0.0);
}

// ---------------------------------------------------------------------------------------

struct SunCase {
    const char* name;
    astro::Site site;
    double date;
    double sunset, sunrise, dusk, dawn;  // 0 where there is none
};

// PyEphem with pressure 0: the Sun's centre at -0:50 (the upper limb at -0:34 with a
// semi-diameter of 16') and at -18 degrees.
const SunCase sun_cases[] = {
    {"Bucharest, winter", {44.4268, 26.1025, 80.0}, 2461399.5, 2461400.1117747007,
     2461400.7434979, 2461400.185165322, 2461400.670136423},
    {"Kitt Peak, winter", {31.9583, -111.5967, 2096.0}, 2461399.5, 2461400.519827549,
     2461401.1007303214, 2461400.580514788, 2461401.0400600885},
    {"Sutherland, summer", {-32.3783, 20.8105, 1798.0}, 2461399.5, 2461400.239604068,
     2461400.6451774444, 2461400.309755436, 2461400.5750269033},
    {"Greenwich, midsummer", {51.4769, -0.0005, 46.0}, 2461212.5, 2461213.347828871,
     2461213.654856585, 0.0, 0.0},
    {"Tromso, polar night", {69.6492, 18.9553, 10.0}, 2461395.5, 0.0, 0.0, 2461396.163948441,
     2461396.7283613435},
    {"Tromso, midnight sun", {69.6492, 18.9553, 10.0}, 2461212.5, 0.0, 0.0, 0.0, 0.0},
    {"Auckland, east of 180 west", {-36.85, 174.76, 20.0}, 2461399.5, 2461399.8204031843,
     2461400.208811037, 2461399.898287538, 2461400.130926888},
};

void expect_event(const std::optional<double>& got, double expected, const char* what) {
    SCOPED_TRACE(what);
    if (expected == 0.0) {
        EXPECT_FALSE(got.has_value());
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_NEAR(*got, expected, event_tolerance_days);
    }
}

TEST(Night, TheSunsEventsMatchPyEphem) {
    for (const SunCase& c : sun_cases) {
        SCOPED_TRACE(c.name);
        const astro::Night n = astro::night_of(c.site, c.date, true);
        expect_event(n.sunset, c.sunset, "sunset");
        expect_event(n.sunrise, c.sunrise, "sunrise");
        expect_event(n.dusk, c.dusk, "dusk");
        expect_event(n.dawn, c.dawn, "dawn");
        // The dark interval runs from dusk to dawn when both are in the span.
        if (c.dusk != 0 && c.dawn != 0) {
            ASSERT_EQ(n.dark.size(), 1u);
            EXPECT_EQ(n.dark[0].begin, *n.dusk);
            EXPECT_EQ(n.dark[0].end, *n.dawn);
        } else {
            EXPECT_TRUE(n.dark.empty());
        }
    }
}

// The MPC's list gives longitudes east from 0 to 360: Maunakea at 204.5 degrees east is
// at 155.5 west, and its night begins at the same local noon (22:22 UTC of the date).
TEST(Night, AnEastLongitudePast180IsTheSameNight) {
    const astro::Night east = astro::night_of({19.8207, 204.5319, 4205.0}, 2461399.5, true);
    const astro::Night west = astro::night_of({19.8207, -155.4681, 4205.0}, 2461399.5, true);
    EXPECT_NEAR(east.start, 2461399.5 + (12.0 + 155.4681 / 15.0) / 24.0, 1e-9);
    EXPECT_NEAR(east.start, west.start, 1e-9);
    ASSERT_TRUE(east.sunset && west.sunset);
    EXPECT_NEAR(*east.sunset, *west.sunset, 1e-6);
}

// At 70 degrees north the Sun stays 3.4 degrees above the horizon at the June solstice's
// midnight and 3.4 degrees below it at the December solstice's noon (90 - 70 - 23.4).
TEST(Night, PolarDayAndNightAreSaidPlainly) {
    const astro::Site arctic{70.0, 25.0, 0.0};
    const astro::Night june = astro::night_of(arctic, 2461212.5, true);
    EXPECT_EQ(june.sun, astro::Horizon::always_up);
    EXPECT_FALSE(june.sunset || june.sunrise || june.dusk || june.dawn);
    EXPECT_TRUE(june.dark.empty());

    const astro::Night december = astro::night_of(arctic, 2461395.5, true);
    EXPECT_EQ(december.sun, astro::Horizon::never_up);
    EXPECT_FALSE(december.sunset || december.sunrise);
    ASSERT_EQ(december.dark.size(), 1u);
    // Dark while the hour angle exceeds 78 degrees: sin(-18) = sin 70 sin(-23.4) +
    // cos 70 cos(-23.4) cos H gives cos H = 0.206, so for 2 (180 - 78) degrees, 13.6 hours.
    EXPECT_NEAR(december.dark[0].end - december.dark[0].begin, 13.6 / 24.0, 0.25 / 24.0);
    // A body in the midnight Sun has no best time; in the polar night it has.
    const astro::BodyPosition vega = star(18.6156, 38.78);
    EXPECT_FALSE(astro::body_night(june, vega).best);
    EXPECT_TRUE(astro::body_night(december, vega).best);
}

// ---------------------------------------------------------------------------------------

struct BodyCase {
    const char* name;
    astro::Site site;
    double date;
    Elements elements;
    double rise, transit, set;
};

// PyEphem (pressure 0, horizon -0:34, the centre): the rising before the first transit
// after the span's start, the transit, and the setting after it. The Sutherland and Tokyo
// rows of the eccentric orbit rise before the span begins (at local noon).
const BodyCase body_cases[] = {
    {"Bucharest, main belt", {44.4268, 26.1025, 80.0}, 2461399.5,
     {2.36, 0.09, 7.1, 103.8, 151.2, 190.0, 2461399.500800741}, 2461400.073939759,
     2461400.3801696505, 2461400.686461274},
    {"Kitt Peak, main belt", {31.9583, -111.5967, 2096.0}, 2461399.5,
     {2.36, 0.09, 7.1, 103.8, 151.2, 190.0, 2461399.500800741}, 2461400.4758393876,
     2461400.761354553, 2461401.046905496},
    {"Sutherland, eccentric", {-32.3783, 20.8105, 1798.0}, 2461399.5,
     {1.9, 0.55, 24.0, 40.0, 300.0, 10.0, 2461399.500800741}, 2461399.8086432028,
     2461400.0971236043, 2461400.3846220393},
    {"Tokyo, eccentric", {35.6762, 139.6503, 40.0}, 2461399.5,
     {1.9, 0.55, 24.0, 40.0, 300.0, 10.0, 2461399.500800741}, 2461399.556167265,
     2461399.7667896096, 2461399.978214434},
    // 0.01 AU from the Earth, a diurnal parallax of 15' (a minute of time at the horizon);
    // at Sutherland it rises 3 minutes after the span begins and sets before dusk. Here
    // PyEphem's Earth (good to about 1") is a hundred times magnified: its times differ by
    // up to 26 s, and the pyerfa road of the reference script puts the body at -0.5667
    // degrees at this library's time of rising (within 0.0001 degree), not at PyEphem's.
    {"Bucharest, close", {44.4268, 26.1025, 80.0}, 2461399.5,
     {0.9517563874, 0.0322333126, 1.1154368807, 297.0293559462, 337.4667849186,
      177.8332358229, 2461399.500800741},
     2461399.6208142727, 2461400.0792666245, 2461400.5163944345},
    {"Sutherland, close", {-32.3783, 20.8105, 1798.0}, 2461399.5,
     {0.9517563874, 0.0322333126, 1.1154368807, 297.0293559462, 337.4667849186,
      177.8332358229, 2461399.500800741},
     2461399.9442820684, 2461400.0940759764, 2461400.2457883237},
};

TEST(Night, RisingTransitAndSettingMatchPyEphem) {
    for (const BodyCase& c : body_cases) {
        SCOPED_TRACE(c.name);
        const astro::Night n = astro::night_of(c.site, c.date, true);
        const astro::BodyNight b = astro::body_night(n, kepler(c.elements));
        EXPECT_EQ(b.horizon, astro::Horizon::rises_or_sets);
        expect_event(b.rise, c.rise, "rise");
        expect_event(b.transit, c.transit, "transit");
        expect_event(b.set, c.set, "set");
        // The best time lies in the dark, between the rising and the setting when the body
        // is up in the dark.
        ASSERT_TRUE(b.best.has_value());
        EXPECT_GE(*b.best, n.dark.front().begin);
        EXPECT_LE(*b.best, n.dark.back().end);
        if (b.best_altitude > 0) {
            EXPECT_GE(*b.best, *b.rise);
            EXPECT_LE(*b.best, *b.set);
        }
    }
}

struct StarCase {
    const char* name;
    astro::Site site;
    double date;
    double ra, dec;             // hours, degrees (J2000)
    double rise, transit, set;  // PyEphem; 0 where there is none
    astro::Horizon horizon;
};

// Stars always up, never up, and one that rises in the night and sets after the next noon
// (its setting found past the night's span).
TEST(Night, CircumpolarNeverRisingAndLateSettingBodies) {
    const StarCase cases[] = {
        {"Bucharest, circumpolar", {44.4268, 26.1025, 80.0}, 2461399.5, 3.0, 80.0, 0.0,
         2461400.2932472997, 0.0, astro::Horizon::always_up},
        {"Kitt Peak, circumpolar", {31.9583, -111.5967, 2096.0}, 2461399.5, 14.0, 75.0, 0.0,
         2461401.129247591, 0.0, astro::Horizon::always_up},
        {"Bucharest, setting after noon", {44.4268, 26.1025, 80.0}, 2461399.5, 14.0, 10.0,
         2461400.4697623244, 2461400.7485401314, 2461401.0273178155,
         astro::Horizon::rises_or_sets},
        // Culminates 40 degrees below the horizon of 70 degrees north.
        {"Tromso, far south", {70.0, 18.9553, 10.0}, 2461399.5, 6.0, -60.0, 0.0, 0.0, 0.0,
         astro::Horizon::never_up},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.name);
        const astro::Night n = astro::night_of(c.site, c.date, true);
        const astro::BodyNight b = astro::body_night(n, star(c.ra, c.dec));
        EXPECT_EQ(b.horizon, c.horizon);
        expect_event(b.rise, c.rise, "rise");
        expect_event(b.transit, c.transit, "transit");
        expect_event(b.set, c.set, "set");
        ASSERT_TRUE(b.best.has_value());
        EXPECT_LE(b.best_altitude, astro::culmination_altitude(c.site.latitude, c.dec) + 0.1);
    }
}

// A body whose culmination stays 0.02 degree above the horizon's -0.5667 is up for 17
// minutes, within a single 20-minute step of the sampling: near the culmination the
// altitude falls as cos(lat) cos(dec) (2 pi / day)^2 t^2 / 2, 1.94 degrees per hour squared
// at 50 degrees north for declination -40.3, so t = +-sqrt(2 * 0.02 / 1.94) h = +-8.6 min.
TEST(Night, AGrazingPassIsFound) {
    const astro::Site site{50.0, 0.0, 0.0};
    const astro::Night n = astro::night_of(site, 2461399.5, true);
    const double dec = -(90.0 - 50.0) + astro::horizon_altitude + 0.02;
    const astro::BodyNight b = astro::body_night(n, star(6.0, dec));
    ASSERT_TRUE(b.rise && b.set && b.transit);
    EXPECT_EQ(b.horizon, astro::Horizon::rises_or_sets);
    // The star's apparent declination differs from its J2000 one by some 20" (aberration,
    // nutation), a sixth of the margin: a few minutes on the duration.
    EXPECT_NEAR(*b.set - *b.rise, 17.2 * minute_days, 4 * minute_days);
    EXPECT_NEAR(*b.transit, (*b.rise + *b.set) / 2, minute_days);
}

// The night's interpolated observer against the exact one: the same places to far below
// the tolerances above, so that the events stand on the same reduction.
TEST(Night, TheInterpolatedObserverIsTheExactOne) {
    const astro::Site site{44.4268, 26.1025, 80.0};
    const astro::Night n = astro::night_of(site, 2461399.5, true);
    const astro::BodyPosition body = straight(place_cases[0].p0, place_cases[0].v,
                                              place_cases[0].t0);
    for (double t = n.start - 0.9; t < n.end + 0.9; t += 0.37) {
        const astro::Topocentric a = astro::topocentric(astro::observer_in(n, t), body);
        const astro::Topocentric b = astro::topocentric(astro::observer_at(site, t), body);
        EXPECT_LT(astro::separation(a.astrometric_vector, b.astrometric_vector),
                  1e-3 * arcsecond_deg);
        EXPECT_NEAR(a.apparent.declination, b.apparent.declination, 1e-3 * arcsecond_deg);
    }
}

// The observer along a table against the exact one at every line, where the lines come
// from orientation nodes (a day and an hour apart, in either order) and where each line has
// its own (two days apart): the places of a far body, its altitude, azimuth and hour angle
// the same to a thousandth of an arcsecond; the observer's Earth is the table's, within the
// 0.4 km of the places' own interpolation.
TEST(Observer, AlongATableIsTheExactOne) {
    const PlaceCase& far = place_cases[4];
    const astro::BodyPosition body = straight(far.p0, far.v, far.t0);
    struct Along {
        double first_utc, step_days;
        std::size_t lines;
        bool reversed;
    };
    const Along tables[] = {
        {2461000.5, 1.0, 1200, false},
        {2461400.25, 1.0 / 24.0, 700, true},
        {2460000.5, 2.0, 60, false},
    };
    constexpr double km = 1.0 / 149597870.7;
    for (const astro::Site& site : {far.site, place_cases[3].site}) {
        for (const Along& t : tables) {
            std::vector<astro::precise::Instant> at(t.lines);
            astro::precise::instants_along(
                {t.first_utc, t.step_days, t.lines, astro::precise::Frame::astrometric_j2000}, 0,
                at);
            if (t.reversed) std::reverse(at.begin(), at.end());
            std::vector<astro::Observer> along(t.lines);
            astro::observers_along(site, at, along);
            for (std::size_t k = 0; k < t.lines; k += 7) {
                const astro::Observer exact = astro::observer_at(site, at[k].utc);
                ASSERT_EQ(along[k].utc_jd, exact.utc_jd);
                const double moved = std::hypot(along[k].position.x - exact.position.x,
                                                along[k].position.y - exact.position.y,
                                                along[k].position.z - exact.position.z);
                EXPECT_LT(moved, 1.0 * km);
                const astro::Topocentric a = astro::topocentric(along[k], body);
                const astro::Topocentric b = astro::topocentric(exact, body);
                EXPECT_LT(astro::separation(a.astrometric_vector, b.astrometric_vector),
                          1e-3 * arcsecond_deg);
                EXPECT_NEAR(a.apparent.declination, b.apparent.declination, 1e-3 * arcsecond_deg);
                EXPECT_NEAR(ra_arc(a.apparent.right_ascension, b.apparent.right_ascension,
                                   b.apparent.declination), 0.0, 1e-3 * arcsecond_deg);
                const astro::Horizontal ha = astro::horizontal(along[k], a, false);
                const astro::Horizontal hb = astro::horizontal(exact, b, false);
                EXPECT_NEAR(ha.altitude, hb.altitude, 1e-3 * arcsecond_deg);
                EXPECT_NEAR(ha.azimuth * std::cos(radians(hb.altitude)),
                            hb.azimuth * std::cos(radians(hb.altitude)), 1e-3 * arcsecond_deg);
                EXPECT_NEAR(ha.hour_angle * 15.0, hb.hour_angle * 15.0, 1e-3 * arcsecond_deg);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------

struct MoonCase {
    const char* name;
    astro::Site site;
    double utc;
    double ra, dec;                // hours, degrees: a star
    double illuminated, separation;  // PyEphem
};

// PyEphem's Moon is its own lunar theory; a few arcminutes and a thousandth of the phase.
TEST(Observer, TheMoonsPhaseAndSeparationMatchPyEphem) {
    const MoonCase cases[] = {
        {"Bucharest", {44.4268, 26.1025, 80.0}, 2461400.3333333335, 6.75, 16.7,
         0.9529353918293029, 20.32425195901644},
        {"Kitt Peak", {31.9583, -111.5967, 2096.0}, 2461405.75, 10.1, 12.0, 0.453451367663462,
         46.40232896444148},
        {"Sutherland", {-32.3783, 20.8105, 1798.0}, 2461413.4166666665, 18.6, -25.0,
         0.0006502565013745132, 9.503598993061168},
    };
    for (const MoonCase& c : cases) {
        SCOPED_TRACE(c.name);
        const astro::Observer o = astro::observer_at(c.site, c.utc);
        const astro::MoonView m = astro::moon(o);
        EXPECT_NEAR(m.illuminated_fraction, c.illuminated, 2e-3);
        const astro::Topocentric p = astro::topocentric(o, star(c.ra, c.dec));
        EXPECT_NEAR(astro::separation(m.vector, p.astrometric_vector), c.separation, 0.05);
    }
}

// The side of the Sun: on 2026 December 25 the Sun stands at ecliptic longitude 273
// degrees, RA 18.3 h; a star 90 degrees east of it in longitude is in the evening sky.
TEST(Observer, TheSideOfTheSunFollowsTheLongitudes) {
    const astro::Observer o = astro::observer_at({44.4268, 26.1025, 80.0}, 2461400.5);
    EXPECT_EQ(astro::sun_side(o, astro::topocentric(o, star(0.3, 0.0))), 'E');
    EXPECT_EQ(astro::sun_side(o, astro::topocentric(o, star(12.3, 0.0))), 'W');
    EXPECT_EQ(astro::sun_side(o, astro::topocentric(o, star(19.0, -22.0))), 'E');
    EXPECT_EQ(astro::sun_side(o, astro::topocentric(o, star(17.5, -22.0))), 'W');
}

// The MPC's codes give the geocentric parallax constants; the geodetic site from them
// against pyerfa's eraGc2gd of the same vector.
TEST(Site, FromTheObservatoryCodesParallaxConstants) {
    struct Row {
        const char* code;
        double longitude, rho_cos, rho_sin, latitude, height;
    };
    const Row rows[] = {
        {"568", 204.5278, 0.94171, 0.33725, 19.826114209085436, 4212.361273264575},
        {"000", 0.0, 0.62411, 0.77873, 51.47737614730133, 65.79332702955999},
        {"807", 289.1938, 0.8637, -0.50306, -30.38614581328948, 2397.6293865617836},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const astro::Site s = astro::site_from_parallax(r.longitude, r.rho_cos, r.rho_sin);
        EXPECT_NEAR(s.latitude, r.latitude, 1e-9);
        EXPECT_NEAR(s.height, r.height, 1e-3);
        EXPECT_EQ(s.longitude, r.longitude);
    }
}

}  // namespace
