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

// Lines computed and formatted together, a block to a thread at a time.
inline constexpr std::size_t block_lines = 256;

// The lines of a table: their Julian days (line_days) and the places at them.
struct TablePlaces {
    std::vector<double> days;               // JD (UT)
    std::vector<astro::Ephemeris> places;   // one a day, as the table computes them
};
// The table's places, computed on `threads` threads (0 or 1: on the calling one), the same
// whatever the thread count.
TablePlaces compute_table(const Table& table, unsigned threads);

// Whether every line is one the results file can stand for: its figures finite, its Julian
// day held to the 7 decimals written, its right ascension and declination in their ranges,
// the body's distance from the Sun between the orbit's perihelion and aphelion and its
// distance from the Earth within 1.1 AU of that. Where the method's figures break down (a
// mean anomaly or the Sun's polynomials of a date millions of years away), some line fails:
// a distance of 1e153 AU, an infinity, which the ends alone need not show.
bool lines_sound(const Table& table, const TablePlaces& computed);
// lines_sound of the first and the last line alone, computed as the table computes them: a
// quick first test, since the figures that break down grow with the distance of the date
// from the elements' dates and from J2000.0, greatest at one end (a starting instant is
// refused by it before any table is computed); the lines between are lines_sound's.
bool ends_sound(const Table& table);

// Writes the lines into the file (which the caller opens and commits), laid out on
// `threads` threads. The file is the same whatever the thread count.
console::Failed write_table(const TablePlaces& computed, ResultsFile& file, unsigned threads);
// compute_table, then the lines written.
console::Failed write_table(const Table& table, ResultsFile& file, unsigned threads);

}  // namespace output
