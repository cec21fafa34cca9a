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
#include "output/output.hpp"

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
    bool refraction = true;            // altitudes refracted for a standard atmosphere
    // What is worth observing on one night (orbeph --tonight).
    bool tonight = false;
    std::optional<double> night_jd;    // JD (UTC) of 0 h of the night's evening date; none:
                                       // the coming night
    double brighter = 15;              // magnitudes: only bodies brighter than this
    double min_altitude = 30;          // degrees, reached while the Sun is below -18 degrees
};

// Julian day (UT) of a time written in one of these forms, nothing for anything else:
//   YYYY-MM-DD                        0 h of the day
//   YYYY-MM-DDTHH:MM[:SS[.s...]][Z]   a blank for the T too; Z (UT) may end it
//   now                               the system clock
//   JD<number>, MJD<number>           a Julian or modified Julian day (JD - 2400000.5)
// The instant must write as a date of the years 1 to 9999 once rounded to the minute and to
// the second, as the layouts write it (within_calendar).
std::optional<double> parse_when(std::string_view text);
// The forms parse_when takes, for the message that refuses a time.
inline constexpr std::string_view when_forms =
    "YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS[.sss]][Z] (UT; a blank for T is fine), now, "
    "JD<number> or MJD<number>, within the years 1 to 9999";
using output::within_calendar;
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
std::variant<Request, Exit> parse_orbeph(int argc, const char* const* argv);

}  // namespace cli
