// The parts of a run that a test can call alone: reading lines in blocks, choosing the
// bodies asked for, and what a run tells at its end with its status.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli/places.hpp"
#include "cli/problems.hpp"
#include "cli/read.hpp"
#include "cli/stream.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// A line with any figure that is not a number (NaN or an infinity, in the place, the angles,
// the magnitude or the sky's columns) is found, so that no layout writes one; a line without
// a magnitude, an airmass below the horizon or the sky's columns is a number.
TEST(RunParts, LinesThatAreNotNumbersAreFound) {
    const output::Line good{2461397.5,
                            {14.1, -2.9, 2.58, 2.74},
                            {120.0, 10.0},
                            7.1,
                            output::Sky{astro::Horizontal{45.0, 180.0, 0.5, 1.41},
                                        {0.5, 90.0}, 'E', 30.0, 0.5}};
    const std::vector<std::function<void(output::Line&)>> spoilers = {
        [](output::Line& l) { l.place.right_ascension = NAN; },
        [](output::Line& l) { l.place.declination = -INFINITY; },
        [](output::Line& l) { l.place.sun_distance = INFINITY; },
        [](output::Line& l) { l.place.earth_distance = NAN; },
        [](output::Line& l) { l.aspect.elongation = NAN; },
        [](output::Line& l) { l.aspect.phase_angle = NAN; },
        [](output::Line& l) { l.magnitude = NAN; },
        [](output::Line& l) { l.sky->motion.rate = INFINITY; },
        [](output::Line& l) { l.sky->motion.position_angle = NAN; },
        [](output::Line& l) { l.sky->moon_separation = NAN; },
        [](output::Line& l) { l.sky->moon_illumination = NAN; },
        [](output::Line& l) { l.sky->horizon->altitude = NAN; },
        [](output::Line& l) { l.sky->horizon->azimuth = NAN; },
        [](output::Line& l) { l.sky->horizon->hour_angle = NAN; },
        [](output::Line& l) { l.sky->horizon->airmass = INFINITY; },
        [](output::Line& l) { l.sky->runoff = NAN; },
    };
    for (std::size_t k = 0; k < spoilers.size(); ++k) {
        std::vector<output::Line> lines(5, good);
        spoilers[k](lines[3]);
        EXPECT_EQ(cli::run::first_unfinite(lines.data(), lines.size()), 3u) << "spoiler " << k;
    }
    std::vector<output::Line> plain(4, good);
    plain[0].magnitude.reset();
    plain[1].sky->horizon->airmass.reset();
    plain[2].sky.reset();
    plain[3].sky->horizon.reset();
    EXPECT_EQ(cli::run::first_unfinite(plain.data(), plain.size()), plain.size());
}

