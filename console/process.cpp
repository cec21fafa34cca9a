// What each program sets up before anything else: the standard descriptors, the file size
// signal and, under an address-space limit, the memory allocator's arenas.
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/console.hpp"

namespace console {

namespace {
bool closed_at_start[3] = {false, false, false};
}  // namespace

bool standard_descriptor_was_closed(int fd) { return fd >= 0 && fd <= 2 && closed_at_start[fd]; }

void prepare_process() {
    // The lowest free number is the one taken, so each closed descriptor is filled in turn.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        closed_at_start[fd] = true;
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) ::close(opened);  // fd was opened meanwhile
    }
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        (void)::mallopt(M_ARENA_MAX, 1);
    }
}

void ensure_start_room(int argc, const char* program) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    // More than the static objects take together (some tens of kB): an allocation of this
    // size that succeeds leaves the addresses they need.
    constexpr std::size_t room = 256 * 1024;
    void* probe = std::malloc(room);
    if (probe != nullptr) {
        std::free(probe);
        return;
    }
    const auto say = [](int fd, const char* text) {
        (void)!::write(fd, text, std::strlen(text));
    };
    if (argc <= 1) {
        say(STDOUT_FILENO, "Runtime error 203 at allocating memory.\n");
        ::_exit(out_of_memory);
    }
    say(STDERR_FILENO, program);
    say(STDERR_FILENO, ": out of memory\n");
    ::_exit(4);
}

void default_pipe_signal() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr);
}

}  // namespace console
