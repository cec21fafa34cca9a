// Whatever way orbeph and orbtab end at a terminal, the terminal is left in the mode it had:
// after Esc on the title screen, after the closing N, after a complete table, after the
// failure rule (a malformed number, the end of the input), and when a signal ends them while
// the terminal is switched for the title key or while an answer is being typed (Ctrl-C,
// Ctrl-\, SIGTERM, SIGHUP). The
// interruptions at the title key wait until the program has really switched the terminal
// out of line mode, so each of them tests a restore and not a mode that never changed.

#include <gtest/gtest.h>

#include <termios.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/programs.hpp"
#include "tests/support/pty_session.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using test_support::PtySession;
using namespace std::chrono_literals;

// Typed at the terminal, so every Enter is a CR, as a keyboard sends it.
constexpr const char* comet_answers =
    "C\r1986\r2\r9.45895\r75.3142\r17.8341\r0.967143\r111.3325\r58.4202\r162.2627\r"
    "1986\r3\r10\r0\r0\r";

constexpr const char* title_end = "<Esc> pentru iesire";
constexpr const char* kind_prompt = "(<A>,<C>) ";

// How the run is ended, after its script.
enum class Ending {
    typed,           // by what the script typed
    ctrl_c_at_key,   // Ctrl-C typed while the title key is awaited
    sigterm_at_key,  // SIGTERM sent while the title key is awaited
    sighup_at_key,   // SIGHUP sent while the title key is awaited
    quit_at_key,     // Ctrl-\ (SIGQUIT) typed while the title key is awaited
    ctrl_c_in_answer,  // Ctrl-C typed in the middle of an answer line
    quit_in_answer,    // Ctrl-\ typed in the middle of an answer line
};

struct Exchange {
    std::string wait_for;  // output to wait for ("" for none)
    std::string type;      // then typed
};

struct Case {
    std::string name;
    std::string program;
    std::vector<Exchange> script;
    Ending ending;
    int exit_code;  // when it exits
    int signal;     // when a signal ends it (0: it exits)
};