// The lines come in blocks of at most the number asked, in order, with
// the number of each block's first line; then the end.
TEST(RunParts, LinesAreReadInBlocksWithTheirNumbers) {
    char path[] = "/tmp/orbeph-read-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << "one\ntwo\nthree\n";
    elements::Reader reader;
    ASSERT_FALSE(reader.open(path));
    cli::run::Lines lines;
    ASSERT_TRUE(cli::run::read_lines(reader, 2, lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.text(0), "one");
    EXPECT_EQ(lines.text(1), "two");
    EXPECT_EQ(lines.first_number, 1u);
    ASSERT_TRUE(cli::run::read_lines(reader, 2, lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.text(0), "three");
    EXPECT_EQ(lines.first_number, 3u);
    EXPECT_FALSE(cli::run::read_lines(reader, 2, lines));
    EXPECT_FALSE(reader.failed());
    std::remove(path);
}

// A body is wanted when no name is asked for or when it answers to one; the names it answers
// to are those matches() accepts, looked up by hash.
TEST(RunParts, BodiesAreChosenByTheNamesAsked) {
    elements::Entry vesta;
    vesta.designation = "(4) Vesta";
    vesta.number = 4;
    vesta.name = "Vesta";
    cli::Request request;
    request.objects = {"ceres", "4", "vesta"};
    std::vector<std::size_t> names = {7};
    elements::Identifiers(request.objects).answered_by(vesta, names);
    EXPECT_EQ(names, (std::vector<std::size_t>{7, 1, 2}));
    EXPECT_TRUE(cli::run::wanted(request, 2));
    EXPECT_FALSE(cli::run::wanted(request, 0));
    EXPECT_TRUE(cli::run::wanted(cli::Request{}, 0));
}

// What a run tells at its end, in order, and its status: the bad lines (the first 20, then
// a count) held back when no line of the file is in a format, the bodies not computed told
// the same way, one note for old elements, and never status 0 having computed nothing.
TEST(RunParts, TheEndOfARunTellsItsProblemsAndGivesItsStatus) {
    using cli::run::Problems;
    const auto lines = [](int n, std::string_view what) {
        std::vector<std::string> said;
        for (int k = 1; k <= n; ++k) said.push_back("orbtab: " + std::string(what) + std::to_string(k));
        return said;
    };
    const auto with = [](std::vector<std::string> first, std::vector<std::string> then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    struct Case {
        const char* what;
        std::function<void(Problems&)> set;
        const char* reader_failure;  // nullptr: none
        int status;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"nothing wrong", [](Problems&) {}, nullptr, cli::status_ok, {}},
        {"the one-body refusal said already: nothing more",
         [](Problems& p) { p.status = cli::status_usage; }, "f: x", cli::status_usage, {}},
        {"the reader failed", [](Problems&) {}, "f: Input/output error", cli::status_usage,
         {"orbtab: f: Input/output error"}},
        {"no line in a format: the bad lines held back",
         [](Problems& p) {
             p.no_element_line = true;
             p.computed = 0;
             p.bad_lines.add("orbtab: f:1: the line");
         },
         nullptr, cli::status_usage, {"orbtab: f: no line in the MPC's minor-planet or comet format"}},
        {"no line in a format and a failure: the failure alone",
         [](Problems& p) {
             p.no_element_line = true;
             p.computed = 0;
             p.bad_lines.add("orbtab: f:1: the line");
         },
         "f: not an element file", cli::status_usage, {"orbtab: f: not an element file"}},
        {"one bad line", [](Problems& p) { p.bad_lines.add("orbtab: f:3: x"); }, nullptr,
         cli::status_some_bodies_missing, {"orbtab: f:3: x"}},
        {"25 bad lines: 20 named, then the count",
         [&](Problems& p) { for (const std::string& m : lines(25, "f:")) p.bad_lines.add(m); },
         nullptr, cli::status_some_bodies_missing,
         with(lines(20, "f:"), {"orbtab: 5 more lines could not be read"})},
        {"21 bad lines", [&](Problems& p) { for (const std::string& m : lines(21, "f:")) p.bad_lines.add(m); },
         nullptr, cli::status_some_bodies_missing,
         with(lines(20, "f:"), {"orbtab: 1 more line could not be read"})},
        {"bad lines, then the reader failed",
         [](Problems& p) { p.bad_lines.add("orbtab: f:3: x"); }, "f: Input/output error",
         cli::status_usage, {"orbtab: f:3: x", "orbtab: f: Input/output error"}},
        {"a name that matched nothing", [](Problems& p) { p.found = {true, false}; }, nullptr,
         cli::status_some_bodies_missing, {"orbtab: no body \"eros\" in f"}},
        {"bodies not computed, others computed: each named",
         [&](Problems& p) { for (const std::string& m : lines(22, "b")) p.not_computed.add(m); },
         nullptr, cli::status_ok, with(lines(20, "b"), {"orbtab: 2 more bodies were not computed"})},
        {"no body computed at all",
         [](Problems& p) {
             p.computed = 0;
             p.not_computed.add("orbtab: 2I/Borisov is not computed: e");
         },
         nullptr, cli::status_some_bodies_missing,
         {"orbtab: 2I/Borisov is not computed: e", "orbtab: no body of f was computed"}},
        {"old elements: one note",
         [](Problems& p) {
             p.old_bodies = 3;
             p.oldest = "1P/Halley";
             p.oldest_years = 40.94;
             p.oldest_from_epoch = false;
         },
         nullptr, cli::status_ok,
         {"orbtab: note: 3 bodies have elements more than a year from the dates asked, the "
          "oldest 1P/Halley (40.9 years from its perihelion passage): the places lose accuracy "
          "with the age of the elements (median error 5.2' 1 to 5 years from the epoch, 16' "
          "after 5 to 20 years, 43' after 20 to 50)"}},
    };
    cli::Request request;
    request.model = cli::Model::two_body;  // its note on old elements
    request.elements = "f";
    request.objects = {"ceres", "eros"};
    for (const Case& c : cases) {
        Problems problems;
        problems.found = {true, true};
        problems.computed = 1;
        c.set(problems);
        std::vector<std::string> said;
        console::Failed failed;
        if (c.reader_failure) failed = console::Failure{5, c.reader_failure};
        const int status = cli::run::tell(problems, failed, request, "orbtab",
                                          [&](std::string_view text) { said.emplace_back(text); });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(said, c.said) << c.what;
    }
}

// The writer's thread takes the text in parts: whatever the sizes handed over (many small,
// some longer than a part), the file holds them in order, complete only once closed, and so
// it does when a run of one thread writes them itself. A device that fills stops the
// handing over and is told as the run's failure.
TEST(RunParts, TheWriterKeepsTheOrderAndTellsAFailure) {
    for (const unsigned threads : {2u, 1u}) {
        const test_support::TempFolder folder;
        const std::string path = folder.path() + "/out.csv";
        std::string expected;
        {
            cli::run::Writer writer(path, threads);
            ASSERT_FALSE(writer.open());
            for (std::size_t k = 0; expected.size() < (std::size_t{6} << 20); ++k) {
                // Sizes from 1 byte to 600 kB, each text its own letter.
                const std::size_t size = k % 7 == 6 ? 600000 : 1 + (k * 7919) % 3000;
                const std::string text(size, static_cast<char>('a' + k % 26));
                expected += text;
                ASSERT_TRUE(writer.put(text));
            }
            EXPECT_FALSE(writer.settle());
            EXPECT_FALSE(std::ifstream(path).good()) << "the file is there before it is complete";
            ASSERT_EQ(writer.close(cli::status_ok, 1, "orbtab", [](std::string_view) {}),
                      cli::status_ok);
        }
        std::ifstream in(path, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected) << threads << " threads";

        cli::run::Writer full("/dev/full", threads);
        ASSERT_FALSE(full.open());
        const std::string part(100000, 'x');
        bool refused = false;
        for (int k = 0; k < 1000 && !refused; ++k) refused = !full.put(part);
        EXPECT_TRUE(refused);
        ASSERT_TRUE(full.settle());
        std::vector<std::string> said;
        EXPECT_EQ(full.failure("orbtab", [&](std::string_view text) { said.emplace_back(text); }),
                  cli::status_output_failed);
        EXPECT_EQ(said, (std::vector<std::string>{"orbtab: writing /dev/full: No space left on device"}));
    }
}

}  // namespace
