// orbtab/session.hpp - the interactive dialogue of orbtab, apart from main() so that tests
// and fuzzing drive it in-process.
#pragma once

#include "console/console.hpp"

namespace orbtab {

// Runs the whole dialogue on the input and the screen and writes the table to orbtab1.rez
// in the current folder: nothing when it ended by Esc or with the table written, else the
// failure that stopped it (for the failure rule).
console::Failed run_dialogue(console::ByteSource& in, console::Screen& screen);

}  // namespace orbtab
