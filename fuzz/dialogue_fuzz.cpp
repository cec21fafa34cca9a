// The whole dialogue of one program (orbeph or orbtab, chosen at build time by PROGRAM_PATH
// and TABLE_PROGRAM) over arbitrary bytes: the real binary runs in a folder of its own with
// the input on a pipe as its standard input. Whatever the bytes, it must end within
// run_limit, with status 0 or by the failure rule (100, 101, 106), never by a signal and
// without a word on standard error (where the sanitizers report). orbtab's results file
// never holds more than max_table_lines lines, stays empty after a failure, and holds only
// whole CR LF lines after a complete run; orbeph writes no file at all.
//
// The child's coverage does not reach the fuzzer, so the harness tells it how far each input
// got instead: the number of prompts the program wrote and how it ended mark a cell of
// libFuzzer's extra counters, and an input that reaches a new cell is kept.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#ifndef PROGRAM_PATH
#error "PROGRAM_PATH must name the program under test"
#endif
#ifndef TABLE_PROGRAM
#define TABLE_PROGRAM 0
#endif

namespace {

constexpr std::chrono::seconds run_limit{5};
// 32767 repetitions and the one line more a step that floating point does not hold can give.
constexpr std::size_t max_table_lines = 32768;
constexpr int poll_ms = 20;

constexpr std::size_t max_prompts = 63;
constexpr std::size_t endings = 5;  // 0, 100, 101, 106, anything else
#if defined(__linux__)
__attribute__((section("__libfuzzer_extra_counters"), used))
#endif
std::uint8_t progress[endings * (max_prompts + 1)];

// A private folder for the runs, removed at exit. Never destroyed itself, so the exit
// handler that removes the folder can still use its name.
const std::string& work_folder() {
    static const std::string& folder = *new std::string([] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/dialogue_fuzz.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        return pattern;
    }());
    return folder;
}

std::string results_path() { return work_folder() + "/orbtab1.rez"; }

void remove_work_folder() {
    ::unlink(results_path().c_str());
    ::rmdir(work_folder().c_str());
}

[[noreturn]] void fault(const std::string& what, const std::string& output,
                        const std::string& errors) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM_PATH, what.c_str());
    if (!errors.empty()) std::fprintf(stderr, "its standard error:\n%s\n", errors.c_str());
    const std::size_t tail = output.size() > 2000 ? output.size() - 2000 : 0;
    std::fprintf(stderr, "the end of its screen:\n%s\n", output.c_str() + tail);
    remove_work_folder();  // abort runs no exit handler
    std::abort();
}

struct Run {
    int status = 0;  // the wait status
    std::string output;
    std::string errors;
    bool timed_out = false;
};

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

Run run(const std::uint8_t* data, std::size_t size) {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
        ::pipe2(err, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        std::abort();
    }
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        std::abort();
    }
    if (child == 0) {
        ::setpgid(0, 0);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        if (::chdir(work_folder().c_str()) != 0) ::_exit(125);
        // Any sanitizer report ends the program by a signal, which the harness then reports.
        char asan[] = "ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=1";
        char ubsan[] = "UBSAN_OPTIONS=abort_on_error=1:halt_on_error=1:print_stacktrace=1";
        char* const env[] = {asan, ubsan, nullptr};
        char path[] = PROGRAM_PATH;
        char* const argv[] = {path, nullptr};
        ::execve(path, argv, env);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    set_nonblocking(in[1]);
    set_nonblocking(out[0]);
    set_nonblocking(err[0]);

    Run result;
    const auto deadline = std::chrono::steady_clock::now() + run_limit;
    std::size_t written = 0;
    int to_child = in[1];
    if (size == 0) {
        ::close(to_child);
        to_child = -1;
    }
    bool out_open = true, err_open = true;
    char buffer[1 << 14];
    while (out_open || err_open) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.timed_out = true;
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            break;
        }
        pollfd fds[3] = {{out_open ? out[0] : -1, POLLIN, 0},
                         {err_open ? err[0] : -1, POLLIN, 0},
                         {to_child, POLLOUT, 0}};
        ::poll(fds, 3, poll_ms);
        if (fds[0].revents != 0) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EAGAIN) out_open = false;
        }
        if (fds[1].revents != 0) {
            const ssize_t n = ::read(err[0], buffer, sizeof buffer);
            if (n > 0) result.errors.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EAGAIN) err_open = false;
        }
        if (to_child >= 0 && fds[2].revents != 0) {
            const ssize_t n = ::write(to_child, data + written, size - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // All written, or the program stopped reading (it ended): close its input.
            if (written == size || (n < 0 && errno != EAGAIN)) {
                ::close(to_child);
                to_child = -1;
            }
        }
    }
    if (to_child >= 0) ::close(to_child);
    ::close(out[0]);
    ::close(err[0]);
    // The program closes its output only by ending, but give it the rest of the limit.
    while (::waitpid(child, &result.status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.timed_out = true;
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            ::waitpid(child, &result.status, 0);
            break;
        }
        ::usleep(1000);
    }
    return result;
}

std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

void check_results_file(int code, const Run& run) {
    struct stat info {};
    const bool exists = ::lstat(results_path().c_str(), &info) == 0;
    if (!TABLE_PROGRAM) {
        if (exists) fault("wrote a file, which it never should", run.output, run.errors);
        return;
    }
    if (!exists) return;  // Esc, or the end of the input at the title key
    std::ifstream file(results_path(), std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t lines = count(table, "\n");
    if (lines > max_table_lines) {
        fault("wrote " + std::to_string(lines) + " lines, more than any table holds", run.output,
              run.errors);
    }
    if (code != 0 && !table.empty()) {
        fault("status " + std::to_string(code) + " but the results file is not empty",
              run.output, run.errors);
    }
    if (code == 0) {
        if (table.empty()) fault("a complete table with no line", run.output, run.errors);
        if (count(table, "\r\n") != lines || count(table, "\r") != lines ||
            table.substr(table.size() - 2) != "\r\n") {
            fault("the results file is not made of whole CR LF lines", run.output, run.errors);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        // The program may end before it has read all of its input.
        ::signal(SIGPIPE, SIG_IGN);
        std::atexit(remove_work_folder);
        return true;
    }();
    (void)once;
    ::unlink(results_path().c_str());

    const Run result = run(data, size);
    if (result.timed_out) {
        fault("still running after " + std::to_string(run_limit.count()) + " s", result.output,
              result.errors);
    }
    if (WIFSIGNALED(result.status)) {
        fault(std::string("ended by signal ") + ::strsignal(WTERMSIG(result.status)),
              result.output, result.errors);
    }
    const int code = WEXITSTATUS(result.status);
    if (code != 0 && code != 100 && code != 101 && code != 106) {
        fault("exit status " + std::to_string(code), result.output, result.errors);
    }
    if (!result.errors.empty()) fault("wrote to standard error", result.output, result.errors);
    if (code != 0) {
        const std::string message = "Runtime error " + std::to_string(code) + " at ";
        if (result.output.find(message) == std::string::npos) {
            fault("status " + std::to_string(code) + " without its failure message",
                  result.output, result.errors);
        }
    }
    check_results_file(code, result);

    const std::size_t ending = code == 0 ? 0 : code == 100 ? 1 : code == 101 ? 2 : code == 106 ? 3 : 4;
    const std::size_t prompts = std::min(count(result.output, "= "), max_prompts);
    progress[ending * (max_prompts + 1) + prompts] = 1;
    return 0;
}
