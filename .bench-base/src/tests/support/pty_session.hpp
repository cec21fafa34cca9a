// tests/support/pty_session.hpp - runs a program under a pseudo-terminal, as a person at a
// terminal would: its standard input, output and error are the terminal, which is also its
// controlling terminal (so Ctrl-C typed there interrupts it), and the test types bytes,
// reads what the program shows and looks at the terminal's mode.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// How a program ended.
struct ExitStatus {
    bool exited = false;  // by exit or a return from main
    int code = -1;        // its exit status, when exited
    int signal = 0;       // the signal that ended it, when not exited
};

// Who the program runs under.
enum class Leader {
    // The program leads the terminal's session itself.
    program,
    // A small stand-in for a shell leads the session and starts the program as a job in a
    // process group of its own, in the terminal's foreground: only such a job can be
    // stopped (the system discards Ctrl-Z for a process group that no shell of its session
    // could resume). The stand-in waits for the program and ends as it ends.
    shell,
};

class PtySession {
public:
    using milliseconds = std::chrono::milliseconds;
    static constexpr milliseconds default_timeout{5000};

    // Starts argv[0] (a path) with these arguments under a new 80x24 pseudo-terminal, in
    // `directory`, with the default action for SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE and
    // the job-control signals, no signal blocked and no core file. Throws
    // std::runtime_error when the terminal cannot be made or the process cannot be started
    // (a program that cannot be executed exits with 127, a directory that cannot be entered
    // with 126).
    explicit PtySession(const std::vector<std::string>& argv, const std::string& directory = ".",
                        Leader leader = Leader::program);
    // A program still running is killed (SIGKILL) and reaped; the terminal is closed.
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Types these bytes (all of them, as one write where the terminal takes them).
    void write(std::string_view bytes);
    // Reads the program's output until `text` appears after the end of the previous match
    // (or the start); true when it did, false after `timeout`. A program's "\n" reaches the
    // terminal as "\r\n" unless it changed the terminal's output mode.
    bool read_until(std::string_view text, milliseconds timeout = default_timeout);
    // Reads whatever arrives during `duration`.
    void read_for(milliseconds duration);
    // Waits, reading meanwhile, until the program has taken the terminal out of line mode
    // (as it does to read a single key); false after `timeout`. A key typed before that
    // would be echoed and held for a line.
    bool wait_for_key_mode(milliseconds timeout = default_timeout);
    // Everything read so far.
    const std::string& output() const { return output_; }
    // Everything read after the end of the last match of read_until.
    std::string_view output_since_match() const;

    // Waits for the program to end, reading its output meanwhile; nothing if it is still
    // running after `timeout`.
    std::optional<ExitStatus> wait(milliseconds timeout = default_timeout);
    // Sends a signal to the program (not through the terminal: type "\x03" for Ctrl-C).
    void send_signal(int signal_number);
    // Waits until the program is stopped (by Ctrl-Z or a signal); false after `timeout`.
    bool wait_until_stopped(milliseconds timeout = default_timeout);
    // The program's process.
    pid_t pid() const { return program_; }

    // The terminal's mode now, and as it was made, before the program started.
    termios terminal_mode() const;
    const termios& initial_mode() const { return initial_mode_; }

private:
    // Reads what is there within `timeout`; false when nothing came.
    bool read_some(milliseconds timeout);

    int master_ = -1;
    int slave_ = -1;  // kept open so that the terminal and its mode outlive the program
    pid_t pid_ = -1;      // the child: the program, or the stand-in shell
    pid_t program_ = -1;  // the program
    std::optional<ExitStatus> status_;
    termios initial_mode_{};
    std::string output_;
    std::size_t matched_ = 0;
};

// Whether two terminal modes agree in their input, output and local flags and their
// control characters (what a program that switches to raw mode changes).
bool same_mode(const termios& a, const termios& b);

}  // namespace test_support
