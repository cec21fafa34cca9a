// console/console.hpp - the console helpers both programs share: number formatting, the
// failure rule, answer reading and the screen. Nothing here knows any astronomy.
#pragma once

#include <signal.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace console {

// ---------------------------------------------------------------------------------------
// Number formatting

// Widest field and most decimals format_fixed accepts (the programs use at most 14 and 7).
inline constexpr int max_width = 64;
inline constexpr int max_decimals = 17;
// A buffer of this size holds every text format_fixed writes (the largest double has 309
// integer digits).
inline constexpr std::size_t fixed_capacity = 400;

// Writes value in fixed notation into out (which holds fixed_capacity chars) and returns the
// length: a minus sign for a negative value, the integer part without leading zeros ("0"
// below 1), a point and exactly `decimals` decimals, right-aligned in `width` with blanks in
// front, never cut. Rounds the exact binary value to the nearest multiple of 10^-decimals,
// halves away from zero; a negative value that rounds to zero keeps its minus sign.
// Non-finite values are written "nan", "inf" or "-inf", right-aligned. No allocation, no
// locale. width is clamped to 0..max_width and decimals to 0..max_decimals.
std::size_t format_fixed(char* out, double value, int width, int decimals);
std::string format_fixed(double value, int width, int decimals);

// ---------------------------------------------------------------------------------------
// The failure rule: "Runtime error NNN at WHERE." and a line end on standard output, exit
// status NNN. Nothing is asked again and nothing is cleaned up, but the terminal's mode is
// restored.

inline constexpr int end_of_input = 100;      // the input ended (Ctrl-D, a closed pipe)
inline constexpr int write_failed = 101;      // a write or a close did not complete
inline constexpr int malformed_number = 106;  // a number answer that is not a number
inline constexpr int out_of_memory = 203;     // the memory a table needs could not be had

// What stopped the work: the code (the exit status) and what was being done, as the
// message names it ("EPOCA MIJLOCIE : AN", "writing orbtab1.rez"). Libraries return it; only
// a program's main() turns it into the message and the exit status.
struct Failure {
    int code;
    std::string where;
};

// Nothing, or the failure that stopped the work.
using Failed = std::optional<Failure>;

// A value, or the failure that kept it from being had.
template <class T>
struct [[nodiscard]] Result {
    Result(T v) : value(std::move(v)) {}
    Result(Failure f) : failed(std::move(f)) {}
    T value{};
    Failed failed;
};

// The message, line end included.
std::string failure_message(int code, std::string_view where);
// Writes what the screen still holds, restores the terminal, writes the message and ends
// the process with the code. For a program's main() only.
[[noreturn]] void fail(int code, std::string_view where);
[[noreturn]] inline void fail(const Failure& failure) { fail(failure.code, failure.where); }

// ---------------------------------------------------------------------------------------
// The process

// Called first thing by each program's main(). Standard input, output and error, when
// closed, are opened on /dev/null, so that no file the program opens takes their numbers
// (a results file on descriptor 2 would receive the messages). SIGXFSZ is ignored, so that
// a write beyond the file size limit fails with EFBIG, told like any failed write, and the
// temporary file is removed, instead of the process being killed. Under a limit of the
// address space (ulimit -v), malloc keeps one arena for all the threads: each further arena
// reserves 64 MB of addresses, and a dozen threads would use up a limit of a few hundred
// before any table is computed.
void prepare_process();
// Was standard descriptor fd (0, 1 or 2) closed when prepare_process found it (and opened
// on /dev/null)? What is written to such a descriptor reaches no one.
bool standard_descriptor_was_closed(int fd);

// Called before the programs' static objects are made (a constructor of the highest
// priority, which glibc gives argc): under an address-space limit that leaves no room even
// for them, the program ends as the failure rule says, instead of the C++ runtime's abort
// when a static object's allocation fails before main() can catch anything. The dialogue
// (argc 1) with "Runtime error 203 at allocating memory." and status 203, the command line
// with "PROGRAM: out of memory" and status 4. Nothing is allocated to say it.
void ensure_start_room(int argc, const char* program);

// SIGPIPE back to its default action and unblocked, for a main() that ends the program by it
// after a write into a closed pipe failed while the signal was ignored (the parent's choice),
// so that the shell sees one status either way.
void default_pipe_signal();

// While a file of the program's is half written (a temporary results file): SIGINT,
// SIGTERM, SIGHUP, SIGQUIT and SIGPIPE (where not ignored) remove it, restore the terminal
// and end the program by the signal's default action, at once, whatever the program is
// doing. One file at a time; false when the name is too long to keep. Signals ignored when
// the program started stay ignored.
bool remove_on_ending_signal(std::string_view path);
// The file is ours to keep again (complete and renamed, or removed).
void keep_on_ending_signal();

// Those signals held on the calling thread for the life of the object, so that a step
// (making the file and arming its removal, renaming it) is not cut in two; one that comes
// meanwhile acts when the object ends.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    // Whether one of them came while held (one the caller held already is not counted).
    bool one_came() const;

private:
    sigset_t previous_;
};

// ---------------------------------------------------------------------------------------
// Bytes in: standard input (a terminal, a pipe or a file) or, for tests, a string.

class ByteSource {
public:
    static constexpr int end = -1;      // no more input
    static constexpr int timeout = -2;  // nothing arrived in time

