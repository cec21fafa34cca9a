// orbeph: the ephemeris of asteroids and periodic comets. Without arguments, the dialogue:
// title screen, the kind and the elements of one body, then for every computing date its
// place on the screen and the question whether to go on with another date. With options,
// the place of each body of an element file at one time (orbeph --help).

#include <csignal>
#include <iostream>
#include <new>
#include <variant>

#include "cli/cli.hpp"
#include "console/console.hpp"
#include "orbeph/session.hpp"

namespace {

int run(int argc, char** argv) {
    if (argc > 1) {
        const auto parsed = cli::parse_orbeph(argc, argv);
        if (const auto* exit = std::get_if<cli::Exit>(&parsed)) {
            (exit->to_stdout ? std::cout : std::cerr) << exit->text << std::flush;
            return exit->status;
        }
        const auto& request = std::get<cli::Request>(parsed);
        const cli::Say say = [](std::string_view text) { std::cerr << text << '\n'; };
        if (request.tonight) return cli::run_tonight(request, "orbeph", say);
        return cli::run_places(request, "orbeph", say);
    }
    console::Screen& screen = console::standard_output();
    if (console::Failed failed = orbeph::run_dialogue(console::standard_input(), screen)) {
        console::fail(*failed);
    }
    if (!screen.flush()) console::fail(console::write_failed, console::screen_failure);
    return 0;
}

// Before every other static object (the libraries' allocate): the room for them.
__attribute__((constructor(101))) void check_start_room(int argc, char**, char**) {
    console::ensure_start_room(argc, "orbeph");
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
            std::cerr << "orbeph: out of memory\n" << std::flush;
            return cli::status_out_of_memory;
        }
        console::fail(console::out_of_memory, "allocating memory");
    }
}
