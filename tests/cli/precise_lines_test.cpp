// The precise model's lines as the command line computes them (cli::run::compute_lines, the
// instants shared by a table's bodies or made by each piece of a long one), at full precision,
// against an independent rigorous two-body computation with pyerfa of the same element lines
// (tools/accuracy/precise_reference.py, read from the file by its own column reading): a
// minor planet, an elliptic, a parabolic and two hyperbolic comets, one of them 5 degrees
// from the Sun at 0.49 AU, in every frame, along a table whose instants are interpolated,
// forward, back in time and with a step of 0, and at one instant. Every place within 1", the distances to 1e-8 of themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli.hpp"
#include "cli/places.hpp"
#include "elements/elements.hpp"

namespace {

struct Expected {
    double ra_h, dec_deg, earth_au, sun_au, elongation, phase;
};
// designation, UTC JD, frame name -> the reference's place.
using Key = std::tuple<std::string, double, std::string>;

std::map<Key, Expected> reference() {
    std::ifstream in(PRECISE_DATA "/reference.csv");
    std::map<Key, Expected> found;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        const std::size_t close = line.find('"', 1);
        const std::string designation = line.substr(1, close - 1);
        std::istringstream rest(line.substr(close + 2));
        std::string utc, frame, field;
        std::getline(rest, utc, ',');
        std::getline(rest, frame, ',');
        double v[6];
        for (double& value : v) {
            std::getline(rest, field, ',');
            value = std::stod(field);
        }
        found[{designation, std::stod(utc), frame}] = {v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    return found;
}

std::vector<elements::Entry> fixture() {
    elements::Reader reader;
    EXPECT_FALSE(reader.open(PRECISE_DATA "/elements.txt"));
    std::vector<elements::Entry> entries;
    while (auto item = reader.next()) {
        if (const auto* entry = std::get_if<elements::Entry>(&*item)) entries.push_back(*entry);
    }
    return entries;
}

// Arcseconds between two directions given as right ascension (h) and declination (deg).
double separation(double ra1, double dec1, double ra2, double dec2) {
    const double d2r = M_PI / 180.0;
    const auto unit = [&](double ra, double dec) {
        return std::vector<double>{std::cos(dec * d2r) * std::cos(ra * 15 * d2r),
                                   std::cos(dec * d2r) * std::sin(ra * 15 * d2r),
                                   std::sin(dec * d2r)};
    };
    const std::vector<double> a = unit(ra1, dec1), b = unit(ra2, dec2);
    const double cross = std::hypot(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                    a[0] * b[1] - a[1] * b[0]);
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::atan2(cross, dot) / d2r * 3600.0;
}

TEST(PreciseLines, EveryFrameWithinAnArcsecondOfARigorousComputation) {
    const std::map<Key, Expected> want = reference();
    const std::vector<elements::Entry> entries = fixture();
    ASSERT_EQ(entries.size(), 5u);
    std::vector<cli::run::Pending> pending;
    for (const elements::Entry& entry : entries) {
        ASSERT_TRUE(elements::has_conic(entry)) << entry.designation;
        pending.push_back({&entry, cli::run::Pending::no_item});
    }
    struct Frame {
        const char* name;
        cli::Equinox equinox;
        bool apparent;
    };
    const Frame frames[] = {{"j2000", cli::Equinox::j2000, false},
                            {"date", cli::Equinox::date, false},
                            {"apparent", cli::Equinox::date, true}};
    struct Run {
        double start, step;
        long count;          // lines of the table
        long first, lines;   // the lines computed: first .. first + lines - 1
        bool shared;         // the table's instants shared, or made for these lines alone
        const char* what;
    };
    const Run runs[] = {
        {2460593.75, 0.75, 5, 0, 5, true, "a table, instants shared"},
        {2460593.75, 0.75, 5, 2, 3, false, "a table's piece, its own instants"},
        {2460595.64583, 1, 1, 0, 1, true, "one instant, as orbeph's"},
        {2460596.75, -0.75, 5, 0, 5, true, "a table back in time"},
        {2460596.75, -0.75, 5, 1, 3, false, "a piece of a table back in time"},
        {2460593.75, 0, 3, 0, 3, true, "a step of 0"},
    };
    int compared = 0;
    for (const Frame& frame : frames) {
        for (const Run& run : runs) {
            cli::Request request;
            request.model = cli::Model::two_body;
            request.start_jd = run.start;
            request.step_days = run.step;
            request.count = run.count;
            request.equinox = frame.equinox;
            request.apparent = frame.apparent;
            const cli::run::Instants shared =
                run.shared ? cli::run::shared_instants_of(request) : cli::run::Instants{};
            cli::run::Workspace room;
            cli::run::compute_lines(
                pending, run.first, run.lines, request, shared, room,
                [&](const cli::run::Pending& p, const cli::Line* lines, std::size_t n) {
                    for (std::size_t k = 0; k < n; ++k) {
                        const cli::Line& line = lines[k];
                        const auto found = want.find({p.entry->designation, line.jd, frame.name});
                        ASSERT_NE(found, want.end()) << p.entry->designation << " " << line.jd;
                        const Expected& e = found->second;
                        const std::string where = p.entry->designation + ", " + frame.name +
                                                  ", " + run.what + ", line " +
                                                  std::to_string(run.first + long(k));
                        EXPECT_LT(separation(line.place.right_ascension, line.place.declination,
                                             e.ra_h, e.dec_deg),
                                  1.0)
                            << where;
                        EXPECT_NEAR(line.place.earth_distance, e.earth_au, 1e-8 * e.earth_au)
                            << where;
                        EXPECT_NEAR(line.place.sun_distance, e.sun_au, 1e-8 * e.sun_au) << where;
                        EXPECT_NEAR(line.aspect.elongation, e.elongation, 1e-4) << where;
                        EXPECT_NEAR(line.aspect.phase_angle, e.phase, 1e-4) << where;
                        EXPECT_TRUE(line.magnitude.has_value()) << where;
                        ++compared;
                    }
                });
        }
    }
    // Every body's lines came back: 5 bodies, 20 lines each, in three frames.
    EXPECT_EQ(compared, 5 * 20 * 3);
}

}  // namespace
