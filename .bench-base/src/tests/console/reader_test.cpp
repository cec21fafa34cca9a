// Answer reading over bytes given in advance: lines, numbers, letters and the single key.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.hpp"

namespace {

using console::Reader;
using console::Status;
using console::StringSource;

using namespace std::string_literals;

// ---------------------------------------------------------------------------------------
// Lines

TEST(ReaderLine, EndsAtLineFeedDroppingTheCarriageReturnBeforeIt) {
    StringSource in("abc\r\nd\re\n\nlast");
    Reader reader(in);
    EXPECT_EQ(reader.line().value, "abc");
    EXPECT_EQ(reader.line().value, "d\re");  // a CR inside the line is an ordinary character
    EXPECT_EQ(reader.line().value, "");
    const auto last = reader.line();  // no LF at the end: still a line
    EXPECT_EQ(last.status, Status::ok);
    EXPECT_EQ(last.value, "last");
    EXPECT_EQ(reader.line().status, Status::end_of_input);
}

TEST(ReaderLine, OnlyTheFirst126CharactersCount) {
    const std::string long_line(200, 'x');
    const std::string exact(126, 'y');
    StringSource in(long_line + "\nnext\n" + exact + "\r\n" + std::string(125, 'z') + "\r\n");
    Reader reader(in);
    EXPECT_EQ(reader.line().value, std::string(126, 'x'));
    EXPECT_EQ(reader.line().value, "next");  // the long line's rest was read and discarded
    EXPECT_EQ(reader.line().value, exact);   // its CR, the 127th character, is the line end
    EXPECT_EQ(reader.line().value, std::string(125, 'z'));
}

// ---------------------------------------------------------------------------------------
// Numbers

TEST(ReaderNumber, SkipsBlankAndEmptyLinesAndDiscardsTheRestOfTheLine) {
    StringSource in("\n   \n\t \n  42 rest of line\n-7\t8\n 2.5e1x\n");
    Reader reader(in);
    const auto first = reader.whole();
    EXPECT_EQ(first.status, Status::ok);
    EXPECT_EQ(first.value, 42);
    EXPECT_EQ(reader.whole().value, -7);
    const auto malformed = reader.real();  // the token runs to the blank: "2.5e1x"
    EXPECT_EQ(malformed.status, Status::malformed);
    EXPECT_EQ(reader.line().status, Status::end_of_input);
}

TEST(ReaderNumber, TokenCutAtTheLineLimitIsParsedAsCut) {
    StringSource in(std::string(124, ' ') + "12345\n" + std::string(125, ' ') + "9.5\n");
    Reader reader(in);
    EXPECT_EQ(reader.whole().value, 12);   // characters 125 and 126
    EXPECT_EQ(reader.real().value, 9.0);   // only the 9 is within the line
}

TEST(ReaderNumber, CommaAndCarriageReturnLineEnds) {
    StringSource in("2,766\r\n3.5\r\n");
    Reader reader(in);
    EXPECT_EQ(reader.real().status, Status::malformed);
    const auto answer = reader.real();
    EXPECT_EQ(answer.status, Status::ok);
    EXPECT_EQ(answer.value, 3.5);
}

TEST(ReaderNumber, EndOfInputBeforeAnyNumber) {
    for (const char* bytes : {"", "\n", "   \n\t\n", "  "}) {
        StringSource whole_in(bytes);
        EXPECT_EQ(Reader(whole_in).whole().status, Status::end_of_input) << '"' << bytes << '"';
        StringSource real_in(bytes);
        EXPECT_EQ(Reader(real_in).real().status, Status::end_of_input) << '"' << bytes << '"';
    }
    StringSource last_line("  17");  // a number on a last line without LF is a number
    EXPECT_EQ(Reader(last_line).whole().value, 17);
}

// ---------------------------------------------------------------------------------------
// Letters

TEST(ReaderLetter, FirstCharacterAndTheEmptyLineRule) {
    StringSource in("asteroid\n\nthrown away\nC\n\r\nalso thrown away\n x\n");
    Reader reader(in);
    EXPECT_EQ(reader.letter().value, 'a');
    auto empty = reader.letter();
    EXPECT_EQ(empty.status, Status::ok);
    EXPECT_EQ(empty.value, console::empty_line_letter);
    EXPECT_EQ(reader.letter().value, 'C');  // the line after the empty one was discarded
    EXPECT_EQ(reader.letter().value, console::empty_line_letter);  // CR LF is empty too
    EXPECT_EQ(reader.letter().value, ' ');
    EXPECT_EQ(reader.letter().status, Status::end_of_input);
}

TEST(ReaderLetter, EndOfInputWhileDiscardingTheLineAfterAnEmptyOne) {
    StringSource in("\n");
    EXPECT_EQ(Reader(in).letter().status, Status::end_of_input);
}

// ---------------------------------------------------------------------------------------
// The single key

// Bytes in chunks: within a chunk they come at once; between chunks the source is slow,
// so get_within reports a timeout once before the next chunk. Records the key mode. A
// keyboard source stands for a terminal, a script for a pipe or a file.
class ScriptedSource final : public console::ByteSource {
public:
    explicit ScriptedSource(std::vector<std::string> chunks, bool keyboard = false)
        : chunks_(std::move(chunks)), keyboard_(keyboard) {}

