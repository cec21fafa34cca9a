// orbtab: a table of ephemerides of asteroids and periodic comets. Without arguments, the
// dialogue asks for one body's elements and writes the table to orbtab1.rez in the current
// directory; with options, the bodies come from an element file (orbtab --help).

#include <iostream>
#include <variant>

#include "cli/cli.hpp"
#include "console/console.hpp"
#include "orbtab/session.hpp"

int main(int argc, char** argv) {
    if (argc > 1) {
        const auto parsed = cli::parse_orbtab(argc, argv);
        if (const auto* exit = std::get_if<cli::Exit>(&parsed)) {
            (exit->to_stdout ? std::cout : std::cerr) << exit->text << std::flush;
            return exit->status;
        }
        return cli::run_table(std::get<cli::Request>(parsed), "orbtab",
                              [](std::string_view text) { std::cerr << text << '\n'; });
    }
    console::Screen& screen = console::standard_output();
    if (console::Failed failed = orbtab::run_dialogue(console::standard_input(), screen)) {
        console::fail(*failed);
    }
    if (!screen.flush()) console::fail(console::write_failed, console::screen_failure);
    return 0;
}
