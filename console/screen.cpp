// The screen: standard output through one buffer, written with write(2).
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/console.hpp"
#include "console/internal.hpp"

namespace console {

namespace {

constexpr std::size_t screen_buffer_size = 8192;  // bytes; a whole screen fits many times

char pending[screen_buffer_size];
std::size_t pending_size = 0;
bool write_failed_once = false;

// Writes everything pending; false on a failed write (the pending text is dropped, so a
// later flush cannot report the same text twice).
bool drain() {
    const bool ok = write_all(STDOUT_FILENO, {pending, pending_size});
    pending_size = 0;
    if (!ok) write_failed_once = true;
    return ok;
}

// A program that ends without a last flush still shows its text. The programs flush and
// check before they return; this is only the net under a forgotten flush.
void flush_at_exit() { drain(); }

}  // namespace

namespace detail {

bool flush_screen_quietly() { return drain(); }

}  // namespace detail

void Screen::clear() {
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    if (terminal) write("\x1b[2J\x1b[H");
}

void Screen::write(std::string_view text) {
    while (!text.empty()) {
        if (pending_size == screen_buffer_size) flush();
        const std::size_t part = std::min(text.size(), screen_buffer_size - pending_size);
        std::memcpy(pending + pending_size, text.data(), part);
        pending_size += part;
        text.remove_prefix(part);
    }
}

void Screen::line(std::string_view text) {
    write(text);
    write("\n");
}

bool Screen::flush() { return drain() && !write_failed_once; }

bool Screen::written() const { return !write_failed_once; }

Screen& standard_output() {
    static Screen screen = [] {
        // A reader that has gone away (a closed pipe) makes write fail with EPIPE, which
        // the failure rule reports, instead of killing the program silently.
        std::signal(SIGPIPE, SIG_IGN);
        std::atexit(flush_at_exit);
        return Screen{};
    }();
    return screen;
}

}  // namespace console
