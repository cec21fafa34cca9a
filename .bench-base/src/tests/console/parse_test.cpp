// The number grammar: which tokens are numbers, and their values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/console.hpp"

namespace {

using console::Status;

// One token and what parse_whole must answer for it. In malformed rows the value is a filler 0
// that the test never compares.
struct WholeCase {
    const char* token;
    Status status;
    int value;  // when ok
};

// The limits are those of a signed 16-bit integer and apply to the value, not the token's length:
// a long run of leading zeros before 12 still gives 12. The range is lopsided, so -32768 is a
// number while 32768 is not.
const WholeCase whole_cases[] = {
    {"0", Status::ok, 0},          {"+5", Status::ok, 5},
    {"-0", Status::ok, 0},         {"007", Status::ok, 7},
    {"1986", Status::ok, 1986},    {"32767", Status::ok, 32767},
    {"-32768", Status::ok, -32768}, {"000000000000000000000000012", Status::ok, 12},
    // Outside 16 bits, however long.
    {"32768", Status::malformed, 0}, {"-32769", Status::malformed, 0},
    {"99999999999999999999999999999", Status::malformed, 0},
    // Not a whole number.
    {"", Status::malformed, 0},    {"+", Status::malformed, 0},
    {"-", Status::malformed, 0},   {"1.5", Status::malformed, 0},
    {"5.", Status::malformed, 0},  {"1e3", Status::malformed, 0},
    {"0x10", Status::malformed, 0}, {"1,5", Status::malformed, 0},
    {"--1", Status::malformed, 0}, {"+-1", Status::malformed, 0},
    {"12a", Status::malformed, 0}, {"\xd9\xa3", Status::malformed, 0},
};

TEST(ParseWhole, Table) {
    for (const WholeCase& c : whole_cases) {
        const auto answer = console::parse_whole(c.token);
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it; the
        // quotes keep the empty token visible in the message.
        EXPECT_EQ(answer.status, c.status) << '"' << c.token << '"';
        if (c.status == Status::ok) {
            EXPECT_EQ(answer.value, c.value) << '"' << c.token << '"';
        }
    }
}

struct RealCase {
    const char* token;
    Status status;
    double value;  // when ok; compared exactly (each is the correctly rounded decimal)
};

// Range is judged on digits and exponent together: an exponent of 300 fits a double, but 37 digits
// in front of it do not. At the low end the nearest double wins: the smallest subnormal is about
// 4.94e-324, half of it about 2.47e-324, so 3e-324 rounds up to it and 1e-400 down to zero.
const RealCase real_cases[] = {
    {"0", Status::ok, 0.0},
    {"+5", Status::ok, 5.0},
    {".5", Status::ok, 0.5},
    {"5.", Status::ok, 5.0},
    {"-.25", Status::ok, -0.25},
    {"1E5", Status::ok, 1e5},
    {"1e-3", Status::ok, 1e-3},
    {"2.5e+2", Status::ok, 250.0},
    {"007", Status::ok, 7.0},
    {"0.967143", Status::ok, 0.967143},
    {"1.797693134862315807e308", Status::ok, 1.7976931348623157e308},  // halfway: to even
    {"5e-324", Status::ok, 5e-324},                    // smallest subnormal
    {"3e-324", Status::ok, 5e-324},                    // nearest is that subnormal
    {"1e-400", Status::ok, 0.0},                       // underflow: the nearest, zero
    {"0.00000000000000000000000000000000000001e-300", Status::ok, 0.0},
    // Overflow is no number.
    {"1e400", Status::malformed, 0},
    {"-1e400", Status::malformed, 0},
    {"1.7976931348623159e308", Status::malformed, 0},
    {"1000000000000000000000000000000000000e300", Status::malformed, 0},
    // Not in the grammar, though strtod would take several.
    {"", Status::malformed, 0},
    {"+", Status::malformed, 0},
    {"-", Status::malformed, 0},
    {".", Status::malformed, 0},
    {"-.", Status::malformed, 0},
    {"1e", Status::malformed, 0},
    {"1e+", Status::malformed, 0},
    {"e5", Status::malformed, 0},
    {".e5", Status::malformed, 0},
    {"1.5.2", Status::malformed, 0},
    {"1,5", Status::malformed, 0},
    {"inf", Status::malformed, 0},
    {"-infinity", Status::malformed, 0},
    {"nan", Status::malformed, 0},
    {"0x1p3", Status::malformed, 0},
    {"0x10", Status::malformed, 0},
    {"1d5", Status::malformed, 0},
    {"1e5.5", Status::malformed, 0},
    {"++1", Status::malformed, 0},
    {"5 ", Status::malformed, 0},
};

TEST(ParseReal, Table) {
    for (const RealCase& c : real_cases) {
        const auto answer = console::parse_real(c.token);
        EXPECT_EQ(answer.status, c.status) << '"' << c.token << '"';
        if (c.status == Status::ok) {
            // Equality without a tolerance, so a result one unit in the last place off fails. It
            // cannot tell -0.0 from 0.0.
            EXPECT_EQ(answer.value, c.value) << '"' << c.token << '"';
        }
    }
}

TEST(ParseReal, UnderflowKeepsTheSign) {
    const auto answer = console::parse_real("-1e-400");
    // ASSERT stops here on a malformed answer, whose value would say nothing about the sign.
    ASSERT_EQ(answer.status, Status::ok);
    // This holds for either zero, since -0.0 == 0.0; only the sign bit below tells them apart.
    EXPECT_EQ(answer.value, 0.0);
    EXPECT_TRUE(std::signbit(answer.value));
}

}  // namespace
