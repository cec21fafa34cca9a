// output/table.hpp - the dialogue's table: the run from a starting instant onward by a fixed
// step, its lines (lay_rez) written to the results file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "astro/astro.hpp"
#include "console/console.hpp"
#include "output/results_file.hpp"

namespace output {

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

// Whether the first and the last line's places are finite numbers, computed as the table
// computes them; the lines between lie closer to the elements' dates and to J2000.0, so an
// overflow shows at one end.
bool ends_finite(const Table& table);

// Lines computed and formatted together, a block to a thread at a time.
inline constexpr std::size_t block_lines = 256;

// Writes the table's lines into the file (which the caller opens and commits), computing
// them on `threads` threads (0 or 1: on the calling one). The file is the same whatever the
// thread count.
console::Failed write_table(const Table& table, ResultsFile& file, unsigned threads);

}  // namespace output