const std::vector<Case> cases = {
    {"orbeph_esc", "orbeph", {{title_end, "\x1b"}}, Ending::typed, 0, 0},
    {"orbeph_closing_n", "orbeph",
     {{title_end, "\r"}, {kind_prompt, comet_answers}, {"(<D>a/<N>u) : ", "N\r"}},
     Ending::typed, 0, 0},
    {"orbeph_malformed", "orbeph", {{title_end, " "}, {kind_prompt, "C\r1986x\r"}},
     Ending::typed, 106, 0},
    {"orbeph_end_of_input", "orbeph", {{title_end, "\r"}, {kind_prompt, "\x04"}},
     Ending::typed, 100, 0},
    {"orbeph_ctrl_c_at_key", "orbeph", {}, Ending::ctrl_c_at_key, 0, SIGINT},
    {"orbeph_sigterm_at_key", "orbeph", {}, Ending::sigterm_at_key, 0, SIGTERM},
    {"orbeph_sighup_at_key", "orbeph", {}, Ending::sighup_at_key, 0, SIGHUP},
    {"orbeph_quit_at_key", "orbeph", {}, Ending::quit_at_key, 0, SIGQUIT},
    {"orbeph_quit_in_answer", "orbeph",
     {{title_end, "\r"}, {kind_prompt, "C\r"}, {"AN = ", "19"}}, Ending::quit_in_answer, 0,
     SIGQUIT},
    {"orbeph_ctrl_c_in_answer", "orbeph",
     {{title_end, "\r"}, {kind_prompt, "C\r"}, {"AN = ", "19"}}, Ending::ctrl_c_in_answer, 0,
     SIGINT},
    {"orbtab_esc", "orbtab", {{title_end, "\x1b"}}, Ending::typed, 0, 0},
    {"orbtab_complete_table", "orbtab",
     {{title_end, "\r"}, {kind_prompt, comet_answers}, {"REPETITII = ", "3\r1\r"}},
     Ending::typed, 0, 0},
    {"orbtab_malformed", "orbtab",
     {{title_end, "\r"}, {kind_prompt, comet_answers}, {"REPETITII = ", "1O\r"}},
     Ending::typed, 106, 0},
    {"orbtab_ctrl_c_at_key", "orbtab", {}, Ending::ctrl_c_at_key, 0, SIGINT},
    {"orbtab_quit_at_key", "orbtab", {}, Ending::quit_at_key, 0, SIGQUIT},
    {"orbtab_ctrl_c_in_answer", "orbtab",
     {{title_end, "\r"}, {kind_prompt, comet_answers}, {"REPETITII = ", "3\r"},
      {"PASUL (ZILE) = ", "0.5"}},
     Ending::ctrl_c_in_answer, 0, SIGINT},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string program_path(const std::string& program) {
    return program == "orbtab" ? test_support::orbtab_program() : test_support::orbeph_program();
}

std::string mode_text(const termios& mode) {
    std::string text = "iflag " + std::to_string(mode.c_iflag) + " oflag " +
                       std::to_string(mode.c_oflag) + " lflag " + std::to_string(mode.c_lflag) +
                       " cc";
    for (cc_t c : mode.c_cc) text += " " + std::to_string(c);
    return text;
}

class TerminalMode : public testing::TestWithParam<Case> {};

TEST_P(TerminalMode, IsRestoredHoweverTheProgramEnds) {
    const Case& c = GetParam();
    test_support::TempFolder folder;
    PtySession session({program_path(c.program)}, folder.path());
    const termios before = session.initial_mode();

    for (const Exchange& step : c.script) {
        if (!step.wait_for.empty()) {
            ASSERT_TRUE(session.read_until(step.wait_for)) << "no \"" << step.wait_for
                                                           << "\"; screen:\n" << session.output();
        }
        // The title key is typed only once the terminal is switched for it.
        if (step.wait_for == title_end) {
            ASSERT_TRUE(session.wait_for_key_mode()) << "the terminal never left line mode";
        }
        session.write(step.type);
    }
    switch (c.ending) {
    case Ending::typed:
        break;
    case Ending::ctrl_c_at_key:
    case Ending::sigterm_at_key:
    case Ending::sighup_at_key:
    case Ending::quit_at_key:
        ASSERT_TRUE(session.read_until(title_end)) << session.output();
        ASSERT_TRUE(session.wait_for_key_mode()) << "the terminal never left line mode";
        if (c.ending == Ending::ctrl_c_at_key) session.write("\x03");
        if (c.ending == Ending::quit_at_key) session.write("\x1c");
        if (c.ending == Ending::sigterm_at_key) session.send_signal(SIGTERM);
        if (c.ending == Ending::sighup_at_key) session.send_signal(SIGHUP);
        break;
    case Ending::ctrl_c_in_answer:
    case Ending::quit_in_answer:
        // Let the partial answer reach the terminal's line before the interruption.
        session.read_for(50ms);
        session.write(c.ending == Ending::ctrl_c_in_answer ? "\x03" : "\x1c");
        break;
    }

    const auto status = session.wait();
    ASSERT_TRUE(status.has_value()) << "still running; screen:\n" << session.output();
    if (c.signal != 0) {
        EXPECT_FALSE(status->exited) << "exited with " << status->code;
        EXPECT_EQ(status->signal, c.signal);
    } else {
        EXPECT_TRUE(status->exited) << "ended by signal " << status->signal;
        EXPECT_EQ(status->code, c.exit_code) << session.output();
    }
    const termios after = session.terminal_mode();
    EXPECT_TRUE(test_support::same_mode(before, after))
        << "before: " << mode_text(before) << "\nafter:  " << mode_text(after);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TerminalMode, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
