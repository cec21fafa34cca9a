// The observer's site from the command line: coordinates typed as LAT,LON[,HEIGHT], or a
// code of the Minor Planet Center's list of observatories read from a file.

#include <cstdio>

#include "cli/cli.hpp"
#include "elements/observatories.hpp"

namespace cli {

astro::Atmosphere atmosphere_of(const Request& request) {
    const double height = request.site ? request.site->height : 0.0;
    return {request.pressure.value_or(astro::standard_pressure(height)), request.temperature};
}

std::string refraction_words(const Request& request) {
    if (!request.refraction) return "without refraction";
    const auto number = [](double value) { return output::short_number(value); };
    const astro::Atmosphere air = atmosphere_of(request);
    std::string words = "refracted (" + number(air.pressure_hpa) + " hPa";
    if (!request.pressure) {
        words += ", the standard atmosphere at " +
                 console::format_fixed(request.site ? request.site->height : 0.0, 0, 0) + " m;";
    } else {
        words += ",";
    }
    return words + " " + number(air.temperature_c) + " C)";
}

NamedSite site_named(std::string_view text, const std::string& observatories) {
    NamedSite out;
    if (text.find(',') != std::string_view::npos) {
        elements::ParsedSite parsed = elements::parse_site(text);
        out.site = parsed.site;
        out.error = std::move(parsed.error);
        return out;
    }
    const std::string code(text);
    if (observatories.empty()) {
        out.error = "\"" + code + "\" is not LAT,LON[,HEIGHT]; an observatory code needs "
                                  "--observatories FILE (the MPC's list of codes)";
        return out;
    }
    const console::Result<elements::Observatories> list =
        elements::read_observatories(observatories);
    if (list.failed) {
        out.error = list.failed->where;
        return out;
    }
    const elements::Observatory* found = elements::find_observatory(list.value, code);
    if (found == nullptr) {
        out.error = "no observatory \"" + code + "\" in " + elements::input_name(observatories);
        // The code may stand on a line the list could not read: the first such is named.
        const std::vector<elements::ObservatoryLineError>& bad = list.value.bad_lines;
        if (!bad.empty()) {
            out.error += " (" + std::to_string(bad.size()) +
                         (bad.size() == 1 ? " line" : " lines") + " of it could not be read: " +
                         elements::input_name(observatories) + ":" +
                         std::to_string(bad.front().line) + ": " + bad.front().message + ")";
        }
        return out;
    }
    if (!found->site) {
        out.error = "observatory " + code + " (" + found->name +
                    ") has no fixed site on the Earth (a space or roving observer)";
        return out;
    }
    // Parallax constants of zero are the Earth's centre (the MPC's code 500), and constants
    // far from 1 a point far inside or above the Earth: neither is a site on its surface,
    // which the horizon's columns and the night are computed for.
    if (found->rho_cos_phi == 0 && found->rho_sin_phi == 0) {
        out.error = "observatory " + code + " (" + found->name +
                    ") is the Earth's centre, not a site on its surface: the places from the "
                    "Earth's centre are those without --site";
        return out;
    }
    if (!(found->site->height >= elements::site_lowest_m &&
          found->site->height <= elements::site_highest_m)) {
        char height[32];
        std::snprintf(height, sizeof height, "%.0f", found->site->height);
        out.error = "observatory " + code + " (" + found->name + ")'s parallax constants give a "
                    "height of " + height + " m, not a site on the Earth's surface (-500 to "
                    "10000 metres)";
        return out;
    }
    out.site = found->site;
    out.name = found->code + " " + found->name;
    return out;
}

}  // namespace cli
