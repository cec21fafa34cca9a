/*
 * Runs a program on a pseudo-terminal, so that a test can type to it and read its screen output.
 * The constructor forks the child onto the slave side; what is read from the master side piles up
 * in output_, and matched_ marks how far read_until has consumed it. Timed waits go by a steady
 * clock. Once wait() has the exit status it is kept, and the destructor then has no child left to
 * kill.
 */
#include "tests/support/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace test_support {

namespace {

using clock = std::chrono::steady_clock;

constexpr unsigned short terminal_rows = 24;
constexpr unsigned short terminal_columns = 80;
// Exit codes of a child that did not become the program; a program's own 126 or 127 looks the
// same.
constexpr int exec_failed = 127;
constexpr int chdir_failed = 126;

std::runtime_error system_error(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

ExitStatus decoded(int raw) {
    ExitStatus status;
    if (WIFEXITED(raw)) {
        status.exited = true;
        status.code = WEXITSTATUS(raw);
    } else if (WIFSIGNALED(raw)) {
        status.signal = WTERMSIG(raw);
    }
    return status;
}

// Cut to whole milliseconds and held at 0, because poll takes a negative timeout as waiting
// forever.
int remaining_ms(clock::time_point deadline) {
    using std::chrono::milliseconds;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, const std::string& directory) {
    if (argv.empty()) throw std::runtime_error("PtySession: no program");
    winsize size{};
    size.ws_row = terminal_rows;
    size.ws_col = terminal_columns;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw system_error("openpty");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    if (::tcgetattr(slave_, &initial_mode_) != 0) throw system_error("tcgetattr");

    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the fork; execv does not write through them.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) throw system_error("fork");
    // The child needs a session of its own before it can take the slave as controlling terminal,
    // which is what turns a typed Ctrl-C into SIGINT.
    if (pid_ == 0) {
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        for (int fd = 0; fd <= 2; ++fd) ::dup2(slave_, fd);  // dup2 clears FD_CLOEXEC
        // A test runner started in the background may ignore SIGINT; the program under
        // test must see the signals as a person's shell would give them.
        for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
            ::signal(signal_number, SIG_DFL);
        }
        // A blocked signal stays blocked across fork and exec, so the mask is emptied too.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (::chdir(directory.c_str()) != 0) ::_exit(chdir_failed);
        ::execv(args[0], args.data());
        ::_exit(exec_failed);
    }
}

PtySession::~PtySession() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        int raw = 0;
        // Reaps the killed child, which would otherwise stay a zombie while the test runner lives.
        while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

void PtySession::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw system_error("writing to the terminal");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// False stands for a timeout, an error and end of output alike; callers go by their own deadline
// or by the child's status.
bool PtySession::read_some(milliseconds timeout) {
    pollfd wanted{master_, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, static_cast<int>(timeout.count()));
    if (ready <= 0) return false;
    char chunk[4096];
    const ssize_t n = ::read(master_, chunk, sizeof chunk);
    if (n <= 0) return false;
    output_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

bool PtySession::read_until(std::string_view text, milliseconds timeout) {
    const auto deadline = clock::now() + timeout;
    for (;;) {
        // The whole unmatched part is searched again after each read, so a prompt that arrives in
        // two pieces is still found. Searching comes before the deadline check: text already read
        // matches even with a timeout of 0.
        const std::size_t found = output_.find(text, matched_);
        if (found != std::string::npos) {
            // The next search starts past this match, so waiting twice for the same prompt needs
            // it to be shown twice.
            matched_ = found + text.size();
            return true;
        }
        const int left = remaining_ms(deadline);
        if (left == 0) return false;
        read_some(milliseconds(left));
    }
}

void PtySession::read_for(milliseconds duration) {
    const auto deadline = clock::now() + duration;
    while (int left = remaining_ms(deadline)) read_some(milliseconds(left));
}

bool PtySession::wait_for_key_mode(milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // With ICANON off, the terminal hands over keys without waiting for Enter.
        if ((terminal_mode().c_lflag & ICANON) == 0) return true;
        // Reading between looks keeps the program from blocking on a full terminal before it
        // changes the mode.
        read_for(milliseconds{5});
    }
    return false;
}

std::string_view PtySession::output_since_match() const {
    return std::string_view(output_).substr(matched_);
}

std::optional<ExitStatus> PtySession::wait(milliseconds timeout) {
    constexpr milliseconds poll_step{10};
    const auto deadline = clock::now() + timeout;
    while (!status_) {
        int raw = 0;
        const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            status_ = decoded(raw);
            break;
        }
        if (done < 0 && errno != EINTR) throw system_error("waitpid");
        const int left = remaining_ms(deadline);
        if (left == 0) return std::nullopt;
        // Keep reading: a program blocked on a full terminal would never end.
        read_some(std::min(poll_step, milliseconds(left)));
    }
    // The child's last output may still lie in the terminal after it has ended; this takes it
    // until nothing is ready.
    while (read_some(milliseconds(0))) {
    }
    return status_;
}

void PtySession::send_signal(int signal_number) {
    if (::kill(pid_, signal_number) != 0) throw system_error("kill");
}

// Asked through the parent's own slave descriptor, so it works after the child has ended, to
// compare with initial_mode_.
termios PtySession::terminal_mode() const {
    termios mode{};
    if (::tcgetattr(slave_, &mode) != 0) throw system_error("tcgetattr");
    return mode;
}

// The control flags and line speeds are not compared.
bool same_mode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace test_support
