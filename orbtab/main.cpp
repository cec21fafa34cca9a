// orbtab: a table of ephemerides of one asteroid or periodic comet, written to the file
// orbtab1.rez in the current directory: one line per date, from a starting instant onward
// by a fixed step.

#include "console/console.hpp"
#include "orbtab/session.hpp"

int main() {
    console::Screen& screen = console::standard_output();
    if (console::Failed failed = orbtab::run_dialogue(console::standard_input(), screen)) {
        console::fail(*failed);
    }
    if (!screen.flush()) console::fail(console::write_failed, console::screen_failure);
    return 0;
}
