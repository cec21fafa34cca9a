// The perturbed model's planets for a run (cli/planets.cpp): JPL's table where it is
// installed, else ERFA with a note saying why; a folder --planets names that is no table is
// refused. The table itself is tested in tests/ephemeris, the programs in planets_runs.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli.hpp"

namespace {

struct Case {
    const char* what;
    cli::Model model;
    std::string planets;    // --planets
    std::string installed;  // where the default table is looked for
    std::string note;       // in the note said before the run; empty for none
    bool refused;           // an Exit (status 2)
};

TEST(LoadPlanets, FallsBackToErfaWithTheReasonAndRefusesANamedFolderThatIsNoTable) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orbeph_planets_test";
    std::filesystem::create_directories(dir / "bad");
    std::ofstream(dir / "bad" / "table.dat") << "not a table";
    const std::string none = (dir / "none").string(), bad = (dir / "bad").string();
    const Case cases[] = {
        {"not installed", cli::Model::perturbed, "", none,
         "orbtab: note: the planets of the perturbed model from ERFA's eraPlan94 (within about "
         "1\" for the inner planets, several for the outer): JPL's DE405, more precise, is not "
         "installed (Debian's casacore-data-jpl-de405)", false},
        {"installed but not a table", cli::Model::perturbed, "", bad,
         "JPL's DE405 is not read: " + bad + "/table.dat: not a casacore table (no AipsIO mark)", false},
        {"erfa asked", cli::Model::perturbed, "erfa", none, "", false},
        {"a named folder without a table", cli::Model::perturbed, none, none, "", true},
        {"a named folder that is no table", cli::Model::perturbed, bad, none, "", true},
        {"not the perturbed model", cli::Model::two_body, bad, bad, "", false},
    };
    for (const Case& c : cases) {
        cli::Request request;
        request.model = c.model;
        request.planets = c.planets;
        const std::optional<cli::Exit> exit = cli::load_planets(request, "orbtab", c.installed);
        EXPECT_EQ(exit.has_value(), c.refused) << c.what;
        EXPECT_EQ(request.ephemeris, nullptr) << c.what;
        if (exit) {
            EXPECT_EQ(exit->status, cli::status_usage) << c.what;
            EXPECT_EQ(exit->text.rfind("orbtab: --planets: " + c.planets + "/table.dat: ", 0), 0u)
                << c.what << ": " << exit->text;
        }
        if (c.note.empty()) {
            EXPECT_EQ(request.planets_note, "") << c.what;
        } else {
            EXPECT_NE(request.planets_note.find(c.note), std::string::npos)
                << c.what << ": " << request.planets_note;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
