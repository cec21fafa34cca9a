// elements/elements.hpp - the element files observers download: the minor planets' file in
// the MPC export format (MPCORB.DAT, also gzipped) and the comets' file in the MPC comet
// format (CometEls.txt), read line by line into the astronomical library's body.
//
// Columns are 1-based and inclusive, as the formats are described. The values are the file's
// own: angles in degrees referred to the J2000.0 ecliptic and equinox, distances in AU, times
// as Julian days in TT (dynamical time) at the instants the file writes. Nothing is precessed
// and no time scale is converted here; that is the caller's reduction.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "astro/astro.hpp"
#include "astro/precise.hpp"
#include "console/console.hpp"

namespace elements {

enum class Kind { minor_planet, comet };

// One body of an element file, its values as the file writes them.
struct Entry {
    // Every member has its own first value: an entry made in place (value-initialised) is not
    // first cleared whole, some hundreds of bytes a line.
    Entry() {}

    Kind kind = Kind::minor_planet;
    std::size_t line = 0;         // 1-based line number in the file
    std::string packed;           // minor planet: columns 1-7 trimmed ("00001", "K24A00A");
                                  // comet: columns 1-12 trimmed ("0002P", "CJ95O010")
    std::string designation;      // readable, as the file writes it, trimmed:
                                  // "(4) Vesta", "2024 AA", "2P/Encke", "C/1995 O1 (Hale-Bopp)"
    std::optional<long> number;   // minor planet number, or periodic comet number (2 for 2P)
    std::string name;             // "Vesta", "Encke", "Hale-Bopp"; empty when none
    std::string provisional;      // unpacked provisional designation ("2024 AA", "1995 O1",
                                  // "1994 P1-B", "2040 P-L"); empty for a numbered minor
                                  // planet without one and for a numbered comet
    std::string fragment;         // a comet fragment's letters in capitals ("B", "BT"); empty
                                  // for a whole comet and for a minor planet
    std::optional<double> magnitude;  // H (minor planet) or the comet's absolute total magnitude
    std::optional<double> slope;      // G (minor planet: blank means 0.15, so always set when H is)
                                      // or the comet's k; empty when blank
    std::optional<double> epoch_jd;   // JD (TT) of the epoch (0 h TT); empty when blank
    char uncertainty = 0;             // minor planet: the MPC's uncertainty parameter U,
                                      // column 106: '0' to '9', or a letter (E, D, F); 0
                                      // when blank, and for a comet
    std::optional<astro::Body> body;  // the J2000 elements as the method takes them; empty when
                                      // the body cannot be computed (see why_not)
    std::string why_not;              // why there is no body: "eccentricity 1.000000 is not an
                                      // ellipse", "no semi-major axis", "no mean daily motion"
    // the raw figures too (NaN when blank), useful for messages and later columns:
    double perihelion_distance = NAN;  // comet q, AU (NaN for a minor planet: its file gives a)
    double eccentricity = NAN;
    char orbit_type = 0;               // comet: C, P, D, X, I or A (column 5); 0 for a minor planet
    // A comet's elements on whatever conic they describe (ellipse, parabola or hyperbola), as
    // the precise model takes them; empty for a minor planet (its body holds them) and when a
    // figure is blank or out of its range (see why_not_conic).
    std::optional<astro::precise::CometElements> comet_conic;
    std::string why_not_conic;        // a comet's: "no inclination", "perihelion distance ... is
                                      // not positive", "eccentricity ... is negative"
};

// Whether the precise model can move the entry's body: a minor planet with its body, a comet
// with its elements on any conic.
bool has_conic(const Entry& entry);
// Why it cannot: the entry's why_not or why_not_conic.
const std::string& why_no_conic(const Entry& entry);
// The precise model's body of an entry for which has_conic holds.
astro::precise::Conic conic_of(const Entry& entry);

// A line that is in neither format or a field that cannot be read. message() gives e.g.
// `columns 27-35 (mean anomaly): "16x.68631" is not a number`.
struct LineError {
    std::size_t line;      // 1-based line number in the file
    int first_column;      // 1-based, inclusive; may lie past the line's end for a field
    int last_column;       // that the line is too short to hold
    std::string field;     // "mean anomaly", or "line" for the whole line
    std::string text;      // the field's text, trimmed (the line's for the whole line)
    std::string reason;    // "is not a number"
    // The columns, the field, the text (cut to 40 characters, other than printable ASCII
    // written \xNN) and the reason, without the line number.
    std::string message() const;
};

// What one line is.
struct Skipped {};  // a blank line
using Line = std::variant<Skipped, Entry, LineError>;

// The bounds of what is read as an element file. The formats end at column 202, a comet's
// reference a little further: a longer line is a LineError ("is longer than ..."), of which
// only the first max_line_length + 1 characters are kept.
inline constexpr std::size_t max_line_length = 4096;
// MPCORB.DAT's header has about 40 lines of text ending in a line of dashes. A header is
// looked for in this many first lines only.
inline constexpr std::size_t max_header_lines = 100;
// An input in which this many bytes in a row hold no line in either format (blank lines,
// text, overlong lines, bytes without a line end) is no element file: the reading ends with
// a Failure. A real file has at most a header and a few odd lines between its element lines
// (MPCORB.DAT: 1.4 million lines of 203 bytes); /dev/zero, /dev/urandom or a compressed
// gigabyte of newlines end after this many bytes.
inline constexpr std::size_t max_bytes_without_element_line = std::size_t{1} << 20;
// The most lines of a list read by Reader::open_list (the MPC's observatory codes: some
// 2,600 lines), so that an endless input ends and memory stays bounded.
inline constexpr std::size_t max_list_lines = 1000000;

// Parses one line (without its line end; a trailing CR is ignored): Skipped when blank,
// otherwise an Entry, or a LineError for a line in neither format or a field that cannot
// be read. Line 1 may begin with a UTF-8 byte order mark. Stateless: the lines of a file
// parse apart, on any thread; MPCORB.DAT's header is the Reader's (it never hands it over).
Line parse_line(std::string_view text, std::size_t line_number);

// The name the messages give an input: "-" (standard input) or the path as given.
std::string input_name(const std::string& path);
// "FILE:LINE: columns A-B (field): "text" reason", the way every bad line is told.
std::string line_error_message(const std::string& path, const LineError& error);
// "FILE: no line in the MPC's minor-planet or comet format": what to tell when a file has
// been read to its end without a failure and Reader::lines_in_format() is 0.
std::string no_element_line_message(const std::string& path);

// Streams an element file line by line: a path, "-" for standard input, a name ending in
// ".gz" read through zlib. Memory stays flat with the file's size (never read it whole).
// Every input goes through zlib, which passes plain text through as it is: a compressed file
// is read whatever its name, standard input too.
//
// MPCORB.DAT's header: when a line of dashes (ten or more) comes within the first
// max_header_lines lines and no line before it is in either format, the lines up to and
// including the dashes are the header, and the reader skips them (the line numbers still
// count from the file's first line). Otherwise the file has no header and every line that is
// not blank is an Entry or a LineError, the first line included: a damaged first element
// line is named, never taken for header text.
//
// A LineError does not end the reading: the next call gives the following line. The reading
// ends at the end of the input, or with a Failure (failed()) on a read error, corrupt
// compressed data, or an input that is no element file (max_bytes_without_element_line).
class Reader {
public:
    Reader();
    ~Reader();
    Reader(Reader&&) noexcept;
    Reader& operator=(Reader&&) noexcept;

