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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "astro/astro.hpp"
#include "console/console.hpp"

namespace elements {

enum class Kind { minor_planet, comet };

// One body of an element file, its values as the file writes them.
struct Entry {
    Kind kind = Kind::minor_planet;
    std::size_t line = 0;         // 1-based line number in the file
    std::string packed;           // minor planet: columns 1-7 trimmed ("00001", "K24A00A");
                                  // comet: columns 1-12 trimmed ("0002P", "CJ95O010")
    std::string designation;      // readable, as the file writes it, trimmed:
                                  // "(4) Vesta", "2024 AA", "2P/Encke", "C/1995 O1 (Hale-Bopp)"
    std::optional<long> number;   // minor planet number, or periodic comet number (2 for 2P)
    std::string name;             // "Vesta", "Encke", "Hale-Bopp"; empty when none
    std::string provisional;      // unpacked provisional designation ("2024 AA", "1995 O1",
                                  // "1994 P1-B"); empty for a numbered minor planet w/o one
    std::optional<double> magnitude;  // H (minor planet) or the comet's absolute total magnitude
    std::optional<double> slope;      // G (minor planet: blank means 0.15, so always set when H is)
                                      // or the comet's k; empty when blank
    std::optional<double> epoch_jd;   // JD (TT) of the epoch (0 h TT); empty when blank
    std::optional<astro::Body> body;  // the J2000 elements as the method takes them; empty when
                                      // the body cannot be computed (see why_not)
    std::string why_not;              // why there is no body: "eccentricity 1.000000 is not an
                                      // ellipse", "no semi-major axis", "no mean daily motion"
    // the raw figures too (NaN when blank), useful for messages and later columns:
    double perihelion_distance = NAN;  // comet q, AU (NaN for a minor planet: its file gives a)
    double eccentricity = NAN;
    char orbit_type = 0;               // comet: C, P, D, X, I or A (column 5); 0 for a minor planet
};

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
struct Skipped {};  // blank, or MPCORB.DAT header text up to and including its line of dashes
using Line = std::variant<Skipped, Entry, LineError>;

// The longest line read as a line of an element file; a longer one is a LineError. The
// formats end at column 202, a comet's reference a little further.
inline constexpr std::size_t max_line_length = 1024;
// The header of MPCORB.DAT has about 40 lines; text beyond this many lines is no header.
inline constexpr std::size_t max_header_lines = 100;

// Parses one line (without its line end; a trailing CR is ignored). `in_header` is the
// reader's state for MPCORB.DAT's header: the caller (Reader) passes and keeps it. Start a
// file with it true: then lines in neither format are taken as the header's text and skipped,
// up to and including a line of dashes, or until the first element line or line number
// max_header_lines, whereupon it is set false. With it false, every line that is not blank is
// an Entry or a LineError. An optional UTF-8 byte order mark on line 1 is ignored.
Line parse_line(std::string_view text, std::size_t line_number, bool& in_header);

// Streams an element file line by line: a path, "-" for standard input, a name ending in
// ".gz" read through zlib. Memory stays flat with the file's size (never read it whole).
// Every input goes through zlib, which passes plain text through as it is: a compressed file
// is read whatever its name, standard input too.
class Reader {
public:
    Reader();
    ~Reader();
    Reader(Reader&&) noexcept;
    Reader& operator=(Reader&&) noexcept;

    // Opens; on failure a console::Failure whose where is the system's reason, e.g.
    // "FILE: No such file or directory" (code = errno).
    console::Failed open(const std::string& path);
    // The next line that is not Skipped: Entry or LineError; std::nullopt at the end.
    // A read error (or a corrupt gzip) is reported as a Failure through failed().
    std::optional<std::variant<Entry, LineError>> next();
    // The next line's text as it stands, without its line end, its number from 1 in
    // line_number; nothing at the end of the input (or after a failure: failed()). For a
    // caller that parses the lines itself with parse_line, keeping in_header itself (once
    // false it stays false, so the lines after the header parse apart, on other threads).
    // The text is valid until the next call. Use either this or next() on one file.
    std::optional<std::string_view> next_text(std::size_t& line_number);
    const console::Failed& failed() const;

private:
    struct Input;
    std::unique_ptr<Input> input_;
    console::Failed failed_;
};

// The code of the Failure for compressed data that cannot be decompressed (EIO, the system's
// "Input/output error"); every other failure carries the system's error number.
inline constexpr int corrupt_data = EIO;

// Does the entry answer to this identifier? Accepted forms: a number "4" or "(4)"; a name
// "vesta" (any case); a designation "2024 AA", "2P", "2P/Encke", "C/1995 O1" (with or without
// the name in parentheses), "1P/Halley"; the packed form ("00004", "K24A00A", "0002P",
// "CJ95O010"). Blanks around are ignored, case-insensitive for names.
// A bare number names a minor planet; a periodic comet's number goes with its letter ("2P").
// Packed forms are compared exactly (their case carries meaning), readable ones in any case.
bool matches(const Entry& entry, std::string_view id);

// The body's designation without its name, the key a script joins on: a comet's number and
// orbit type ("2P", "73P-B") or its orbit type and provisional designation ("C/1995 O1");
// a minor planet's provisional designation ("2024 AA"), empty for a numbered one without.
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
