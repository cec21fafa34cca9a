#include "output/table.hpp"

#include "astro/engine.hpp"
#include "output/output.hpp"
#include "parallel/parallel.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace output {

long most_lines(const Table& table) { return std::max<long>(table.repetitions, 0) + 1; }

std::vector<double> line_days(const Table& table) {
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
    std::vector<double> days;
    double jd = table.start_jd;
    do {
        days.push_back(jd);
        jd = jd + table.step_days;
    } while (end_jd > jd && static_cast<long>(days.size()) < most);
    return days;
}

TablePlaces compute_table(const Table& table, unsigned threads) {
    // The dates come first (they depend on nothing but the table), then the places block by
    // block on the threads, each block into its own lines: the same whatever the thread count.
    TablePlaces computed;
    computed.days = line_days(table);
    const std::vector<double>& days = computed.days;
    computed.places.resize(days.size());
    const astro::PreparedBody body = astro::prepare(table.body, days.front(), days.back());
    const std::size_t blocks = (days.size() + block_lines - 1) / block_lines;
    const auto compute = [&](std::size_t block, std::size_t) {
        const std::size_t first = block * block_lines;
        const std::size_t count = std::min(block_lines, days.size() - first);
        astro::Instant instants[block_lines];
        astro::instants_at(days.data() + first, instants, count);
        astro::places(body, {instants, count}, {computed.places.data() + first, count});
    };
    parallel::in_order(blocks, threads, compute, [](std::size_t, std::size_t) { return true; });
    return computed;
}

bool lines_sound(const Table& table, const TablePlaces& computed) {
    // The Julian day is written with 7 decimals, which a double holds to the last only below
    // 2^53 ten-millionths of a day (some 2.5 million years).
    constexpr double largest_day = 9007199254740992.0 / 1e7;
    // The Earth stands within this of the Sun (1.017 AU at aphelion, with room for the
    // method's own Sun over the centuries its polynomials serve).
    constexpr double earth_from_sun = 1.1;  // AU
    // The body's distance from the Sun lies between perihelion and aphelion, to rounding:
    // the place a (cos E - e), b sin E carries errors of some 1e-16 of a, which near the
    // perihelion of an eccentricity close to 1 are large beside q itself.
    constexpr double rounding = 1e-9;  // of the aphelion distance
    const astro::Orbit& orbit = table.body.orbit;
    const double perihelion = orbit.semi_major_axis * (1.0 - orbit.eccentricity);
    const double aphelion = orbit.semi_major_axis * (1.0 + orbit.eccentricity);
    for (std::size_t k = 0; k < computed.days.size(); ++k) {
        const double jd = computed.days[k];
        const astro::Ephemeris& p = computed.places[k];
        const bool sound = std::isfinite(jd) && std::fabs(jd) < largest_day &&
                           p.right_ascension >= 0.0 && p.right_ascension <= 24.0 &&
                           p.declination >= -90.0 && p.declination <= 90.0 &&
                           p.sun_distance >= perihelion - rounding * aphelion &&
                           p.sun_distance <= aphelion + rounding * aphelion &&
                           p.earth_distance >= p.sun_distance - earth_from_sun &&
                           p.earth_distance <= p.sun_distance + earth_from_sun;
        if (!sound) return false;
    }
    return true;
}

console::Failed write_table(const TablePlaces& computed, ResultsFile& file, unsigned threads) {
    // Each block's lines formatted into a text of its own on the threads and written in the
    // blocks' order.
    const std::vector<double>& days = computed.days;
    const std::size_t blocks = (days.size() + block_lines - 1) / block_lines;
    // A block's lines as text, which keeps its room from block to block.
    std::vector<Text> texts(parallel::slots_for(threads));
    const auto lay = [&](std::size_t block, std::size_t slot) {
        const std::size_t first = block * block_lines;
        const std::size_t count = std::min(block_lines, days.size() - first);
        Text& text = texts[slot];
        text.clear();
        for (std::size_t k = first; k < first + count; ++k) {
            lay_rez(text, days[k], computed.places[k]);
        }
    };
    console::Failed failed;
    const auto emit = [&](std::size_t, std::size_t slot) {
        const std::string_view text = texts[slot].view();
        // The file takes at most its buffer's size a write.
        for (std::size_t at = 0; at < text.size(); at += ResultsFile::buffer_size) {
            failed = file.write(text.substr(at, ResultsFile::buffer_size));
            if (failed) return false;
        }
        return true;
    };
    parallel::in_order(blocks, threads, lay, emit);
    return failed;
}

console::Failed write_table(const Table& table, ResultsFile& file, unsigned threads) {
    return write_table(compute_table(table, threads), file, threads);
}

// The figures that overflow or break down (a mean anomaly, the time from the epoch, the
// powers of the centuries from J2000.0) grow with the distance of the date from the
// elements' dates and from J2000.0, which is greatest at one end of the run: most tables
// that are not sound show it there, for two places' work. The lines are computed as the
// table computes them.
bool ends_sound(const Table& table) {
    const std::vector<double> days = line_days(table);
    const astro::PreparedBody body = astro::prepare(table.body, days.front(), days.back());
    TablePlaces ends;
    ends.days = {days.front(), days.back()};
    ends.places.resize(2);
    astro::Instant instants[2];
    astro::instants_at(ends.days.data(), instants, 2);
    astro::places(body, {instants, 2}, {ends.places.data(), 2});
    return lines_sound(table, ends);
}

}  // namespace output
