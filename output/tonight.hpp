// output/tonight.hpp - the layouts of the list of what is worth observing on one night from
// a site (orbeph --tonight): text for people and csv for programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/observer.hpp"
#include "output/text.hpp"
#include "output/zone.hpp"

namespace output {

// The night and what the list holds, for the text's heading.
struct TonightSky {
    std::string site_name;  // "568 Maunakea"; empty for typed coordinates
    astro::Site site;
    double date_jd;         // JD (UTC) of 0 h of the evening's date
    astro::Horizon sun;     // the Sun against the horizon that night
    std::optional<double> sunset, dusk, dawn, sunrise;  // JD (UTC)
    std::vector<astro::Interval> dark;  // the Sun below the darkness
    bool refracted;         // altitudes with the refraction of a standard atmosphere
    std::string_view frame;  // the right ascension's and declination's, e.g. "astrometric J2000"
    double min_altitude;    // degrees
    double brighter;        // magnitude
    std::string refraction = {};  // the altitudes' words: "refracted (600 hPa, 10 C)";
                                  // empty: as `refracted` says for the standard atmosphere
    double darkness = astro::astronomical_twilight_altitude;  // the Sun's centre below it
    std::string darkness_name = "astronomical";  // empty for a number of one's own
    double sun_lowest = 0;  // degrees, the Sun's centre at its lowest that night
    const Zone* zone = nullptr;  // the times written in it; none: UTC
    bool each_offset = false;    // the zone's offset changes among the times written: each
                                 // time carries its own, else the heading says it once
    std::size_t name_width = 26;  // the name column's: as wide as the longest name listed
    std::optional<int> max_u = std::nullopt;  // the worst U listed (--max-u), when asked
};

// Does the zone's offset change among these instants (JD, UTC)?
bool offsets_differ(const Zone& zone, const std::vector<double>& instants);

// "astronomical darkness (the Sun stays above -18 degrees, down to -14.2)", or "darkness
// (the Sun stays above -15.5 degrees, ...)" for an altitude of one's own: what a night
// without it lacks, and the darkness it has.
std::string darkness_words(const TonightSky& sky);

// One body of the list.
struct TonightRow {
    std::string designation;  // as the file writes it, for the text
    std::string csv_body;     // "object,number,designation" as the table's csv writes them
                              // (csv_body)
    astro::Horizon horizon;   // against the horizon that night
    std::optional<double> rise, transit, set;  // JD (UTC)
    double best;              // JD (UTC): highest while dark
    double best_altitude;     // degrees, at best
    double magnitude;         // at best
    double right_ascension;   // hours, at best, in the sky's frame
    double declination;       // degrees
    double motion;            // arcseconds a minute, at best
    double moon_separation;   // degrees, at best
    char uncertainty = 0;     // the MPC's U; 0: none
    std::optional<double> runoff = std::nullopt;  // arcseconds, the orbit's rough runoff
};

// The text: a heading naming the site, the night (sunset, the dark, sunrise), the
// conditions and the frame, the columns; then one line a body (lay_tonight_text), and at
// the end lay_tonight_end's line for a list with no body. Times are UTC, written "MM-DD
// HH:MM"; a missing rising or setting is "--", "always up" and "never up" said as such.
void lay_tonight_heading(Text& out, const TonightSky& sky);
void lay_tonight_text(Text& out, const TonightRow& row);
// The same in the sky's zone and name width.
void lay_tonight_text(Text& out, const TonightRow& row, const TonightSky& sky);
void lay_tonight_end(Text& out, const TonightSky& sky, std::size_t rows);

// csv: the header
//   object,number,designation,best_ut,best_alt_deg,rise_ut,transit_ut,set_ut,mag,ra_h,
//   dec_deg,motion_arcsec_min,moon_sep_deg
// and one row a body, times "YYYY-MM-DDTHH:MM" (UTC), empty where there is none: today's
// columns. The runs write them going on with ",u" (the MPC's U, empty without one).
std::string_view tonight_csv_header();
void lay_tonight_csv(Text& out, const TonightRow& row);
// With u, and with a zone the local times,
//   ,u,best_local,rise_local,transit_local,set_local
// "YYYY-MM-DDTHH:MM-10:00": the header's line and the row's.
std::string tonight_csv_header(const Zone* zone);
void lay_tonight_csv(Text& out, const TonightRow& row, const Zone* zone);

}  // namespace output