    // Opens; on failure a console::Failure whose where is the system's reason, e.g.
    // "FILE: No such file or directory" (code = errno).
    console::Failed open(const std::string& path);
    // Opens a file of other lines than elements, `what` it is ("a list of observatory
    // codes"), for next_text: no header is skipped and no line needs a format. It is bounded
    // by its lines instead of by bytes without an element line: a line longer than
    // max_line_length, or more than max_list_lines lines, end the reading with a Failure
    // ("FILE:1: a line longer than 4096 characters: not a list of observatory codes").
    console::Failed open_list(const std::string& path, std::string_view what);
    // The next line that is not Skipped: Entry or LineError; std::nullopt at the end.
    // A read error (or a corrupt gzip, or no element file) is a Failure through failed().
    std::optional<std::variant<Entry, LineError>> next();
    // The next line's text after the header as it stands, without its line end, its number
    // from 1 in line_number; nothing at the end of the input (or after a failure: failed()).
    // For a caller that parses the lines itself with parse_line (on other threads). The text
    // is valid until the next call. Use either this or next() on one file.
    std::optional<std::string_view> next_text(std::size_t& line_number);
    // Up to `most` next lines as next_text would hand them out, into raw one after the other,
    // each followed by a '\n' (the file's own, or one added), and where each ends (at its
    // '\n') into ends; the number of the first into first_number. The lines are copied in
    // runs, not one by one. False when no line was left (or after a failure: failed()).
    bool next_lines(std::size_t most, std::string& raw, std::vector<std::size_t>& ends,
                    std::size_t& first_number);
    const console::Failed& failed() const;
    // How many of the lines handed out so far are in the minor-planet or the comet format
    // (an Entry, or a LineError for one of its fields): 0 at the end without a failure means
    // no_element_line_message().
    std::size_t lines_in_format() const;

private:
    struct Input;
    std::unique_ptr<Input> input_;
    console::Failed failed_;
};

// The code of the Failure for compressed data that cannot be decompressed (EIO, the system's
// "Input/output error"), and for an input that is no element file (EINVAL); every other
// failure carries the system's error number.
inline constexpr int corrupt_data = EIO;
inline constexpr int not_an_element_file = EINVAL;

// Does the entry answer to this identifier? Accepted forms: a number "4" or "(4)"; a name
// "vesta" (any case); a designation "2024 AA", "2P", "2P/Encke", "C/1995 O1" (with or without
// the name in parentheses), "1P/Halley"; the packed form ("00004", "K24A00A", "0002P",
// "CJ95O010"). Blanks around are ignored, case-insensitive for names.
// A bare number names a minor planet; a periodic comet's number goes with its letter ("2P").
// Packed forms are compared exactly (their case carries meaning), readable ones in any case.
bool matches(const Entry& entry, std::string_view id);

// Identifiers asked for, looked up by hash: which of them an entry answers to costs a few
// lookups of the entry's own designations, however many are asked, where matches() over
// every identifier would cost one comparison each. The answer is matches()'s exactly.
class Identifiers {
public:
    explicit Identifiers(const std::vector<std::string>& ids);
    // The indexes into ids of those the entry answers to, ascending, each once, appended.
    void answered_by(const Entry& entry, std::vector<std::size_t>& out) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const;
    };
    using Table = std::unordered_map<std::string, std::vector<std::size_t>, Hash, std::equal_to<>>;
    void look_up(const Table& table, std::string_view key, std::vector<std::size_t>& out) const;
    void look_up_any_case(std::string_view text, std::vector<std::size_t>& out) const;

