// Bytes in: a string for tests, and standard input with its terminal handling.
//
// Standard input is read with read(2) into a buffer of our own and waited on with poll(2),
// so that after ESC we can wait a few tens of milliseconds for the rest of a function key.
// On a terminal the answer lines come in the terminal's own line mode (the terminal echoes
// and edits them); only around the single key is it switched to non-canonical mode without
// echo, signals left on so that Ctrl-C still interrupts. The mode it had is put back after
// the key and on every way out: normal exit, the failure rule, SIGINT, SIGTERM and SIGHUP.
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console/console.hpp"
#include "console/internal.hpp"

namespace console {

int StringSource::get() {
    if (next_ >= bytes_.size()) return end;
    return static_cast<unsigned char>(bytes_[next_++]);
}

// A string has everything at once: nothing is ever late.
int StringSource::get_within(int milliseconds) {
    (void)milliseconds;
    return get();
}

void StringSource::unget(int byte) {
    if (next_ > 0) {
        bytes_[--next_] = static_cast<char>(byte);
    } else {
        bytes_.insert(bytes_.begin(), static_cast<char>(byte));
    }
}

namespace {

// The terminal's mode before the single key, and whether it is changed now. Read by the
// signal handler, hence plain globals and a sig_atomic_t flag.
struct termios saved_mode;
volatile std::sig_atomic_t mode_changed = 0;

constexpr int restoring_signals[] = {SIGINT, SIGTERM, SIGHUP};

void restore_and_die(int signal_number) {
    detail::restore_terminal();
    // The default action, taken as soon as this handler returns and the signal is unblocked:
    // the program ends by the signal, as the shell and a parent expect.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void restore_at_exit() { detail::restore_terminal(); }

// Installed once, the first time the terminal is changed. A signal that was ignored when
// the program started (nohup) stays ignored.
void install_restorers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(restore_at_exit);
    for (int signal_number : restoring_signals) {
        struct sigaction previous {};
        if (::sigaction(signal_number, nullptr, &previous) != 0) continue;
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = restore_and_die;
        sigemptyset(&action.sa_mask);
        for (int other : restoring_signals) sigaddset(&action.sa_mask, other);
        ::sigaction(signal_number, &action, nullptr);
    }
}

long long now_ms() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

class StandardInput final : public ByteSource {
public:
    StandardInput() : terminal_(::isatty(STDIN_FILENO) == 1) {}

    int get() override {
        if (int byte = buffered(); byte != end) return byte;
        return fill() ? buffer_[next_++] : end;
    }

    int get_within(int milliseconds) override {
        if (int byte = buffered(); byte != end) return byte;
        (void)standard_output().flush();  // a failed write is remembered by the screen
        const long long deadline = now_ms() + milliseconds;
        for (;;) {
            struct pollfd wanted {STDIN_FILENO, POLLIN, 0};
            const int left = static_cast<int>(std::max(0LL, deadline - now_ms()));
            const int ready = ::poll(&wanted, 1, left);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) return timeout;
            // Ready, hung up or failed: read tells which (a failure reads as the end).
            return fill() ? buffer_[next_++] : end;
        }
    }

    void unget(int byte) override { put_back_ = byte; }

    void key_mode(bool on) override {
        if (!terminal_) return;  // a pipe or a file: nothing to switch, nothing echoed
        if (on) {
            struct termios current {};
            if (::tcgetattr(STDIN_FILENO, &current) != 0) return;
            install_restorers();
            saved_mode = current;
            // Flag first: a signal arriving in between restores a mode that is still the
            // saved one, which is harmless; the other order could leave the terminal raw.
            mode_changed = 1;
            struct termios raw = current;
            raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            // TCSANOW: a key typed before the switch is kept and read as the key.
            ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        } else {
            detail::restore_terminal();
        }
    }

    bool keyboard() const override { return terminal_; }

private:
    static constexpr std::size_t buffer_size = 4096;  // bytes per read(2)

    int buffered() {
        if (put_back_ != end) {
            const int byte = put_back_;
            put_back_ = end;
            return byte;
        }
        if (next_ < size_) return buffer_[next_++];
        return end;
    }

    // Reads what is there (blocking); false at the end of input or on a read error. The
    // prompt is on the screen before any wait.
    bool fill() {
        (void)standard_output().flush();  // a failed write is remembered by the screen
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer_, buffer_size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            next_ = 0;
            size_ = static_cast<std::size_t>(n);
            return true;
        }
    }

    const bool terminal_;
    unsigned char buffer_[buffer_size];
    std::size_t next_ = 0;
    std::size_t size_ = 0;
    int put_back_ = end;
};

}  // namespace

namespace detail {

void restore_terminal() {
    if (mode_changed == 0) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    mode_changed = 0;
}

}  // namespace detail

ByteSource& standard_input() {
    static StandardInput input;
    return input;
}

}  // namespace console
