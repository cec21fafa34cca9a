// The screen: standard output through one buffer, written with write(2); or a text in memory.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.hpp"
#include "console/internal.hpp"

namespace console {

namespace {

constexpr std::size_t screen_buffer_size = 8192;  // bytes; a whole screen fits many times

char pending[screen_buffer_size];
std::size_t pending_size = 0;
bool write_failed_once = false;

// The text written since input last arrived: the question being awaited. Bounded, so that a
// long stretch of output without input (none of the programs has one) cannot grow it.
constexpr std::size_t question_capacity = 4096;  // bytes
std::string question;
bool input_since_question = false;
// Set by the SIGCONT handler, cleared by the next write: text written after the resume
// stands below whatever the shell wrote, so only a wait that began before it needs the
// question again.
volatile std::sig_atomic_t resumed = 0;

// Writes everything pending; false on a failed write (the pending text is dropped, so a
// later flush cannot report the same text twice).
bool drain() {
    const bool ok = write_all(STDOUT_FILENO, {pending, pending_size});
    pending_size = 0;
    if (!ok) write_failed_once = true;
    return ok;
}

void put(std::string_view text) {
    while (!text.empty()) {
        if (pending_size == screen_buffer_size) drain();
        const std::size_t part = std::min(text.size(), screen_buffer_size - pending_size);
        std::memcpy(pending + pending_size, text.data(), part);
        pending_size += part;
        text.remove_prefix(part);
    }
}

void remember_question(std::string_view text) {
    if (input_since_question) {
        question.clear();
        input_since_question = false;
    }
    question.append(text);
    if (question.size() > question_capacity) {
        question.erase(0, question.size() - question_capacity);
    }
}

// A program that ends without a last flush still shows its text. The programs flush and
// check before they return; this is only the net under a forgotten flush.
void flush_at_exit() { drain(); }

}  // namespace

namespace detail {

bool flush_screen_quietly() { return drain(); }

void note_input() { input_since_question = true; }

void note_resumed() { resumed = 1; }

void show_question_again_if_resumed() {
    if (resumed == 0) return;
    resumed = 0;
    put("\n");
    put(question);
    drain();  // a failure is remembered, and reported with the next flush
}

}  // namespace detail

void Screen::clear() {
    if (text_ != nullptr) return;
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    if (terminal) write("\x1b[2J\x1b[H");
}

void Screen::write(std::string_view text) {
    if (text_ != nullptr) {
        text_->append(text);
        return;
    }
    resumed = 0;
    remember_question(text);
    put(text);
}

void Screen::line(std::string_view text) {
    write(text);
    write("\n");
}

bool Screen::flush() { return text_ != nullptr || (drain() && !write_failed_once); }

bool Screen::written() const { return text_ != nullptr || !write_failed_once; }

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
