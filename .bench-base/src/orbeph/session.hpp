// orbeph/session.hpp - the interactive dialogue of orbeph, apart from main() so that tests
// and fuzzing drive it in-process.
#pragma once

#include "console/console.hpp"

namespace orbeph {

// Runs the whole dialogue on the input and the screen: nothing when it ended by Esc or the
// answer N, else the failure that stopped it (for the failure rule).
console::Failed run_dialogue(console::ByteSource& in, console::Screen& screen);

}  // namespace orbeph
