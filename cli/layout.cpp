// The layouts of the command line: the results file's, CSV for programs, and text tables
// for people.

#include <cmath>
#include <cstdio>

#include "cli/cli.hpp"
#include "orbtab/table.hpp"

namespace cli {
namespace {

void put_fixed(std::string& out, double value, int width, int decimals) {
    char digits[console::fixed_capacity];
    out.append(digits, console::format_fixed(digits, value, width, decimals));
}

// The elements' reference date for the heading: the epoch, or for a comet without one its
// perihelion passage.
std::string reference_date(const elements::Entry& entry) {
    if (entry.epoch_jd) return "epoch " + date_minute(*entry.epoch_jd).substr(0, 10) + " TT";
    if (entry.body) {
        if (const auto* comet = std::get_if<astro::CometMotion>(&entry.body->motion)) {
            return "perihelion " + date_minute(comet->perihelion_jd) + " TT";
        }
    }
    return "no epoch";
}

std::string_view equinox_name(Equinox equinox) {
    return equinox == Equinox::date ? "equinox of date" : "equinox J2000.0";
}

// The columns after the date (or the name) that both text layouts share, each heading
// over its values: right ascension and declination left-aligned after two blanks, the
// numbers right-aligned in 11, 10, 8, 7 and 6 columns.
constexpr std::string_view place_columns =
    "  RA (hms)    Dec (dms) Delta (AU)    r (AU)   Elong  Phase   Mag";
constexpr std::size_t date_width = 16;  // "2026-12-23 00:00"

void append_place_columns(std::string& out, const Line& line) {
    out += "  ";
    out += sexagesimal_hours(line.place.right_ascension);
    out += "  ";
    out += sexagesimal_degrees(line.place.declination);
    put_fixed(out, line.place.earth_distance, 11, 4);
    put_fixed(out, line.place.sun_distance, 10, 4);
    put_fixed(out, line.aspect.elongation, 8, 1);
    put_fixed(out, line.aspect.phase_angle, 7, 1);
    if (line.magnitude) put_fixed(out, *line.magnitude, 6, 1);
    out += '\n';
}

// orbeph's first column; a longer designation is written whole and pushes its line right.
constexpr std::size_t name_width = 26;

// Text left-aligned in `width` columns.
void pad(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace

std::string sexagesimal_hours(double hours) {
    // Rounded to the tenth of a second of time first, so 59.96 s carries into the minute
    // and 23 59 59.96 into 00 00 00.0.
    auto tenths = static_cast<long long>(std::round(hours * 36000.0));
    tenths %= 24LL * 36000;
    if (tenths < 0) tenths += 24LL * 36000;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld %02lld %02lld.%lld", tenths / 36000,
                  tenths / 600 % 60, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string sexagesimal_degrees(double degrees) {
    // The sign is the value's own: a declination between 0 and -1 degree keeps its minus.
    const char sign = std::signbit(degrees) ? '-' : '+';
    const auto seconds = static_cast<long long>(std::round(std::fabs(degrees) * 3600.0));
    char text[48];
    std::snprintf(text, sizeof text, "%c%02lld %02lld %02lld", sign, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void append_rez(std::string& out, const Line& line) {
    char text[orbtab::line_capacity];
    out.append(text, orbtab::format_line(text, line.jd, line.place));
}

std::string_view csv_header() {
    return "object,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,phase_deg,mag\n";
}

void append_csv(std::string& out, const elements::Entry& entry, const Line& line) {
    out += csv_field(entry.designation);
    out += ',';
    put_fixed(out, line.jd, 0, 7);
    out += ',';
    out += date_second(line.jd);
    out += ',';
    put_fixed(out, line.place.right_ascension, 0, 6);
    out += ',';
    put_fixed(out, line.place.declination, 0, 5);
    out += ',';
    put_fixed(out, line.place.earth_distance, 0, 6);
    out += ',';
    put_fixed(out, line.place.sun_distance, 0, 6);
    out += ',';
    put_fixed(out, line.aspect.elongation, 0, 2);
    out += ',';
    put_fixed(out, line.aspect.phase_angle, 0, 2);
    out += ',';
    if (line.magnitude) put_fixed(out, *line.magnitude, 0, 2);
    out += '\n';
}

void append_text_heading(std::string& out, const elements::Entry& entry, Equinox equinox) {
    out += entry.designation;
    out += "; elements of ";
    out += reference_date(entry);
    out += "; places referred to the ";
    out += equinox_name(equinox);
    out += '\n';
    pad(out, "Date (UT)", date_width);
    out += place_columns;
    out += '\n';
}

void append_text(std::string& out, const Line& line) {
    out += date_minute(line.jd);
    append_place_columns(out, line);
}

void append_places_heading(std::string& out, double jd, Equinox equinox) {
    out += "Places at ";
    out += date_minute(jd);
    out += " UT, referred to the ";
    out += equinox_name(equinox);
    out += '\n';
    pad(out, "Object", name_width);
    out += place_columns;
    out += '\n';
}

void append_place(std::string& out, const elements::Entry& entry, const Line& line) {
    pad(out, entry.designation, name_width);
    append_place_columns(out, line);
}

}  // namespace cli
