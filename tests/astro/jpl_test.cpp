// The Chebyshev series of a JPL ephemeris (astro/jpl.hpp) on coefficients made by hand, where
// the sums are known: the record and the piece an instant falls in, tau over the piece, the
// planets less the Sun, the Earth from the barycentre by the masses; and the coefficients
// make() refuses. DE405 itself is held against the Swiss Ephemeris in tests/ephemeris.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "astro/jpl.hpp"

namespace {

using astro::jpl::Coefficients;
using astro::jpl::Ephemeris;
using astro::jpl::Series;

constexpr int n = 3;  // coefficients a component
constexpr int pieces = 2;
constexpr int block = 3 * n * pieces;

// Two records of 10 days from JD 2451540; every series has two pieces of 5 days, and in
// record r, piece p, component k of series s the coefficients are
// (1000 s + 100 r + 10 p + k, 1, 2): x(tau) = c0 + tau + 2 (2 tau^2 - 1).
Coefficients made() {
    Coefficients c;
    c.number = 1;
    c.first_jd = 2451540.0;
    c.record_days = 10.0;
    c.record_size = 11 * block + 4;
    c.au_km = 1.5e8;
    c.earth_over_moon = 80.0;
    for (int s = 0; s < 11; ++s) c.layout[static_cast<std::size_t>(s)] = {s * block, n, pieces};
    c.layout[11] = {11 * block, 2, 1};
    c.layout[12] = {11 * block, 2, 1};
    for (int r = 0; r < 2; ++r) {
        for (int s = 0; s < 11; ++s) {
            for (int p = 0; p < pieces; ++p) {
                for (int k = 0; k < 3; ++k) {
                    c.records.push_back(1000.0 * s + 100.0 * r + 10.0 * p + k);
                    c.records.push_back(1.0);
                    c.records.push_back(2.0);
                }
            }
        }
        for (int i = 0; i < 4; ++i) c.records.push_back(0.0);
    }
    return c;
}

double sum(double c0, double tau) { return c0 + tau + 2.0 * (2.0 * tau * tau - 1.0); }

TEST(JplEphemeris, SumsTheSeriesOfThePieceAnInstantFallsIn) {
    const astro::jpl::Made m = Ephemeris::make(made());
    ASSERT_TRUE(m.ephemeris) << m.error;
    const Ephemeris& e = *m.ephemeris;
    EXPECT_EQ(e.first_jd(), 2451540.0);
    EXPECT_EQ(e.last_jd(), 2451560.0);
    EXPECT_TRUE(e.covers(2451560.0));
    EXPECT_FALSE(e.covers(2451560.0001));
    struct Row {
        double jd;
        double c0;   // of Mars's x: 3000 + 100 record + 10 piece
        double tau;
        const char* where;
    } rows[] = {
        {2451540.0, 3000, -1.0, "the first instant"},
        {2451541.25, 3000, -0.5, "a quarter into the first piece"},
        {2451545.0, 3010, -1.0, "the second piece's start"},
        {2451548.75, 3010, 0.5, "three quarters into the second piece"},
        {2451550.0, 3100, -1.0, "the second record's start"},
        {2451560.0, 3110, 1.0, "the last instant, the last piece's end"},
    };
    for (const Row& r : rows) {
        const astro::jpl::Vector mars = e.position_km(Series::mars, r.jd);
        EXPECT_NEAR(mars.x, sum(r.c0, r.tau), 1e-9) << r.where;
        EXPECT_NEAR(mars.y, sum(r.c0 + 1, r.tau), 1e-9) << r.where;
        EXPECT_NEAR(mars.z, sum(r.c0 + 2, r.tau), 1e-9) << r.where;
    }
    // At a quarter of the first piece: Jupiter (series 4) less the Sun (10), in AU.
    const astro::jpl::Vector h = e.heliocentric_au(Series::jupiter, 2451541.25);
    EXPECT_NEAR(h.x * 1.5e8, sum(4000, -0.5) - sum(10000, -0.5), 1e-6);
    // The Earth: the barycentre (2) less the Moon (9, geocentric) / (1 + 80), heliocentric.
    const astro::jpl::Vector earth = e.earth_heliocentric_au(2451541.25);
    const astro::jpl::Vector moon = e.moon_geocentric_au(2451541.25);
    EXPECT_NEAR(moon.z * 1.5e8, sum(9002, -0.5), 1e-6);
    EXPECT_NEAR(earth.z * 1.5e8, sum(2002, -0.5) - sum(9002, -0.5) / 81.0 - sum(10002, -0.5), 1e-6);
}

TEST(JplEphemeris, RefusesCoefficientsThatDoNotHoldTogether) {
    struct Row {
        const char* what;
        void (*spoil)(Coefficients&);
        const char* error;
    } rows[] = {
        {"no span", [](Coefficients& c) { c.record_days = 0; }, "the records' start and span are not a time"},
        {"no AU", [](Coefficients& c) { c.au_km = 1.0; }, "the AU is not about 1.496e8 km"},
        {"EMRAT", [](Coefficients& c) { c.earth_over_moon = 0.5; }, "the Earth's mass over the Moon's is not above 1"},
        {"a part record", [](Coefficients& c) { c.records.pop_back(); }, "the coefficients are not a whole number of records"},
        {"no records", [](Coefficients& c) { c.records.clear(); }, "the coefficients are not a whole number of records"},
        {"the Sun beyond the record", [](Coefficients& c) { c.layout[10].offset = c.record_size - 2; }, "series 11 does not fit in a record"},
        {"one coefficient", [](Coefficients& c) { c.layout[0].coefficients = 1; }, "series 1 does not fit in a record"},
        {"no pieces", [](Coefficients& c) { c.layout[3].subintervals = 0; }, "series 4 does not fit in a record"},
        {"not a number", [](Coefficients& c) { c.records[7] = std::numeric_limits<double>::quiet_NaN(); }, "a coefficient is not a number"},
    };
    for (const Row& r : rows) {
        Coefficients c = made();
        r.spoil(c);
        const astro::jpl::Made m = Ephemeris::make(std::move(c));
        EXPECT_FALSE(m.ephemeris) << r.what;
        EXPECT_EQ(m.error, r.error) << r.what;
    }
}

}  // namespace
