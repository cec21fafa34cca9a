// The key a script joins on, over every form of designation the two formats write: numbered
// and unnumbered comets, fragments of one and two letters, interstellar and A/ objects,
// provisional and survey designations of minor planets, and lines without magnitudes.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "elements/elements.hpp"

namespace {

const std::string ceres =
    "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres   "
    "           20190915";
// A comet line's orbit, columns 13-100, after the designation of columns 1-12.
const std::string comet_orbit =
    "  2027 12 25.1036  0.972800  0.685400  199.1234   69.8765   11.2345  20271201  15.0 10.0";

std::string comet(const std::string& designation) { return designation + comet_orbit; }

// The minor planet's line with its packed designation, H and G, and readable designation.
std::string minor_planet(const std::string& packed, const std::string& magnitudes,
                         const std::string& readable) {
    std::string line = ceres;
    line.replace(0, 7, packed + std::string(7 - packed.size(), ' '));
    line.replace(8, 11, magnitudes);
    line.replace(166, 28, readable + std::string(28 - readable.size(), ' '));
    return line;
}

TEST(KeyDesignation, EveryForm) {
    struct Case {
        std::string line;
        const char* key;
        const char* designation;  // as read, or built when the line has none
        const char* fragment;
    };
    const Case cases[] = {
        {comet("0073P     bt"), "73P-BT", "73P-BT", "BT"},
        {comet("0073P      c"), "73P-C", "73P-C", "C"},
        {comet("0002P       "), "2P", "2P", ""},
        {comet("0001I       "), "1I", "1I", ""},
        {comet("0002I       ") + "  2I/Borisov", "2I", "2I/Borisov", ""},
        {comet("    CK23A030") + "  C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3",
         "C/2023 A3 (Tsuchinshan-ATLAS)", ""},
        {comet("    CJ95O010"), "C/1995 O1", "C/1995 O1", ""},
        {comet("    PK10H020"), "P/2010 H2", "P/2010 H2", ""},
        {comet("    AK17U010"), "A/2017 U1", "A/2017 U1", ""},
        {comet("    PJ94P01b"), "P/1994 P1-B", "P/1994 P1-B", "B"},
        {comet("    PK19L02D"), "P/2019 LD2", "P/2019 LD2", ""},
        {comet("    PPLS2040"), "P/2040 P-L", "P/2040 P-L", ""},
        // A comet line that ends before its magnitude parameters.
        {comet("    CK23A030").substr(0, 89), "C/2023 A3", "C/2023 A3", ""},
        {minor_planet("K24A00A", " 22.1  0.15", "2024 AA"), "2024 AA", "2024 AA", ""},
        {minor_planet("J95X01L", "           ", ""), "1995 XL1", "1995 XL1", ""},
        {minor_planet("PLS2040", " 15.0  0.15", "2040 P-L"), "2040 P-L", "2040 P-L", ""},
        {minor_planet("T1S3138", "           ", "3138 T-1"), "3138 T-1", "3138 T-1", ""},
        {minor_planet("T2S1010", " 16.2      ", "1010 T-2"), "1010 T-2", "1010 T-2", ""},
        {minor_planet("T3S2023", " 16.2  0.15", "2023 T-3"), "2023 T-3", "2023 T-3", ""},
        {ceres, "", "(1) Ceres", ""},
        {minor_planet("03708", "           ", "(3708) 1974 FV1"), "1974 FV1", "(3708) 1974 FV1", ""},
        {minor_planet("~000z", " 17.3  0.15", "(620061) 2014 QT443"), "2014 QT443",
         "(620061) 2014 QT443", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const elements::Line line = elements::parse_line(c.line, 1);
        if (const auto* error = std::get_if<elements::LineError>(&line)) {
            ADD_FAILURE() << error->message();
            continue;
        }
        const elements::Entry& entry = std::get<elements::Entry>(line);
        EXPECT_EQ(elements::key_designation(entry), c.key);
        EXPECT_EQ(entry.designation, c.designation);
        EXPECT_EQ(entry.fragment, c.fragment);
        EXPECT_TRUE(entry.body) << entry.why_not;
    }
}

// Columns 6-12 of a numbered comet hold its fragment's letters only where the format puts
// them: at the end, lowercase, one or two.
TEST(KeyDesignation, FragmentsOutOfPlace) {
    for (const char* designation : {"0073P    bt ", "0073P     b ", "0073P     BT", "0073P    abc",
                                    "    C     bt"}) {
        EXPECT_TRUE(std::holds_alternative<elements::LineError>(
            elements::parse_line(comet(designation), 1)))
            << designation;
    }
}

}  // namespace
