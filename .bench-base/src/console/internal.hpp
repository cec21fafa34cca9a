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

// What the screen has written since the last input arrived is the question now awaiting an
// answer (for the title key, the whole title screen). The reader reports each arrival of
// input; after a stop the question is written again.
void note_input();
// The program has gone on after a stop (SIGCONT). Async-signal-safe: only sets a flag.
void note_resumed();
// If the program was stopped since the screen last wrote, writes the awaited question again
// on a fresh line and flushes. Called by the reader before it waits for input.
void show_question_again_if_resumed();

}  // namespace console::detail