    virtual ~ByteSource() = default;
    // The next byte (0..255), or end.
    virtual int get() = 0;
    // The next byte if one is there within `milliseconds`, else timeout (or end).
    virtual int get_within(int milliseconds) = 0;
    // Puts one byte back; the next get returns it.
    virtual void unget(int byte) = 0;
    // Around the single key: a terminal is put in raw, no-echo mode and back.
    virtual void key_mode(bool on) { (void)on; }
    // Whether the bytes come from a person at a terminal. Only there do ESC and a printable
    // byte arriving together come from one key (Alt and that key); in a script (a pipe, a
    // file, a string) ESC is always the Esc key.
    virtual bool keyboard() const { return false; }
};

// Standard input. On a terminal, answer lines are read in the terminal's own line mode (its
// echo and editing) and the single key in raw mode without echo, with signals still on; the
// terminal's mode is restored on every exit path, including SIGINT, SIGTERM, SIGHUP and
// SIGQUIT. Ctrl-Z (SIGTSTP) gives the terminal back in the mode it had before the program
// changed it and then stops the program; on resuming (SIGCONT) the mode of the moment comes
// back (raw for the key, line mode for an answer) and what the screen last asked is written
// again on a fresh line, since the stop discarded a half-typed answer.
// On a pipe or a file the same bytes are read as they come, without any echo.
ByteSource& standard_input();

class StringSource final : public ByteSource {
public:
    explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
    int get() override;
    int get_within(int milliseconds) override;
    void unget(int byte) override;

private:
    std::string bytes_;
    std::size_t next_ = 0;
};

// ---------------------------------------------------------------------------------------
// Answers

enum class Status { ok, malformed, end_of_input };

template <class T>
struct Answer {
    Status status;
    T value;
};

// Only the first 126 characters of an answer line count.
inline constexpr std::size_t max_line = 126;
// A letter answer to an empty line.
inline constexpr char empty_line_letter = 13;
// A key that gives no character (a function or cursor key).
inline constexpr int no_character_key = 0;
inline constexpr int escape_key = 27;
// How long to wait after ESC for the rest of a function key's sequence.
inline constexpr int escape_sequence_ms = 50;

// The number grammar, on one token (no blanks): a whole number is an optional sign and
// decimal digits, in -32768..32767; a real is an optional sign, digits with an optional
// point (".5" and "5." are fine, "." is not), and an optional exponent of E or e, an optional
// sign and digits. A real that overflows is malformed. No "inf", "nan", hex or commas.
Answer<std::int16_t> parse_whole(std::string_view token);
Answer<double> parse_real(std::string_view token);

class Reader {
public:
    explicit Reader(ByteSource& in) : in_(in) {}

    // One answer line: the bytes up to LF, a CR just before the LF dropped, cut to max_line.
    // A last line without LF still counts; end_of_input when nothing is left at all.
    Answer<std::string> line();
    // A number: blanks, tabs and empty lines in front are skipped; the number is the run up
    // to the next blank, tab or line end; the rest of its line is discarded.
    Answer<std::int16_t> whole();
    Answer<double> real();
    // A letter: the first character of the line. For an empty line, empty_line_letter, and
    // one further line is read and discarded.
    Answer<char> letter();
    // The single key, without echo or Enter: its byte; escape_key for Esc alone;
    // no_character_key for a sequence ESC [ ..., ESC [ [ x (the Linux console's F1 to F5) or
    // ESC O x, consumed whole, and, from a keyboard, for ESC and a printable byte arriving
    // together (Alt and a key); CR LF is one Enter; a UTF-8 character is one key (its lead
    // byte).
    Answer<int> key();

private:
    ByteSource& in_;
};

// ---------------------------------------------------------------------------------------
// Writing

// Writes all of bytes to the file descriptor, going on after a partial write and after an
// interruption (EINTR). False when a write fails, with errno telling why (EIO for a write
// that took nothing). Async-signal-safe, so the failure rule can use it.
bool write_all(int fd, std::string_view bytes);

// ---------------------------------------------------------------------------------------
// The screen: standard output, buffered, flushed before every read. A write that fails is
// remembered: flush and written() report it from then on, and the callers return it as a
// failure (write_failed, screen_failure). What was written since the last input arrived is
// kept as the question being awaited, to be written again after a stop and resume. Or, for
// tests and fuzzing, a screen in memory.

inline constexpr std::string_view screen_failure = "writing the screen";

class Screen {
public:
    // Standard output. The programs use the one standard_output() gives.
    Screen() = default;
    // A screen that appends everything written to it to *text (which must outlive it), so
    // that a test or a fuzz target sees a dialogue's screen without a process of its own. It
    // is no terminal (clear writes nothing) and its writes never fail.
    explicit Screen(std::string* text) : text_(text) {}

    // Blanks the screen and puts the cursor top left, with the ANSI sequence, only when
    // standard output is a terminal; a piped transcript stays plain text.
    void clear();
    void write(std::string_view text);
    void line(std::string_view text = {});  // text and a line end
    // Writes what is pending; false when this or an earlier write failed.
    [[nodiscard]] bool flush();
    // False once a write has failed.
    bool written() const;

private:
    std::string* text_ = nullptr;  // the text of a screen in memory; nullptr: standard output
};

Screen& standard_output();

}  // namespace console
