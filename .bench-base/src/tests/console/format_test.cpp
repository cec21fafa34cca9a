// The number formatter: boundary tables, then random doubles against an exact reference.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console/console.hpp"

namespace {

using console::format_fixed;

struct Case {
    double value;
    int width;
    int decimals;
    const char* expected;
    const char* why;
};

// Expected texts by hand, or (marked "exact") from the exact decimal value of the double
// rounded half up by Python's decimal module. Exact comparison: the text is the result.
const Case boundary_cases[] = {
    // Exact binary halves go away from zero (printf's round-half-even gives 0.12, 0.38, 2).
    {0.125, 0, 2, "0.13", "exact half"},
    {0.375, 0, 2, "0.38", "exact half"},
    {2.5, 0, 0, "3", "exact half, no decimals and no point"},
    {-2.5, 0, 0, "-3", "negative exact half"},
    {0.5, 0, 0, "1", "exact half below 1"},
    {-0.125, 0, 2, "-0.13", "negative exact half"},
    // Decimal "halves" are decided by the binary value, which lies above or below.
    {0.9995, 0, 3, "1.000", "exact: 0.99950000000000005507 carries into the integer"},
    {9.995, 0, 2, "9.99", "exact: 9.99499999999999921840 is below the half"},
    {2.675, 0, 2, "2.67", "exact: 2.67499999999999982236"},
    {0.0005, 0, 3, "0.001", "exact: 0.00050000000000000001041"},
    {0.00049, 0, 3, "0.000", "below the half"},
    {99.95, 0, 1, "100.0", "exact: 99.9500000000000028421, carry adds a digit"},
    // The sign bit decides the minus, also for values that round to zero.
    {-0.001, 0, 2, "-0.00", "negative rounding to zero keeps its minus"},
    {-1.5e-7, 0, 6, "-0.000000", "negative rounding to zero keeps its minus"},
    {-0.0, 0, 2, "-0.00", "negative zero"},
    {0.0, 0, 2, "0.00", "zero"},
    {-0.4, 0, 0, "-0", "negative rounding to zero, no decimals"},
    // Widths: blanks in front, never cut.
    {1.5, 6, 2, "  1.50", "right-aligned"},
    {-1.5, 6, 2, " -1.50", "minus inside the field"},
    {123.456, 3, 1, "123.5", "longer than its field, written whole"},
    {2451545.0, 14, 7, "2451545.0000000", "a Julian day in the table's column: 15 characters"},
    {2451545.25, 14, 7, "2451545.2500000", "a Julian day with a fraction"},
    {0.0, 64, 0, "                                                               0",
     "the widest field"},
    // Extremes.
    {5e-324, 0, 17, "0.00000000000000000", "smallest subnormal"},
    {-5e-324, 0, 17, "-0.00000000000000000", "smallest subnormal, negative"},
    {0.1, 0, 17, "0.10000000000000001", "exact: 0.1000000000000000055511"},
    {123456.789, 0, 17, "123456.78900000000430737", "exact; 128-bit digits above 2^64"},
    {1e6, 0, 17, "1000000.00000000000000000", "digits above 2^64"},
    {9223372036854775808.0, 0, 0, "9223372036854775808", "2^63"},
    {18446744073709551616.0, 0, 1, "18446744073709551616.0", "2^64, past 64 bits"},
    {1e22, 0, 0, "10000000000000000000000", "exact: 10^22 is a double"},
    {1e308, 0, 0,
     "1000000000000000010979063629440455417404923096773118463368106829031575854049114915371633"
     "2897849468889906124966972117251561159028374314008832830700919814604603127166450293302718"
     "5697489699588559043338384466165001178426897626212945177628091195786707458122783970171784"
     "415105291802893207873272974885715430223118336",
     "exact: every integer digit of 1e308"},
    {-std::numeric_limits<double>::max(), 0, 2,
     "-1797693134862315708145274237317043567980705675258449965989174768031572607800285387605"
     "8955863276687817154045895351438246423432132688946418276846754670353751698604991057655128"
     "2076245490090389328944075868508455133942304583236903222948165808559332123348274797826204"
     "144723168738177180919299881250404026184124858368.00",
     "exact: the largest double"},
    // Not numbers.
    {std::numeric_limits<double>::quiet_NaN(), 5, 2, "  nan", "right-aligned"},
    {std::numeric_limits<double>::infinity(), 5, 2, "  inf", "right-aligned"},
    {-std::numeric_limits<double>::infinity(), 0, 2, "-inf", "never cut"},
    // Out-of-range arguments are clamped.
    {0.5, -3, 40, "0.50000000000000000", "decimals clamped to 17, width to 0"},
};

TEST(FormatFixed, BoundaryTable) {
    for (const Case& c : boundary_cases) {
        EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.expected)
            << c.value << " width " << c.width << " decimals " << c.decimals << ": " << c.why;
    }
}

