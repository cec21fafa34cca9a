// What each program sets up before anything else: the standard descriptors, the file size
// signal and, under an address-space limit, the memory allocator's arenas.
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <exception>

#include "console/console.hpp"

namespace console {
namespace {

// Memory can run out before main(), while the static objects are made (the command line's
// library builds its option checks then, on the heap): operator new cannot even make its
// bad_alloc, and the C++ runtime calls std::terminate, which would abort. Nothing else made
// then can fail, so until prepare_process() a terminate is told as memory run out, the way
// main() tells it later: the command line's "NAME: out of memory" and status 4, the
// dialogue's failure rule and status 203.
int early_argc = 0;
const char* early_name = "";
std::terminate_handler usual_terminate = nullptr;

[[noreturn]] void out_of_memory_before_main() {
    if (early_argc > 1) {
        (void)::write(STDERR_FILENO, early_name, std::strlen(early_name));
        (void)::write(STDERR_FILENO, ": out of memory\n", 15);
        ::_exit(4);
    }
    static const char message[] = "Runtime error 203 at allocating memory.\n";
    (void)::write(STDOUT_FILENO, message, sizeof message - 1);
    ::_exit(out_of_memory);
}

#if defined(__GLIBC__)
// Run before every static object of default priority; glibc hands it the arguments.
__attribute__((constructor(101))) void catch_terminate_before_main(int argc, char** argv, char**) {
    early_argc = argc;
    if (argc > 0 && argv[0] != nullptr) {
        const char* slash = std::strrchr(argv[0], '/');
        early_name = slash != nullptr ? slash + 1 : argv[0];
    }
    usual_terminate = std::set_terminate(out_of_memory_before_main);
}
#endif

}  // namespace

void prepare_process() {
    if (usual_terminate != nullptr) std::set_terminate(usual_terminate);
    // The lowest free number is the one taken, so each closed descriptor is filled in turn.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) ::close(opened);  // fd was opened meanwhile
    }
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        (void)::mallopt(M_ARENA_MAX, 1);
    }
}

void default_pipe_signal() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr);
}

}  // namespace console