    Table packed_;  // the identifiers as given, trimmed: a packed form is compared exactly
    std::unordered_map<long, std::vector<std::size_t>> numbers_;  // "4", "(4)"
    Table texts_;   // every other, trimmed and in small letters
};

// The designation a script can join on: the unpacked provisional or comet designation,
// "2024 AA", "2040 P-L", "2P", "73P-BT", "1I", "C/1995 O1", "P/2010 H2", "A/2017 U1",
// "C/1994 P1-B"; empty for a numbered minor planet whose line gives no provisional
// designation (its number is its key).
std::string key_designation(const Entry& entry);

// ---------------------------------------------------------------------------------------
// The packed forms, on their own. Each returns nothing for a text that is not of its form.

// A packed minor-planet number (5 characters): "00001" = 1, "A0345" = 100345,
// "a0017" = 360017, "~0000" = 620000, "~zzzz" = 15396335.
std::optional<long> unpack_number(std::string_view packed);

// A packed provisional designation of a minor planet (7 characters): "K24A00A" = "2024 AA",
// "J95X01L" = "1995 XL1", "K07Tf8A" = "2007 TA418"; survey forms "PLS2040" = "2040 P-L",
// "T1S3138" = "3138 T-1".
std::optional<std::string> unpack_provisional(std::string_view packed);

// A comet's packed provisional designation (7 characters): "J95O010" = "1995 O1",
// "J94P01b" = "1994 P1-B" (a fragment), and for a comet first designated as a minor planet
// the minor planet's form ("K19L02D" = "2019 LD2").
std::optional<std::string> unpack_comet_provisional(std::string_view packed);

// A calendar date, the day with its fraction since 0 h.
struct Date {
    int year;
    int month;   // 1-12
    double day;  // 1 to the month's last day, plus the fraction of the day
};

// A packed date: 5 characters and optional decimals of the day. "K205V" = 2020 May 31.0,
// "J981I73" = 1998 Jan 18.73. Days past the month's end are refused.
std::optional<Date> unpack_date(std::string_view packed);

}  // namespace elements
