// Sites: typed coordinates, and the MPC's list of observatory codes, each line read by its
// columns. The file is streamed through the element files' reader, which gives each line's
// text and number.

#include "elements/observatories.hpp"

#include <charconv>
#include <cmath>

#include "elements/elements.hpp"

namespace elements {
namespace {

// A carriage return is not among these, so parse_observatory_line takes it off itself.
constexpr std::string_view blanks = " \t";

// The result is a view into s, so it lives no longer than the text behind it. Once a first
// non-blank is found a last one exists too, and the subtraction cannot wrap.
std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A decimal number, all of the (trimmed) text, finite; a leading '+' allowed.
std::optional<double> number(std::string_view text) {
    // std::from_chars reads a minus sign but refuses a plus, so "+13.4" has to lose its sign here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" gives 12 with end short of
    // the text. It also reads "inf" and "nan"; a NaN would pass the range checks of the callers,
    // as both comparisons are false for it.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A number within [low, high], or the error naming the value.
std::optional<double> in_range(std::string_view what, std::string_view text, double low,
                               double high, const char* range, std::string& error) {
    // Both bounds are allowed values. error is written on failure alone, so callers can pass their
    // result's own error field.
    const std::optional<double> v = number(text);
    if (!v) {
        error = std::string(what) + " " + quoted(text) + " is not a number";
    } else if (*v < low || *v > high) {
        error = std::string(what) + " " + quoted(text) + " is not within " + range;
    } else {
        return v;
    }
    return std::nullopt;
}

// The columns first..last (1-based, inclusive) of a line; empty past its end.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
    // substr would throw for a start past the end, but it shortens a count that runs over: columns
    // 4-13 of a line of 8 characters are its columns 4-8.
    if (line.size() < first) return {};
    return line.substr(first - 1, last - first + 1);
}

struct Field {
    std::size_t first, last;
    const char* name;
    double low, high;
};

// East longitude from 0 to 360; a negative one is refused here, though parse_site takes it down to
// -180.
constexpr Field longitude_field{4, 13, "longitude", 0.0, 360.0};
// rho is the distance from the centre in equatorial radii: at most a little above 1 for
// a site on a mountain.
constexpr Field cos_field{14, 21, "rho cos phi'", 0.0, 1.01};
// Negative for sites south of the equator, hence the range on both sides of zero.
constexpr Field sin_field{22, 30, "rho sin phi'", -1.01, 1.01};

}  // namespace

// Gives either a site or an error. "52.5, 13.4" is latitude 52.5, longitude 13.4 and height 0.
ParsedSite parse_site(std::string_view text) {
    ParsedSite out;
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    // Empty parts are kept, so "1,2," gives three parts and is reported as lacking its height, not
    // taken as two values. Without a further comma the count passed to substr is larger than what
    // is left, which takes the rest.
    for (;;) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(trimmed(text.substr(from, comma - from)));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (parts.size() < 2) {
        out.error = "a site is LAT,LON[,HEIGHT] (degrees, east longitude, metres): " +
                    quoted(trimmed(text)) + " has no comma";
        return out;
    }
    if (parts.size() > 3) {
        out.error = "a site is LAT,LON[,HEIGHT]: " + quoted(trimmed(text)) +
                    " has more than three values";
        return out;
    }
    // Indexed by the part's position, which the check for more than three values keeps in bounds.
    const char* names[] = {"latitude", "longitude", "height"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            out.error = std::string("the site's ") + names[i] + " is missing";
            return out;
        }
    }
    const auto latitude = in_range("latitude", parts[0], -90.0, 90.0, "-90 to 90", out.error);
    if (!latitude) return out;
    const auto longitude =
        in_range("longitude", parts[1], -180.0, 360.0, "-180 to 360", out.error);
    if (!longitude) return out;
    std::optional<double> height = 0.0;
    if (parts.size() == 3) {
        // The range in words is separate from the two bounds, so a change to either constant needs
        // the same change in the text.
        height = in_range("height", parts[2], site_lowest_m, site_highest_m,
                          "-500 to 10000 metres", out.error);
        if (!height) return out;
    }
    out.site = astro::Site{*latitude, *longitude, *height};
    return out;
}

