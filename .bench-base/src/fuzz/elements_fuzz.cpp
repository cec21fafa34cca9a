// The element-line parser over arbitrary bytes, taken as one line, as the first line of a
// file (where a byte order mark may stand) and as a later one. Whatever the bytes: an entry with a body has finite elements on an ellipse
// (0 <= e < 1, a > 0) and a motion the method can use, an entry without one says why; an
// entry answers to its own packed designation; an error names columns of the line and says
// what is wrong; a line is skipped only when blank.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "elements/elements.hpp"

namespace {

// The formats' last column: a field may lie past the end of a line too short to hold it.
constexpr int last_format_column = 202;

[[noreturn]] void fault(const char* what, std::string_view line) {
    std::fprintf(stderr, "%s\nline (%zu bytes): ", what, line.size());
    for (unsigned char c : line) {
        if (c >= 0x20 && c < 0x7f) std::fputc(c, stderr);
        else std::fprintf(stderr, "\\x%02x", c);
    }
    std::fputc('\n', stderr);
    std::abort();
}

bool finite(double x) { return std::isfinite(x); }

void check_body(const elements::Entry& entry, std::string_view line) {
    const astro::Orbit& orbit = entry.body->orbit;
    if (!finite(orbit.semi_major_axis) || !finite(orbit.eccentricity) ||
        !finite(orbit.arg_perihelion) || !finite(orbit.ascending_node) ||
        !finite(orbit.inclination)) {
        fault("a body with an element that is not finite", line);
    }
    if (!(orbit.eccentricity >= 0.0 && orbit.eccentricity < 1.0)) fault("a body off the ellipse", line);
    if (!(orbit.semi_major_axis > 0.0)) fault("a body with a <= 0", line);
    if (const auto* comet = std::get_if<astro::CometMotion>(&entry.body->motion)) {
        if (entry.kind != elements::Kind::comet) fault("a minor planet moving as a comet", line);
        if (!finite(comet->perihelion_jd) || !finite(comet->period_years) ||
            !(comet->period_years > 0.0)) {
            fault("a comet without a usable perihelion date or period", line);
        }
    } else {
        const auto& asteroid = std::get<astro::AsteroidMotion>(entry.body->motion);
        if (entry.kind != elements::Kind::minor_planet) fault("a comet moving as a minor planet", line);
        if (!finite(asteroid.epoch_jd) || !finite(asteroid.epoch_mean_anomaly) ||
            !finite(asteroid.mean_daily_motion) || !(asteroid.mean_daily_motion > 0.0)) {
            fault("a minor planet without a usable epoch, mean anomaly or motion", line);
        }
    }
}

void check_entry(const elements::Entry& entry, std::size_t line_number, std::string_view line) {
    if (entry.line != line_number) fault("an entry with another line number", line);
    if (entry.body) {
        check_body(entry, line);
        if (!entry.why_not.empty()) fault("a body and a reason why there is none", line);
    } else if (entry.why_not.empty()) {
        fault("no body and no reason why", line);
    }
    if (entry.magnitude && !finite(*entry.magnitude)) fault("a magnitude that is not finite", line);
    if (entry.slope && !finite(*entry.slope)) fault("a slope that is not finite", line);
    if (entry.kind == elements::Kind::minor_planet && entry.magnitude && !entry.slope) {
        fault("a minor planet with H but without G", line);
    }
    if (entry.epoch_jd && !finite(*entry.epoch_jd)) fault("an epoch that is not finite", line);
    if (entry.packed.empty() || entry.designation.empty()) fault("an entry without designation", line);
    if (!entry.number && entry.provisional.empty()) fault("an entry with neither number nor provisional designation", line);
    if (!elements::matches(entry, entry.packed)) fault("an entry that does not answer to its packed form", line);
}

void check_error(const elements::LineError& error, std::size_t line_number, std::string_view line) {
    const int length = static_cast<int>(line.size());
    if (error.line != line_number) fault("an error with another line number", line);
    if (error.first_column < 1 || error.first_column > error.last_column ||
        error.last_column > std::max(length, last_format_column)) {
        fault("an error naming columns outside the line and its format", line);
    }
    if (error.field.empty() || error.reason.empty() || error.message().empty()) {
        fault("an error that does not say what is wrong", line);
    }
}

bool blank(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    for (const std::size_t line_number : {std::size_t{1}, std::size_t{2}}) {
        const elements::Line parsed = elements::parse_line(line, line_number);
        if (const auto* entry = std::get_if<elements::Entry>(&parsed)) {
            check_entry(*entry, line_number, line);
        } else if (const auto* error = std::get_if<elements::LineError>(&parsed)) {
            check_error(*error, line_number, line);
        } else if (const bool mark = line_number == 1 && line.starts_with("\xEF\xBB\xBF");
                   !blank(mark ? line.substr(3) : line)) {
            fault("a line that is not blank skipped", line);
        }
    }
    return 0;
}
