// The layouts of the command line: the results file's, CSV for programs, and text tables
// for people.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cli/cli.hpp"
#include "cli/text.hpp"
#include "orbtab/columns.hpp"
#include "orbtab/table.hpp"

namespace cli {
namespace {

// A number as console::format_fixed writes it, by the table's quicker formatter; returns
// the end. out holds console::fixed_capacity characters.
template <int Width, int Decimals>
char* put_fixed(char* out, double value) {
    return out + orbtab::format_column<Width, Decimals>(out, value);
}

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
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
constexpr std::size_t place_columns_capacity = 4 + 2 * field_capacity +
                                               5 * console::fixed_capacity + 1;

char* put_place_columns(char* out, const Line& line) {
    out = put(out, "  ");
    out = put_hours(out, line.place.right_ascension);
    out = put(out, "  ");
    out = put_degrees(out, line.place.declination);
    out = put_fixed<11, 4>(out, line.place.earth_distance);
    out = put_fixed<10, 4>(out, line.place.sun_distance);
    out = put_fixed<8, 1>(out, line.aspect.elongation);
    out = put_fixed<7, 1>(out, line.aspect.phase_angle);
    if (line.magnitude) out = put_fixed<6, 1>(out, *line.magnitude);
    *out++ = '\n';
    return out;
}

// orbeph's first column; a longer designation is written whole and pushes its line right.
constexpr std::size_t name_width = 26;

// The line of column headings under a table's or a list's first line: the first column's
// title left-aligned in its width, then the place's.
void append_column_headings(std::string& out, std::string_view first, std::size_t width) {
    out += first;
    if (first.size() < width) out.append(width - first.size(), ' ');
    out += place_columns;
    out += '\n';
}

char* put_padded(char* out, std::string_view text, std::size_t width) {
    out = put(out, text);
    if (text.size() < width) {
        std::memset(out, ' ', width - text.size());
        out += width - text.size();
    }
    return out;
}

// Does RFC 4180 want the field quoted: a comma, a quote or a line end in it?
bool needs_quotes(std::string_view text) {
    for (char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

// The csv fields after the instant's: the place, the distances, the angles, the magnitude.
constexpr std::size_t csv_place_capacity = 7 * (console::fixed_capacity + 1);

char* put_csv_place(char* out, const Line& line) {
    out = put_fixed<0, 6>(out, line.place.right_ascension);
    *out++ = ',';
    out = put_fixed<0, 5>(out, line.place.declination);
    *out++ = ',';
    out = put_fixed<0, 6>(out, line.place.earth_distance);
    *out++ = ',';
    out = put_fixed<0, 6>(out, line.place.sun_distance);
    *out++ = ',';
    out = put_fixed<0, 2>(out, line.aspect.elongation);
    *out++ = ',';
    out = put_fixed<0, 2>(out, line.aspect.phase_angle);
    *out++ = ',';
    if (line.magnitude) out = put_fixed<0, 2>(out, *line.magnitude);
    *out++ = '\n';
    return out;
}

char* put_csv(char* out, std::string_view name, std::string_view instant, const Line& line) {
    return put_csv_place(put(put(out, name), instant), line);
}

// Appends to a string what lay(text) lays into a Text: the layouts one line at a time.
template <class Lay>
void append_laid(std::string& out, Lay lay) {
    Text text;
    lay(text);
    out += text.view();
}

}  // namespace

void Text::grow(std::size_t n) {
    const std::size_t capacity = std::max(2 * capacity_, size_ + n);
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

char* put_hours(char* out, double hours) {
    // Rounded to the tenth of a second of time first, so 59.96 s carries into the minute
    // and 23 59 59.96 into 00 00 00.0.
    auto tenths = static_cast<long long>(std::round(hours * 36000.0));
    tenths %= 24LL * 36000;
    if (tenths < 0) tenths += 24LL * 36000;
    // "%02lld %02lld %02lld.%lld": every field has its two digits (the hours 0 to 23).
    const auto two = [&out](long long n) {
        *out++ = static_cast<char>('0' + n / 10);
        *out++ = static_cast<char>('0' + n % 10);
    };
    two(tenths / 36000);
    *out++ = ' ';
    two(tenths / 600 % 60);
    *out++ = ' ';
    two(tenths / 10 % 60);
    *out++ = '.';
    *out++ = static_cast<char>('0' + tenths % 10);
    return out;
}

char* put_degrees(char* out, double degrees) {
    // The sign is the value's own: a declination between 0 and -1 degree keeps its minus.
    const char sign = std::signbit(degrees) ? '-' : '+';
    const auto seconds = static_cast<long long>(std::round(std::fabs(degrees) * 3600.0));
    constexpr long long hundred_degrees = 100 * 3600;
    if (seconds < 0 || seconds >= hundred_degrees) {
        const int n = std::snprintf(out, field_capacity, "%c%02lld %02lld %02lld", sign,
                                    seconds / 3600, seconds / 60 % 60, seconds % 60);
        return out + std::min<std::size_t>(static_cast<std::size_t>(n), field_capacity - 1);
    }
    const auto two = [&out](long long n) {
        *out++ = static_cast<char>('0' + n / 10);
        *out++ = static_cast<char>('0' + n % 10);
    };
    *out++ = sign;
    two(seconds / 3600);
    *out++ = ' ';
    two(seconds / 60 % 60);
    *out++ = ' ';
    two(seconds % 60);
    return out;
}

std::string sexagesimal_hours(double hours) {
    char text[field_capacity];
    return {text, put_hours(text, hours)};
}

std::string sexagesimal_degrees(double degrees) {
    char text[field_capacity];
    return {text, put_degrees(text, degrees)};
}

std::string csv_field(std::string_view text) {
    if (!needs_quotes(text)) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string_view csv_name(std::string_view designation, std::string& quoted) {
    if (!needs_quotes(designation)) return designation;
    quoted = csv_field(designation);
    return quoted;
}

char* put_csv_instant(char* out, double jd) {
    *out++ = ',';
    out = put_fixed<0, 7>(out, jd);
    *out++ = ',';
    out = put_date_second(out, jd);
    *out++ = ',';
    return out;
}

std::string csv_instant(double jd) {
    char text[csv_instant_capacity];
    return {text, put_csv_instant(text, jd)};
}

void append_rez(std::string& out, const Line& line) {
    append_laid(out, [&line](Text& text) { lay_rez(text, line); });
}

void lay_rez(Text& out, const Line& line) {
    char* at = out.room(orbtab::line_capacity);
    out.end_at(at + orbtab::format_line(at, line.jd, line.place));
}

std::string_view csv_header() {
    return "object,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,phase_deg,mag\n";
}

void append_csv(std::string& out, const elements::Entry& entry, const Line& line) {
    std::string quoted;
    const std::string_view name = csv_name(entry.designation, quoted);
    append_laid(out, [&](Text& text) { lay_csv(text, name, csv_instant(line.jd), line); });
}

void lay_csv(Text& out, std::string_view name, std::string_view instant, const Line& line) {
    out.end_at(put_csv(out.room(name.size() + instant.size() + csv_place_capacity), name,
                       instant, line));
}

void append_text_heading(std::string& out, const elements::Entry& entry, Equinox equinox) {
    out += entry.designation;
    out += "; elements of ";
    out += reference_date(entry);
    out += "; places referred to the ";
    out += equinox_name(equinox);
    out += '\n';
    append_column_headings(out, "Date (UT)", date_width);
}

void append_text(std::string& out, const Line& line) {
    append_laid(out, [&line](Text& text) { lay_text(text, line); });
}

void lay_text(Text& out, const Line& line) {
    char* at = out.room(field_capacity + place_columns_capacity);
    out.end_at(put_place_columns(put_date_minute(at, line.jd), line));
}

void append_places_heading(std::string& out, double jd, Equinox equinox) {
    out += "Places at ";
    out += date_minute(jd);
    out += " UT, referred to the ";
    out += equinox_name(equinox);
    out += '\n';
    append_column_headings(out, "Object", name_width);
}

void append_place(std::string& out, const elements::Entry& entry, const Line& line) {
    append_laid(out, [&](Text& text) { lay_place(text, entry.designation, line); });
}

void lay_place(Text& out, std::string_view designation, const Line& line) {
    char* at = out.room(std::max(designation.size(), name_width) + place_columns_capacity);
    out.end_at(put_place_columns(put_padded(at, designation, name_width), line));
}

}  // namespace cli
