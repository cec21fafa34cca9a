// The failure rule: one message line on standard output and the error code as exit status.
#include <unistd.h>

#include <cerrno>

#include "console/console.hpp"
#include "console/internal.hpp"

namespace console {

std::string failure_message(int code, std::string_view where) {
    // Three digits: the codes used are 100..106 and the system's error numbers (below 1000).
    const int shown = code < 0 ? 0 : code % 1000;
    std::string text = "Runtime error ";
    text += static_cast<char>('0' + shown / 100);
    text += static_cast<char>('0' + shown / 10 % 10);
    text += static_cast<char>('0' + shown % 10);
    text += " at ";
    text += where;
    text += ".\n";
    return text;
}

void fail(int code, std::string_view where) {
    // The screen's pending text comes first, so the message stands below the last prompt.
    // A screen that cannot be written is no reason not to try the message.
    detail::flush_screen_quietly();
    detail::restore_terminal();
    const std::string message = failure_message(code, where);
    std::size_t done = 0;
    while (done < message.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, message.data() + done, message.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // _exit: nothing is cleaned up, and no exit handler can write again or hang.
    ::_exit(code);
}

}  // namespace console
