// astro/observer.hpp - the observer on the Earth's surface: the site, the places seen from
// it, altitude and azimuth, the motion on the sky, the Moon, rising, transit and setting,
// and the night.
//
// Units, the same everywhere in this header:
//   angles ........ degrees (right ascension and hour angle in hours)
//   distances ..... astronomical units (AU); a site's height in metres
//   instants ...... Julian days (JD) of UTC unless a name says tt_jd (Terrestrial Time).
//                   UT1 is taken as UTC (|UT1 - UTC| < 0.9 s, a third of an arcminute of the
//                   Earth's rotation) and polar motion is neglected.
//   vectors ....... equatorial, axes of the ICRF (J2000), heliocentric unless said
//
// A body is given to these routines as a callable: its heliocentric position at an instant
// of TT. Light-time is taken from the site: the body is placed where it was when the light
// that reaches the site left it. The Sun's barycentric motion during the light's travel
// (13 m/s at most) is neglected, which keeps the frame heliocentric.
//
// The Earth, its rotation, precession, nutation, aberration and the Moon are ERFA's
// (IAU 2006/2000A, eraEpv00, eraMoon98). Light deflection by the Sun is not applied.
// Nothing here does input or output or keeps state between calls.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "astro/precise.hpp"

namespace astro {

namespace detail {
struct NightNodes;  // the library's own
}

// A Cartesian vector; AU (or AU per day) unless said: the precise model's.
using Cartesian = precise::Vector;

// The body: its heliocentric position (AU, ICRF axes) at the instant tt_jd (JD, TT).
using BodyPosition = std::function<Cartesian(double tt_jd)>;

// Terrestrial Time of an instant of UTC: the precise model's (precise::tt_of_utc).
using precise::tt_of_utc;

// ---------------------------------------------------------------------------------------
// The site.

// A place on the Earth's surface, geodetic on the WGS84 ellipsoid.
struct Site {
    double latitude;   // degrees, geodetic, north positive, -90 to +90
    double longitude;  // degrees, east positive, -180 to +360
    double height;     // metres above the ellipsoid
};

// The site of the Minor Planet Center's observatory codes, which give the geocentric
// longitude (degrees east) and the parallax constants rho cos phi' and rho sin phi' (in
// equatorial radii of the Earth, 6378.137 km): turned into geodetic coordinates (eraGc2gd,
// WGS84). No range checks.
Site site_from_parallax(double longitude_deg, double rho_cos_phi, double rho_sin_phi);

// ---------------------------------------------------------------------------------------
// The observer at an instant: everything a place seen from the site needs that does not
// depend on the body, computed once and shared by every body at that instant.

struct Observer {
    double utc_jd;                 // JD (UTC) of the instant
    double tt_jd;                  // JD (TT) of the instant
    bool topocentric;              // false: the Earth's centre (no altitude, azimuth, hour angle)
    Cartesian position;            // AU, heliocentric position of the site
    Cartesian velocity;            // AU/day, heliocentric velocity of the site
    Cartesian barycentric_velocity;  // AU/day, of the site: the annual and diurnal aberration
    Cartesian geocentric;          // AU, the site from the Earth's centre (GCRS)
    double celestial_to_intermediate[3][3];  // the GCRS to CIRS rotation (bias, precession,
                                             // nutation; CIO based), v' = m v
    double bias_precession[3][3];  // ICRF to the mean equator and equinox of date (eraPmat06)
    double ecliptic_pole[3];       // the pole of the ecliptic of date, ICRF axes (unit vector)
    double equation_of_origins;    // radians, ERA - GST: CIRS right ascension minus the
                                   // apparent right ascension
    double local_rotation;         // radians, the Earth rotation angle plus the site's
                                   // east longitude: CIRS right ascension on the meridian
    double latitude;               // radians, geodetic, of the site (0 for the centre)
};

// The observer at the site at the instant utc_jd (JD, UTC): the Earth from eraEpv00, its
// orientation (the IAU 2006 precession, the IAU 2000B nutation) with the CIO locator eraS06, its rotation eraEra00 (UT1 = UTC),
// the site from eraPvtob (no polar motion). About 0.1 ms.
Observer observer_at(const Site& site, double utc_jd);
// The same for the Earth's centre.
Observer geocentre_at(double utc_jd);
// The Earth's centre at an instant of the precise model's places (its Earth, interpolated
// along a table as the places are), with the mean equator's rotation (eraPmat06) of its TT:
// what the side of the Sun, the motion and the Moon take; no CIRS rotation (no horizon).
Observer geocentre_of(const precise::Instant& at);
// The observer at the site at each of a table's instants of the precise model (from
// precise::instants_along, in any order): the Earth the instant's own, the Earth's
// orientation (the CIP, the CIO locator, the equation of the origins, the mean equator's
// rotation) carried from exact values at nodes precise::apparent_node_days apart, the
// rotation angle and the site exact at each line; out[k] for at[k]. Each line's own exact
// orientation when the lines are fewer than the nodes they would need. The places seen
// from it agree with observer_at's to a thousandth of an arcsecond.
void observers_along(const Site& site, std::span<const precise::Instant> at,
                     std::span<Observer> out);

// ---------------------------------------------------------------------------------------
// Places seen from the observer.

// A direction with its distance.
struct SkyPlace {
    double right_ascension;  // hours, 0 to 24
    double declination;      // degrees, -90 to +90
};

struct Topocentric {
    Cartesian astrometric_vector;  // AU, site to the body as the light left it, ICRF axes
    double distance;               // AU, the length of astrometric_vector
    double light_time;             // days, distance / c
    SkyPlace astrometric;          // ICRF (J2000), as the MPC's ephemerides give it
    SkyPlace astrometric_of_date;  // the same direction, mean equator and equinox of date
    SkyPlace apparent;             // aberration for the site's velocity (eraAb), true
                                   // equator and equinox of date: for pointing a telescope
    SkyPlace intermediate;         // the apparent direction in CIRS (right ascension from
                                   // the CIO), from which the hour angle is taken
};

// The body seen from the observer: light-time iterated until it changes by less than 1e-10
// day (9 microseconds; at most 10 passes), then the frames above.
Topocentric topocentric(const Observer& observer, const BodyPosition& body);

// Refraction by a standard atmosphere (1013.25 hPa, 10 C), Saemundsson's formula (Sky and
// Telescope 72, 70, 1986; Meeus, Astronomical Algorithms, 16.4) scaled to the pressure and
// temperature: the apparent minus the true altitude, degrees, for the true (airless)
// altitude in degrees. About 0.575 degree at the airless altitude -0.5667, 0 at the zenith;
// below a true altitude of -1 degree, where the formula loses its meaning, taken down
// linearly to none at -2 degrees.
double refraction(double true_altitude_deg);

// The air refraction is computed for: its pressure and temperature at the site.
struct Atmosphere {
    double pressure_hpa = 1013.25;
    double temperature_c = 10.0;
};
// The pressure of the standard atmosphere (ISO 2533, its troposphere) at a height above the
// sea, metres: 1013.25 (1 - 2.25577e-5 h)^5.25588 hPa; 600 hPa at 4,200 m. The height of a
// site is taken above the ellipsoid, which lies within 100 m of the sea: 1 % of the pressure.
double standard_pressure(double height_m);
// The same formula scaled to the air's pressure and temperature, P / 1010 x 283 / (273 + T),
// as Meeus (16.4) scales it: within 10" of ERFA's eraRefco (A tan z + B tan^3 z, dry air,
// visible light) above 15 degrees for 500 to 1050 hPa and -20 to +30 C, and of PyEphem's
// refraction above 10 degrees. No refraction for a pressure of 0.
double refraction(double true_altitude_deg, const Atmosphere& air);

// The altitude of the upper limb of the rising or setting Sun, and of a body's centre,
// when they meet the horizon, airless: the standard refraction at the horizon (34'),
// and the Sun's semi-diameter (16') for the limb. Astronomical twilight ends with the Sun's
// centre at -18 degrees.
inline constexpr double horizon_altitude = -0.5667;      // degrees
inline constexpr double sun_limb_horizon_altitude = -0.8333;  // degrees
inline constexpr double astronomical_twilight_altitude = -18.0;  // degrees
inline constexpr double nautical_twilight_altitude = -12.0;      // degrees
inline constexpr double civil_twilight_altitude = -6.0;          // degrees

struct Horizontal {
    double altitude;                // degrees, with refraction when asked, -90 to +90
    double azimuth;                 // degrees from north through east, 0 to 360
    double hour_angle;              // hours, apparent (no refraction), -12 to +12, west positive
    std::optional<double> airmass;  // of the altitude (Pickering 2002); none below 0 degrees
};

// Altitude and azimuth of the apparent place from the observer's site: eraHd2ae on the
// hour angle and declination in CIRS, then refraction() when `refracted`. A geocentric
// observer has no horizon: its results have no meaning.
Horizontal horizontal(const Observer& observer, const Topocentric& place, bool refracted);
// The same refracted for the air given.
Horizontal horizontal(const Observer& observer, const Topocentric& place, bool refracted,
                      const Atmosphere& air);

// The relative optical air mass at the apparent altitude h (degrees, 0 to 90), Pickering's
// (2002, DIO 12, 1) 1 / sin(h + 244 / (165 + 47 h^1.1)): 1 at the zenith, about 38 at the
// horizon. Not defined below 0 degrees (the caller gives none).
double airmass(double apparent_altitude_deg);

// The motion on the sky of the astrometric place (ICRF) from the site.
struct SkyMotion {
    double rate;            // arcseconds a minute
    double position_angle;  // degrees from north through east, 0 to 360
};

// By a central difference of two places 30 s before and after the observer's instant, the
// site carried along its velocity: the diurnal parallax of a close body is in the motion
// when the observer is a site.
SkyMotion sky_motion(const Observer& observer, const BodyPosition& body);
// The same from the body's heliocentric velocity (AU/day) at the time its light left it,
// for a place already computed (`astrometric_vector` from the observer, `light_time`): the
// part of the velocity relative to the observer across the line of sight, the light-time's
// rate taken in. No further position of the body: a catalogue's road, where the central
// difference's two places would double the work. It differs from the central difference by
// the curvature of the path over 30 s, well below the figures written.
SkyMotion sky_motion(const Observer& observer, const Cartesian& astrometric_vector,
                     const Cartesian& body_velocity);

// The side of the Sun: 'E' when the body's ecliptic longitude (of date) exceeds the Sun's by
// 0 to 180 degrees, the evening sky; 'W' otherwise, the morning sky.
char sun_side(const Observer& observer, const Topocentric& place);

// The Moon seen from the observer.
struct MoonView {
    Cartesian vector;             // AU, site to the Moon (eraMoon98, light-time applied), ICRF axes
    double illuminated_fraction;  // 0 to 1, (1 + cos i) / 2 of the phase angle i at the
                                  // Moon between the Sun and the Earth's centre, as the
                                  // almanacs give the phase
};
MoonView moon(const Observer& observer);
// The same from the Moon's geocentric state at the observer's instant (a precise::Instant's
// moon, interpolated along a table).
MoonView moon(const Observer& observer, const precise::State& moon_geocentric);

// The angle between two directions (degrees, 0 to 180), e.g. the Moon's and a body's.
double separation(const Cartesian& a, const Cartesian& b);

// The altitude (degrees, airless) of the upper culmination of a declination at a latitude
// (degrees): 90 - |latitude - declination|; the cheap first test of whether a body can reach
// an altitude at all from a site.
double culmination_altitude(double latitude_deg, double declination_deg);

// ---------------------------------------------------------------------------------------
// Rising, transit, setting and the night.

// Where a body stands against the horizon during a night's span.
enum class Horizon {
    rises_or_sets,  // crosses the horizon at least once
    always_up,      // above it all the span (circumpolar, the midnight Sun)
    never_up,       // below it all the span (the polar night, a body too far south)
};

struct Interval {
    double begin;  // JD (UTC)
    double end;    // JD (UTC)
};

// The night that begins on a date at a site, with what every body shares for it: the
// site's orientation and the Earth at hourly nodes, from which an observer at any instant of
// the span is interpolated (Hermite on the Earth's heliocentric position and velocity,
// linear on its barycentric velocity and on the orientation: well under a metre and 1e-5").
//
// The night's span runs from the local mean noon of the date (12 h - east longitude / 15 h
// of UTC, the longitude taken within -180..180) to the next local mean noon: the Sun sets and rises once in it wherever it does
// at all, and the polar day and night are the same span with no setting or no rising.
struct Night {
    Site site;
    bool refracted = true;     // altitudes reported with refraction()
    Atmosphere atmosphere{};   // the air of that refraction
    double darkness = astronomical_twilight_altitude;  // degrees: the Sun's centre below it
                                                       // is dark
    double start = 0;          // JD (UTC), local mean noon of the date
    double end = 0;            // JD (UTC), the next local mean noon
    Horizon sun = Horizon::rises_or_sets;  // the Sun's upper limb against the horizon
    std::optional<double> sunset;   // JD (UTC), upper limb at -0.8333 degrees, going down
    std::optional<double> sunrise;  // JD (UTC), the rising that follows the sunset
    std::optional<double> dusk;     // JD (UTC), the Sun's centre going down through darkness
    std::optional<double> dawn;     // JD (UTC), and coming up through it
    std::vector<Interval> dark;     // the parts of the span with the Sun's centre below
                                    // darkness, in order; none in a polar day or a white
                                    // night, the whole span in the deepest polar night
    double sun_lowest = 0;          // degrees, the Sun's centre at its lowest in the span
                                    // (airless): the darkness a night without it has

