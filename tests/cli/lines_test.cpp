// cli::table_lines, the lines of bodies a caller holds: every line of every body handed over
// once, the same numbers for every thread count, whole bodies and a table cut into pieces,
// a body the model cannot compute given its reason and no lines, and a stop asked between
// blocks. (The lines' numbers against the command line's csv: tests/python.)

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.hpp"
#include "cli/lines.hpp"
#include "elements/elements.hpp"

namespace {

// The test's five bodies (1 Ceres, 2P/Encke, C/2023 A3, a parabola, 2I/Borisov).
std::vector<elements::Entry> bodies() {
    elements::Reader reader;
    EXPECT_FALSE(reader.open(PRECISE_DATA "/elements.txt"));
    std::vector<elements::Entry> out;
    while (auto line = reader.next()) out.push_back(std::get<elements::Entry>(*line));
    return out;
}

// The numbers of a line that a layout writes, as bytes.
std::vector<double> numbers(const cli::Line& line) {
    std::vector<double> out{line.jd, line.place.right_ascension, line.place.declination,
                            line.place.earth_distance, line.place.sun_distance,
                            line.aspect.elongation, line.aspect.phase_angle,
                            line.magnitude.value_or(-99)};
    if (line.sky) {
        out.insert(out.end(), {line.sky->motion.rate, line.sky->motion.position_angle,
                               line.sky->moon_separation, line.sky->moon_illumination});
        if (line.sky->horizon) out.push_back(line.sky->horizon->altitude);
    }
    return out;
}

using Lines = std::map<std::pair<std::size_t, std::size_t>, std::vector<double>>;

Lines lines_of(const cli::Request& request, const std::vector<elements::Entry>& entries,
               std::vector<std::string>& why_not) {
    Lines out;
    std::mutex guard;
    why_not.assign(entries.size(), "was not set");
    const bool done = cli::table_lines(
        request, entries.size(), [&](std::size_t b) { return entries[b]; },
        [&](std::size_t b, std::size_t first, const cli::Line* lines, std::size_t n) {
            const std::lock_guard<std::mutex> lock(guard);
            for (std::size_t k = 0; k < n; ++k) {
                EXPECT_TRUE(out.emplace(std::make_pair(b, first + k), numbers(lines[k])).second)
                    << "line " << first + k << " of body " << b << " twice";
            }
        },
        why_not);
    EXPECT_TRUE(done);
    return out;
}

TEST(TableLines, EveryLineOnceTheSameForEveryThreadCount) {
    const std::vector<elements::Entry> entries = bodies();
    ASSERT_EQ(entries.size(), 5u);
    struct Case {
        long count;
        double step;
        bool site;
    };
    // One instant; a table of whole bodies; one cut into pieces, with its own instants.
    for (const Case c : {Case{1, 1, false}, Case{37, 0.5, true}, Case{5000, -0.25, false}}) {
        cli::Request request;
        request.start_jd = 2460300.5;
        request.step_days = c.step;
        request.count = c.count;
        request.apparent = true;
        if (c.site) request.site = astro::Site{28.76, -17.88, 2396};
        std::vector<std::string> why_not;
        request.threads = 1;
        const Lines one = lines_of(request, entries, why_not);
        EXPECT_EQ(one.size(), entries.size() * static_cast<std::size_t>(c.count));
        for (const std::string& reason : why_not) EXPECT_EQ(reason, "");
        EXPECT_EQ(one.at({0, 0})[0], 2460300.5);
        EXPECT_EQ(one.rbegin()->second[0], 2460300.5 + static_cast<double>(c.count - 1) * c.step);
        request.threads = 4;
        EXPECT_EQ(lines_of(request, entries, why_not), one) << c.count << " lines";
    }
}

TEST(TableLines, ABodyNotComputedAndAStop) {
    const std::vector<elements::Entry> entries = bodies();
    cli::Request request;
    request.model = cli::Model::classic;  // the ellipses only
    request.start_jd = 2460300.5;
    request.count = 3;
    std::vector<std::string> why_not;
    const Lines lines = lines_of(request, entries, why_not);
    EXPECT_EQ(why_not[0], "");
    EXPECT_EQ(why_not[4], "eccentricity 3.356633 is not an ellipse");
    for (const auto& [at, numbers] : lines) EXPECT_TRUE(why_not[at.first].empty());

    // Asked to stop after the first block: fewer lines than asked, and false.
    request.model = cli::Model::two_body;
    request.count = 3000;
    request.threads = 1;
    std::size_t handed = 0;
    const bool done = cli::table_lines(
        request, entries.size(), [&](std::size_t b) { return entries[b]; },
        [&](std::size_t, std::size_t, const cli::Line*, std::size_t n) { handed += n; }, why_not,
        [] { return false; });
    EXPECT_FALSE(done);
    EXPECT_LT(handed, entries.size() * 3000);
}

}  // namespace
