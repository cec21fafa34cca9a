// orbtab: a table of ephemerides of asteroids and periodic comets. Without arguments, the
// dialogue asks for one body's elements and writes the table to orbtab1.rez in the current
// directory; with options, the bodies come from an element file (orbtab --help).

#include <csignal>
#include <iostream>
#include <new>
#include <variant>

#include "cli/cli.hpp"
#include "console/console.hpp"
#include "orbtab/session.hpp"

namespace {

int run(int argc, char** argv) {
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

// Before every other static object (the libraries' allocate): the room for them.
__attribute__((constructor(101))) void check_start_room(int argc, char**, char**) {
    console::ensure_start_room(argc, "orbtab");
}

}  // namespace

int main(int argc, char** argv) {
    console::prepare_process();
    try {
        const int status = run(argc, argv);
        if (status == cli::status_reader_gone) {
            console::default_pipe_signal();
            std::raise(SIGPIPE);
        }
        return status;
    } catch (const std::bad_alloc&) {
        // What was half written went with the objects that held it, the temporary file
        // included.
        if (argc > 1) {
            std::cerr << "orbtab: out of memory\n" << std::flush;
            return cli::status_out_of_memory;
        }
        console::fail(console::out_of_memory, "allocating memory");
    }
}