    // The Earth and its orientation at the nodes, from a day before start to a day after
    // end; shared by the copies.
    std::shared_ptr<const detail::NightNodes> nodes;
};

// The night that begins on the date whose 0 h UTC is the Julian day date_jd, at the site;
// altitudes with refraction when `refracted`. About 7 ms (the nodes, the Sun's events).
Night night_of(const Site& site, double date_jd, bool refracted);
// The same with the air of the refraction and the Sun's altitude (degrees, of its centre,
// airless) below which it is dark: astronomical_twilight_altitude, nautical or civil, or
// any other. The rising, setting and darkness are those of the almanacs, whatever the air:
// refraction at the horizon is too uncertain to be worth its own pressure.
Night night_of(const Site& site, double date_jd, bool refracted, const Atmosphere& air,
               double darkness_deg);

// The observer at utc_jd within the night's nodes (a day either side of its span),
// interpolated; outside them the exact observer_at.
Observer observer_in(const Night& night, double utc_jd);

// A body's night.
struct BodyNight {
    Horizon horizon = Horizon::never_up;  // against the horizon (centre, airless, at
                                          // -0.5667 degrees) during the night's span
    std::optional<double> rise;     // JD (UTC)
    std::optional<double> transit;  // JD (UTC), upper transit (hour angle 0)
    std::optional<double> set;      // JD (UTC)
    std::optional<double> best;     // JD (UTC), the body highest while dark (above the horizon
                                    // or not); none in a night without darkness
    double best_altitude = 0;       // degrees at best (refracted as the night says); 0 without best
};

// Rising, transit and setting of the body for the night, and its best time. The rising and
// setting are those that bracket the body's time above the horizon at its best time (or, if
// it is not up while dark, the first time it is up in the span), searched up to a day
// outside the span; the transit is the one between them nearest that time. An always-up
// body has its transit only, a never-up body none of the three (its best time and altitude,
// below the horizon, are still given). Sampled every 20 minutes, with each
// sampled extremum near the horizon examined for a grazing rise and set, and every event
// refined by bisection to under a second. About 0.15 ms and 100 to 200 calls of `body`.
BodyNight body_night(const Night& night, const BodyPosition& body);

}  // namespace astro
