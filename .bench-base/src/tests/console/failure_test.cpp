// The failure rule, and the screen's write failures that lead to it. The behaviour that
// ends the process runs in a forked child whose standard output the test reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "console/console.hpp"
#include "tests/support/child_output.hpp"

namespace {

TEST(FailureMessage, Texts) {
    EXPECT_EQ(console::failure_message(106, "AN"), "Runtime error 106 at AN.\n");
    EXPECT_EQ(console::failure_message(21, "creating orbtab1.rez"),
              "Runtime error 021 at creating orbtab1.rez.\n");
    EXPECT_EQ(console::failure_message(5, ""), "Runtime error 005 at .\n");
}

using test_support::ChildResult;

// Runs body in a child whose standard output is a pipe (or, with output_path, that file).
ChildResult run_in_child(const std::function<void()>& body, const char* output_path = nullptr) {
    int pipe_fds[2];
    EXPECT_EQ(::pipe(pipe_fds), 0);
    std::fflush(stdout);  // the test runner's own pending output must not reach the child
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_fds[0]);
        const int out = output_path ? ::open(output_path, O_WRONLY) : pipe_fds[1];
        ::dup2(out, STDOUT_FILENO);
        body();
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    return test_support::collect(pid, pipe_fds[0]);
}

TEST(Fail, WritesThePendingScreenThenTheMessageAndExitsWithTheCode) {
    const ChildResult result = run_in_child([] {
        console::Screen& screen = console::standard_output();
        screen.clear();  // standard output is a pipe: no escape sequence
        screen.write("  ANUL = ");
        console::fail(console::malformed_number, "ANUL");
    });
    EXPECT_EQ(result.output, "  ANUL = Runtime error 106 at ANUL.\n");
    EXPECT_EQ(result.status, 106);
}

TEST(Fail, ReturningFromTheProgramStillShowsThePendingScreen) {
    const ChildResult result = run_in_child([] {
        console::standard_output().line("last words");
        std::exit(0);
    });
    EXPECT_EQ(result.output, "last words\n");
    EXPECT_EQ(result.status, 0);
}

TEST(Fail, AFullDiskUnderTheScreenIsWriteFailed) {
    const ChildResult result = run_in_child(
        [] {
            console::Screen& screen = console::standard_output();
            screen.write("x");
            // The failure is remembered: a later flush with nothing pending still reports it.
            const bool first = screen.flush();
            const bool second = screen.flush();
            if (first || second || screen.written()) ::_exit(1);
            console::fail(console::write_failed, console::screen_failure);
        },
        "/dev/full");
    EXPECT_EQ(result.status, console::write_failed);
}

TEST(Fail, AClosedPipeIsWriteFailedNotADeathBySignal) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    // The reading end is gone before the child starts, so its first write meets a pipe
    // that nobody can read, whichever process runs first.
    ::close(pipe_fds[0]);
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::close(pipe_fds[1]);
        console::standard_output().line("nobody reads this");
        if (!console::standard_output().flush()) ::_exit(console::write_failed);
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), console::write_failed);
}

// A screen in memory collects exactly what is written to it, clears nothing, and shares
// nothing with standard output: not its text, not its failures.
TEST(MemoryScreen, CollectsTheTextApartFromStandardOutput) {
    const ChildResult result = run_in_child([] {
        std::string text;
        console::Screen memory(&text);
        memory.clear();
        memory.write("  ANUL = ");
        memory.line("1997");
        memory.line();
        const bool flushed = memory.flush();
        // Only now does anything reach standard output: the collected text, in brackets.
        console::Screen& screen = console::standard_output();
        screen.write("[" + text + "]");
        if (!flushed || !memory.written() || !screen.flush()) ::_exit(1);
    });
    EXPECT_EQ(result.output, "[  ANUL = 1997\n\n]");
    EXPECT_EQ(result.status, 0);
}

TEST(MemoryScreen, NeverFailsWhereStandardOutputDoes) {
    const ChildResult result = run_in_child(
        [] {
            console::Screen& screen = console::standard_output();
            screen.write("x");
            if (screen.flush()) ::_exit(1);
            std::string text;
            console::Screen memory(&text);
            memory.write("y");
            ::_exit(memory.flush() && memory.written() && text == "y" ? 0 : 2);
        },
        "/dev/full");
    EXPECT_EQ(result.status, 0);
}

}  // namespace
