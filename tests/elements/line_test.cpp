// One line of an element file: the format examples with their published values, tables of
// real-looking lines for each packed form and each blank field, the bodies and the reasons
// why there is none, and the messages for lines that cannot be read.
//
// Most lines are the two format examples with one field changed (with() writes text into
// given columns), so that each case shows exactly what differs from a line that is read.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "elements/elements.hpp"

namespace {

using elements::Entry;
using elements::LineError;

// The examples of the two formats, as the MPC publishes them: 1 Ceres at epoch 2020 May 31.0
// TT, 1P/Halley with epoch of osculation 2020 July 7.
const std::string ceres =
    "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres   "
    "           20190915";
const std::string halley =
    "0001P         1986 01 20.4321  0.604387  0.966180  111.2268   58.2875  162.3035  20200707   "
    "4.0  6.0  1P/Halley                                                 98, 1083";

// The line with text written over it from column `first` on (blanks added if it is shorter).
std::string with(std::string line, int first, std::string_view text) {
    const std::size_t at = static_cast<std::size_t>(first - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
    return line;
}

// The line up to and including column `last`, as exports that drop the trailing fields write it.
std::string cut(const std::string& line, int last) { return line.substr(0, static_cast<std::size_t>(last)); }

// The 28 columns of the readable designation of a minor planet (167-194).
std::string readable(std::string_view text) {
    std::string field(text);
    field.resize(28, ' ');
    return field;
}

elements::Line parse(std::string_view text, std::size_t line_number = 1) {
    return elements::parse_line(text, line_number);
}

Entry entry_of(std::string_view text) {
    elements::Line line = parse(text);
    if (const LineError* error = std::get_if<LineError>(&line)) {
        ADD_FAILURE() << "not read: " << error->message() << "\n" << text;
    }
    if (!std::holds_alternative<Entry>(line)) return Entry{};
    return std::get<Entry>(std::move(line));
}

TEST(ElementLine, CeresAsPublished) {
    const Entry entry = entry_of(ceres);
    EXPECT_EQ(entry.kind, elements::Kind::minor_planet);
    EXPECT_EQ(entry.line, 1u);
    EXPECT_EQ(entry.packed, "00001");
    EXPECT_EQ(entry.designation, "(1) Ceres");
    EXPECT_EQ(entry.number, 1);
    EXPECT_EQ(entry.name, "Ceres");
    EXPECT_EQ(entry.provisional, "");
    EXPECT_EQ(entry.magnitude, 3.4);
    EXPECT_EQ(entry.slope, 0.15);
    EXPECT_EQ(entry.epoch_jd, 2459000.5);  // 2020 May 31.0
    EXPECT_EQ(entry.eccentricity, 0.0775571);
    EXPECT_TRUE(std::isnan(entry.perihelion_distance));
    EXPECT_EQ(entry.why_not, "");
    ASSERT_TRUE(entry.body);
    // The figures as written: decimal texts read to the nearest double, so exactly equal.
    const astro::Orbit& orbit = entry.body->orbit;
    EXPECT_EQ(orbit.semi_major_axis, 2.7676569);
    EXPECT_EQ(orbit.eccentricity, 0.0775571);
    EXPECT_EQ(orbit.arg_perihelion, 73.73161);
    EXPECT_EQ(orbit.ascending_node, 80.28698);
    EXPECT_EQ(orbit.inclination, 10.58862);
    const auto* motion = std::get_if<astro::AsteroidMotion>(&entry.body->motion);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->epoch_jd, 2459000.5);
    EXPECT_EQ(motion->epoch_mean_anomaly, 162.68631);
    EXPECT_EQ(motion->mean_daily_motion, 0.21406009);
}

TEST(ElementLine, HalleyAsPublished) {
    const Entry entry = entry_of(halley);
    EXPECT_EQ(entry.kind, elements::Kind::comet);
    EXPECT_EQ(entry.packed, "0001P");
    EXPECT_EQ(entry.designation, "1P/Halley");
    EXPECT_EQ(entry.number, 1);
    EXPECT_EQ(entry.name, "Halley");
    EXPECT_EQ(entry.provisional, "");
    EXPECT_EQ(entry.orbit_type, 'P');
    EXPECT_EQ(entry.magnitude, 4.0);
    EXPECT_EQ(entry.slope, 6.0);
    EXPECT_EQ(entry.epoch_jd, 2459037.5);  // 2020 July 7.0: May 31.0 + 37 days
    EXPECT_EQ(entry.perihelion_distance, 0.604387);
    EXPECT_EQ(entry.eccentricity, 0.966180);
    ASSERT_TRUE(entry.body);
    // a = q / (1 - e) = 17.870697811945594 and P = a^1.5 = 75.546137825938802 years, by
    // 40-digit decimal arithmetic; a computed double is within a few ulps of each.
    const astro::Orbit& orbit = entry.body->orbit;
    EXPECT_NEAR(orbit.semi_major_axis, 17.870697811945594, 1e-12 * 17.87);
    EXPECT_EQ(orbit.eccentricity, 0.966180);
    EXPECT_EQ(orbit.arg_perihelion, 111.2268);
    EXPECT_EQ(orbit.ascending_node, 58.2875);
    EXPECT_EQ(orbit.inclination, 162.3035);
    const auto* motion = std::get_if<astro::CometMotion>(&entry.body->motion);
    ASSERT_NE(motion, nullptr);
    // 1986 Jan 20.4321 TT: 1986 Jan 1.0 = JD 2446431.5 (2000 Jan 1.0 less 5113 days), plus 19
    // days and the fraction; the sum holds it to within an ulp of the Julian day.
    EXPECT_NEAR(motion->perihelion_jd, 2446450.9321, 1e-9);
    EXPECT_NEAR(motion->period_years, 75.546137825938802, 1e-12 * 75.5);
}

// What a line names and its magnitudes, and the Julian day of its epoch.
struct Identity {
    std::string line;
    const char* what;
    std::string packed;
    std::optional<long> number;
    std::string provisional;
    std::string designation;
    std::string name;
    std::optional<double> magnitude;
    std::optional<double> slope;
    std::optional<double> epoch_jd;
};

void expect_identity(elements::Kind kind, const Identity& expected) {
    SCOPED_TRACE(expected.what);
    const Entry entry = entry_of(expected.line);
    EXPECT_EQ(entry.kind, kind);
    EXPECT_EQ(entry.packed, expected.packed);
    EXPECT_EQ(entry.number, expected.number);
    EXPECT_EQ(entry.provisional, expected.provisional);
    EXPECT_EQ(entry.designation, expected.designation);
    EXPECT_EQ(entry.name, expected.name);
    EXPECT_EQ(entry.magnitude, expected.magnitude);
    EXPECT_EQ(entry.slope, expected.slope);
    EXPECT_EQ(entry.epoch_jd, expected.epoch_jd);
    EXPECT_TRUE(entry.body);
}

// The packed forms and blank fields of minor-planet lines, and the readable designation,
// as written or, where an export leaves it out, built from the packed one. All at epoch
// 2020 May 31.0 = JD 2459000.5.
TEST(ElementLine, MinorPlanetDesignationsAndMagnitudes) {
    const Identity cases[] = {
        {"~000z   17.61  0.15 K205V 300.45612  200.12345   45.67891   12.34512  0.1512034  "
         "0.23307116   2.6150321  0 E2020-K66    62   8 2005-2020 0.52 M-v 3Ek MPCLINUX   0000 "
         "(620061) 2014 QT443         20200301",
         "a number past 620000 and its provisional designation", "~000z", 620061, "2014 QT443",
         "(620061) 2014 QT443", "", 17.61, 0.15, 2459000.5},
        {cut(with(ceres, 1, "K07Tf8A"), 103), "a cycle count in letters, the export cut at a",
         "K07Tf8A", std::nullopt, "2007 TA418", "2007 TA418", "", 3.4, 0.15, 2459000.5},
        {cut(with(ceres, 1, "00433  "), 103), "a numbered body without its readable column",
         "00433", 433, "", "(433)", "", 3.4, 0.15, 2459000.5},
        {with(with(ceres, 1, "PLS2040"), 167, readable("2040 P-L")), "the Palomar-Leiden survey",
         "PLS2040", std::nullopt, "2040 P-L", "2040 P-L", "", 3.4, 0.15, 2459000.5},
        {cut(with(ceres, 1, "T1S3138"), 103), "the first Trojan survey", "T1S3138", std::nullopt,
         "3138 T-1", "3138 T-1", "", 3.4, 0.15, 2459000.5},
        {cut(with(ceres, 1, "A0345"), 103), "a letter for the ten thousands", "A0345", 100345, "",
         "(100345)", "", 3.4, 0.15, 2459000.5},
        {cut(with(ceres, 1, "a0017"), 103), "a small letter for the ten thousands", "a0017",
         360017, "", "(360017)", "", 3.4, 0.15, 2459000.5},
        {with(with(ceres, 1, "03708"), 167, readable("   (3708) 1974 FV1")),
         "a number with its provisional designation and no name", "03708", 3708, "1974 FV1",
         "(3708) 1974 FV1", "", 3.4, 0.15, 2459000.5},
        {with(ceres, 9, "           "), "H and G blank: no magnitude is made up", "00001", 1, "",
         "(1) Ceres", "Ceres", std::nullopt, std::nullopt, 2459000.5},
        {with(ceres, 15, "     "), "G blank: 0.15", "00001", 1, "", "(1) Ceres", "Ceres", 3.4,
         0.15, 2459000.5},
        {with(with(ceres, 9, "     "), 15, " 0.25"), "H blank, G as written", "00001", 1, "",
         "(1) Ceres", "Ceres", std::nullopt, 0.25, 2459000.5},
        {with(ceres, 9, "10.38  0.46"), "H with two decimals", "00001", 1, "", "(1) Ceres",
         "Ceres", 10.38, 0.46, 2459000.5},
        {with(ceres, 15, "-0.29"), "G at the low end of the H, G law", "00001", 1, "",
         "(1) Ceres", "Ceres", 3.4, -0.29, 2459000.5},
        {with(ceres, 15, " 1.00"), "G at its high end", "00001", 1, "", "(1) Ceres", "Ceres", 3.4,
         1.0, 2459000.5},
    };
    for (const Identity& c : cases) expect_identity(elements::Kind::minor_planet, c);
}

TEST(ElementLine, CometDesignationsAndMagnitudes) {
    const std::string hale_bopp =
        "    CJ95O010  1997 04  1.1373  0.914142  0.995068  130.5880  282.4707   89.4297  "
        "20200530  -2.0  4.0  C/1995 O1 (Hale-Bopp)                                    MPC 106543";
    const Identity cases[] = {
        {hale_bopp, "a long-period comet with its name in parentheses", "CJ95O010", std::nullopt,
         "1995 O1", "C/1995 O1 (Hale-Bopp)", "Hale-Bopp", -2.0, 4.0, 2458999.5},
        {"    PJ94P01b  1994 09  9.2345  0.752000  0.750600  149.2800  246.2100   12.8100      "
         "      18.0  8.0  P/1994 P1-B (Machholz)",
         "a fragment, with its epoch blank", "PJ94P01b", std::nullopt, "1994 P1-B",
         "P/1994 P1-B (Machholz)", "Machholz", 18.0, 8.0, std::nullopt},
        {"0067P         2021 11  2.0858  1.210585  0.649795   22.1403   36.3277    3.8712  "
         "20211202  11.0  4.0  67P/Churyumov-Gerasimenko                                "
         "MPEC 2021-X24, MPC 138201, MPC 140555",
         "a reference past column 168, with commas", "0067P", 67, "",
         "67P/Churyumov-Gerasimenko", "Churyumov-Gerasimenko", 11.0, 4.0, 2459550.5},
        {"    PK19L02D  2020 04 11.3456  3.552100  0.134500  359.8765   97.1234    5.2345  "
         "20200530  12.3  4.0  P/2019 LD2 (ATLAS)",
         "first designated as a minor planet", "PK19L02D", std::nullopt, "2019 LD2",
         "P/2019 LD2 (ATLAS)", "ATLAS", 12.3, 4.0, 2458999.5},
        {"0073P      b  2022 08 25.1234  0.972800  0.685400  199.1234   69.8765   11.2345  "
         "20220801  15.0 10.0  73P-B/Schwassmann-Wachmann",
         "a numbered comet's fragment", "0073P      b", 73, "", "73P-B/Schwassmann-Wachmann",
         "Schwassmann-Wachmann", 15.0, 10.0, 2459792.5},
        {with(halley, 92, "         "), "H and k blank", "0001P", 1, "", "1P/Halley", "Halley",
         std::nullopt, std::nullopt, 2459037.5},
        {cut(halley, 100), "no designation column: built from the number", "0001P", 1, "", "1P",
         "", 4.0, 6.0, 2459037.5},
        {cut(hale_bopp, 100), "no designation column: built from the packed one", "CJ95O010",
         std::nullopt, "1995 O1", "C/1995 O1", "", -2.0, 4.0, 2458999.5},
    };
    for (const Identity& c : cases) expect_identity(elements::Kind::comet, c);
}

TEST(ElementLine, FragmentWithBlankEpochHasItsBody) {
    const Entry entry = entry_of(
        "    PJ94P01b  1994 09  9.2345  0.752000  0.750600  149.2800  246.2100   12.8100      "
        "      18.0  8.0  P/1994 P1-B (Machholz)");
    ASSERT_TRUE(entry.body);
    // a = 0.752 / 0.2494 and a^1.5, by 40-digit decimal arithmetic.
    EXPECT_NEAR(entry.body->orbit.semi_major_axis, 3.0152365677626303, 1e-12 * 3.0);
    const auto& motion = std::get<astro::CometMotion>(entry.body->motion);
    EXPECT_NEAR(motion.period_years, 5.2357884070864207, 1e-12 * 5.2);
    // 1994 Sep 9.2345: 1994 Jan 1.0 = JD 2449353.5, plus 251 days, plus the fraction.
    EXPECT_NEAR(motion.perihelion_jd, 2449604.7345, 1e-9);
}

// Lines that are read but whose body the method cannot compute, and why.
TEST(ElementLine, NoBodyAndWhy) {
    struct Case {
        std::string line;
        std::string why_not;
    };
    const Case cases[] = {
        {with(ceres, 93, "           "), "no semi-major axis"},
        {cut(ceres, 91), "no semi-major axis"},
        {with(ceres, 81, "           "), "no mean daily motion"},
        {cut(ceres, 79), "no mean daily motion"},
        {with(ceres, 27, "         "), "no mean anomaly"},
        {with(ceres, 71, "1.0000000"), "eccentricity 1.0000000 is not an ellipse"},
        {with(ceres, 81, " 0.00000000"), "mean daily motion 0.00000000 is not positive"},
        {with(ceres, 93, "  0.0000000"), "semi-major axis 0.0000000 is not positive"},
        {with(halley, 42, "1.000000"), "eccentricity 1.000000 is not an ellipse"},
        {"0002I         2019 12  8.5562  2.006548  3.356633  209.1224  308.1500   44.0527  "
         "20191223  16.0  2.0  2I/Borisov",
         "eccentricity 3.356633 is not an ellipse"},
        {with(halley, 31, " 0.000000"), "perihelion distance 0.000000 is not positive"},
        {with(halley, 72, "        "), "no inclination"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Entry entry = entry_of(c.line);
        EXPECT_FALSE(entry.body);
        EXPECT_EQ(entry.why_not, c.why_not);
    }
    // The figures stay for messages: the eccentricity as written, the comet's q.
    const Entry parabola = entry_of(with(halley, 42, "1.000000"));
    EXPECT_EQ(parabola.eccentricity, 1.0);
    EXPECT_EQ(parabola.perihelion_distance, 0.604387);
}

// The precise model moves a comet on any conic: a parabola or a hyperbola has its elements,
// as the file writes them, where the method has no body; figures it cannot use have none.
TEST(ElementLine, CometsOnEveryConic) {
    struct Case {
        std::string line;
        double eccentricity;    // NaN: no conic
        double perihelion_tt;   // JD (TT), eraCal2jd of the date plus its fraction
        double inclination;     // degrees
        std::string why_not_conic;
    };
    const Case cases[] = {
        {halley, 0.966180, 2446450.9321, 162.3035, ""},
        {with(halley, 42, "1.000000"), 1.0, 2446450.9321, 162.3035, ""},
        {"0002I         2019 12  8.5562  2.006548  3.356633  209.1224  308.1500   44.0527  "
         "20191223  16.0  2.0  2I/Borisov",
         3.356633, 2458826.0562, 44.0527, ""},
        {with(halley, 31, " 0.000000"), NAN, 0, 0, "perihelion distance 0.000000 is not positive"},
        {with(halley, 42, "-.966180"), NAN, 0, 0, "eccentricity -.966180 is negative"},
        {with(halley, 72, "        "), NAN, 0, 0, "no inclination"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Entry entry = entry_of(c.line);
        EXPECT_EQ(elements::has_conic(entry), !std::isnan(c.eccentricity));
        EXPECT_EQ(elements::why_no_conic(entry), c.why_not_conic);
        if (!entry.comet_conic) continue;
        EXPECT_EQ(entry.comet_conic->eccentricity, c.eccentricity);
        EXPECT_EQ(entry.comet_conic->perihelion_distance, entry.perihelion_distance);
        EXPECT_NEAR(entry.comet_conic->perihelion_tt, c.perihelion_tt, 1e-9);
        EXPECT_EQ(entry.comet_conic->inclination, c.inclination);
    }
}

// Lines that are in neither format, or with a field that cannot be read: the message names
// the columns, the field and the text.
TEST(ElementLine, Errors) {
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {with(ceres, 27, "16x.68631"), R"(columns 27-35 (mean anomaly): "16x.68631" is not a number)"},
        {"THIS IS NOT AN ELEMENT LINE",
         R"(columns 1-27 (line): "THIS IS NOT AN ELEMENT LINE" is in neither the minor-planet nor the comet format)"},
        {with(ceres, 38, "  73.7316"),
         R"(columns 38-46 (argument of perihelion): "73.7316" is out of its columns (its decimal point belongs in column 41))"},
        {cut(ceres, 100),
         R"(columns 93-103 (semi-major axis): "2.7676" is cut short by the end of the line)"},
        {with(ceres, 71, "0.7756e-1"), R"(columns 71-79 (eccentricity): "0.7756e-1" is not a number)"},
        {with(ceres, 9, "  inf"), R"(columns 9-13 (absolute magnitude H): "inf" is not a number)"},
        {with(ceres, 15, " -.-5"), R"(columns 15-19 (slope parameter G): "-.-5" is not a number)"},
        // G where the H, G law's brightness is 0 or below at some phase angle: at 20 degrees
        // for G = -1 (phi1 = 0.328, phi2 = 0.799 give -0.143), near 180 for G above 1.
        {with(ceres, 15, "-1.00"),
         R"(columns 15-19 (slope parameter G): "-1.00" is not within -0.2976 to 1, where the H, G magnitude law gives a brightness at every phase angle)"},
        {with(ceres, 15, "-0.30"),
         R"(columns 15-19 (slope parameter G): "-0.30" is not within -0.2976 to 1, where the H, G magnitude law gives a brightness at every phase angle)"},
        {with(ceres, 15, " 1.01"),
         R"(columns 15-19 (slope parameter G): "1.01" is not within -0.2976 to 1, where the H, G magnitude law gives a brightness at every phase angle)"},
        {with(ceres, 1, "0000#"),
         R"(columns 1-7 (packed designation): "0000#" is neither a packed number nor a packed provisional designation)"},
        {with(ceres, 21, "K202V"), R"(columns 21-25 (epoch): "K202V" is not a date)"},
        {with(halley, 15, "1986 02 30.4321"),
         R"(columns 15-29 (perihelion date): "1986 02 30.4321" is not a date)"},
        {with(halley, 82, "2020071x"), R"(columns 82-89 (epoch): "2020071x" is not a date (YYYYMMDD))"},
        {with(halley, 1, "00x1"), R"(columns 1-4 (periodic comet number): "00x1" is not a whole number)"},
        {with(halley, 6, "J95#010"),
         R"(columns 6-12 (provisional designation): "J95#010" is not a packed provisional designation)"},
        {with(halley, 31, "0.6043870"),
         R"(columns 31-39 (perihelion distance): "0.6043870" is out of its columns (its decimal point belongs in column 33))"},
        {"\x01\xff garbage", R"(columns 1-10 (line): "\x01\xff garbage" is in neither the minor-planet nor the comet format)"},
        {std::string(60, 'y'), "columns 1-60 (line): \"" + std::string(37, 'y') +
                                   "...\" is in neither the minor-planet nor the comet format"},
        // Element lines run together, a line end lost: the minor planet's past its column
        // 202, or past 103 where an export ends it; a comet's after its fixed fields.
        {ceres + ceres,
         "columns 203-404 (line): \"" + ceres.substr(0, 37) +
             "...\" is another element line run on into this one: a line end is missing "
             "before column 203"},
        {cut(ceres, 103) + ceres,
         "columns 104-305 (line): \"" + ceres.substr(0, 37) +
             "...\" is another element line run on into this one: a line end is missing "
             "before column 104"},
        {halley + halley,
         "columns 169-336 (line): \"" + halley.substr(0, 37) +
             "...\" is another element line run on into this one: a line end is missing "
             "before column 169"},
        {cut(halley, 101) + ceres,
         "columns 102-303 (line): \"" + ceres.substr(0, 37) +
             "...\" is another element line run on into this one: a line end is missing "
             "before column 102"},
        {std::string(5000, 'x'), "columns 1-5000 (line): \"" + std::string(37, 'x') +
                                     "...\" is longer than 4096 characters, which no element "
                                     "line is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 120));
        const elements::Line line = parse(c.line, 7);
        const LineError* error = std::get_if<LineError>(&line);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, 7u);
        EXPECT_EQ(error->message(), c.message);
    }
}

TEST(ElementLine, ErrorNamesItsParts) {
    const elements::Line line = parse(with(ceres, 27, "16x.68631"), 12);
    const LineError& error = std::get<LineError>(line);
    EXPECT_EQ(error.first_column, 27);
    EXPECT_EQ(error.last_column, 35);
    EXPECT_EQ(error.field, "mean anomaly");
    EXPECT_EQ(error.text, "16x.68631");
    EXPECT_EQ(error.reason, "is not a number");
}

// A carriage return before the line end, a byte order mark on the first line and blank lines
// change nothing.
TEST(ElementLine, LineEndsAndBlankLines) {
    EXPECT_EQ(entry_of(ceres + "\r").designation, "(1) Ceres");
    EXPECT_EQ(entry_of(halley + "\r").body->orbit.inclination, 162.3035);
    EXPECT_EQ(entry_of("\xEF\xBB\xBF" + ceres).packed, "00001");
    for (const char* blank : {"", "   ", "\t \t", "\r"}) {
        EXPECT_TRUE(std::holds_alternative<elements::Skipped>(parse(blank))) << blank;
    }
}

// Every number of a field is the double nearest to its text, as from_chars reads it: the
// usual shapes (right-aligned, a minus, leading zeros, 0 and -0, the most decimals a field
// holds) and the unusual ones that are still numbers (a plus, a tab, no integer digit, no
// decimals), in the fixed-point fields and the free ones, for both formats.
TEST(ElementLine, NumbersAreTheNearestDoubles) {
    const auto anomaly = [](const Entry& e) {
        return std::get<astro::AsteroidMotion>(e.body->motion).epoch_mean_anomaly;
    };
    const auto motion = [](const Entry& e) {
        return std::get<astro::AsteroidMotion>(e.body->motion).mean_daily_motion;
    };
    const auto axis = [](const Entry& e) { return e.body->orbit.semi_major_axis; };
    const auto node = [](const Entry& e) { return e.body->orbit.ascending_node; };
    const auto magnitude = [](const Entry& e) { return *e.magnitude; };
    const auto q = [](const Entry& e) { return e.perihelion_distance; };
    struct Case {
        const std::string* line;
        int first;
        std::string text;
        double (*read)(const Entry&);
    };
    std::vector<Case> cases = {
        {&ceres, 27, "  0.00000", anomaly}, {&ceres, 27, " -0.00000", anomaly},
        {&ceres, 27, "359.99999", anomaly}, {&ceres, 27, "007.12345", anomaly},
        {&ceres, 27, " +7.12345", anomaly}, {&ceres, 27, "\t 7.12345", anomaly},
        {&ceres, 27, "   .12345", anomaly}, {&ceres, 27, "  1.     ", anomaly},
        {&ceres, 81, " 0.21406009", motion}, {&ceres, 81, "99.99999999", motion},
        {&ceres, 93, "  2.7676569", axis}, {&ceres, 93, "2.767656912", axis},
        {&ceres, 93, "      27676", axis}, {&ceres, 93, "27676.5    ", axis},
        {&ceres, 93, "  0.0000001", axis}, {&ceres, 49, " 80.28698", node},
        {&ceres, 9, "18.03", magnitude}, {&ceres, 9, " 3.4 ", magnitude},
        {&ceres, 9, "   -1", magnitude}, {&halley, 31, " 0.604387", q},
        {&halley, 31, "12.345678", q},
    };
    // Random values in each fixed-point field's own shape, right-aligned.
    std::mt19937 random(20261223);
    for (int k = 0; k < 2000; ++k) {
        const auto digits = [&](int n) {
            std::string text;
            for (int d = 0; d < n; ++d) text += static_cast<char>('0' + random() % 10);
            return text;
        };
        const auto right = [](std::string text, std::size_t width) {
            return std::string(width - std::min(width, text.size()), ' ') + text;
        };
        const std::string sign = random() % 4 == 0 ? "-" : "";
        cases.push_back({&ceres, 27, right(sign + std::to_string(random() % (sign.empty() ? 360 : 100)) + "." + digits(5), 9), anomaly});
        cases.push_back({&ceres, 81, right(std::to_string(random() % 100) + "." + digits(8), 11), motion});
        cases.push_back({&ceres, 93, right(std::to_string(random() % 1000) + "." + digits(7), 11), axis});
        cases.push_back({&halley, 31, right(std::to_string(random() % 100) + "." + digits(6), 9), q});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Entry entry = entry_of(with(*c.line, c.first, c.text));
        if (!entry.body && c.read != magnitude && c.read != q) {
            ADD_FAILURE() << entry.why_not;
            continue;
        }
        std::string_view text = c.text;
        while (text.front() == ' ' || text.front() == '\t') text.remove_prefix(1);
        while (text.back() == ' ') text.remove_suffix(1);
        if (text.front() == '+') text.remove_prefix(1);
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const double read = c.read(entry);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected))
            << read << " for " << expected;
    }
}

}  // namespace
