// Bytes in: a string for tests, and standard input with its terminal handling.
//
// Standard input is read with read(2) into a buffer of our own and waited on with poll(2),
// so that after ESC we can wait a few tens of milliseconds for the rest of a function key.
// On a terminal the answer lines come in the terminal's own line mode (the terminal echoes
// and edits them); only around the single key is it switched to non-canonical mode without
// echo, signals left on so that Ctrl-C still interrupts. The mode it had is put back after
// the key and on every way out: normal exit, the failure rule, SIGINT, SIGTERM, SIGHUP and
// SIGQUIT; and for the time of a stop (Ctrl-Z), after which the mode of the moment returns.
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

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

// The terminal's modes and what the program has done to it, read by the signal handlers:
// hence plain globals and sig_atomic_t flags.
struct termios saved_mode;  // as it was before the program first changed it
struct termios key_mode_settings;  // raw, no echo: for the single key
volatile std::sig_atomic_t mode_saved = 0;
volatile std::sig_atomic_t mode_changed = 0;  // in key mode now

// The signals that end the program: the terminal is restored, a half-written file of ours
// removed, then the default action. Every signal a handler can catch whose default action
// ends the process: those of the keyboard and of other processes (INT, QUIT, TERM, HUP,
// USR1, USR2), of timers and limits (ALRM, VTALRM, PROF, XCPU under `ulimit -t`), of faults
// and aborts (ABRT, BUS, FPE, ILL, SEGV, SYS, TRAP, STKFLT), of devices and power (IO, PWR),
// the real-time signals, and SIGPIPE where it is not ignored: a closed pipe on the standard
// error of a command line writing its table to a file. SIGXFSZ is ignored from the start
// (prepare_process): a write beyond `ulimit -f` fails with its reason instead.
constexpr int ending_signals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGABRT,
                                  SIGBUS,  SIGFPE,  SIGILL,    SIGSEGV, SIGSYS,  SIGTRAP,
                                  SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
                                  SIGSTKFLT,
#endif
};

// Calls f for each of them, the real-time signals (numbered only when the program runs)
// included. Not for a handler: it reads the set made once by ending_signal_set.
template <class F>
void for_each_ending_signal(F f) {
    for (int signal_number : ending_signals) f(signal_number);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) f(signal_number);
}

// The file an ending signal removes (a temporary results file), set while removal_armed is 0.
char removed_on_signal[PATH_MAX + 32];
volatile std::sig_atomic_t removal_armed = 0;

// Every signal whose handler reads or sets the mode. Async-signal-safe once
// ending_signal_set has been made (before any handler is installed).
sigset_t handled_signals() {
    sigset_t set = ending_signal_set();
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGCONT);
    return set;
}

