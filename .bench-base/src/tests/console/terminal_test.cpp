// Standard input as the programs meet it: through a pipe, and at a terminal (a
// pseudo-terminal), on a small program that reads one key and one answer line.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_output.hpp"
#include "tests/support/pty_session.hpp"

namespace {

using namespace std::chrono_literals;
using test_support::PtySession;

const std::string probe = KEY_PROBE;

// ---------------------------------------------------------------------------------------
// Through a pipe: no terminal, so no escape sequence on the screen and no echo.

// Starts the probe with pipes for its input and output, writes the chunks with a pause
// between them, closes its input and collects everything it writes.
test_support::ChildResult run_through_pipe(const std::vector<std::string>& chunks,
                                           std::chrono::milliseconds pause) {
    const test_support::PipedChild child = test_support::start_piped(probe);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(pause);
        EXPECT_EQ(::write(child.input, chunks[i].data(), chunks[i].size()),
                  static_cast<ssize_t>(chunks[i].size()));
    }
    ::close(child.input);
    return test_support::collect(child.pid, child.output);
}

struct PipeCase {
    std::vector<std::string> chunks;
    const char* output;
    int status;
    const char* why;
};

const PipeCase pipe_cases[] = {
    {{"\x1b[A" "xy\n"}, "key? key=0\nline? line=[xy]\n", 0, "a cursor key leaks nothing"},
    {{"\x1b", "[A\n"}, "key? key=27\nline? line=[[A]\n", 0, "Esc alone: the rest came late"},
    {{"\r\nab\r\n"}, "key? key=13\nline? line=[ab]\n", 0, "CR LF is one Enter"},
    {{}, "key? Runtime error 100 at the key.\n", 100, "no input at all"},
    {{"q"}, "key? key=113\nline? Runtime error 100 at the line.\n", 100,
     "the input ends after the key"},
};

TEST(StandardInputPipe, Table) {
    for (const PipeCase& c : pipe_cases) {
        // The pause is far longer than the wait after ESC, so a late byte is a new key.
        const test_support::ChildResult run = run_through_pipe(c.chunks, 300ms);
        EXPECT_EQ(run.output, c.output) << c.why;
        EXPECT_EQ(run.status, c.status) << c.why;
    }
}

// ---------------------------------------------------------------------------------------
// At a terminal.

bool raw_mode(const termios& mode) { return (mode.c_lflag & (ICANON | ECHO)) == 0; }

struct KeyCase {
    const char* typed;
    const char* shown;
    const char* why;
};

const KeyCase key_cases[] = {
    {"a", "key=97", "a key without Enter"},
    {"\x1b", "key=27", "Esc alone"},
    {"\x1b[A", "key=0", "cursor up"},
    {"\x1bOP", "key=0", "F1"},
    {"\r", "key=10", "Enter (the terminal turns CR into LF)"},
};

TEST(StandardInputTerminal, KeyWithoutEchoThenAnEchoedLineAndTheModeRestored) {
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(c.why);
        PtySession session({probe});
        ASSERT_TRUE(session.read_until("\x1b[2J\x1b[Hkey? "));  // a terminal is cleared
        EXPECT_TRUE(raw_mode(session.terminal_mode()));
        session.write(c.typed);
        ASSERT_TRUE(session.read_until("line? ")) << session.output();
        // Nothing typed was echoed, and nothing of the key reaches the answer line.
        EXPECT_EQ(session.output(), std::string("\x1b[2J\x1b[Hkey? ") + c.shown + "\r\nline? ");
        EXPECT_FALSE(raw_mode(session.terminal_mode()));
        session.write("xy\n");
        ASSERT_TRUE(session.read_until("line=[xy]\r\n")) << session.output();
        const auto status = session.wait();
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, 0);
        // The line was typed in the terminal's own mode: it echoed "xy".
        EXPECT_NE(session.output().find("line? xy\r\n"), std::string::npos) << session.output();
        EXPECT_TRUE(test_support::same_mode(session.terminal_mode(), session.initial_mode()));
    }
}

TEST(StandardInputTerminal, SignalDuringTheKeyEndsTheProgramWithTheModeRestored) {
    struct SignalCase {
        int signal_number;
        bool typed;  // Ctrl-C at the keyboard, else sent by kill
    };
    for (const SignalCase c : {SignalCase{SIGINT, true}, SignalCase{SIGTERM, false},
                               SignalCase{SIGHUP, false}}) {
        SCOPED_TRACE(c.signal_number);
        PtySession session({probe});
        ASSERT_TRUE(session.read_until("key? "));
        ASSERT_TRUE(raw_mode(session.terminal_mode()));
        if (c.typed) {
            session.write("\x03");
        } else {
            session.send_signal(c.signal_number);
        }
        const auto status = session.wait();
        ASSERT_TRUE(status);
        EXPECT_FALSE(status->exited);
        EXPECT_EQ(status->signal, c.signal_number);
        EXPECT_TRUE(test_support::same_mode(session.terminal_mode(), session.initial_mode()));
    }
}

TEST(StandardInputTerminal, CtrlDOnAnEmptyLineIsTheEndOfInput) {
    PtySession session({probe});
    ASSERT_TRUE(session.read_until("key? "));
    session.write("k");
    ASSERT_TRUE(session.read_until("line? "));
    session.write("\x04");  // Ctrl-D on an empty line: the end of input
    ASSERT_TRUE(session.read_until("Runtime error 100 at the line.\r\n")) << session.output();
    const auto status = session.wait();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 100);
    EXPECT_TRUE(test_support::same_mode(session.terminal_mode(), session.initial_mode()));
}

}  // namespace