TEST(FormatFixed, BufferFormReturnsTheLengthAndWritesNoMore) {
    char out[console::fixed_capacity + 1];
    out[5] = '#';
    EXPECT_EQ(format_fixed(out, -1.25, 5, 1), 5u);
    EXPECT_EQ(std::string(out, 5), " -1.3");  // exact half, away from zero
    EXPECT_EQ(out[5], '#');
}

// ---------------------------------------------------------------------------------------
// An independent reference: the exact decimal expansion of the double, digit by digit.
// m * 2^e is m doubled e times when e >= 0; when e < 0 it is m * 5^-e / 10^-e, that is the
// digits of m * 5^-e with the point -e places from the right. Rounding the expansion half
// away from zero only needs the first dropped digit.

// A whole number as decimal digits, least significant first.
using Digits = std::vector<int>;

void multiply(Digits& n, int factor) {
    int carry = 0;
    for (int& digit : n) {
        const int v = digit * factor + carry;
        digit = v % 10;
        carry = v / 10;
    }
    for (; carry > 0; carry /= 10) n.push_back(carry % 10);
}

std::string reference(double value, int width, int decimals) {
    const bool negative = std::signbit(value);
    const auto bits = std::bit_cast<std::uint64_t>(std::fabs(value));
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    Digits n;
    for (std::uint64_t k = m; k > 0; k /= 10) n.push_back(static_cast<int>(k % 10));
    for (int k = 0; k < e; ++k) multiply(n, 2);
    for (int k = 0; k < -e; ++k) multiply(n, 5);
    const std::size_t point = e < 0 ? static_cast<std::size_t>(-e) : 0;  // digits after it
    // Most significant first, with enough leading zeros for "0." and the decimals.
    std::string all;
    for (auto it = n.rbegin(); it != n.rend(); ++it) all += static_cast<char>('0' + *it);
    while (all.size() < point + 1) all.insert(all.begin(), '0');
    const std::size_t whole_digits = all.size() - point;
    std::string fraction = all.substr(whole_digits);
    while (fraction.size() < static_cast<std::size_t>(decimals) + 1) fraction += '0';
    std::string kept = all.substr(0, whole_digits) + fraction.substr(0, decimals);
    if (fraction[decimals] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }
    std::string whole = kept.substr(0, kept.size() - decimals);
    const std::size_t nonzero = whole.find_first_not_of('0');
    whole = nonzero == std::string::npos ? "0" : whole.substr(nonzero);
    std::string text = (negative ? "-" : "") + whole;
    if (decimals > 0) text += "." + kept.substr(kept.size() - decimals);
    if (text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

TEST(FormatFixed, ReferenceAgreesWithHandValues) {
    // The reference itself, on values worked by hand.
    EXPECT_EQ(reference(0.125, 0, 2), "0.13");
    EXPECT_EQ(reference(-0.001, 6, 2), " -0.00");
    EXPECT_EQ(reference(0.9995, 0, 3), "1.000");
    EXPECT_EQ(reference(1024.0, 0, 1), "1024.0");
}

TEST(FormatFixed, RandomDoublesMatchTheExactExpansion) {
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<int> decimals(0, console::max_decimals);
    std::uniform_int_distribution<int> width(0, 30);
    // Most values in the range the programs meet (Julian days, degrees, AU), then any
    // finite double at all, then exact halves of the last kept decimal.
    std::uniform_real_distribution<double> exponent(-20.0, 20.0);
    for (int i = 0; i < 20000; ++i) {
        const double sign = (random() & 1) ? -1.0 : 1.0;
        const double value = sign * std::pow(10.0, exponent(random));
        const int d = decimals(random), w = width(random);
        ASSERT_EQ(format_fixed(value, w, d), reference(value, w, d)) << value << " " << d;
    }
    for (int i = 0; i < 300; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        const int d = decimals(random);
        ASSERT_EQ(format_fixed(value, 0, d), reference(value, 0, d)) << value << " " << d;
    }
    for (int i = 0; i < 2000; ++i) {
        // k / 2^j with j small: exact binary values whose expansion ends in a 5.
        const int j = static_cast<int>(random() % 8) + 1;
        const double value = static_cast<double>(random() % 100000) / std::ldexp(1.0, j) - 300.0;
        const int d = j - 1;
        ASSERT_EQ(format_fixed(value, 0, d), reference(value, 0, d)) << value << " " << d;
    }
}

}  // namespace