    int get() override {
        if (put_back_ != end) return std::exchange(put_back_, end);
        while (chunk_ < chunks_.size() && next_ == chunks_[chunk_].size()) {
            ++chunk_;
            next_ = 0;
        }
        if (chunk_ == chunks_.size()) return end;
        reads_in_key_mode_ += key_mode_ ? 1 : 0;
        return static_cast<unsigned char>(chunks_[chunk_][next_++]);
    }
    int get_within(int) override {
        if (put_back_ == end && chunk_ < chunks_.size() && next_ == chunks_[chunk_].size() &&
            chunk_ + 1 < chunks_.size()) {
            ++chunk_;
            next_ = 0;
            return timeout;
        }
        return get();
    }
    void unget(int byte) override { put_back_ = byte; }
    void key_mode(bool on) override {
        key_mode_ = on;
        ++switches_;
    }

    bool keyboard() const override { return keyboard_; }

    bool in_key_mode() const { return key_mode_; }
    int switches() const { return switches_; }
    int reads_in_key_mode() const { return reads_in_key_mode_; }

private:
    std::vector<std::string> chunks_;
    bool keyboard_;
    std::size_t chunk_ = 0;
    std::size_t next_ = 0;
    int put_back_ = end;
    bool key_mode_ = false;
    int switches_ = 0;
    int reads_in_key_mode_ = 0;
};

struct KeyCase {
    std::vector<std::string> chunks;
    int key;
    const char* next_line;  // what the following answer line reads
    const char* why;
    bool keyboard = false;  // typed at a terminal, else a script
};

const KeyCase key_cases[] = {
    {{"a\n"}, 'a', "", "a plain key, without waiting for Enter"},
    {{"\n5\n"}, '\n', "5", "Enter as LF"},
    {{"\r\n5\n"}, '\r', "5", "CR LF is one Enter: its LF is no empty answer"},
    {{"\r5\n"}, '\r', "5", "CR alone"},
    {{"\x1b"}, console::escape_key, nullptr, "Esc, then the end of input"},
    {{"\x1b", "x\n"}, console::escape_key, "x", "Esc alone: nothing follows in time"},
    {{"\x1b", "[A\n"}, console::escape_key, "[A", "a late [ is not part of the key"},
    {{"\x1b" "C\n"}, console::escape_key, "C", "in a script, Esc then a letter: put back"},
    {{"\x1b[A" "xy\n"}, console::no_character_key, "xy", "cursor up"},
    {{"\x1bOP" "xy\n"}, console::no_character_key, "xy", "F1 as SS3"},
    {{"\x1b[15~" "xy\n"}, console::no_character_key, "xy", "F5, with parameter bytes"},
    {{"\x1b[1;5C" "xy\n"}, console::no_character_key, "xy", "Ctrl-right, parameters and ;"},
    {{"\x1b[1;", "xy\n"}, console::no_character_key, "xy", "a sequence cut short"},
    {{"\x1b[", "\n"}, console::no_character_key, "", "ESC [ and then nothing in time"},
    {{"\x1b[2\n"}, console::no_character_key, "", "a line end ends a broken sequence"},
    {{"\x1bO"}, console::no_character_key, nullptr, "SS3 cut by the end of input"},
    {{"\xc3\xa9z\n"}, 0xc3, "z", "a two-byte UTF-8 character is one key"},
    // The Linux console's F1 to F5 are ESC [ [ and a letter, which would otherwise be taken
    // for the final byte of ESC [ [ and begin the next answer.
    {{"\x1b[[A" "C\n"}, console::no_character_key, "C", "F1 on the Linux console"},
    {{"\x1b[[E" "xy\n"}, console::no_character_key, "xy", "F5 on the Linux console"},
    {{"\x1b[[", "A\n"}, console::no_character_key, "A", "ESC [ [ and nothing more in time"},
    // Alt and a key: ESC and a printable byte at once, from a keyboard only.
    {{"\x1bx" "C\n"}, console::no_character_key, "C", "Alt+x at a terminal", true},
    {{"\x1b " "C\n"}, console::no_character_key, "C", "Alt+space at a terminal", true},
    {{"\x1b~" "C\n"}, console::no_character_key, "C", "Alt+~ at a terminal", true},
    {{"\x1b", "x\n"}, console::escape_key, "x", "Esc, then x typed later", true},
    {{"\x1b\r\n"}, console::escape_key, "", "Esc and a control byte: still Esc", true},
    {{"\x1b\x1b"}, console::escape_key, "\x1b", "Esc Esc: the first one counts", true},
    {{"\x1b[A" "xy\n"}, console::no_character_key, "xy", "cursor up at a terminal", true},
};

TEST(ReaderKey, Table) {
    for (const KeyCase& c : key_cases) {
        ScriptedSource in(c.chunks, c.keyboard);
        Reader reader(in);
        const auto key = reader.key();
        EXPECT_EQ(key.status, Status::ok) << c.why;
        EXPECT_EQ(key.value, c.key) << c.why;
        EXPECT_FALSE(in.in_key_mode()) << c.why;
        const auto line = reader.line();
        if (c.next_line == nullptr) {
            EXPECT_EQ(line.status, Status::end_of_input) << c.why;
        } else {
            EXPECT_EQ(line.value, c.next_line) << c.why;
        }
    }
}

TEST(ReaderKey, KeyModeIsOnWhileTheKeyIsReadAndOffAfterEveryOutcome) {
    for (const char* bytes : {"", "a", "\x1b[A"}) {
        ScriptedSource in({bytes});
        const auto key = Reader(in).key();
        EXPECT_EQ(in.switches(), 2) << '"' << bytes << '"';
        EXPECT_FALSE(in.in_key_mode());
        EXPECT_EQ(in.reads_in_key_mode(), static_cast<int>(std::string(bytes).size()));
        EXPECT_EQ(key.status, *bytes ? Status::ok : Status::end_of_input);
    }
}

TEST(ReaderKey, StringSourceHasNoDelays) {
    StringSource in("\x1b[B\x1b");
    Reader reader(in);
    EXPECT_EQ(reader.key().value, console::no_character_key);
    EXPECT_EQ(reader.key().value, console::escape_key);
    EXPECT_EQ(reader.key().status, Status::end_of_input);
}

}  // namespace
