// The layouts: the results file's, CSV for programs, text tables for people and orbeph's
// places.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "console/fixed.hpp"
#include "output/output.hpp"
#include "output/put.hpp"

namespace output {
namespace {

// The elements' reference date for the heading: the epoch, or for a comet without one its
// perihelion passage.
std::string reference_date(const elements::Entry& entry) {
    if (entry.epoch_jd) return "epoch " + date_minute(*entry.epoch_jd).substr(0, 10) + " TT";
    if (entry.body) {
        if (const auto* comet = std::get_if<astro::CometMotion>(&entry.body->motion)) {
            return "perihelion " + date_minute(comet->perihelion_jd) + " TT";
        }
    }
    // A comet on a parabola or a hyperbola, which only the precise model moves.
    if (entry.comet_conic) {
        return "perihelion " + date_minute(entry.comet_conic->perihelion_tt) + " TT";
    }
    return "no epoch";
}

// The columns after the date (or the name) that both text layouts share, each heading
// over its values: right ascension and declination left-aligned after two blanks, the
// numbers right-aligned in 11, 10, 8, 7 and 6 columns.
constexpr std::string_view place_columns =
    "  RA (hms)    Dec (dms) Delta (AU)    r (AU)   Elong  Phase   Mag";
constexpr std::size_t date_width = 16;  // "2026-12-23 00:00"
constexpr std::size_t zone_date_width = 23;  // "2026-12-23 00:00 -10:00"
constexpr std::size_t place_columns_capacity = 4 + 2 * field_capacity +
                                               5 * console::fixed_capacity + 1 +
                                               6 + 9 * console::fixed_capacity + 8;

// The text columns of the horizon and of the sky after the place's, headed as the place's are:
// altitude and azimuth (degrees, 7.2 and 8.2), airmass (9.3, blanks below the horizon), hour
// angle (hours, 9.4); the motion (arcseconds a minute, 8.3) and its position angle (degrees,
// 6.1), the side of the Sun (E or W), the Moon's separation (degrees, 8.2) and illuminated
// fraction (6.3).
constexpr std::string_view horizon_columns = "    Alt      Az  Airmass       HA";
constexpr std::string_view sky_columns = "   \"/min    PA Side MoonSep Illum Runoff\"";
constexpr std::size_t mag_width = 6;

std::string_view heading_of(Columns columns, std::string& room) {
    room.clear();
    if (columns == Columns::horizon_and_sky) room += horizon_columns;
    if (columns != Columns::place) room += sky_columns;
    return room;
}

// A whole number (rounded) right-aligned in width columns, a blank before it always.
char* put_whole(char* out, double value, std::size_t width) {
    char digits[32];
    const double rounded = std::round(std::fmin(value, 1e18));
    const auto end = std::to_chars(digits, digits + sizeof digits,
                                   static_cast<long long>(rounded)).ptr;
    const auto n = static_cast<std::size_t>(end - digits);
    const std::size_t pad = n < width ? width - n : 1;
    std::memset(out, ' ', pad);
    return put(out + pad, {digits, n});
}

}  // namespace

char* put_runoff(char* out, double arcseconds) {
    // A tenth below 10", whole arcseconds above: the figure is an order of magnitude.
    return arcseconds < 9.95 ? put_column<8, 1>(out, arcseconds) : put_whole(out, arcseconds, 8);
}

namespace {

char* put_sky_columns(char* out, const Sky& sky) {
    if (sky.horizon) {
        out = put_column<7, 2>(out, sky.horizon->altitude);
        out = put_column<8, 2>(out, sky.horizon->azimuth);
        if (sky.horizon->airmass) {
            out = put_column<9, 3>(out, *sky.horizon->airmass);
        } else {
            std::memset(out, ' ', 9);
            out += 9;
        }
        out = put_column<9, 4>(out, sky.horizon->hour_angle);
    }
    out = put_column<8, 3>(out, sky.motion.rate);
    out = put_column<6, 1>(out, sky.motion.position_angle);
    out = put(out, "    ");
    *out++ = sky.sun_side;
    out = put_column<8, 2>(out, sky.moon_separation);
    out = put_column<6, 3>(out, sky.moon_illumination);
    // The runoff, an order of magnitude in arcseconds; the last column, left out without a U.
    if (sky.runoff) out = put_runoff(out, *sky.runoff);
    return out;
}

char* put_place_columns(char* out, const Line& line) {
    out = put(out, "  ");
    out = put_hours(out, line.place.right_ascension);
    out = put(out, "  ");
    out = put_degrees(out, line.place.declination);
    out = put_column<11, 4>(out, line.place.earth_distance);
    out = put_column<10, 4>(out, line.place.sun_distance);
    out = put_column<8, 1>(out, line.aspect.elongation);
    out = put_column<7, 1>(out, line.aspect.phase_angle);
    if (line.magnitude) {
        out = put_column<6, 1>(out, *line.magnitude);
    } else if (line.sky) {
        std::memset(out, ' ', mag_width);
        out += mag_width;
    }
    if (line.sky) out = put_sky_columns(out, *line.sky);
    *out++ = '\n';
    return out;
}

// orbeph's first column; a longer designation is cut, with a '~' (put_cut), so that the
// columns stay under their headings.
constexpr std::size_t name_width = 26;

// The line of column headings under a table's or a list's first line: the first column's
// title left-aligned in its width, then the place's.
void lay_column_headings(Text& out, std::string_view first, std::size_t width,
                         Columns columns) {
    std::string room;
    const std::string_view more = heading_of(columns, room);
    char* at = out.room(std::max(first.size(), width) + place_columns.size() + more.size() + 1);
    at = put(put(put_padded(at, first, width), place_columns), more);
    *at++ = '\n';
    out.end_at(at);
}

// Does RFC 4180 want the field quoted: a comma, a quote or a line end in it?
bool needs_quotes(std::string_view text) {
    for (char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

// The csv fields after the instant's: the place, the distances, the angles, the magnitude;
// then the horizon's and the sky's.
constexpr std::size_t csv_place_capacity = 16 * (console::fixed_capacity + 1);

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
    if (line.sky) {
        const Sky& sky = *line.sky;
        if (sky.horizon) {
            *out++ = ',';
            out = put_fixed<0, 2>(out, sky.horizon->altitude);
            *out++ = ',';
            out = put_fixed<0, 2>(out, sky.horizon->azimuth);
            *out++ = ',';
            if (sky.horizon->airmass) out = put_fixed<0, 3>(out, *sky.horizon->airmass);
            *out++ = ',';
            out = put_fixed<0, 4>(out, sky.horizon->hour_angle);
        }
        *out++ = ',';
        out = put_fixed<0, 3>(out, sky.motion.rate);
        *out++ = ',';
        out = put_fixed<0, 1>(out, sky.motion.position_angle);
        *out++ = ',';
        *out++ = sky.sun_side;
        *out++ = ',';
        out = put_fixed<0, 2>(out, sky.moon_separation);
        *out++ = ',';
        out = put_fixed<0, 3>(out, sky.moon_illumination);
    }
    *out++ = '\n';
    return out;
}

}  // namespace

void append_csv_field(std::string& out, std::string_view text) {
    if (!needs_quotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string csv_field(std::string_view text) {
    std::string field;
    append_csv_field(field, text);
    return field;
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

void lay_rez(Text& out, double jd, const astro::Ephemeris& place) {
    char* end = out.room(rez_capacity);
    end = put_fixed<14, 7>(end, jd);
    *end++ = ' ';
    end = put_fixed<7, 3>(end, place.right_ascension);
    *end++ = ' ';
    end = put_fixed<7, 3>(end, place.declination);
    *end++ = ' ';
    end = put_fixed<10, 4>(end, place.earth_distance);
    *end++ = ' ';
    end = put_fixed<10, 4>(end, place.sun_distance);
    *end++ = '\r';
    *end++ = '\n';
    out.end_at(end);
}

std::string_view csv_header(Columns columns) {
    switch (columns) {
    case Columns::place: break;
    case Columns::sky:
        return "object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,"
               "phase_deg,mag,motion_arcsec_min,motion_pa_deg,elong_side,moon_sep_deg,"
               "moon_illum\n";
    case Columns::horizon_and_sky:
        return "object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,"
               "phase_deg,mag,alt_deg,az_deg,airmass,hour_angle_h,motion_arcsec_min,"
               "motion_pa_deg,elong_side,moon_sep_deg,moon_illum\n";
    }
    return "object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,"
           "phase_deg,mag\n";
}

void csv_body(std::string& fields, const elements::Entry& entry) {
    fields.clear();
    append_csv_field(fields, entry.designation);
    fields += ',';
    // A periodic comet's number is part of its designation ("2P"): the column holds the
    // minor planets' numbers only, so that it joins with their catalogues.
    if (entry.kind == elements::Kind::minor_planet && entry.number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, *entry.number).ptr;
        fields.append(digits, end);
    }
    fields += ',';
    append_csv_field(fields, elements::key_designation(entry));
}

std::string csv_body(const elements::Entry& entry) {
    std::string fields;
    csv_body(fields, entry);
    return fields;
}

void lay_csv(Text& out, std::string_view body, std::string_view instant, const Line& line) {
    char* at = out.room(body.size() + instant.size() + csv_place_capacity);
    out.end_at(put_csv_place(put(put(at, body), instant), line));
}

void lay_csv(Text& out, std::string_view body, std::string_view instant, const Line& line,
             const Zone* zone) {
    if (zone == nullptr && !line.sky) return lay_csv(out, body, instant, line);
    char* at = out.room(body.size() + instant.size() + csv_place_capacity + field_capacity + 4);
    at = put_csv_place(put(put(at, body), instant), line) - 1;  // before its line end
    if (line.sky) {
        *at++ = ',';
        if (line.sky->uncertainty != 0) *at++ = line.sky->uncertainty;
    }
    if (zone != nullptr) {
        *at++ = ',';
        at = put_zone_second(at, line.jd, *zone);
    }
    *at++ = '\n';
    out.end_at(at);
}

std::string csv_more_header(Columns columns, const Zone* zone) {
    std::string more = columns == Columns::place ? "" : ",u";
    if (zone != nullptr) more += ",date_local";
    return more;
}

Referred referred(Equinox equinox) {
    return {"places", equinox == Equinox::date ? "equinox of date" : "equinox J2000.0"};
}

Referred referred(astro::precise::Frame frame) {
    switch (frame) {
    case astro::precise::Frame::astrometric_j2000:
        return {"precise model, astrometric places", "ICRF (J2000)"};
    case astro::precise::Frame::astrometric_date:
        return {"precise model, astrometric places", "mean equator and equinox of date"};
    case astro::precise::Frame::apparent: break;
    }
    return {"precise model, apparent places", "true equator and equinox of date"};
}

std::string short_number(double value) {
    std::string text = console::format_fixed(value, 0, 2);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? std::string("0") : text;
}

std::string site_words(const astro::Site& site, std::string_view name) {
    const auto fixed = [](double value, int decimals) {
        return console::format_fixed(value, 0, decimals);
    };
    std::string text = fixed(std::fabs(site.latitude), 4) + (site.latitude < 0 ? " S, " : " N, ");
    double longitude = std::fmod(site.longitude, 360.0);
    if (longitude > 180) longitude -= 360;
    text += fixed(std::fabs(longitude), 4) + (longitude < 0 ? " W, " : " E, ");
    text += fixed(site.height, 0) + " m";
    if (name.empty()) return text;
    return std::string(name) + " (" + text + ")";
}

void lay_text_heading(Text& out, const elements::Entry& entry, const Referred& places,
                      Columns columns) {
    std::string heading = entry.designation;
    heading += "; elements of ";
    heading += reference_date(entry);
    heading += "; ";
    heading += places.places;
    if (!places.seen_from.empty()) heading += " seen from " + places.seen_from + ",";
    heading += " referred to the ";
    heading += places.frame;
    if (!places.altitudes.empty()) heading += "; altitudes " + places.altitudes;
    if (places.zone != nullptr) heading += "; times in " + places.zone->name;
    heading += '\n';
    out.append(heading);
    if (places.zone != nullptr) {
        lay_column_headings(out, "Date (local)", zone_date_width, columns);
    } else {
        lay_column_headings(out, "Date (UT)", date_width, columns);
    }
}

void lay_text(Text& out, const Line& line) {
    char* at = out.room(field_capacity + place_columns_capacity);
    out.end_at(put_place_columns(put_date_minute(at, line.jd), line));
}

void lay_text(Text& out, const Line& line, const Zone* zone) {
    if (zone == nullptr) return lay_text(out, line);
    char* at = out.room(2 * field_capacity + place_columns_capacity);
    char* const begin = at;
    at = put_zone_minute(at, line.jd, *zone);
    // An offset with seconds (a local mean time of old) is written whole.
    while (at - begin < static_cast<std::ptrdiff_t>(zone_date_width)) *at++ = ' ';
    out.end_at(put_place_columns(at, line));
}

void lay_places_heading(Text& out, double jd, const Referred& places, Columns columns) {
    std::string heading(places.places);
    if (!heading.empty()) heading[0] = static_cast<char>(std::toupper(heading[0]));
    if (!places.seen_from.empty()) heading += " seen from " + places.seen_from;
    heading += " at ";
    if (places.zone != nullptr) {
        char local[2 * field_capacity];
        heading.append(local, put_zone_minute(local, jd, *places.zone));
        heading += " (" + places.zone->name + "), " + date_minute(jd).substr(11);
    } else {
        heading += date_minute(jd);
    }
    heading += " UT, referred to the ";
    heading += places.frame;
    if (!places.altitudes.empty()) heading += "; altitudes " + places.altitudes;
    heading += '\n';
    out.append(heading);
    lay_column_headings(out, "Object", name_width, columns);
}

void lay_place(Text& out, std::string_view designation, const Line& line) {
    char* at = out.room(std::max(designation.size(), name_width) + place_columns_capacity);
    out.end_at(put_place_columns(put_cut(at, designation, name_width), line));
}

}  // namespace output
