#include "orbtab/table.hpp"

#include <algorithm>

namespace orbtab {

namespace {

struct Column {
    int width;
    int decimals;
};
constexpr Column jd_column{14, 7};
constexpr Column angle_column{7, 3};
constexpr Column distance_column{10, 4};

char* put(char* out, double value, Column column) {
    return out + console::format_fixed(out, value, column.width, column.decimals);
}

}  // namespace

std::size_t format_line(char* out, double jd, const astro::Ephemeris& place) {
    char* end = put(out, jd, jd_column);
    *end++ = ' ';
    end = put(end, place.right_ascension, angle_column);
    *end++ = ' ';
    end = put(end, place.declination, angle_column);
    *end++ = ' ';
    end = put(end, place.earth_distance, distance_column);
    *end++ = ' ';
    end = put(end, place.sun_distance, distance_column);
    *end++ = '\r';
    *end++ = '\n';
    return static_cast<std::size_t>(end - out);
}

long most_lines(const Table& table) { return std::max<long>(table.repetitions, 0) + 1; }

console::Failed write_table(const Table& table, ResultsFile& file) {
    // The line's Julian day is a running sum, and the end test is formed afresh from the
    // start, the step and the repetitions, so a step that binary floating point does not
    // hold exactly may give one line more. The end test alone would never end with a
    // negative step and no repetitions, nor with a step too small to move the sum, so no
    // table has more than repetitions + 1 lines. The bound also cuts short runs that would
    // end by themselves later: the sum of a Julian day of our era moves in units of 2^-31
    // day (4.7e-10), every addition rounds the step to them, and with a step small beside
    // that unit the rounding piles up to more than a step. With 32767 repetitions that
    // happens below about 5e-6 day, by a line or a few; 100 repetitions of 1e-8 day would
    // give 103 lines, of 6.5e-10 day (1.4 units) 140.
    const long most = most_lines(table);
    const double end_jd = table.start_jd + table.step_days * table.repetitions;
    double jd = table.start_jd;
    long lines = 0;
    char line[line_capacity];
    do {
        const astro::Ephemeris place = astro::place(table.body, jd);
        if (console::Failed failed = file.write({line, format_line(line, jd, place)})) {
            return failed;
        }
        ++lines;
        jd = jd + table.step_days;
    } while (end_jd > jd && lines < most);
    return std::nullopt;
}

}  // namespace orbtab
