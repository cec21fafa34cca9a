/*
 * Forks a program onto two pipes and gathers a child's output and status. start_piped leaves the
 * caller owning both parent ends. collect takes over only the output end, so the input end stays
 * the caller's to close.
 */
#include "tests/support/child_output.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace test_support {

ChildResult collect(pid_t pid, int output_fd) {
    ChildResult result;
    char chunk[4096];
    // Drained before the wait: a child blocked on a full pipe would never exit.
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
    // Exit code 3 gives 3, death by SIGKILL gives -9.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    return result;
}

PipedChild start_piped(const std::string& program, const std::function<void()>& prepare) {
    int in[2], out[2];
    if (::pipe(in) != 0) throw std::runtime_error("pipe");
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    std::fflush(stdout);  // the test runner's own pending output must not reach the child
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        // A child still holding in[1] would never see its own input end.
        for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
        if (prepare) prepare();
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    return {pid, in[1], out[0]};
}

}  // namespace test_support
