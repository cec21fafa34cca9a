// The list of a night from a site: its heading, a line or a csv row a body.

#include "output/tonight.hpp"

#include <cmath>
#include <cstring>

#include "console/fixed.hpp"
#include "output/output.hpp"
#include "output/put.hpp"

namespace output {
namespace {

// Lays out one night's list of bodies as aligned text or as csv, into a Text the caller supplies.
// The text form is a heading, a line a body and a closing sentence when there were none; heading
// and lines both take their widths from a TonightSky, so they need the same one for the columns to
// meet. The csv row with local times is built on the plain row, which it reopens at its line end.
// Rows are written through a raw pointer: room is reserved first, and the end is set after the
// last character.
std::string left(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string right(std::string_view text, std::size_t width) {
    std::string s(text.size() < width ? width - text.size() : 0, ' ');
    return s.append(text);
}

// The text's time: "MM-DD HH:MM" of the date writer's "YYYY-MM-DD HH:MM" (a night has its
// year in the heading), in UTC or in a zone, with its offset when each time carries it.
struct Clock {
    // Borrowed, so the Zone has to outlive the Clock; null means times in UTC.
    const Zone* zone = nullptr;
    bool each_offset = false;
    // "MM-DD HH:MM" takes 11 characters; a space and an offset such as "-10:00" bring it to 18.
    std::size_t width() const { return each_offset ? 18 : 11; }
};
char* put_time(char* out, double jd, const Clock& clock) {
    char date[2 * field_capacity];
    const char* end = nullptr;
    if (clock.zone == nullptr) {
        end = put_date_minute(date, jd);
    } else {
        end = put_zone_minute(date, jd, *clock.zone);
        // Of "2027-01-10 21:35 -10:00" this keeps the first 16 characters, dropping the offset the
        // heading gives once.
        if (!clock.each_offset) end = date + 16;
    }
    return put(out, {date + 5, static_cast<std::size_t>(end - date - 5)});
}
std::string time_text(double jd, const Clock& clock) {
    char text[2 * field_capacity];
    return {text, put_time(text, jd, clock)};
}
// The flag counts only together with a zone; otherwise a UTC list with it set would get
// 18-character columns for 11-character times.
Clock clock_of(const TonightSky& sky) { return {sky.zone, sky.zone != nullptr && sky.each_offset}; }

// The csv's time: "YYYY-MM-DDTHH:MM", nothing for none.
char* put_csv_time(char* out, const std::optional<double>& jd) {
    // An absent time writes nothing, which leaves the field empty between the caller's commas.
    if (!jd) return out;
    char* const begin = out;
    out = put_date_minute(out, *jd);
    begin[10] = 'T';
    return out;
}

constexpr std::size_t name_width = 26;
// Room for a text line apart from its designation, whose length lay_tonight_text adds. A new
// column needs its share here, since the line is written through a pointer that does not grow the
// buffer.
constexpr std::size_t text_row_capacity =
    8 * field_capacity + 6 * console::fixed_capacity + 3 * field_capacity + 16;

// A number for the heading, e.g. the latitude's 4 decimals.
template <int Decimals>
std::string fixed(double value) {
    char digits[console::fixed_capacity];
    return {digits, console::format_fixed<0, Decimals>(digits, value)};
}

// "always up" or "never up" for the rising and setting of a body that does neither.
std::string_view horizon_words(astro::Horizon horizon) {
    // Whatever is not always_up becomes "never up", so the caller has to rule out rises_or_sets
    // first.
    return horizon == astro::Horizon::always_up ? "always up" : "never up";
}

// The Sun's altitude of the darkness, "-18" or "-15.5".
std::string darkness_degrees(double altitude) { return short_number(altitude); }

}  // namespace

std::string darkness_words(const TonightSky& sky) {
    return (sky.darkness_name.empty() ? "" : sky.darkness_name + " ") +
           "darkness (the Sun stays above " + darkness_degrees(sky.darkness) +
           " degrees, down to " + fixed<1>(sky.sun_lowest) + ")";
}

void lay_tonight_heading(Text& out, const TonightSky& sky) {
    std::string text = "Tonight from " + site_words(sky.site, sky.site_name) + ", the night of " +
                       date_minute(sky.date_jd).substr(0, 10) + "\n";
    std::string sun;
    bool timed = false;  // a time is written: the line says they are UTC
    const auto part = [&sun](const std::string& words) {
        sun += sun.empty() ? "" : ", ";
        sun += words;
    };
    if (sky.sun == astro::Horizon::always_up) part("the Sun does not set");
    if (sky.sun == astro::Horizon::never_up) part("the Sun does not rise");
    const Clock clock = clock_of(sky);
    if (sky.sunset) part("sunset " + time_text(*sky.sunset, clock));
    timed = sky.sunset || sky.sunrise || !sky.dark.empty();
    // One of the two branches adds a part whatever the night is like, so the Sun's line cannot be
    // empty when its first letter is changed below.
    if (sky.dark.empty()) {
        part("no " + darkness_words(sky));
    } else {
        std::string dark = "dark";
        for (std::size_t k = 0; k < sky.dark.size(); ++k) {
            dark += (k == 0 ? " " : " and ") + time_text(sky.dark[k].begin, clock) + " to " +
                    time_text(sky.dark[k].end, clock);
        }
        part(dark);
    }
    if (sky.sunrise) part("sunrise " + time_text(*sky.sunrise, clock));
    // Makes the first letter a capital by ASCII arithmetic, "sunset" to "Sunset". This holds while
    // each part that can come first begins with a lower-case letter.
    sun[0] = static_cast<char>(sun[0] - 'a' + 'A');
    std::string zone_words = " (UTC)";
    if (sky.zone != nullptr) {
        zone_words = " (" + sky.zone->name;
        // One offset for the night's times, said once; or each time's own.
        if (!sky.each_offset) {
            // With one offset for the whole night, sunset stands for its times; without a sunset,
            // the instant 24 hours after 0 h UTC of the evening's date does.
            const double any = sky.sunset ? *sky.sunset : sky.date_jd + 1;
            zone_words += ", " + offset_text(offset_at_minute(*sky.zone, any));
        }
        zone_words += ")";
    }
    text += sun + (timed ? zone_words + "\n" : "\n");
    text += "Bodies reaching " + fixed<1>(sky.min_altitude) +
            " degrees while the Sun is below " + darkness_degrees(sky.darkness) +
            ", brighter than magnitude " +
            fixed<1>(sky.brighter) +
            (sky.max_u ? ", orbits of U " + std::to_string(*sky.max_u) + " or better" : "") +
            ", by magnitude\n";
    // The sky's own refraction words win over the `refracted` flag, which decides only when they
    // are empty.
    text += std::string("Altitudes ") +
            (!sky.refraction.empty() ? sky.refraction
             : sky.refracted         ? "refracted (1013.25 hPa, 10 C)"
                                     : "without refraction") +
            "; RA/Dec " + std::string(sky.frame) + " from the site\n";
    const std::size_t time_width = clock.width();
    // These widths and gaps repeat those of lay_tonight_text: a column changed in one has to
    // change in the other. left and right pad but do not cut, so a title longer than its width
    // would push the rest along.
    text += left("Object", sky.name_width) + " " +
            left(sky.zone != nullptr ? "Best" : "Best (UT)", time_width) + " " +
            right("Alt", 5) + " " + left("Rise", time_width) + " " +
            left("Transit", time_width) + " " + left("Set", time_width) + right("Mag", 6) +
            "  " + left("RA (hms)", 10) + "  " + left("Dec (dms)", 9) + right("\"/min", 8) +
            right("Moon", 6) + right("Runoff\"", 8) + "\n";
    out.append(text);
}

void lay_tonight_text(Text& out, const TonightRow& row) {
    // The row layout reads only the zone, each_offset and the name width from the sky, so the
    // defaults (no zone, 26 characters) give a plain UTC line.
    TonightSky utc{};
    lay_tonight_text(out, row, utc);
}

void lay_tonight_text(Text& out, const TonightRow& row, const TonightSky& sky) {
    const Clock clock = clock_of(sky);
    const std::size_t time_width = clock.width();
    // Takes the longer of designation and column, so a name wider than its column still has room.
    char* at = out.room(std::max(row.designation.size(), sky.name_width) + text_row_capacity);
    at = put_padded(at, row.designation, sky.name_width);
    *at++ = ' ';
    at = put_time(at, row.best, clock);
    *at++ = ' ';
    at = put_column<5, 1>(at, row.best_altitude);
    // Rise and set pass true and give way to the horizon words for a body that does neither;
    // transit passes false, so a body that stays up still shows when it transits.
    const auto event = [&](const std::optional<double>& jd, bool horizon_event) {
        *at++ = ' ';
        if (horizon_event && row.horizon != astro::Horizon::rises_or_sets) {
            at = put_padded(at, horizon_words(row.horizon), time_width);
        } else if (jd) {
            at = put_time(at, *jd, clock);
        } else {
            at = put_padded(at, "--", time_width);
        }
    };
    event(row.rise, true);
    event(row.transit, false);
    event(row.set, true);
    at = put_column<6, 1>(at, row.magnitude);
    at = put(at, "  ");
    at = put_hours(at, row.right_ascension);
    at = put(at, "  ");
    at = put_degrees(at, row.declination);
    at = put_column<8, 2>(at, row.motion);
    at = put_column<6, 1>(at, row.moon_separation);
    // The last column, so a row without a runoff can end early without shifting anything.
    if (row.runoff) at = put_runoff(at, *row.runoff);
    *at++ = '\n';
    out.end_at(at);
}

void lay_tonight_end(Text& out, const TonightSky& sky, std::size_t rows) {
    if (rows > 0) return;
    out.append(sky.dark.empty() ? "No body: the night has no " +
                                      (sky.darkness_name.empty() ? "darkness with the Sun below " +
                                                                       darkness_degrees(sky.darkness) +
                                                                       " degrees"
                                                                 : sky.darkness_name + " darkness") +
                                      ".\n"
                                : std::string("No body of the file meets these conditions.\n"));
}

bool offsets_differ(const Zone& zone, const std::vector<double>& instants) {
    for (const double t : instants) {
        // Comparing with the first instant is enough: if any two offsets differ, one of them
        // differs from the first. An empty list skips the loop, so front() is not called on it.
        if (offset_at_minute(zone, t) != offset_at_minute(zone, instants.front())) return true;
    }
    return false;
}

std::string tonight_csv_header(const Zone* zone) {
    std::string header(tonight_csv_header());
    // Takes off the line end of the plain header so that the further columns continue the same
    // line.
    header.pop_back();
    header += ",u";
    if (zone != nullptr) header += ",best_local,rise_local,transit_local,set_local";
    return header + "\n";
}

void lay_tonight_csv(Text& out, const TonightRow& row, const Zone* zone) {
    lay_tonight_csv(out, row);
    // The plain row already ends in '\n' and counts it in the size, so one back from the new room
    // is that line end, overwritten by the comma. The room is asked for after the row is laid, as
    // growing may move the text.
    char* at = out.room(8 * field_capacity + 8) - 1;  // at the line end: the columns first
    *at++ = ',';
    if (row.uncertainty != 0) *at++ = row.uncertainty;
    if (zone == nullptr) {
        *at++ = '\n';
        out.end_at(at);
        return;
    }
    for (const std::optional<double>& t :
         {std::optional<double>(row.best), row.rise, row.transit, row.set}) {
        *at++ = ',';
        // The comma is already written, so a missing time still holds its column.
        if (!t) continue;
        // To the minute, as the UTC columns: "2027-01-10T21:35-10:00".
        char* const begin = at;
        at = put_zone_minute(at, *t, *zone);
        begin[10] = 'T';
        // Closes the gap before the offset: index 16 is the space, and the 6 characters of
        // "-10:00" move one to the left, making 22 from 23. Source and target overlap, hence
        // memmove.
        std::memmove(begin + 16, begin + 17, static_cast<std::size_t>(at - begin - 17));
        --at;
    }
    *at++ = '\n';
    out.end_at(at);
}

std::string_view tonight_csv_header() {
    return "object,number,designation,best_ut,best_alt_deg,rise_ut,transit_ut,set_ut,mag,ra_h,"
           "dec_deg,motion_arcsec_min,moon_sep_deg\n";
}

void lay_tonight_csv(Text& out, const TonightRow& row) {
    char* at =
        out.room(row.csv_body.size() + 4 * field_capacity + 7 * console::fixed_capacity + 16);
    // csv_body brings the first three columns with their commas; the fields after it have to keep
    // the order of tonight_csv_header.
    at = put(at, row.csv_body);
    *at++ = ',';
    at = put_csv_time(at, row.best);
    *at++ = ',';
    at = put_fixed<0, 2>(at, row.best_altitude);
    *at++ = ',';
    at = put_csv_time(at, row.rise);
    *at++ = ',';
    at = put_csv_time(at, row.transit);
    *at++ = ',';
    at = put_csv_time(at, row.set);
    *at++ = ',';
    at = put_fixed<0, 2>(at, row.magnitude);
    *at++ = ',';
    at = put_fixed<0, 6>(at, row.right_ascension);
    *at++ = ',';
    at = put_fixed<0, 5>(at, row.declination);
    *at++ = ',';
    at = put_fixed<0, 3>(at, row.motion);
    *at++ = ',';
    at = put_fixed<0, 2>(at, row.moon_separation);
    *at++ = '\n';
    out.end_at(at);
}

}  // namespace output
