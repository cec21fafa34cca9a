// Sites typed as coordinates, and the MPC's list of observatory codes read by its columns.
//
// data/obscodes_excerpt.txt holds the list's layout: the heading line, Greenwich (000, its
// figures left in their columns as the list writes them), Maunakea (568) and Cerro Tololo
// (807) right in theirs, a line with six decimals whose columns touch (G96), the roving
// observer and the Hubble Space Telescope with blank geometry, then two bad lines: a
// longitude that is not a number (line 8) and a blank rho cos phi' beside the other two
// (line 9). Written for these tests; the figures are the sites' to the digits shown, but
// take the MPC's own list for observing.

#include <zlib.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "elements/observatories.hpp"

namespace {

namespace fs = std::filesystem;

std::string data_file(const char* name) { return std::string(ELEMENTS_DATA) + "/" + name; }

TEST(TypedSite, CoordinatesAndTheirErrors) {
    struct Row {
        const char* text;
        bool ok;
        double latitude, longitude, height;
        const char* error;
    };
    const Row rows[] = {
        {"44.4268,26.1025", true, 44.4268, 26.1025, 0, ""},
        {"44.4268, 26.1025, 80", true, 44.4268, 26.1025, 80, ""},
        {" -32.3783 ,\t20.8105 , 1798 ", true, -32.3783, 20.8105, 1798, ""},
        {"+19.82,-155.47,4205", true, 19.82, -155.47, 4205, ""},
        {"-90,359.9", true, -90, 359.9, 0, ""},
        {"95,10", false, 0, 0, 0, "latitude \"95\" is not within -90 to 90"},
        {"45,-200", false, 0, 0, 0, "longitude \"-200\" is not within -180 to 360"},
        {"45,10,12000", false, 0, 0, 0, "height \"12000\" is not within -500 to 10000 metres"},
        {"45,ten", false, 0, 0, 0, "longitude \"ten\" is not a number"},
        {"45,nan", false, 0, 0, 0, "longitude \"nan\" is not a number"},
        {"45,10m", false, 0, 0, 0, "longitude \"10m\" is not a number"},
        {"45,,80", false, 0, 0, 0, "the site's longitude is missing"},
        {"45,10,", false, 0, 0, 0, "the site's height is missing"},
        {"568", false, 0, 0, 0,
         "a site is LAT,LON[,HEIGHT] (degrees, east longitude, metres): \"568\" has no comma"},
        {"1,2,3,4", false, 0, 0, 0, "a site is LAT,LON[,HEIGHT]: \"1,2,3,4\" has more than three values"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const elements::ParsedSite p = elements::parse_site(r.text);
        ASSERT_EQ(p.site.has_value(), r.ok) << p.error;
        if (r.ok) {
            EXPECT_EQ(p.site->latitude, r.latitude);
            EXPECT_EQ(p.site->longitude, r.longitude);
            EXPECT_EQ(p.site->height, r.height);
        } else {
            EXPECT_EQ(p.error, r.error);
        }
    }
}

void write_gzip(const std::string& path, const std::string& text) {
    gzFile file = gzopen(path.c_str(), "wb9");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())),
              static_cast<int>(text.size()));
    ASSERT_EQ(gzclose(file), Z_OK);
}

