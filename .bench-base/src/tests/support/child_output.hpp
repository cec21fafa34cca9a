// tests/support/child_output.hpp - starting a program with pipes for its standard input and
// output, and collecting what a forked child writes to a pipe.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace test_support {

struct ChildResult {
    std::string output;  // everything the child wrote to the pipe
    int status = -1;     // its exit status, or minus the signal that ended it
};

// Reads output_fd (the read end of the child's output pipe) to its end, closes it, and
// waits for the child.
ChildResult collect(pid_t pid, int output_fd);

struct PipedChild {
    pid_t pid;
    int input;   // the write end of the program's standard input
    int output;  // the read end of its standard output
};

// Starts the program (a path, no arguments) with pipes for its standard input and output;
// `prepare` runs in the child just before the program is executed (a child that cannot
// execute it exits with 127). Throws std::runtime_error when no pipe can be made.
PipedChild start_piped(const std::string& program, const std::function<void()>& prepare = {});

}  // namespace test_support
