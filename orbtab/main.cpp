// orbtab: a table of ephemerides of one asteroid or periodic comet, written to the file
// orbtab1.rez in the current directory: one line per date, from a starting instant onward
// by a fixed step.

#include <array>
#include <string_view>

#include "console/console.hpp"
#include "dialogue/dialogue.hpp"
#include "orbtab/table.hpp"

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

// The dialogue: the title key, the file, the body, the start and the two table questions,
// then the table. False for Esc on the title screen.
console::Result<bool> dialogue_table(dialogue::Questions& ask) {
    const console::Result<bool> go_on = ask.title(text::title_screen);
    if (go_on.failed || !go_on.value) return go_on;
    // The file exists from the title key on, so a folder that cannot take it fails before
    // any question is asked.
    orbtab::ResultsFile results;
    if (console::Failed failed = results.open()) return *failed;
    const console::Result<astro::Body> body = ask.body();
    if (body.failed) return *body.failed;
    const console::Result<dialogue::ComputingDate> start = ask.computing_date();
    if (start.failed) return *start.failed;
    const console::Result<std::int16_t> repetitions = ask.whole(text::repetitions);
    if (repetitions.failed) return *repetitions.failed;
    const console::Result<double> step_days = ask.real(text::step_days);
    if (step_days.failed) return *step_days.failed;

    const orbtab::Table table{body.value, dialogue::computing_jd(start.value), step_days.value,
                              repetitions.value};
    if (console::Failed failed = orbtab::write_table(table, results)) return *failed;
    if (console::Failed failed = results.close()) return *failed;
    return true;
}

}  // namespace

int main() {
    console::Screen& screen = console::standard_output();
    dialogue::Questions ask(console::standard_input(), screen);
    const console::Result<bool> done = dialogue_table(ask);
    if (done.failed) console::fail(*done.failed);
    if (!screen.flush()) console::fail(console::write_failed, console::screen_failure);
    return 0;
}