// The excerpt, plain and gzipped: every good line read with its columns, the space and
// roving observatories without a site, the two bad lines reported with their numbers and
// the columns at fault, the reading going on past them.
TEST(Observatories, TheListIsReadByItsColumns) {
    std::string scratch = (fs::temp_directory_path() / "observatories_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(scratch.data()), nullptr);
    const std::string gzipped = scratch + "/ObsCodes.txt.gz";
    {
        std::ifstream in(data_file("obscodes_excerpt.txt"));
        write_gzip(gzipped, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    for (const std::string& path : {data_file("obscodes_excerpt.txt"), gzipped}) {
        SCOPED_TRACE(path);
        const auto read = elements::read_observatories(path);
        ASSERT_FALSE(read.failed);
        const elements::Observatories& list = read.value;
        ASSERT_EQ(list.observatories.size(), 6u);

        struct Row {
            const char* code;
            const char* name;
            bool site;
            double longitude, rho_cos, rho_sin;
        };
        const Row rows[] = {
            {"000", "Greenwich", true, 0.0, 0.62411, 0.77873},
            {"568", "Maunakea", true, 204.52780, 0.94171, 0.33725},
            {"807", "Cerro Tololo Observatory, La Serena", true, 289.19380, 0.86370, -0.50306},
            {"G96", "Mt. Lemmon Survey", true, 249.21128, 0.845111, 0.533614},
            {"247", "Roving Observer", false, 0, 0, 0},
            {"250", "Hubble Space Telescope", false, 0, 0, 0},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.code);
            const elements::Observatory* o = elements::find_observatory(list, r.code);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->name, r.name);
            ASSERT_EQ(o->site.has_value(), r.site);
            EXPECT_EQ(o->longitude, r.longitude);
            EXPECT_EQ(o->rho_cos_phi, r.rho_cos);
            EXPECT_EQ(o->rho_sin_phi, r.rho_sin);
        }
        // Maunakea's geodetic site: latitude 19.826 N, 4212 m above the ellipsoid (pyerfa's
        // eraGc2gd, as in the astro tests), longitude as the list gives it.
        const elements::Observatory* maunakea = elements::find_observatory(list, "568");
        EXPECT_NEAR(maunakea->site->latitude, 19.826114209085436, 1e-9);
        EXPECT_NEAR(maunakea->site->height, 4212.361273264575, 1e-3);
        EXPECT_EQ(elements::find_observatory(list, "g96"), nullptr);

        ASSERT_EQ(list.bad_lines.size(), 2u);
        EXPECT_EQ(list.bad_lines[0].line, 8u);
        EXPECT_EQ(list.bad_lines[0].message,
                  "columns 4-13 (longitude): \"12.3x56\" is not a number");
        EXPECT_EQ(list.bad_lines[1].line, 9u);
        EXPECT_EQ(list.bad_lines[1].message,
                  "columns 14-21 (rho cos phi'): blank, while the other parallax columns are not");
    }
    fs::remove_all(scratch);
}

TEST(Observatories, LinesOfOtherShapes) {
    struct Row {
        const char* text;
        bool observatory;
        const char* error;  // empty: none
    };
    const Row rows[] = {
        {"Code  Long.   cos      sin    Name", false, ""},
        {"<pre>", false, ""},
        {"   ", false, ""},
        {"568 204.52780 0.94171 +0.33725 Maunakea\r", true, ""},
        {"56", false, "columns 1-3 (code): \"56\" is not a code of three characters"},
        {"5 8 204.52780 0.94171 +0.33725 Maunakea", false,
         "columns 1-3 (code): \"5 8\" is not a code of three characters"},
        {"568 204.52780 1.94171 +0.33725 Maunakea", false,
         "columns 14-21 (rho cos phi'): \"1.94171\" is out of range"},
        {"568 404.52780 0.94171 +0.33725 Maunakea", false,
         "columns 4-13 (longitude): \"404.52780\" is out of range"},
        {"568 204.52780 0.94171", false,
         "columns 22-30 (rho sin phi'): blank, while the other parallax columns are not"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const elements::ObservatoryLine line = elements::parse_observatory_line(r.text, 7);
        EXPECT_EQ(line.observatory.has_value(), r.observatory);
        if (*r.error == '\0') {
            EXPECT_FALSE(line.error.has_value());
        } else {
            ASSERT_TRUE(line.error.has_value());
            EXPECT_EQ(line.error->line, 7u);
            EXPECT_EQ(line.error->message, r.error);
        }
    }
    EXPECT_EQ(elements::parse_observatory_line("568 204.52780 0.94171 +0.33725 Maunakea\r", 1)
                  .observatory->name,
              "Maunakea");
}

// A list is bounded by its lines, not by its size: 30,000 lines (1.4 MB, more than a megabyte
// with no element line in it) are read to the last; a file of NUL bytes without a line end is
// refused for its first line, and so are a million lines and one more, each with its reason.
TEST(Observatories, TheListIsBoundedByItsLines) {
    std::string scratch = (fs::temp_directory_path() / "observatories_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(scratch.data()), nullptr);
    const auto written = [&](const char* name, const std::string& text) {
        const std::string path = scratch + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    std::string long_list = "Code  Long.   cos      sin    Name\n";
    for (int k = 0; k < 30000; ++k) long_list += "568 204.52780 0.94171 +0.33725 Maunakea again\n";
    long_list += "G96 249.211280.845111+0.533614 Mt. Lemmon Survey\n";
    const auto read = elements::read_observatories(written("long.txt", long_list));
    ASSERT_FALSE(read.failed) << read.failed->where;
    ASSERT_EQ(read.value.observatories.size(), 30001u);
    EXPECT_NE(elements::find_observatory(read.value, "G96"), nullptr);

    struct Row {
        const char* name;
        std::string text;
        std::string message;
    };
    const Row rows[] = {
        {"nul.txt", std::string(3 << 20, '\0'),
         "/nul.txt:1: a line longer than 4096 characters: not a list of observatory codes"},
        {"wide.txt", "568 204.52780 0.94171 +0.33725 Maunakea\n" + std::string(5000, 'x') + "\n",
         "/wide.txt:2: a line longer than 4096 characters: not a list of observatory codes"},
        {"many.txt", [] {
             std::string many;
             for (int k = 0; k <= 1000000; ++k) many += "\n";
             return many;
         }(),
         "/many.txt: more than 1000000 lines: not a list of observatory codes"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto refused = elements::read_observatories(written(r.name, r.text));
        ASSERT_TRUE(refused.failed);
        EXPECT_EQ(refused.failed->where, scratch + r.message);
    }
    fs::remove_all(scratch);
}

TEST(Observatories, AMissingFileIsAFailure) {
    const auto read = elements::read_observatories(data_file("no-such-ObsCodes.txt"));
    ASSERT_TRUE(read.failed);
    EXPECT_EQ(read.failed->code, ENOENT);
}

}  // namespace
