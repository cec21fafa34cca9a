// The failure rule: one message line on standard output and the error code as exit status.
#include <unistd.h>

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
    // A message that cannot be written leaves the exit status to tell.
    (void)write_all(STDOUT_FILENO, failure_message(code, where));
    // _exit: nothing is cleaned up, and no exit handler can write again or hang.
    ::_exit(code);
}

}  // namespace console
