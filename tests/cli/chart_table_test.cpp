// orbtab --chart through the whole run: the chart's dots are where the table's own lines put
// the body, every line in its order, for a table of one block and one cut into pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "astro/starfield.hpp"
#include "cli/cli.hpp"
#include "output/chart.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using astro::starfield::SkyPlace;

// The gnomonic projection by its textbook formulae (standard coordinates xi east, eta north).
void textbook(const SkyPlace& c, const SkyPlace& p, double& xi, double& eta) {
    const double r = std::numbers::pi / 180;
    const double a0 = c.right_ascension * 15 * r, d0 = c.declination * r;
    const double a = p.right_ascension * 15 * r, d = p.declination * r;
    const double cos_c = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a - a0);
    xi = std::cos(d) * std::sin(a - a0) / cos_c;
    eta = (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(a - a0)) / cos_c;
}

std::string read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ChartOfTable, DotsWhereTheTablePutsTheBody) {
    for (const int count : {30, 2500}) {
        SCOPED_TRACE(count);
        test_support::TempFolder dir;
        const std::string csv = dir / "table.csv", svg = dir / "chart.svg";
        const std::string step = std::to_string(30.0 / count), lines = std::to_string(count);
        const char* argv[] = {"orbtab", "--elements", ELEMENTS, "--object", "433",
                              "--start", "2027-01-01", "--step", step.c_str(), "--count",
                              lines.c_str(), "--format", "csv", "--output", csv.c_str(),
                              "--chart", svg.c_str(), "--field", "30", "--stars", STARS};
        auto parsed = cli::parse_orbtab(static_cast<int>(std::size(argv)), argv);
        ASSERT_TRUE(std::holds_alternative<cli::Request>(parsed));
        std::string said;
        const int status = cli::run_table(std::get<cli::Request>(parsed), "orbtab",
                                          [&](std::string_view s) { said += s; });
        ASSERT_EQ(status, cli::status_ok) << said;

        // The table's places: right ascension and declination, the sixth and seventh fields.
        std::vector<SkyPlace> places;
        std::istringstream table(read(csv));
        std::string row;
        std::getline(table, row);  // the header
        while (std::getline(table, row)) {
            std::vector<std::string> fields;
            std::istringstream cells(row);
            for (std::string f; std::getline(cells, f, ',');) fields.push_back(f);
            ASSERT_GE(fields.size(), 7u) << row;
            places.push_back({std::stod(fields[5]), std::stod(fields[6])});
        }
        ASSERT_EQ(places.size(), static_cast<std::size_t>(count));

        // The dots: the red discs, each a path from the point of its circle at angle 0.
        std::vector<output::chart::Point> dots;
        const std::string text = read(svg);
        for (std::size_t at = text.find("<path"); at != std::string::npos;
             at = text.find("<path", at + 1)) {
            const std::string tag = text.substr(at, text.find('>', at) - at);
            if (tag.find("fill:rgb(100%,0%,0%)") == std::string::npos) continue;
            std::istringstream d(tag.substr(tag.find(" d=\"") + 4));
            std::string m;
            double x, y;
            d >> m >> x >> y;
            dots.push_back({x - 2.5, y});  // the dots' radius, 2.5 units
        }
        ASSERT_EQ(dots.size(), places.size());

        // Where the places fall on a chart 30 degrees across about the track's centre.
        const SkyPlace centre = astro::starfield::centre_of(places);
        const double scale = 340 / std::tan(15 * std::numbers::pi / 180);
        for (std::size_t k = 0; k < places.size(); ++k) {
            double xi, eta;
            textbook(centre, places[k], xi, eta);
            EXPECT_NEAR(dots[k].x, 70 + 340 - scale * xi, 0.01) << k;
            EXPECT_NEAR(dots[k].y, 40 + 340 - scale * eta, 0.01) << k;
        }
    }
}

}  // namespace
