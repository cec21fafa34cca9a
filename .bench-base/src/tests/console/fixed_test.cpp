// console::format_fixed for columns known when compiling against its general road, whose boundary tables are in
// tests/console: exact binary halves at each column's decimals (they must go away from
// zero, where printf goes to even), their neighbours one unit in the last place away,
// carries, negative values rounding to zero, numbers longer than their field, the edges of
// the quick road (2^-75 and 2^40) and what lies beyond it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/fixed.hpp"

namespace {

template <int Width, int Decimals>
std::string column(double value) {
    char out[console::fixed_capacity];
    return std::string(out, console::format_fixed<Width, Decimals>(out, value));
}

// Hand-worked rows: the exact halves are k / 2^n values that decimals cannot hold.
TEST(TableColumns, BoundaryTable) {
    struct Row {
        double value;
        std::string jd, angle, distance;  // 14.7, 7.3, 10.4
    };
    const Row rows[] = {
        {0.0625, "     0.0625000", "  0.063", "    0.0625"},          // 62.5 thousandths
        {-0.0625, "    -0.0625000", " -0.063", "   -0.0625"},
        {2451545.00390625, "2451545.0039063", "2451545.004", "2451545.0039"},  // 1/256 day
        {0.03125, "     0.0312500", "  0.031", "    0.0313"},         // 312.5 ten-thousandths
        {-0.0004, "    -0.0004000", " -0.000", "   -0.0004"},         // rounds to -0.000
        {-0.0, "    -0.0000000", " -0.000", "   -0.0000"},
        {0.0, "     0.0000000", "  0.000", "    0.0000"},
        {9.9996, "     9.9996000", " 10.000", "    9.9996"},          // carry into the units
        {23.99951171875, "    23.9995117", " 24.000", "   23.9995"},  // 2^-11 above 23.9995
    };
    for (const Row& r : rows) {
        EXPECT_EQ((column<14, 7>(r.value)), r.jd) << r.value;
        EXPECT_EQ((column<7, 3>(r.value)), r.angle) << r.value;
        EXPECT_EQ((column<10, 4>(r.value)), r.distance) << r.value;
    }
}

template <int Width, int Decimals>
void expect_as_format_fixed(double value) {
    char out[console::fixed_capacity];
    const std::string got(out, console::format_fixed<Width, Decimals>(out, value));
    ASSERT_EQ(got, console::format_fixed(value, Width, Decimals))
        << "value " << value << " in " << Width << "." << Decimals;
}

// The results file's columns, then the command line's csv (no width) and text ones.
void expect_every_column(double value) {
    expect_as_format_fixed<14, 7>(value);
    expect_as_format_fixed<7, 3>(value);
    expect_as_format_fixed<10, 4>(value);
    expect_as_format_fixed<0, 7>(value);
    expect_as_format_fixed<0, 6>(value);
    expect_as_format_fixed<0, 5>(value);
    expect_as_format_fixed<0, 2>(value);
    expect_as_format_fixed<8, 1>(value);
}

std::vector<double> with_neighbours(double value) {
    return {value, std::nextafter(value, 0.0), std::nextafter(value, 2.0 * value + 1.0),
            -value, std::nextafter(-value, 0.0)};
}

TEST(TableColumns, ExactHalvesAndTheirNeighbours) {
    // k / 2^n with k odd: a half at d decimals when 5^d divides k.
    for (int d : {1, 2, 3, 4, 5, 6, 7}) {
        const double five_d = std::pow(5.0, d);
        for (double whole : {0.0, 1.0, 13.0, 359.0, 2451545.0}) {
            for (int k = 1; k < 80; k += 2) {
                const double half = whole + k * five_d / (2.0 * std::pow(10.0, d));
                for (double v : with_neighbours(half)) expect_every_column(v);
            }
        }
    }
}

TEST(TableColumns, CarriesAndFieldWidths) {
    for (double v : {0.9995, 0.99995, 0.99999995, 9.9995, 99.9995, 999.9995, 99999.99995,
                     1e6 - 0.00005, 1234567.891, 12345678.9, 999999999.99999995}) {
        for (double n : with_neighbours(v)) expect_every_column(n);
    }
}

TEST(TableColumns, EdgesOfTheQuickRoadAndBeyond) {
    const double values[] = {
        std::ldexp(1.0, 40), std::nextafter(std::ldexp(1.0, 40), 0.0), std::ldexp(1.0, -75),
        std::nextafter(std::ldexp(1.0, -75), 0.0), std::ldexp(1.0, -76), 1e15, 1e300,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), 5e-8, 4.9999999999999998e-8, 5e-5, 5e-4};
    for (double v : values) {
        for (double n : with_neighbours(v)) expect_every_column(n);
    }
}

TEST(TableColumns, RandomValuesOfEveryMagnitude) {
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-80, 45);
    for (int k = 0; k < 200000; ++k) {
        expect_every_column(std::ldexp(mantissa(rng), exponent(rng)));
    }
    // The values a table holds: Julian days by odd steps, angles, distances.
    std::uniform_real_distribution<double> jd(2300000.0, 2600000.0), hours(0.0, 24.0),
        dec(-90.0, 90.0), dist(0.0, 60.0);
    for (int k = 0; k < 100000; ++k) {
        expect_as_format_fixed<14, 7>(jd(rng));
        expect_as_format_fixed<7, 3>(hours(rng));
        expect_as_format_fixed<7, 3>(dec(rng));
        expect_as_format_fixed<10, 4>(dist(rng));
    }
}

}  // namespace
