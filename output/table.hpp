// orbtab/table.hpp - the table: its lines, the results file and the run from a starting
// instant onward by a fixed step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "astro/astro.hpp"
#include "console/console.hpp"
#include "orbtab/results_file.hpp"

namespace orbtab {

// The longest line format_line writes: five numbers of at most fixed_capacity characters.
inline constexpr std::size_t line_capacity = 5 * console::fixed_capacity + 8;
static_assert(line_capacity <= ResultsFile::buffer_size);

// One line of the table into out (line_capacity chars), returning its length: the Julian day
// (14 columns, 7 decimals), right ascension (7.3, hours), declination (7.3, degrees), Earth
// distance (10.4, AU), Sun distance (10.4, AU), single blanks between, CR LF at the end.
std::size_t format_line(char* out, double jd, const astro::Ephemeris& place);

// A table of one body: lines from start_jd by step_days.
struct Table {
    astro::Body body;
    double start_jd;           // JD (UT) of the first line
    double step_days;          // days between lines, any sign
    std::int16_t repetitions;  // the run ends once start + step * repetitions is reached
};

// Most lines a table can have: repetitions + 1 (one line for none or fewer).
long most_lines(const Table& table);

// The Julian days of the table's lines: a running sum from start_jd by step_days, while
// start + step * repetitions lies beyond it, and at most most_lines(table).
std::vector<double> line_days(const Table& table);

// Lines computed and formatted together, a block to a thread at a time.
inline constexpr std::size_t block_lines = 256;

// Writes the table's lines into the file (which the caller opens and commits), computing
// them on `threads` threads (0 or 1: on the calling one). The file is the same whatever the
// thread count.
console::Failed write_table(const Table& table, ResultsFile& file, unsigned threads);

}  // namespace orbtab
