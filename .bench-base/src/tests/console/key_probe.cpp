// A test program for the terminal handling: clears the screen, reads one key and shows its
// code, reads one answer line and shows it between brackets, and ends with status 0.
// The prompts "key? " and "line? " reach the screen only when the program waits (the
// reading flushes them), so a test that sees "key? " knows the key mode is on.
#include <string>

#include "console/console.hpp"

int main() {
    console::Screen& screen = console::standard_output();
    console::Reader reader(console::standard_input());
    screen.clear();
    screen.write("key? ");
    const console::Answer<int> key = reader.key();
    if (key.status != console::Status::ok) console::fail(console::end_of_input, "the key");
    screen.line("key=" + std::to_string(key.value));
    screen.write("line? ");
    const console::Answer<std::string> line = reader.line();
    if (line.status != console::Status::ok) console::fail(console::end_of_input, "the line");
    screen.line("line=[" + line.value + "]");
    if (!screen.flush()) console::fail(console::write_failed, console::screen_failure);
    return 0;
}
