// The table through its engine (blocks, threads, the column formatter) against the table as
// the method states it, line by line: place() for each running-sum date, every number by
// console::format_fixed. Byte for byte, for every thread count, for tables that end inside
// a block and on its edge, for a comet through perihelion at e 0.967 and for an asteroid
// whose perihelion passage lies a million periods from the dates.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "output/table.hpp"

namespace {

// The table one line at a time, as the method states it.
std::string plain_table(const output::Table& table) {
    std::string text;
    const double end_jd = table.start_jd + table.step_days * table.repetitions;
    double jd = table.start_jd;
    long lines = 0;
    do {
        const astro::Ephemeris p = astro::place(table.body, jd);
        text += console::format_fixed(jd, 14, 7) + " " +
                console::format_fixed(p.right_ascension, 7, 3) + " " +
                console::format_fixed(p.declination, 7, 3) + " " +
                console::format_fixed(p.earth_distance, 10, 4) + " " +
                console::format_fixed(p.sun_distance, 10, 4) + "\r\n";
        ++lines;
        jd = jd + table.step_days;
    } while (end_jd > jd && lines < output::most_lines(table));
    return text;
}

class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/orbtab-table-XXXXXX";
        path_ = mkdtemp(name) ? name : "";
    }
    ~TempFolder() {
        std::remove(file().c_str());
        rmdir(path_.c_str());
    }
    std::string file() const { return path_ + "/orbtab1.rez"; }
    bool ok() const { return !path_.empty(); }

private:
    std::string path_;
};

std::string engine_table(const output::Table& table, unsigned threads) {
    TempFolder folder;
    if (!folder.ok()) return "no temporary folder";
    {
        output::ResultsFile file(folder.file());
        if (file.open()) return "cannot create the file";
        if (output::write_table(table, file, threads)) return "write failed";
        if (file.commit()) return "commit failed";
    }
    std::ifstream in(folder.file(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const astro::Body halley{{17.8341, 0.967143, 111.3325, 58.4202, 162.2627},
                         astro::CometMotion{2446470.95895, 75.3142}};
const astro::Body ceres{{2.7660, 0.0789, 73.9188, 80.4930, 10.5835},
                        astro::AsteroidMotion{2451800.5, 6.3, 0.2142525}};
// A mean anomaly of 3.6e8 degrees on an axis of 1e-6 AU: 1.8e9 days to step in periods of
// 3.7e-7 day, past the million single steps.
const astro::Body far_asteroid{{1e-6, 0.1, 73.9188, 80.4930, 10.5835},
                               astro::AsteroidMotion{2451800.5, 3.6e8, 0.2142525}};

TEST(TableEngine, SameFileAsTheMethodForEveryThreadCount) {
    struct Case {
        output::Table table;
        const char* what;
    };
    const Case cases[] = {
        {{halley, 2446099.5, 1.0, 32767}, "Halley, the largest table, daily"},
        {{ceres, 2446499.5, 0.1, 1024}, "Ceres by 0.1 day: one line more, past two blocks"},
        {{ceres, 2446499.5, 1.0, output::block_lines}, "a block exactly"},
        {{ceres, 2446499.5, 1.0, output::block_lines + 1}, "a block and one line"},
        {{halley, 2446470.5, 1.0 / 256.0, 700}, "steps of 1/256 day: Julian days on halves"},
        {{far_asteroid, 2446499.5, 1.0, 1500}, "perihelion a million periods away"},
        {{ceres, 2446499.5, -1.0, 10}, "a negative step: one line"},
    };
    const unsigned counts[] = {1, 2, 3, 8, 0, 64};
    for (const Case& c : cases) {
        const std::string want = plain_table(c.table);
        for (unsigned threads : counts) {
            const std::string got = engine_table(c.table, threads);
            ASSERT_EQ(got.size(), want.size()) << c.what << ", " << threads << " threads";
            ASSERT_TRUE(got == want) << c.what << ", " << threads << " threads";
        }
    }
}

// Ten additions of 0.1 from JD 0 give 0.9999999999999999 (so do Python's floats, the same
// IEEE doubles), short of 1.0: the end test lets an eleventh line through. From JD 2451545.0
// they give 2451546.000000001, beyond the end: ten lines.
TEST(TableEngine, LineDaysAreTheRunningSum) {
    struct Case {
        double start;
        std::size_t lines;
    };
    for (const Case& c : {Case{0.0, 11}, Case{2451545.0, 10}}) {
        const std::vector<double> days = output::line_days({ceres, c.start, 0.1, 10});
        ASSERT_EQ(days.size(), c.lines) << c.start;
        double jd = c.start;
        for (double day : days) {
            EXPECT_EQ(day, jd);
            jd = jd + 0.1;
        }
    }
}

// Which tables the dialogue writes: every line a number the results file can stand for.
// Ordinary tables, a near-parabola at its perihelion (the place's rounding large beside q) and
// 27,000 years of Halley are; steps whose ends are numbers but whose lines between are
// infinite, or distances of 1e153 AU (the method's Sun polynomials 1e82 centuries out), or
// Julian days past what 7 decimals hold, are not.
TEST(TableEngine, SoundLinesAreNumbersOnTheOrbit) {
    const astro::Body near_parabola{{17.8341, 0.99999999, 111.3325, 58.4202, 162.2627},
                                    astro::CometMotion{2446470.5, 75.3142}};
    struct Case {
        output::Table table;
        bool sound;
        const char* what;
    };
    const Case cases[] = {
        {{halley, 2446099.5, 1.0, 32767}, true, "Halley, daily"},
        {{ceres, 2446499.5, -0.1, 1000}, true, "Ceres backwards"},
        {{near_parabola, 2446470.5, 1e-4, 2000}, true, "a near-parabola through perihelion"},
        {{halley, 2446531.7708333, 1e6, 10}, true, "Halley, a million days a step"},
        {{halley, 2446531.7708333, 1e84, 10}, false, "1e84 days a step: inf and 1e153 AU"},
        {{halley, 2446531.7708333, 1e10, 10}, false, "1e10 days: past the 7 decimals"},
    };
    for (const Case& c : cases) {
        const output::TablePlaces computed = output::compute_table(c.table, 3);
        EXPECT_EQ(output::lines_sound(c.table, computed), c.sound) << c.what;
        EXPECT_EQ(computed.days, output::line_days(c.table)) << c.what;
    }
}

}  // namespace