// Three outcomes: an observatory, an error with its line number, or neither for a line that is
// passed over (blank, starting with '<', or the column heading).
ObservatoryLine parse_observatory_line(std::string_view text, std::size_t line_number) {
    ObservatoryLine out;
    // The reader leaves the CR of a CR LF line end in the text. Kept, it would end the name, and a
    // line otherwise empty would not count as blank.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const std::string_view whole = trimmed(text);
    if (whole.empty() || whole.front() == '<') return out;
    // The heading must be caught before the code is read: "Cod" would pass as a code, and the line
    // would then be reported for its longitude.
    if (text.substr(0, 4) == "Code" && trimmed(columns(text, 5, 12)).substr(0, 5) == "Long.") {
        return out;
    }
    const auto fail = [&](std::string message) {
        out.error = ObservatoryLineError{line_number, std::move(message)};
        return out;
    };
    // Taken untrimmed, so a line shifted by a blank is an error rather than an observatory under a
    // wrong code.
    const std::string_view code = columns(text, 1, 3);
    if (code.size() < 3 || code.find_first_of(blanks) != std::string_view::npos) {
        return fail("columns 1-3 (code): " + quoted(code) + " is not a code of three characters");
    }

    Observatory o;
    o.code = std::string(code);
    // The name starts in column 31, right after the last parallax column; a line that ends sooner
    // has an empty name.
    o.name = std::string(trimmed(text.size() > 30 ? text.substr(30) : std::string_view{}));
    // The order here fixes which of values[0] to values[2] is which below.
    const Field* fields[] = {&longitude_field, &cos_field, &sin_field};
    std::string_view texts[3];
    // Blanks are counted over all three fields before any is parsed, since a blank one is an error
    // only if another is filled.
    int blank = 0;
    for (int i = 0; i < 3; ++i) {
        texts[i] = trimmed(columns(text, fields[i]->first, fields[i]->last));
        if (texts[i].empty()) ++blank;
    }
    // An observatory without a position is kept with its code and name, and its coordinates are
    // left unset.
    if (blank == 3) {
        out.observatory = std::move(o);
        return out;
    }
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Field& f = *fields[i];
        const std::string where = "columns " + std::to_string(f.first) + "-" +
                                  std::to_string(f.last) + " (" + f.name + "): ";
        if (texts[i].empty()) {
            return fail(where + "blank, while the other parallax columns are not");
        }
        const std::optional<double> v = number(texts[i]);
        if (!v) return fail(where + quoted(texts[i]) + " is not a number");
        if (*v < f.low || *v > f.high) {
            return fail(where + quoted(texts[i]) + " is out of range");
        }
        values[i] = *v;
    }
    o.longitude = values[0];
    o.rho_cos_phi = values[1];
    o.rho_sin_phi = values[2];
    o.site = astro::site_from_parallax(o.longitude, o.rho_cos_phi, o.rho_sin_phi);
    out.observatory = std::move(o);
    return out;
}

// A bad line does not stop the reading: it goes into bad_lines and the next one is read. Failing
// to open or read the file gives a failure instead of a list.
console::Result<Observatories> read_observatories(const std::string& path) {
    Reader reader;
    if (console::Failed failed = reader.open_list(path, "a list of observatory codes")) {
        return *failed;
    }
    Observatories list;
    std::size_t line_number = 0;
    // The text is a view into the reader's buffer, which the next read may overwrite; the parser
    // copies what it keeps into strings.
    while (const std::optional<std::string_view> text = reader.next_text(line_number)) {
        ObservatoryLine line = parse_observatory_line(*text, line_number);
        if (line.observatory) list.observatories.push_back(std::move(*line.observatory));
        if (line.error) list.bad_lines.push_back(std::move(*line.error));
    }
    // next_text gives nothing both at the end of the file and on a failure, so this check tells
    // them apart and keeps a partly read list from passing as whole.
    if (reader.failed()) return *reader.failed();
    return list;
}

// Compares codes exactly, case included, and the first of two equal codes wins. The pointer goes
// into the list, so it holds while the list lives and its vector is not changed; null if no code
// matches.
const Observatory* find_observatory(const Observatories& list, std::string_view code) {
    for (const Observatory& o : list.observatories) {
        if (o.code == code) return &o;
    }
    return nullptr;
}

}  // namespace elements
