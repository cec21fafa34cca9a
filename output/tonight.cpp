// The list of a night from a site: its heading, a line or a csv row a body.

#include "output/tonight.hpp"

#include <cmath>
#include <cstring>

#include "console/fixed.hpp"
#include "output/output.hpp"
#include "output/put.hpp"

namespace output {
namespace {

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
// year in the heading).
constexpr std::size_t time_width = 11;
char* put_time(char* out, double jd) {
    char date[field_capacity];
    const char* end = put_date_minute(date, jd);
    return put(out, {date + 5, static_cast<std::size_t>(end - date - 5)});
}
std::string time_text(double jd) {
    char text[field_capacity];
    return {text, put_time(text, jd)};
}

// The csv's time: "YYYY-MM-DDTHH:MM", nothing for none.
char* put_csv_time(char* out, const std::optional<double>& jd) {
    if (!jd) return out;
    char* const begin = out;
    out = put_date_minute(out, *jd);
    begin[10] = 'T';
    return out;
}

constexpr std::size_t name_width = 26;
constexpr std::size_t text_row_capacity =
    4 * field_capacity + 6 * console::fixed_capacity + 3 * field_capacity + 16;

// A number for the heading, e.g. the latitude's 4 decimals.
template <int Decimals>
std::string fixed(double value) {
    char digits[console::fixed_capacity];
    return {digits, console::format_fixed<0, Decimals>(digits, value)};
}

// "always up" or "never up" for the rising and setting of a body that does neither.
std::string_view horizon_words(astro::Horizon horizon) {
    return horizon == astro::Horizon::always_up ? "always up" : "never up";
}

// The Sun's altitude of the darkness, "-18" or "-15.5".
std::string darkness_degrees(double altitude) {
    std::string text = console::format_fixed(altitude, 0, 2);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? std::string("0") : text;
}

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
    if (sky.sunset) part("sunset " + time_text(*sky.sunset));
    timed = sky.sunset || sky.sunrise || !sky.dark.empty();
    if (sky.dark.empty()) {
        part("no " + darkness_words(sky));
    } else {
        std::string dark = "dark";
        for (std::size_t k = 0; k < sky.dark.size(); ++k) {
            dark += (k == 0 ? " " : " and ") + time_text(sky.dark[k].begin) + " to " +
                    time_text(sky.dark[k].end);
        }
        part(dark);
    }
    if (sky.sunrise) part("sunrise " + time_text(*sky.sunrise));
    sun[0] = static_cast<char>(sun[0] - 'a' + 'A');
    text += sun + (timed ? " (UTC)\n" : "\n");
    text += "Bodies reaching " + fixed<1>(sky.min_altitude) +
            " degrees while the Sun is below " + darkness_degrees(sky.darkness) +
            ", brighter than magnitude " +
            fixed<1>(sky.brighter) + ", by magnitude\n";
    text += std::string("Altitudes ") +
            (!sky.refraction.empty() ? sky.refraction
             : sky.refracted         ? "refracted (1013.25 hPa, 10 C)"
                                     : "without refraction") +
            "; RA/Dec " + std::string(sky.frame) + " from the site\n";
    text += left("Object", name_width) + " " + left("Best (UT)", time_width) + " " +
            right("Alt", 5) + " " + left("Rise", time_width) + " " +
            left("Transit", time_width) + " " + left("Set", time_width) + right("Mag", 6) +
            "  " + left("RA (hms)", 10) + "  " + left("Dec (dms)", 9) + right("\"/min", 8) +
            right("Moon", 6) + "\n";
    out.append(text);
}

void lay_tonight_text(Text& out, const TonightRow& row) {
    char* at = out.room(std::max(row.designation.size(), name_width) + text_row_capacity);
    at = put_padded(at, row.designation, name_width);
    *at++ = ' ';
    at = put_time(at, row.best);
    *at++ = ' ';
    at = put_fixed<5, 1>(at, row.best_altitude);
    const auto event = [&](const std::optional<double>& jd, bool horizon_event) {
        *at++ = ' ';
        if (horizon_event && row.horizon != astro::Horizon::rises_or_sets) {
            at = put_padded(at, horizon_words(row.horizon), time_width);
        } else if (jd) {
            at = put_time(at, *jd);
        } else {
            at = put_padded(at, "--", time_width);
        }
    };
    event(row.rise, true);
    event(row.transit, false);
    event(row.set, true);
    at = put_fixed<6, 1>(at, row.magnitude);
    at = put(at, "  ");
    at = put_hours(at, row.right_ascension);
    at = put(at, "  ");
    at = put_degrees(at, row.declination);
    at = put_fixed<8, 2>(at, row.motion);
    at = put_fixed<6, 1>(at, row.moon_separation);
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

std::string_view tonight_csv_header() {
    return "object,number,designation,best_ut,best_alt_deg,rise_ut,transit_ut,set_ut,mag,ra_h,"
           "dec_deg,motion_arcsec_min,moon_sep_deg\n";
}

void lay_tonight_csv(Text& out, const TonightRow& row) {
    char* at =
        out.room(row.csv_body.size() + 4 * field_capacity + 7 * console::fixed_capacity + 16);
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
