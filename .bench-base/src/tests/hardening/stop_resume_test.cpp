// Ctrl-Z and fg at a terminal. While the program is stopped the terminal is as it was before
// the program started, so the shell gets a sane terminal; when it goes on, the mode it needs
// comes back (raw for the title key, line mode for an answer) and what it was asking is shown
// again on a fresh line. The stop discards a half-typed answer, so the answer typed after the
// resume is the whole answer. The program runs as a job under a stand-in shell, since only a
// job can be stopped; the tests stop it by typing Ctrl-Z or by sending SIGTSTP, and resume it
// with SIGCONT as fg does.

#include <gtest/gtest.h>

#include <termios.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/programs.hpp"
#include "tests/support/pty_session.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using test_support::Leader;
using test_support::PtySession;

constexpr const char* title_end = "<Esc> pentru iesire";
constexpr const char* kind_question = "TIPUL OBIECTULUI : ASTEROID sau COMETA ? (<A>,<C>) ";
constexpr const char* perihelion_year = "                     EPOCA TRECERII LA PERIHELIU :   AN = ";

// How the stop is made.
enum class Stop { typed, signal };

void stop(PtySession& session, Stop how) {
    if (how == Stop::typed) {
        session.write("\x1a");  // Ctrl-Z
    } else {
        session.send_signal(SIGTSTP);
    }
}

std::string name(Stop how) { return how == Stop::typed ? "typed Ctrl-Z" : "SIGTSTP"; }

// Stops the program, checks that the terminal is back in its first mode while it is stopped,
// and resumes it.
void stop_and_resume(PtySession& session, Stop how) {
    stop(session, how);
    ASSERT_TRUE(session.wait_until_stopped()) << "the program did not stop";
    EXPECT_TRUE(test_support::same_mode(session.terminal_mode(), session.initial_mode()))
        << "the terminal is not as it was before the program while it is stopped";
    session.send_signal(SIGCONT);
}

void expect_exit(PtySession& session, int code) {
    const auto status = session.wait();
    ASSERT_TRUE(status.has_value()) << "still running; screen:\n" << session.output();
    EXPECT_TRUE(status->exited) << "ended by signal " << status->signal;
    EXPECT_EQ(status->code, code);
    EXPECT_TRUE(test_support::same_mode(session.terminal_mode(), session.initial_mode()));
}

// At the title key: the title screen comes back, the terminal is raw again, and a key still
// works alone, Esc still ending the program.
TEST(StopAndResume, AtTheTitleKey) {
    for (const std::string& program :
         {test_support::orbeph_program(), test_support::orbtab_program()}) {
        for (Stop how : {Stop::typed, Stop::signal}) {
            for (const char* key : {"\x1b", "q"}) {
                SCOPED_TRACE(program + ", " + name(how) + ", then " +
                             testing::PrintToString(std::string(key)));
                PtySession session({program}, ".", Leader::shell);
                ASSERT_TRUE(session.read_until(title_end));
                ASSERT_TRUE(session.wait_for_key_mode());
                stop_and_resume(session, how);
                ASSERT_TRUE(session.read_until(title_end)) << "the title is not shown again";
                ASSERT_TRUE(session.wait_for_key_mode()) << "the key is not read raw again";
                session.write(key);
                if (key[0] == '\x1b') {
                    expect_exit(session, 0);
                    EXPECT_EQ(session.output().find("TIPUL"), std::string::npos);
                } else {
                    ASSERT_TRUE(session.read_until(kind_question)) << session.output();
                    EXPECT_EQ(session.output().find('q'), std::string::npos) << "echoed";
                    session.send_signal(SIGTERM);
                }
            }
        }
    }
}

// At an answer: half an answer is typed, the program is stopped and resumed; the question
// is written again on a line of its own, and the answer typed then is the one used. Had the
// half answer "19" been kept, the year would read 191986, out of range: status 106.
TEST(StopAndResume, InTheMiddleOfAnAnswer) {
    const std::vector<std::string> rest = {"2", "9.45895", "75.3142", "17.8341", "0.967143",
                                           "111.3325", "58.4202", "162.2627", "1986", "3",
                                           "10", "0", "0"};
    for (Stop how : {Stop::typed, Stop::signal}) {
        SCOPED_TRACE(name(how));
        PtySession session({test_support::orbeph_program()}, ".", Leader::shell);
        ASSERT_TRUE(session.read_until(title_end));
        ASSERT_TRUE(session.wait_for_key_mode());
        session.write("\r");
        ASSERT_TRUE(session.read_until(kind_question));
        session.write("C\r");
        ASSERT_TRUE(session.read_until(perihelion_year));
        session.write("19");
        ASSERT_TRUE(session.read_until("19")) << "the half answer was not echoed";
        stop_and_resume(session, how);
        ASSERT_TRUE(session.read_until(std::string("\r\n") + perihelion_year))
            << "the question is not shown again; screen:\n" << session.output();
        session.write("1986\r");
        for (const std::string& answer : rest) session.write(answer + "\r");
        // 1P/Halley on 1986 March 10 at 0 h UT, as the golden transcript of the same answers
        // shows it.
        ASSERT_TRUE(session.read_until("ASCENSIA DREAPTA (ORE CU ZECIMALE) =  20.23"))
            << session.output();
        ASSERT_TRUE(session.read_until("(<D>a/<N>u) : "));
        session.write("N\r");
        expect_exit(session, 0);
    }
}

// orbtab at its own questions: the same, and the table is made from the answer typed after
// the resume (3 repetitions, not 13).
TEST(StopAndResume, OrbtabAtTheRepetitions) {
    const test_support::TempFolder folder;
    PtySession session({test_support::orbtab_program()}, folder.path(), Leader::shell);
    ASSERT_TRUE(session.read_until(title_end));
    ASSERT_TRUE(session.wait_for_key_mode());
    session.write("\r");
    ASSERT_TRUE(session.read_until(kind_question));
    session.write(
        "C\r1986\r2\r9.45895\r75.3142\r17.8341\r0.967143\r111.3325\r58.4202\r162.2627\r"
        "1986\r3\r10\r0\r0\r");
    const std::string repetitions = "            REPETITII = ";
    ASSERT_TRUE(session.read_until(repetitions));
    session.write("1");
    ASSERT_TRUE(session.read_until("1"));
    stop_and_resume(session, Stop::signal);
    ASSERT_TRUE(session.read_until("\r\n" + repetitions)) << session.output();
    session.write("3\r1\r");
    expect_exit(session, 0);
    std::ifstream table(folder / "orbtab1.rez", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(table), {}};
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
}

}  // namespace
