// output/output.hpp - every layout the programs write a place in: the results file's line,
// csv for programs, text tables for people and orbeph's list of places, each one function
// into a Text; and the dates and angles they are written with.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "astro/astro.hpp"
#include "astro/observer.hpp"
#include "astro/precise.hpp"
#include "console/console.hpp"
#include "elements/elements.hpp"
#include "output/text.hpp"
#include "output/zone.hpp"

namespace output {

enum class Equinox { date, j2000 };

// What the precise model adds for an observer: the horizon with a site, and always the
// motion on the sky, the side of the Sun and the Moon.
struct Sky {
    std::optional<astro::Horizontal> horizon;  // with a site: altitude, azimuth, airmass, hour angle
    astro::SkyMotion motion;                   // arcseconds a minute, position angle (degrees)
    char sun_side;                             // 'E' evening sky, 'W' morning sky
    double moon_separation;                    // degrees
    double moon_illumination;                  // the Moon's illuminated fraction, 0 to 1
    char uncertainty = 0;                      // the MPC's U of the orbit ('0'..'9', a letter);
                                               // 0: none (a comet, a blank)
    std::optional<double> runoff = std::nullopt;  // arcseconds: the rough in-orbit runoff of U
                                                  // at the line's date (orbit_runoff)
};

// One computed line: the place and what the observer reads besides.
struct Line {
    double jd;                         // JD (UT)
    astro::Ephemeris place;            // of date, or J2000 when asked
    astro::Aspect aspect;              // degrees
    std::optional<double> magnitude;   // none without an absolute magnitude in the file
    std::optional<Sky> sky = std::nullopt;  // the precise model's
};

// The columns a layout writes: the place's (the classic method); then the sky's (the
// precise model); with a site the horizon's between them.
enum class Columns { place, sky, horizon_and_sky };

// ---------------------------------------------------------------------------------------
// Dates and angles, written into out, which holds field_capacity characters; each returns
// the end. The date and time UT rounded to the minute ("2026-12-23 00:00") or the second
// ("2026-12-23T00:00:00"); right ascension hh mm ss.s rounded to the tenth of a second
// (23 59 59.96 is 00 00 00.0); declination with its sign (the value's own, so -0 is
// "-00 00 00"), dd mm ss.
inline constexpr std::size_t field_capacity = 48;
char* put_date_minute(char* out, double jd);
char* put_date_second(char* out, double jd);
char* put_hours(char* out, double hours);
char* put_degrees(char* out, double degrees);
// A number for a heading's words, to two decimals without the zeros that end them:
// "1013.25", "600.1", "-18", "10".
std::string short_number(double value);
// The same as strings.
std::string date_minute(double jd);
std::string date_second(double jd);
std::string sexagesimal_hours(double hours);
std::string sexagesimal_degrees(double degrees);
// True when the instant, rounded to the minute and to the second as the writers above round
// it, lies within the years 1 to 9999 (0001-01-01T00:00:00 to 9999-12-31T23:59:59).
bool within_calendar(double jd);

// ---------------------------------------------------------------------------------------
// The layouts. Each lays its text at the end of out.

// The results file's line: the Julian day (14 columns, 7 decimals), right ascension (7.3,
// hours), declination (7.3, degrees), Earth distance (10.4, AU), Sun distance (10.4, AU),
// single blanks between, CR LF at the end; at most rez_capacity characters.
inline constexpr std::size_t rez_capacity = 5 * console::fixed_capacity + 8;
void lay_rez(Text& out, double jd, const astro::Ephemeris& place);

// csv: a header line, then for each body and instant
//   object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,phase_deg,mag
// the texts quoted where RFC 4180 asks for it, the number empty for a body without one, the
// magnitude empty without an absolute magnitude. A line with a horizon goes on with
//   ,alt_deg,az_deg,airmass,hour_angle_h
// (2, 2, 3 and 4 decimals; the airmass empty below the horizon), and a line with a sky with
//   ,motion_arcsec_min,motion_pa_deg,elong_side,moon_sep_deg,moon_illum
// (3 and 1 decimals, E or W, 2 and 3 decimals). What belongs to the body and what belongs
// to the instant is written once for all lines (csv_body, csv_instant).
std::string_view csv_header(Columns columns = Columns::place);
// A csv field, quoted where RFC 4180 asks for it; or appended to out.
std::string csv_field(std::string_view text);
void append_csv_field(std::string& out, std::string_view text);
// "object,number,designation" of the entry; or into fields, which it replaces (keeping its
// room, for a run of many bodies).
std::string csv_body(const elements::Entry& entry);
void csv_body(std::string& fields, const elements::Entry& entry);
// ",jd_ut,date_ut," of an instant, into out (csv_instant_capacity characters) returning the
// end, or as a string.
inline constexpr std::size_t csv_instant_capacity = 3 + console::fixed_capacity + field_capacity;
char* put_csv_instant(char* out, double jd);
std::string csv_instant(double jd);
void lay_csv(Text& out, std::string_view body, std::string_view instant, const Line& line);
// The same going on, after today's columns, with the local time in a zone (csv_local_header):
// ",2027-01-10T21:35:00-10:00".
void lay_csv(Text& out, std::string_view body, std::string_view instant, const Line& line,
             const Zone* zone);
// A line with a sky (the two-body model) writes ",u" before them: the MPC's U, empty
// without one.
// The header's columns for them: ",u" for the columns of a sky, ",date_local" with a zone.
std::string csv_more_header(Columns columns, const Zone* zone);

// What the headings say the places are and what they are referred to: the classic method's
// "places" referred to the "equinox of date" or the "equinox J2000.0"; the precise model's
// astrometric places referred to the "ICRF (J2000)" or the "mean equator and equinox of
// date", or its apparent places referred to the "true equator and equinox of date".
struct Referred {
    std::string_view places;  // "places", "precise model, astrometric places", ...
    std::string_view frame;   // "equinox of date", "ICRF (J2000)", ...
    std::string seen_from = {};  // the site the places are seen from (site_words); empty: the
                              // Earth's centre
    const Zone* zone = nullptr;  // the zone the times are written in too; none: UTC only
    std::string altitudes = {};  // with a site, the refraction's words ("refracted (600 hPa,
                                 // 10 C)"), said after the frame; empty: nothing said
};
// A site for a heading: "44.4300 N, 26.1000 E, 80 m", after "568 Maunakea (" when it has a
// name; the longitude east written within -180..180 degrees, west as W.
std::string site_words(const astro::Site& site, std::string_view name);
Referred referred(Equinox equinox);
Referred referred(astro::precise::Frame frame);

// Text: a heading of two lines for each body (its name, the elements' date, the places and
// their frame; the columns), then one line per instant.
// A line with a sky goes on with its columns (text_sky_columns), with a horizon theirs first.
void lay_text_heading(Text& out, const elements::Entry& entry, const Referred& places,
                      Columns columns = Columns::place);
void lay_text(Text& out, const Line& line);
// With a zone (the heading's, places.zone): the date its local time with its offset,
// "2027-01-10 21:35 -10:00", under "Date (local)"; the heading says the zone.
void lay_text(Text& out, const Line& line, const Zone* zone);

// orbeph's places: a heading of two lines for the instant, then one line per body.
void lay_places_heading(Text& out, double jd, const Referred& places,
                        Columns columns = Columns::place);
void lay_place(Text& out, std::string_view designation, const Line& line);

}  // namespace output
