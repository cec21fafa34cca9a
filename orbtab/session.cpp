// The dialogue of orbtab: the title screen, the body, the starting instant, the number of
// repetitions and the step, then the table in the results file.

#include <array>
#include <string_view>
#include <vector>

#include "dialogue/dialogue.hpp"
#include "orbtab/session.hpp"
#include "output/table.hpp"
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

}  // namespace

namespace orbtab {

console::Failed run_dialogue(console::ByteSource& in, console::Screen& screen) {
    dialogue::Questions ask(in, screen);
    const console::Result<bool> go_on = ask.title(text::title_screen);
    if (go_on.failed) return go_on.failed;
    if (!go_on.value) return std::nullopt;
    // The file is opened from the title key on, so a folder that cannot take it fails before
    // any question is asked; what it holds is replaced only by a complete table.
    output::ResultsFile results;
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
        // The first line alone, with which every step's table begins.
        if (output::ends_sound(output::Table{body.value, start_jd, 0, 0})) break;
        screen.line(text::not_computable);
    }
    const console::Result<std::int16_t> repetitions = ask.whole(text::repetitions);
    if (repetitions.failed) return repetitions.failed;
    output::Table table{body.value, start_jd, 0, repetitions.value};
    // As many threads as the processors the program may run on.
    const unsigned threads = parallel::available_cores();
    output::TablePlaces computed;
    for (;;) {
        const console::Result<double> step_days = ask.real(text::step_days);
        if (step_days.failed) return step_days.failed;
        table.step_days = step_days.value;
        // Every line is computed before anything is written, and a step of which one line
        // is not a number or not one the file can stand for is asked again.
        if (output::ends_sound(table)) {
            computed = output::compute_table(table, threads);
            if (output::lines_sound(table, computed)) break;
        }
        screen.line(text::not_computable);
    }

    if (console::Failed failed = output::write_table(computed, results, threads)) {
        return failed;
    }
    return results.commit();
}

}  // namespace orbtab
