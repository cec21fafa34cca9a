// The dialogue of orbtab: the title screen, the body, the starting instant, the number of
// repetitions and the step, then the table in the results file.

#include <array>
#include <string_view>
#include <vector>

#include "dialogue/dialogue.hpp"
#include "orbtab/session.hpp"
#include "orbtab/table.hpp"
#include "parallel/parallel.hpp"

namespace {

namespace text {
using namespace dialogue::text;

inline constexpr std::string_view results_line =
    "                   rezultatele in fisierul orbtab1.rez";
inline constexpr std::string_view credits = "                               ORBTAB " ORBEPH_VERSION;

inline constexpr std::array<std::string_view, 9> title_screen = {
    title, results_line, "", credits, "", "", press, enter_to_continue, esc_to_leave};

inline constexpr std::string_view repetitions = "            REPETITII = ";
inline constexpr std::string_view step_days = "            PASUL (ZILE) = ";

}  // namespace text

// Whether the first and the last line's places are finite numbers. The figures that
// overflow (a mean anomaly, the time from the epoch, the powers of the centuries from
// J2000.0) grow with the distance of the date from the elements' dates and from J2000.0,
// which is greatest at one end of the run. The lines are computed as the table computes
// them.
bool finite_ends(const orbtab::Table& table) {
    const std::vector<double> days = orbtab::line_days(table);
    const astro::PreparedBody body = astro::prepare(table.body, days.front(), days.back());
    const double ends[] = {days.front(), days.back()};
    astro::Instant instants[2];
    astro::Ephemeris places[2];
    astro::instants_at(ends, instants, 2);
    astro::places(body, {instants, 2}, {places, 2});
    return dialogue::finite(places[0]) && dialogue::finite(places[1]);
}

}  // namespace

namespace orbtab {

console::Failed run_dialogue(console::ByteSource& in, console::Screen& screen) {
    dialogue::Questions ask(in, screen);
    const console::Result<bool> go_on = ask.title(text::title_screen);
    if (go_on.failed) return go_on.failed;
    if (!go_on.value) return std::nullopt;
    // The file is opened from the title key on, so a folder that cannot take it fails before
    // any question is asked; what it holds is replaced only by a complete table.
    ResultsFile results;
    if (console::Failed failed = results.open()) return failed;
    const console::Result<astro::Body> body = ask.body();
    if (body.failed) return body.failed;
    // A starting instant, then a step, whose lines cannot be computed is refused, and asked
    // again.
    double start_jd = 0;
    for (;;) {
        const console::Result<dialogue::ComputingDate> start = ask.computing_date();
        if (start.failed) return start.failed;
        start_jd = dialogue::computing_jd(start.value);
        if (finite_ends(Table{body.value, start_jd, 0, 0})) break;
        screen.line(text::not_computable);
    }
    const console::Result<std::int16_t> repetitions = ask.whole(text::repetitions);
    if (repetitions.failed) return repetitions.failed;
    Table table{body.value, start_jd, 0, repetitions.value};
    for (;;) {
        const console::Result<double> step_days = ask.real(text::step_days);
        if (step_days.failed) return step_days.failed;
        table.step_days = step_days.value;
        if (finite_ends(table)) break;
        screen.line(text::not_computable);
    }

    // As many threads as the processors the program may run on.
    if (console::Failed failed = write_table(table, results, parallel::available_cores())) {
        return failed;
    }
    return results.commit();
}

}  // namespace orbtab
