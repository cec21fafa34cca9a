#include "tests/support/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

namespace {

using clock = std::chrono::steady_clock;

constexpr unsigned short terminal_rows = 24;
constexpr unsigned short terminal_columns = 80;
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

// In a child, after fork (async-signal-safe calls only): the signals as a person's shell
// hands them to a program (a test runner started in the background may ignore SIGINT, and
// the program under test must see them as at a terminal), and no core file from SIGQUIT.
void reset_for_program() {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN,
                              SIGTTOU, SIGCONT}) {
        ::signal(signal_number, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
}

[[noreturn]] void exec_program(char* const* args, const char* directory) {
    if (::chdir(directory) != 0) ::_exit(chdir_failed);
    ::execv(args[0], args);
    ::_exit(exec_failed);
}

// The stand-in shell, in the child that leads the session: starts the program as a
// foreground job, tells the test its process id through `report`, and ends as it ends.
[[noreturn]] void run_as_shell(char* const* args, const char* directory, int report) {
    // As an interactive shell does: the job-control signals do not stop the shell itself,
    // and a typed Ctrl-C or Ctrl-\ is for the job in the foreground.
    for (int signal_number : {SIGTTOU, SIGTTIN, SIGTSTP, SIGINT, SIGQUIT}) {
        ::signal(signal_number, SIG_IGN);
    }
    const pid_t job = ::fork();
    if (job < 0) ::_exit(exec_failed);
    if (job == 0) {
        // Both sides set the group and the foreground, so neither order of running races.
        ::setpgid(0, 0);
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        reset_for_program();
        exec_program(args, directory);
    }
    ::setpgid(job, job);
    ::tcsetpgrp(STDIN_FILENO, job);
    ssize_t sent;
    do {
        sent = ::write(report, &job, sizeof job);
    } while (sent < 0 && errno == EINTR);
    ::close(report);
    int raw = 0;
    while (::waitpid(job, &raw, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(raw)) ::_exit(WEXITSTATUS(raw));
    const int signal_number = WIFSIGNALED(raw) ? WTERMSIG(raw) : SIGKILL;
    ::signal(signal_number, SIG_DFL);
    sigset_t that;
    sigemptyset(&that);
    sigaddset(&that, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &that, nullptr);
    ::kill(::getpid(), signal_number);
    ::_exit(exec_failed);
}

int remaining_ms(clock::time_point deadline) {
    using std::chrono::milliseconds;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, const std::string& directory,
                       Leader leader) {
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
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    int report[2] = {-1, -1};  // the stand-in shell sends the program's process id
    if (leader == Leader::shell && ::pipe2(report, O_CLOEXEC) != 0) throw system_error("pipe");

    pid_ = ::fork();
    if (pid_ < 0) throw system_error("fork");
    if (pid_ == 0) {
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        for (int fd = 0; fd <= 2; ++fd) ::dup2(slave_, fd);  // dup2 clears FD_CLOEXEC
        if (leader == Leader::shell) {
            ::close(report[0]);
            run_as_shell(args.data(), directory.c_str(), report[1]);
        }
        reset_for_program();
        exec_program(args.data(), directory.c_str());
    }
    program_ = pid_;
    if (leader == Leader::shell) {
        ::close(report[1]);
        pid_t job = -1;
        ssize_t got;
        do {
            got = ::read(report[0], &job, sizeof job);
        } while (got < 0 && errno == EINTR);
        ::close(report[0]);
        if (got != static_cast<ssize_t>(sizeof job)) {
            throw std::runtime_error("PtySession: the stand-in shell started no program");
        }
        program_ = job;
    }
}

PtySession::~PtySession() {
    if (pid_ > 0 && !status_) {
        if (program_ != pid_) ::kill(program_, SIGKILL);
        ::kill(pid_, SIGKILL);
        int raw = 0;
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
        const std::size_t found = output_.find(text, matched_);
        if (found != std::string::npos) {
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
        if ((terminal_mode().c_lflag & ICANON) == 0) return true;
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
    while (read_some(milliseconds(0))) {
    }
    return status_;
}

void PtySession::send_signal(int signal_number) {
    if (::kill(program_, signal_number) != 0) throw system_error("kill");
}

bool PtySession::wait_until_stopped(milliseconds timeout) {
    const auto deadline = clock::now() + timeout;
    const std::string stat_path = "/proc/" + std::to_string(program_) + "/stat";
    for (;;) {
        // The state is the field after the command name, which stands in parentheses and
        // may itself hold blanks and parentheses.
        std::ifstream stat(stat_path);
        std::stringstream text;
        text << stat.rdbuf();
        const std::string line = text.str();
        const std::size_t name_end = line.rfind(')');
        if (name_end != std::string::npos && name_end + 2 < line.size() &&
            line[name_end + 2] == 'T') {
            return true;
        }
        const int left = remaining_ms(deadline);
        if (left == 0) return false;
        read_for(std::min(milliseconds{5}, milliseconds(left)));
    }
}

termios PtySession::terminal_mode() const {
    termios mode{};
    if (::tcgetattr(slave_, &mode) != 0) throw system_error("tcgetattr");
    return mode;
}

bool same_mode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace test_support
