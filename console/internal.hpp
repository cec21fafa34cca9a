// console/internal.hpp - what the parts of the console library tell each other; not for
// the programs.
#pragma once

namespace console::detail {

// Writes what the screen still holds; false when the write failed (the rest is dropped).
// Never ends the program, so the failure rule itself can use it.
bool flush_screen_quietly();

// Puts the terminal back in the mode it had before the single key, if the key left it
// changed. Async-signal-safe.
void restore_terminal();

}  // namespace console::detail
