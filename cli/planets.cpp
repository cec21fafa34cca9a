// The perturbed model's planets for a run: JPL's DE405 from casacore's table when Debian's
// casacore-data-jpl-de405 is installed (or from the folder --planets names), else ERFA's
// eraPlan94, with a note saying so.
#include <cmath>
#include <fstream>
#include <string>

#include "cli/cli.hpp"
#include "ephemeris/jpl_table.hpp"

namespace cli {
namespace {

// The year of a JD, for the notes (the span's ends are far from the years' turns).
long year_of(double jd) { return std::lround(std::floor(2000.0 + (jd - 2451545.0) / 365.25)); }

}  // namespace

std::optional<Exit> load_planets(Request& request, const std::string& program,
                                 const std::string& installed) {
    request.planets_note.clear();
    if (request.model != Model::perturbed || request.planets == "erfa") return std::nullopt;
    const bool asked = !request.planets.empty();
    const std::string folder = asked ? request.planets : installed;
    const std::string erfa = program + ": note: the planets of the perturbed model from ERFA's "
                                       "eraPlan94 (within about 1\" for the inner planets, several "
                                       "for the outer): ";
    if (!asked && !std::ifstream(folder + "/table.dat")) {
        request.planets_note = erfa + "JPL's DE405, more precise, is not installed (Debian's " +
                               std::string(ephemeris::de405_package) + ")";
        return std::nullopt;
    }
    astro::jpl::Made made = ephemeris::read_jpl_table(folder);
    if (!made.ephemeris) {
        if (asked) return Exit{status_usage, program + ": --planets: " + made.error + "\n", false};
        request.planets_note = erfa + "JPL's DE405 is not read: " + made.error;
        return std::nullopt;
    }
    request.ephemeris = std::move(made.ephemeris);
    return std::nullopt;
}

std::string planets_note(const Request& request, const std::string& program) {
    if (!request.planets_note.empty() || !request.ephemeris) return request.planets_note;
    const astro::jpl::Ephemeris& de = *request.ephemeris;
    // The dates asked (UT for TT: a minute apart at most; a night's list, its night) outside
    // the ephemeris.
    double first = request.start_jd;
    double last = first + static_cast<double>(request.count - 1) * request.step_days;
    if (request.tonight) {
        first = request.night_jd.value_or(request.start_jd);
        last = first + 1.0;
    }
    if (de.covers(first) && de.covers(last)) return {};
    return program + ": note: the planets of the perturbed model from JPL's DE" +
           std::to_string(de.number()) + " within its years " +
           std::to_string(year_of(de.first_jd())) + " to " +
           std::to_string(year_of(de.last_jd())) +
           ", from ERFA's eraPlan94 (less precise) outside them";
}

}  // namespace cli
