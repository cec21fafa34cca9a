// orbeph at a real terminal (a pseudo-terminal): the title key is read without Enter or
// echo, a cursor, function or Alt key is one key whose bytes do not reach the next answer, answers are
// echoed by the terminal's own line mode, and the terminal's mode is what it was when the
// program ends.

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/support/programs.hpp"
#include "tests/support/pty_session.hpp"

namespace {

using test_support::PtySession;

std::string orbeph() { return test_support::orbeph_program(); }

constexpr const char* title_end = "<Esc> pentru iesire";
constexpr const char* kind_question = "TIPUL OBIECTULUI : ASTEROID sau COMETA ? (<A>,<C>) ";

void expect_ended(PtySession& session, int code) {
    const auto status = session.wait();
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, code);
    EXPECT_TRUE(test_support::same_mode(session.terminal_mode(), session.initial_mode()));
}

TEST(OrbephTerminal, EscOnTheTitleEndsAtOnce) {
    PtySession session({orbeph()});
    ASSERT_TRUE(session.read_until(title_end));
    ASSERT_TRUE(session.wait_for_key_mode()) << "the title key is not read in raw mode";
    session.write("\x1b");
    expect_ended(session, 0);
    EXPECT_EQ(session.output().find("TIPUL"), std::string::npos);
}

TEST(OrbephTerminal, AnyKeyGoesOnWithoutEnterOrEcho) {
    PtySession session({orbeph()});
    ASSERT_TRUE(session.read_until(title_end));
    ASSERT_TRUE(session.wait_for_key_mode()) << "the title key is not read in raw mode";
    session.write("q");
    ASSERT_TRUE(session.read_until(kind_question));
    EXPECT_EQ(session.output().find('q'), std::string::npos) << "the key was echoed";
    // The answer is echoed by the terminal and the comet questions follow.
    session.write("C\r");
    ASSERT_TRUE(session.read_until("C\r\n"));
    ASSERT_TRUE(session.read_until("EPOCA TRECERII LA PERIHELIU :   AN = "));
    session.send_signal(SIGTERM);
}

TEST(OrbephTerminal, CursorFunctionAndAltKeysAreOneKeyEach) {
    struct Key {
        const char* bytes;
        const char* name;
    };
    const Key keys[] = {
        {"\x1b[A", "cursor up"},
        {"\x1bOP", "F1 of an xterm"},
        {"\x1b[15~", "F5 of an xterm"},
        {"\x1b[[A", "F1 of the Linux console"},
        {"\x1b[[E", "F5 of the Linux console"},
        {"\x1bx", "Alt+x"},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        PtySession session({orbeph()});
        ASSERT_TRUE(session.read_until(title_end));
        ASSERT_TRUE(session.wait_for_key_mode()) << "the title key is not read in raw mode";
        session.write(key.bytes);
        ASSERT_TRUE(session.read_until(kind_question)) << "the key did not go on";
        // Had a byte of the key reached the kind answer, it would be its first letter: the
        // kind question again, or the asteroid's questions for an A.
        session.write("c\r");
        ASSERT_TRUE(session.read_until("EPOCA TRECERII LA PERIHELIU :   AN = "))
            << session.output();
        session.send_signal(SIGTERM);
    }
}

TEST(OrbephTerminal, AWholeSessionLeavesTheTerminalAsItFoundIt) {
    PtySession session({orbeph()});
    ASSERT_TRUE(session.read_until(title_end));
    ASSERT_TRUE(session.wait_for_key_mode()) << "the title key is not read in raw mode";
    session.write("\r");
    ASSERT_TRUE(session.read_until(kind_question));
    for (const char* answer :
         {"c", "1986", "2", "9.45895", "75.3142", "17.8341", "0.967143", "111.3325", "58.4202",
          "162.2627", "1986", "3", "10", "0", "0"}) {
        session.write(std::string(answer) + "\r");
    }
    ASSERT_TRUE(session.read_until("(<D>a/<N>u) : "));
    session.write("n\r");
    expect_ended(session, 0);
}

TEST(OrbephTerminal, CtrlCOnTheTitleInterruptsAndRestoresTheTerminal) {
    PtySession session({orbeph()});
    ASSERT_TRUE(session.read_until(title_end));
    ASSERT_TRUE(session.wait_for_key_mode()) << "the title key is not read in raw mode";
    session.write("\x03");
    const auto status = session.wait();
    ASSERT_TRUE(status.has_value()) << "Ctrl-C did not interrupt";
    EXPECT_FALSE(status->exited);
    EXPECT_EQ(status->signal, SIGINT);
    EXPECT_TRUE(test_support::same_mode(session.terminal_mode(), session.initial_mode()));
}

}  // namespace
