// orbeph: the ephemeris of asteroids and periodic comets. Without arguments, the dialogue:
// title screen, the kind and the elements of one body, then for every computing date its
// place on the screen and the question whether to go on with another date. With options,
// the place of each body of an element file at one time (orbeph --help).

#include <iostream>
#include <variant>

#include "cli/cli.hpp"
#include "console/console.hpp"
#include "orbeph/session.hpp"

int main(int argc, char** argv) {
    if (argc > 1) {
        const auto parsed = cli::parse_orbeph(argc, argv);
        if (const auto* exit = std::get_if<cli::Exit>(&parsed)) {
            (exit->to_stdout ? std::cout : std::cerr) << exit->text << std::flush;
            return exit->status;
        }
        return cli::run_places(std::get<cli::Request>(parsed), "orbeph",
                               [](std::string_view text) { std::cerr << text << '\n'; });
    }
    console::Screen& screen = console::standard_output();
    if (console::Failed failed = orbeph::run_dialogue(console::standard_input(), screen)) {
        console::fail(*failed);
    }
    if (!screen.flush()) console::fail(console::write_failed, console::screen_failure);
    return 0;
}
