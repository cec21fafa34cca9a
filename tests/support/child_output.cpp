/*
 * Collects a child's output to end of file before waiting for it, since a child blocked on a full
 * pipe would not exit; death by signal 9 gives status -9.
 */
#include "tests/support/child_output.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace test_support {

ChildResult collect(pid_t pid, int output_fd) {
    ChildResult result;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(output_fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.output.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(output_fd);
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    return result;
}

}  // namespace test_support
