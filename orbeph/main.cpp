// orbeph: the ephemeris of one asteroid or periodic comet, one computing date at a time.
//
// Title screen, the kind and the elements of the body once, then for every computing date
// the place of the body on the screen and the question whether to go on with another date.

#include "console/console.hpp"
#include "orbeph/session.hpp"

int main() {
    console::Screen& screen = console::standard_output();
    if (console::Failed failed = orbeph::run_dialogue(console::standard_input(), screen)) {
        console::fail(*failed);
    }
    if (!screen.flush()) console::fail(console::write_failed, console::screen_failure);
    return 0;
}
