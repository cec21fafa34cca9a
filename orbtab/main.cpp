// orbtab: a table of ephemerides of one asteroid or periodic comet, written to the file
// orbtab1.rez in the current directory: one line per date, from a starting instant onward
// by a fixed step.

#include <algorithm>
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

// The values of the run.
dialogue::Body body;
std::int16_t repetitions;
double step_days;
double start_jd;
double computing_jd;

}  // namespace

int main() {
    console::Screen& screen = console::standard_output();
    dialogue::Questions ask(console::standard_input(), screen);

    if (!ask.title(text::title_screen)) return 0;
    orbtab::ResultsFile results;
    ask.body(body);
    const dialogue::ComputingDate start = ask.computing_date();
    repetitions = ask.whole(text::repetitions);
    step_days = ask.real(text::step_days);

    start_jd = dialogue::computing_jd(start);
    computing_jd = start_jd;
    // computing_jd is a running sum, and the end test is formed afresh from the start, the
    // step and the repetitions, so a step that binary floating point does not hold exactly
    // may give one line more. The end test alone would never end with a negative step and
    // no repetitions, nor with a step too small to move computing_jd; no table has more
    // than repetitions + 1 lines, so that bound ends those runs and changes no other.
    const long most_lines = std::max<long>(repetitions, 0) + 1;
    long lines = 0;
    char line[orbtab::line_capacity];
    do {
        const astro::Ephemeris place = dialogue::ephemeris_at(body, computing_jd);
        results.write({line, orbtab::format_line(line, computing_jd, place)});
        ++lines;
        computing_jd = computing_jd + step_days;
    } while (start_jd + step_days * repetitions > computing_jd && lines < most_lines);
    results.close();
    return 0;
}
