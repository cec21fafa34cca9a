// Refraction for the air at the site: against ERFA's eraRefco (its A tan z + B tan^3 z, a
// model of its own) and against PyEphem's refraction for the same pressure and temperature
// (tools/observer/refraction_reference.py); the standard atmosphere's pressure.

#include <gtest/gtest.h>
#include <erfa.h>

#include <cmath>

#include "astro/observer.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double arcsec = 1.0 / 3600.0;

// Above 15 degrees, for the airs of a high and a low site in cold and warm nights, within
// 10": the accuracy the header states (the formulae differ by 1 to 8" there).
TEST(Atmosphere, RefractionFollowsPressureAndTemperatureAsErfaDoes) {
    const astro::Atmosphere airs[] = {{1013.25, 10}, {1050, -20}, {600.11, 10}, {500, 0},
                                      {600, -10}, {800, 30}};
    for (const astro::Atmosphere& air : airs) {
        double a = 0, b = 0;
        eraRefco(air.pressure_hpa, air.temperature_c, 0.0, 0.574, &a, &b);
        for (double h = 15; h <= 90; h += 5) {
            SCOPED_TRACE(testing::Message() << air.pressure_hpa << " hPa " << air.temperature_c
                                            << " C at " << h);
            const double tz = std::tan((90 - h) * pi / 180);
            const double erfa_deg = (a * tz + b * tz * tz * tz) * 180 / pi;
            EXPECT_NEAR(astro::refraction(h, air), erfa_deg, 10 * arcsec);
        }
    }
    // No air, no refraction; the standard air is the one-argument refraction's.
    EXPECT_EQ(astro::refraction(5, {0, 10}), 0.0);
    EXPECT_EQ(astro::refraction(5, {}), astro::refraction(5));
}

// PyEphem's observer, from Maunakea, 10 to 70 degrees: within 12" (its formula and ours
// part most near 10 degrees).
TEST(Atmosphere, RefractionAgreesWithPyEphem) {
    struct Row {
        double pressure, temperature, airless, refraction_arcsec;
    };
    const Row rows[] = {
        {1013.25, 10, 10.278011, 307.04}, {1013.25, 10, 20.275898, 157.33},
        {1013.25, 10, 40.270689, 68.73},  {1013.25, 10, 70.247164, 20.92},
        {600.11, 10, 10.278011, 182.43},  {600.11, 10, 20.275898, 93.27},
        {600.11, 10, 40.270689, 40.72},   {600.11, 10, 70.247164, 12.39},
        {600, -10, 10.278011, 196.20},    {600, -10, 20.275898, 100.33},
        {600, -10, 40.270689, 43.80},     {800, 25, 10.278011, 230.67},
        {800, 25, 20.275898, 118.04},     {800, 25, 70.247164, 15.69},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.pressure << " hPa " << r.temperature << " C at "
                                        << r.airless);
        EXPECT_NEAR(astro::refraction(r.airless, {r.pressure, r.temperature}) * 3600,
                    r.refraction_arcsec, 12);
    }
}

// ISO 2533's table: 1013.25 hPa at the sea, 898.76 at 1,000 m, 616.40 at 4,000 m,
// 540.20 at 5,000 m.
TEST(Atmosphere, StandardPressureAtHeight) {
    EXPECT_DOUBLE_EQ(astro::standard_pressure(0), 1013.25);
    EXPECT_NEAR(astro::standard_pressure(1000), 898.76, 0.05);
    EXPECT_NEAR(astro::standard_pressure(4000), 616.40, 0.05);
    EXPECT_NEAR(astro::standard_pressure(5000), 540.20, 0.05);
}

}  // namespace
