// What a run says: the messages of single lines, and at its end what it tells once and the
// status it ends with.

#include <cmath>
#include <cstdio>

#include "cli/places.hpp"
#include "cli/problems.hpp"

namespace cli::run {
namespace {

// Years between a line's date and the elements' epoch beyond which the places lose accuracy:
// with the planets' pull the fixed ellipse leaves out (the two-body model and the classic
// method), or with what the integration of that pull leaves (the perturbed model).
constexpr double fresh_years = 1.0;
constexpr std::string_view age_figures =
    "the places lose accuracy with the age of the elements (median error 5.2' 1 to 5 years "
    "from the epoch, 16' after 5 to 20 years, 43' after 20 to 50)";
constexpr double integrated_fresh_years = 10.0;
constexpr std::string_view integrated_age_figures =
    "the integration covers the planets' pull and its error grows slowly (for the largest "
    "asteroids within 2.2\" of an integrated ephemeris ten years from the epoch), but not "
    "what the elements leave out: the minor planets' own masses and a comet's outgassing";
std::string_view age_words(const Request& request) {
    return request.model == Model::perturbed ? integrated_age_figures : age_figures;
}

// The reference date of the elements, for their age: the epoch, or a comet's perihelion;
// none without either. (The entry's own value, not an optional copy of it: the copy, a
// value and a flag stored apart and loaded together, cost more than all the rest here.)
const double* reference_jd(const elements::Entry& entry) {
    if (entry.epoch_jd) return &*entry.epoch_jd;
    if (entry.body) {
        if (const auto* comet = std::get_if<astro::CometMotion>(&entry.body->motion)) {
            return &comet->perihelion_jd;
        }
    }
    // A comet on a parabola or a hyperbola, which only the precise model moves.
    if (entry.comet_conic) return &entry.comet_conic->perihelion_tt;
    return nullptr;
}

std::string one_decimal(double value) {
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f", value);
    return figure;
}

}  // namespace

void write_line_error(std::string& said, const Request& request, const std::string& program,
                      const elements::LineError& error) {
    said += program;
    said += ": ";
    said += elements::line_error_message(request.elements, error);
}

void write_not_computed(std::string& said, const std::string& program,
                        const elements::Entry& entry, std::string_view why_not) {
    said += program;
    said += ": ";
    said += entry.designation;
    said += " is not computed: ";
    said += why_not;
}

double age_years(const Request& request, const elements::Entry& entry) {
    const double* reference = reference_jd(entry);
    if (reference == nullptr) return 0;
    // The lines run one way from the start, so the first or the last is the farthest.
    const double oldest = std::fmax(std::fabs(line_jd(request, 0) - *reference),
                                    std::fabs(line_jd(request, request.count - 1) - *reference));
    const double years = oldest / 365.25;
    return years > (request.model == Model::perturbed ? integrated_fresh_years : fresh_years) ? years : 0;
}

void write_age_note(std::string& said, const Request& request, const std::string& program,
                    const elements::Entry& entry) {
    const double years = age_years(request, entry);
    if (years == 0) return;
    said += program;
    said += ": note: ";
    said += entry.designation;
    said += ": dates up to ";
    said += one_decimal(years);
    said += " years from the elements' ";
    said += entry.epoch_jd ? "epoch" : "perihelion passage";
    said += ": ";
    said += age_words(request);
}

std::string one_body_message(const Request& request, const std::string& program) {
    return program + ": the results-file format holds one body and " +
           elements::input_name(request.elements) +
           " has more: choose one with --object, or use --format csv";
}

int tell(const Problems& problems, const console::Failed& reader_failure,
         const Request& request, const std::string& program, const Say& say) {
    int status = problems.status;
    if (status == status_usage) return status;
    const std::string file = elements::input_name(request.elements);
    if (problems.no_element_line) {
        say(program + ": " + (reader_failure ? reader_failure->where
                                             : elements::no_element_line_message(request.elements)));
        return status_usage;
    }
    const auto tell_all = [&](const Told& told, std::string_view more_one,
                              std::string_view more_many) {
        for (const std::string& message : told.first) say(message);
        if (told.more > 0) {
            say(program + ": " + std::to_string(told.more) +
                std::string(told.more == 1 ? more_one : more_many));
        }
    };
    tell_all(problems.bad_lines, " more line could not be read",
             " more lines could not be read");
    if (problems.bad_lines.count() > 0) status = status_some_bodies_missing;
    if (reader_failure) {
        say(program + ": " + reader_failure->where);
        return status_usage;
    }
    for (std::size_t i = 0; i < problems.found.size(); ++i) {
        if (!problems.found[i]) {
            say(program + ": no body \"" + request.objects[i] + "\" in " + file +
                missing_body_hint(request.objects[i], request.elements));
            status = status_some_bodies_missing;
        }
    }
    tell_all(problems.not_computed, " more body was not computed",
             " more bodies were not computed");
    if (problems.old_bodies > 0) {
        say(program + ": note: " + std::to_string(problems.old_bodies) +
            (problems.old_bodies == 1 ? " body has" : " bodies have") +
            (request.model == Model::perturbed ? " elements more than ten years"
                                               : " elements more than a year") +
            " from the dates asked, the oldest " + problems.oldest +
            " (" + one_decimal(problems.oldest_years) + " years from its " +
            (problems.oldest_from_epoch ? "epoch" : "perihelion passage") +
            "): " + std::string(age_words(request)));
    }
    if (problems.computed == 0 && status == status_ok) {
        say(program + ": no body of " + file + " was computed");
        status = status_some_bodies_missing;
    }
    return status;
}

// The precise model's Earth (ERFA's eraEpv00) is a fit to the planetary theory made for the
// years 1900 to 2100; outside them its error grows. Said once, before the run, when a line's
// date lies outside them; the places are computed all the same.
constexpr double earth_fit_first_jd = 2415020.5;  // 1900 January 1, 0 h
constexpr double earth_fit_end_jd = 2488069.5;    // 2100 January 1, 0 h
void note_earth_fit(const Request& request, const std::string& program, const Say& say) {
    // Where the perturbed model's planets come from, when not from JPL's DE405 (cli/planets.cpp).
    if (const std::string note = planets_note(request, program); !note.empty()) say(note);
    if (request.model == Model::classic) return;
    const double first = line_jd(request, 0), last = line_jd(request, request.count - 1);
    if (std::fmin(first, last) >= earth_fit_first_jd && std::fmax(first, last) < earth_fit_end_jd) {
        return;
    }
    say(program + ": note: dates outside the years 1900 to 2100, for which the Earth's "
                  "ephemeris is made: its error grows with the years outside them");
}

}  // namespace cli::run