// Keeps those signals waiting while the mode and its flags change together, so that no
// handler sees one without the other (a stop in between could bring the raw mode back over
// the line mode). Async-signal-safe.
class HeldSignals {
public:
    HeldSignals() {
        const sigset_t held = handled_signals();
        ::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t previous_;
};

// Only the foreground may set the terminal's mode: a background job that tries is stopped
// (SIGTTOU), and its mode is put right when it is brought to the foreground again. A
// terminal that is not the program's controlling terminal has no foreground to ask about,
// and takes the mode from anyone.
bool in_foreground() {
    const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
    return foreground < 0 || foreground == ::getpgrp();
}

void set_mode(const struct termios& mode) {
    if (in_foreground()) ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

// The mode the program is in at this moment: raw while the key is awaited, else the line
// mode the answers are typed in.
void set_mode_of_the_moment() {
    if (mode_changed != 0) {
        set_mode(key_mode_settings);
    } else if (mode_saved != 0) {
        set_mode(saved_mode);
    }
}

void restore_and_die(int signal_number) {
    if (removal_armed != 0) ::unlink(removed_on_signal);
    detail::restore_terminal();
    // The default action, taken as soon as this handler returns and the signal is unblocked:
    // the program ends by the signal, as the shell and a parent expect.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

struct sigaction handler_for(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // No SA_RESTART: a wait for input comes back with EINTR, so that the reader sees a
    // resume and writes the question again.
    action.sa_mask = ending_signal_set();
    sigaddset(&action.sa_mask, SIGTSTP);
    return action;
}

// Ctrl-Z: the terminal is given back as it was before the program (the shell expects to
// find it so), then the program stops by the default action. A half-typed answer line is
// discarded, as the terminal itself does for a Ctrl-Z typed at it, so that the question
// asked again after the resume is answered from scratch.
void restore_and_stop(int) {
    const int saved_errno = errno;
    if (mode_changed != 0 && mode_saved != 0) set_mode(saved_mode);
    if (in_foreground()) ::tcflush(STDIN_FILENO, TCIFLUSH);

    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    ::sigaction(SIGTSTP, &default_action, nullptr);
    ::raise(SIGTSTP);  // pending: blocked while this handler runs
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the program stops here

    // Going on, after SIGCONT (whose handler has put the mode back), or at once when the
    // system discarded the stop (a process group that no shell controls cannot be stopped).
    set_mode_of_the_moment();
    const struct sigaction again = handler_for(restore_and_stop);
    ::sigaction(SIGTSTP, &again, nullptr);
    errno = saved_errno;
}

// Resumed, after Ctrl-Z and fg or any other stop: the mode of the moment comes back, and
// the reader is told to show the question again.
void resume(int) {
    const int saved_errno = errno;
    set_mode_of_the_moment();
    detail::note_resumed();
    errno = saved_errno;
}

void restore_at_exit() { detail::restore_terminal(); }

// A signal that was ignored when the program started (nohup, a shell without job control)
// stays ignored, and one that has a handler already (a sanitizer's, for the faults) keeps it.
void install(int signal_number, void (*handler)(int)) {
    struct sigaction previous {};
    if (::sigaction(signal_number, nullptr, &previous) != 0) return;
    if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) return;
    const struct sigaction action = handler_for(handler);
    ::sigaction(signal_number, &action, nullptr);
}

// Installed once, the first time the terminal is changed or a file is to be removed.
void install_ending_handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    (void)ending_signal_set();  // made before any handler can read it
    for_each_ending_signal([](int signal_number) { install(signal_number, restore_and_die); });
}

// Installed once, the first time the terminal is changed.
void install_handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(restore_at_exit);
    install_ending_handlers();
    install(SIGTSTP, restore_and_stop);
    install(SIGCONT, resume);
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
            install_handlers();
            struct termios raw = current;
            raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            const HeldSignals held;
            saved_mode = current;
            key_mode_settings = raw;
            mode_saved = 1;
            mode_changed = 1;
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
    // prompt is on the screen before any wait, and again after a stop and resume, which
    // interrupts the wait.
    bool fill() {
        (void)standard_output().flush();  // a failed write is remembered by the screen
        for (;;) {
            detail::show_question_again_if_resumed();
            const ssize_t n = ::read(STDIN_FILENO, buffer_, buffer_size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            detail::note_input();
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
    const HeldSignals held;
    if (mode_changed == 0) return;
    set_mode(saved_mode);
    mode_changed = 0;
}

}  // namespace detail

const sigset_t& ending_signal_set() {
    static const sigset_t set = [] {
        sigset_t made;
        sigemptyset(&made);
        for_each_ending_signal([&made](int signal_number) { sigaddset(&made, signal_number); });
        return made;
    }();
    return set;
}

EndingSignalsHeld::EndingSignalsHeld() {
    ::pthread_sigmask(SIG_BLOCK, &ending_signal_set(), &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

bool EndingSignalsHeld::one_came() const {
    sigset_t waiting;
    if (::sigpending(&waiting) != 0) return false;
    bool came = false;
    for_each_ending_signal([&](int signal_number) {
        came = came || (sigismember(&waiting, signal_number) == 1 &&
                        sigismember(&previous_, signal_number) != 1);
    });
    return came;
}

bool remove_on_ending_signal(std::string_view path) {
    if (path.size() >= sizeof removed_on_signal) return false;
    install_ending_handlers();
    const EndingSignalsHeld held;
    removal_armed = 0;
    std::memcpy(removed_on_signal, path.data(), path.size());
    removed_on_signal[path.size()] = '\0';
    removal_armed = 1;
    return true;
}

void keep_on_ending_signal() { removal_armed = 0; }

ByteSource& standard_input() {
    static StandardInput input;
    return input;
}

}  // namespace console
