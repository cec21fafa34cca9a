// tests/support/child_output.hpp - collecting what a forked child writes to a pipe.
#pragma once

#include <sys/types.h>

#include <string>

namespace test_support {

struct ChildResult {
    std::string output;  // everything the child wrote to the pipe
    int status = -1;     // its exit status, or minus the signal that ended it
};

// Reads output_fd (the read end of the child's output pipe) to its end, closes it, and
// waits for the child.
ChildResult collect(pid_t pid, int output_fd);

}  // namespace test_support
