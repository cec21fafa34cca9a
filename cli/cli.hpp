// cli/cli.hpp - the command line both programs share: the element file in, the bodies
// chosen, the places computed for the dates asked, and the layouts they are written in.
// The dialogue without arguments does not come here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "astro/astro.hpp"
#include "astro/engine.hpp"
#include "astro/jpl.hpp"
#include "astro/observer.hpp"
#include "console/console.hpp"
#include "elements/elements.hpp"
#include "output/chart.hpp"
#include "output/output.hpp"
#include "output/zone.hpp"

namespace cli {

// The exit statuses of the command line.
inline constexpr int status_ok = 0;
inline constexpr int status_some_bodies_missing = 1;  // a named body not there or not computable,
                                                      // a line that cannot be read, or no body
                                                      // computed at all
inline constexpr int status_usage = 2;                // a bad option, or a file that cannot be
                                                      // read or holds no element line
inline constexpr int status_output_failed = 3;        // the output could not be created or written
inline constexpr int status_out_of_memory = 4;        // memory ran out (told by main())
// Not a status the program exits with: the reader of standard output has gone away while
// SIGPIPE was ignored. main() then ends the program by SIGPIPE itself (status 141 to the
// shell), as it ends when the signal is not ignored, saying nothing.
inline constexpr int status_reader_gone = 141;

enum class Format { rez, csv, text };
using output::Equinox;
// How the places are computed: the precise two-body model (every conic, the Earth from ERFA,
// light-time, TT from UTC), the dialogue's classic method, or the perturbed model (the
// elements integrated under the planets' pull, astro/perturbed.hpp; then the two-body
// model's road from the conic osculating when the light left the body).
enum class Model { two_body, classic, perturbed };

// What a run is asked to do, as the options give it.
struct Request {
    std::string elements;              // the element file, "-" for standard input
    std::vector<std::string> objects;  // the bodies asked for; empty: all of the file
    double start_jd = 0;               // JD (UT) of the first line
    double step_days = 1;              // days from one line to the next
    long count = 1;                    // lines per body
    std::string output = "orbtab1.rez";  // "-": standard output
    Format format = Format::rez;
    Equinox equinox = Equinox::date;
    Model model = Model::perturbed;
    bool apparent = false;             // the apparent place (true equator and equinox of date)
    unsigned threads = 0;              // 0: the cores available
    // The perturbed model's planets (cli/planets.cpp): --planets, a folder of JPL's table or
    // "erfa"; empty: Debian's DE405 when installed. What was loaded (none: eraPlan94), and
    // what the run says of it before it starts (empty: nothing).
    std::string planets;
    std::shared_ptr<const astro::jpl::Ephemeris> ephemeris;
    std::string planets_note;
    // The observer: none, the centre of the Earth.
    std::optional<astro::Site> site;
    std::string site_name;             // an observatory's code and name; empty for coordinates
    std::string observatories;         // the list of observatory codes read; empty: none
    bool refraction = true;            // altitudes refracted for a standard atmosphere
    std::optional<double> pressure;    // hPa, the air's; none: the standard atmosphere's at
                                       // the site's height (astro::standard_pressure)
    double temperature = 10;           // C, the air's
    // What is worth observing on one night (orbeph --tonight).
    bool tonight = false;
    std::optional<double> night_jd;    // JD (UTC) of 0 h of the night's evening date; none:
                                       // the coming night
    std::shared_ptr<const output::Zone> zone;  // --timezone: times written in it too; none: UTC
    double brighter = 15;              // magnitudes: only bodies brighter than this
    std::optional<int> max_u;          // only orbits of the MPC's U up to this (--max-u)
    double darkness = astro::astronomical_twilight_altitude;  // degrees, the Sun's centre
    std::string darkness_name = "astronomical";  // its name; empty for a number typed
    double min_altitude = 30;          // degrees, reached while the Sun is below darkness
    // A finder chart of the table's one body (orbtab --chart).
    std::string chart;                     // the chart's file (.png, .svg, .pdf); empty: none
    output::chart::Options chart_options;  // --chart-flip, --field, --fov, --chart-mag
    std::string stars;                     // --stars: the catalogue; empty: KStars's stars.dat
    std::string charts;                    // orbeph --tonight --charts: the charts' folder
};

// A time of the command line: its instant, or what is wrong with the text.
struct When {
    std::optional<double> jd;  // JD (UTC, counted in days of 86,400 s)
    std::string error;         // without an instant: "February 2027 has 28 days", "hour 25 is
                               // not within 0 to 23", "not a time: give ..." (no option name)
    explicit operator bool() const { return jd.has_value(); }
    double operator*() const { return *jd; }
};

// The instant of a time written in one of these forms, or what is wrong with it:
//   YYYY-MM-DD                        0 h of the day
//   YYYY-MM-DDTHH:MM[:SS[.s...]][Z]   a blank for the T too; Z (UT) may end it; the second
//                                     60 of 23:59 on a day that ends with a leap second
//                                     (taken as 0 h of the next day)
//   now                               the system clock
//   JD<number>, MJD<number>           a Julian or modified Julian day (JD - 2400000.5)
// The instant must write as a date of the years 1 to 9999 once rounded to the minute and to
// the second, as the layouts write it (within_calendar): when_range.
When parse_when(std::string_view text);
// The instants the layouts write within the years 1 to 9999, to the minute and the second.
inline constexpr std::string_view when_range =
    "0001-01-01T00:00 to 9999-12-31T23:59:29 UT (JD 1721423.5 to 5373484.49965)";
// The forms parse_when takes, for the message that refuses a time.
inline constexpr std::string_view when_forms =
    "YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS[.sss]][Z] (UT; a blank for T is fine), now, "
    "JD<number> or MJD<number>, from 0001-01-01T00:00 to 9999-12-31T23:59:29";
using output::within_calendar;

// The time zone --timezone names: an IANA name of the system's zone database, or "local"
// for the machine's; or what is wrong, without the program's name.
struct ZoneFound {
    std::shared_ptr<const output::Zone> zone;
    std::string error;
};
ZoneFound find_zone(std::string_view name);
// Is the text a calendar form that a zone reads as its local time (not "now", a Julian day
// or a time ended by Z)?
bool local_form(std::string_view text);
// parse_when, the calendar forms read as local times of the zone when there is one; nothing
// too for a local time the zone's clocks skip.
std::optional<double> parse_when_in(std::string_view text, const output::Zone* zone);
// Julian day (UT) of the present moment, from the system clock.
double now_jd();

// An instant with what every body computed for it shares: the Sun and the rotations.
struct Instant {
    double jd;                      // JD (UT)
    astro::SunVector sun;           // geocentric, equinox of date, AU
    double earth_sun_distance;      // AU
    astro::Rotation to_date;        // J2000 ecliptic to the ecliptic of date
    astro::Rotation to_j2000;       // equator of date to J2000 (used for Equinox::j2000)
    astro::Instant method;          // the Sun and the obliquity the method's place takes
};
Instant instant(double jd);

using output::Line;

// The place of the entry's body (which it must have) at the instant: its J2000 elements
// reduced to the ecliptic of date, the method's place of date, referred back to J2000 when
// asked; then the angles and the magnitude.
Line compute(const elements::Entry& entry, const Instant& at, Equinox equinox);

// The two halves of compute, for places computed in blocks (astro::places) in between: the
// entry's body with its elements reduced to the ecliptic of the instant, and the line from
// the method's place of date of that body.
astro::Body reduced_body(const elements::Entry& entry, const Instant& at);
Line line_of(const elements::Entry& entry, const Instant& at, Equinox equinox,
             const astro::Ephemeris& place_of_date);

// The precise model's road. The frame the request asks for: --apparent, or the astrometric
// place referred to the equinox asked.
astro::precise::Frame frame_of(const Request& request);
// The precise model's instants of lines first .. first + out.size() - 1 of the request's
// table (--count lines from --start, --step apart, in its frame), by
// astro::precise::instants_along for a step of any sign: a table that runs back in time is
// the same table read from its other end, a step of 0 one instant again and again.
void precise_instants(const Request& request, std::size_t first,
                      std::span<astro::precise::Instant> out);
// What the headings say the request's places are (output::referred of the model's frame).
output::Referred referred(const Request& request);
// Can the request's model compute the entry's body (the classic method: an elliptic orbit;
// the precise model: any conic), and why not.
bool computable(const Request& request, const elements::Entry& entry);
const std::string& why_not_computed(const Request& request, const elements::Entry& entry);
// The line of the precise model's place of the entry's body at the instant utc (JD, UTC).
Line line_of(const elements::Entry& entry, double utc, const astro::precise::Place& place);
// The columns the request's layouts write: the classic method's place; the precise model's
// sky after it, and with a site the horizon between them.
output::Columns columns_of(const Request& request);
// The rough in-orbit runoff (arcseconds) of a minor planet's orbit at a date (JD, UTC), from
// the MPC's definition of its U (RUNOFF, the runoff per decade, within a band for each U):
// the middle of U's band, scaled to the years from the epoch (a year at least). An order of
// magnitude, no more: the MPC warns that U does not predict a near-Earth object's future
// uncertainty. Nothing without a digit U or an epoch.
std::optional<double> orbit_runoff(const elements::Entry& entry, double utc_jd);
// The csv header of the request's table: csv_header's columns, then those that follow
// today's (the local time with --timezone).
std::string csv_header_of(const Request& request);
// The precise model's observer at an instant of its places: the request's site
// (astro::observer_at), or the Earth's centre of the instant (astro::geocentre_of).
astro::Observer observer_of(const Request& request, const astro::precise::Instant& at);
// The precise model's line of the entry's body (its conic) for the observer, with its sky
// (the Moon that observer's). From the Earth's centre: the place given, the geocentric one
// (`geocentric`). From a site (geocentric null): the topocentric place in the request's
// frame, light-time from the site, the distances from the site, the Sun's at the time the
// light left, elongation and phase from the vectors, and the horizon (refracted unless
// --no-refraction).
Line observed_line(const elements::Entry& entry, const Request& request,
                   const astro::precise::Conic& conic, const astro::Observer& observer,
                   const astro::MoonView& moon, const astro::precise::Place* geocentric);

// The air the request's altitudes are refracted for: --pressure, or the standard
// atmosphere's at the site's height, and --temperature.
astro::Atmosphere atmosphere_of(const Request& request);
// What the headings say of the refraction: "refracted (600.4 hPa, the standard atmosphere
// at 4205 m; 10 C)", "refracted (800 hPa, 5 C)" or "without refraction".
std::string refraction_words(const Request& request);

// What a name that matched no body of the element file may have meant, for the end of its
// message: ": it holds the fragments 73P-B, 73P-BT (name each with --object)" when the file
// holds a numbered comet's fragments, else ": did you mean \"(4) Vesta\"?" for the nearest
// name by the edit distance; empty when none is near, or for standard input. Reads the file
// again.
std::string missing_body_hint(std::string_view asked, const std::string& elements);
// The name of `names` nearest the one typed, any case (within a third of its letters, one
// at least); empty when none is that near.
std::string nearest_name(std::string_view typed, const std::vector<std::string>& names);

// The site a --site text names: "LAT,LON[,HEIGHT]" (elements::parse_site), or else an
// observatory code looked up in the list of codes at `observatories` (empty: none given).
// The site and, for a code, "CODE Name"; or what is wrong, without the program's name.
struct NamedSite {
    std::optional<astro::Site> site;
    std::string name;
    std::string error;
};
NamedSite site_named(std::string_view text, const std::string& observatories);

// Where the messages for the user go (standard error in the programs).
using Say = std::function<void(std::string_view)>;

// The run of `orbtab --elements`: reads the file, writes the table, says what went wrong.
// Returns the exit status.
int run_table(const Request& request, const std::string& program, const Say& say);
// The run of `orbeph --elements`: the place of each body at request.start_jd on standard
// output, in the layout of output::lay_place.
int run_places(const Request& request, const std::string& program, const Say& say);

// The run of `orbeph --elements --site --tonight`: the bodies worth observing on one night
// from the site, sorted by magnitude, on standard output (output/tonight.hpp). Returns the
// exit status.
int run_tonight(const Request& request, const std::string& program, const Say& say);

// The evening's date (JD of its 0 h UTC) of the night --tonight lists at the instant `now`
// (JD, UTC) without --date: the night whose span (the site's local mean noon to noon) holds
// it, or the next once that night's darkness (without darkness, its sunrise) is over.
double night_date_for(const Request& request, double now);

// The options of each program. Parses argv into a request, or says what --help, --version
// or a usage error has to say (on standard output for the first two).
struct Exit {
    int status;
    std::string text;
    bool to_stdout;
};
std::variant<Request, Exit> parse_orbtab(int argc, const char* const* argv);
// The perturbed model's planets for the request (request.ephemeris, request.planets_note);
// an Exit when the folder --planets names is not a table of JPL's that can be read.
// `installed`: where the default table is looked for (ephemeris::de405_folder).
std::optional<Exit> load_planets(Request& request, const std::string& program,
                                 const std::string& installed);
// Where the perturbed model's planets come from for the request's dates, when not all from
// JPL's DE405: the note a run says once (empty when DE405 covers them or for another model).
std::string planets_note(const Request& request, const std::string& program);
std::variant<Request, Exit> parse_orbeph(int argc, const char* const* argv);

}  // namespace cli
