// The command line and the dialogue are one method: for one date, orbtab --elements gives
// the line that the dialogue gives when the body's elements, reduced to the equinox of that
// date, are typed at its prompts (with all their digits, so that they are the same doubles).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "astro/astro.hpp"
#include "cli/cli.hpp"
#include "console/console.hpp"
#include "elements/elements.hpp"
#include "orbtab/session.hpp"

namespace {

std::string exact(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

elements::Entry entry_of(const std::string& line) {
    elements::Line parsed = elements::parse_line(line, 1);
    return std::get<elements::Entry>(parsed);
}

struct Case {
    const char* name;
    const char* line;  // the body's line in its element file
    const char* epoch_or_perihelion;  // its date as the dialogue asks it: year, month, day
};

// The dialogue's answers for the body, with the orbit reduced to the date.
std::string answers(const Case& c, const astro::Body& of_date) {
    const astro::Orbit& o = of_date.orbit;
    std::string in = "\n";  // the title key
    const std::string shape = exact(o.semi_major_axis) + "\n" + exact(o.eccentricity) + "\n" +
                              exact(o.arg_perihelion) + "\n" + exact(o.ascending_node) + "\n" +
                              exact(o.inclination) + "\n";
    if (const auto* comet = std::get_if<astro::CometMotion>(&of_date.motion)) {
        in += std::string("C\n") + c.epoch_or_perihelion + exact(comet->period_years) + "\n" + shape;
    } else {
        const auto& asteroid = std::get<astro::AsteroidMotion>(of_date.motion);
        in += "A\n" + shape + exact(asteroid.mean_daily_motion) + "\n" + c.epoch_or_perihelion +
              exact(asteroid.epoch_mean_anomaly) + "\n";
    }
    // 2026 December 23, 6:30 UT; no repetitions, so one line.
    return in + "2026\n12\n23\n6\n30\n0\n1\n";
}

TEST(CommandLine, GivesTheDialoguesLineForTheReducedElements) {
    const Case cases[] = {
        {"1 Ceres",
         "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  "
         "0.21406009   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000  "
         "    (1) Ceres              20190915",
         "2020\n5\n31\n"},
        {"1P/Halley",
         "0001P         1986 01 20.4321  0.604387  0.966180  111.2268   58.2875  162.3035  "
         "20200707   4.0  6.0  1P/Halley                                                 98, 1083",
         "1986\n1\n20.4321\n"},
    };
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orbeph_equivalence_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    for (const Case& c : cases) {
        const elements::Entry entry = entry_of(c.line);
        ASSERT_TRUE(entry.body) << c.name << ": " << entry.why_not;
        const std::optional<double> jd = cli::parse_when("2026-12-23T06:30").jd;
        ASSERT_TRUE(jd);
        const astro::Body of_date = astro::body_of_date(*entry.body, *jd);

        console::StringSource typed(answers(c, of_date));
        std::string shown;
        console::Screen screen(&shown);
        ASSERT_FALSE(orbtab::run_dialogue(typed, screen)) << c.name;
        const std::string dialogue = contents("orbtab1.rez");

        { std::ofstream("elements.txt") << c.line << '\n'; }
        cli::Request request;
        request.elements = "elements.txt";
        request.start_jd = *jd;
        request.output = "command_line.rez";
        request.model = cli::Model::classic;
        ASSERT_EQ(cli::run_table(request, "orbtab", [](std::string_view) {}), cli::status_ok);
        const std::string command_line = contents("command_line.rez");

        EXPECT_FALSE(dialogue.empty()) << c.name;
        EXPECT_EQ(command_line, dialogue) << c.name;
    }
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}

}  // namespace
