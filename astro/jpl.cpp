// The Chebyshev series of a JPL ephemeris: the records' coefficients checked once, then
// summed at any instant they cover.
#include "astro/jpl.hpp"

#include <cmath>
#include <utility>

namespace astro::jpl {
namespace {

// The most coefficients a component takes (DE405's Moon has 13; later ephemerides stay
// within this too).
constexpr int most_coefficients = 32;
constexpr int position_series = 11;  // Mercury .. the Sun: three components each

int index_of(Series s) { return static_cast<int>(s); }

}  // namespace

// Takes the coefficients by value and moves them into the result; on failure the pointer is null
// and the error says which check stopped it.
Made Ephemeris::make(Coefficients c) {
    // Written as a negated comparison so that a NaN span is refused too; the AU and mass ratio
    // checks do the same.
    if (!(c.record_days > 0.0) || !std::isfinite(c.first_jd)) {
        return {nullptr, "the records' start and span are not a time"};
    }
    if (!(c.au_km > 1e8 && c.au_km < 2e8)) return {nullptr, "the AU is not about 1.496e8 km"};
    if (!(c.earth_over_moon > 1.0)) return {nullptr, "the Earth's mass over the Moon's is not above 1"};
    if (c.record_size <= 0 || c.records.empty() ||
        c.records.size() % static_cast<std::size_t>(c.record_size) != 0) {
        return {nullptr, "the coefficients are not a whole number of records"};
    }
    for (int s = 0; s < position_series; ++s) {
        const Layout& l = c.layout[static_cast<std::size_t>(s)];
        // position_km sets t[0] and t[1] unconditionally and has room for most_coefficients terms,
        // hence both bounds. With offset 2, 14 coefficients and 4 pieces, a series ends at 2 + 3 *
        // 14 * 4 = 170, so record_size must be at least 170.
        if (l.coefficients < 2 || l.coefficients > most_coefficients || l.subintervals < 1 ||
            l.offset < 0 ||
            static_cast<long long>(l.offset) + 3LL * l.coefficients * l.subintervals >
                c.record_size) {
            return {nullptr, "series " + std::to_string(s + 1) + " does not fit in a record"};
        }
    }
    for (double v : c.records) {
        if (!std::isfinite(v)) return {nullptr, "a coefficient is not a number"};
    }
    return {std::shared_ptr<const Ephemeris>(new Ephemeris(std::move(c))), {}};
}

// records_ is counted from c_, since c has been moved from by then; this relies on c_ being
// declared first.
Ephemeris::Ephemeris(Coefficients c)
    : c_(std::move(c)),
      records_(static_cast<long long>(c_.records.size() / static_cast<std::size_t>(c_.record_size))) {}

Vector Ephemeris::position_km(Series series, double jd) const {
    const Layout& l = c_.layout[static_cast<std::size_t>(index_of(series))];
    // The record and the fraction of it; the last instant belongs to the last record.
    const double at = (jd - c_.first_jd) / c_.record_days;
    // With 2 records and 4 pieces, the last instant gives at = 2, clamped to record 1; in_record
    // is then 4, clamped to piece 3, and tau comes out as 1. An instant outside the records is not
    // refused: tau leaves -1 to 1 and the end piece is extrapolated.
    long long record = static_cast<long long>(std::floor(at));
    if (record >= records_) record = records_ - 1;
    if (record < 0) record = 0;
    const double in_record = (at - static_cast<double>(record)) * l.subintervals;
    int piece = static_cast<int>(std::floor(in_record));
    if (piece >= l.subintervals) piece = l.subintervals - 1;
    if (piece < 0) piece = 0;
    const double tau = 2.0 * (in_record - piece) - 1.0;
    // T_0 .. T_n-1 at tau by T_k+1 = 2 tau T_k - T_k-1.
    double t[most_coefficients];
    t[0] = 1.0;
    t[1] = tau;
    for (int k = 2; k < l.coefficients; ++k) t[k] = 2.0 * tau * t[k - 1] - t[k - 2];
    // Pieces follow one another within a series, each holding all of x, then y, then z.
    const double* block = c_.records.data() + record * c_.record_size + l.offset +
                          static_cast<long long>(piece) * 3 * l.coefficients;
    double r[3];
    for (int component = 0; component < 3; ++component) {
        const double* coefficient = block + component * l.coefficients;
        double sum = 0.0;
        // The small terms first.
        for (int k = l.coefficients - 1; k >= 0; --k) sum += coefficient[k] * t[k];
        r[component] = sum;
    }
    return {r[0], r[1], r[2]};
}

// The subtraction needs both positions barycentric, so the geocentric Moon series must not be
// passed here.
Vector Ephemeris::heliocentric_au(Series body, double jd) const {
    const Vector p = position_km(body, jd);
    const Vector sun = position_km(Series::sun, jd);
    return {(p.x - sun.x) / c_.au_km, (p.y - sun.y) / c_.au_km, (p.z - sun.z) / c_.au_km};
}

Vector Ephemeris::earth_heliocentric_au(double jd) const {
    const Vector emb = heliocentric_au(Series::earth_moon, jd);
    const Vector moon = moon_geocentric_au(jd);
    // The Moon's share of the total mass: a ratio of 81.3 gives f = 1 / 82.3, about 0.01215.
    const double f = 1.0 / (1.0 + c_.earth_over_moon);
    return {emb.x - f * moon.x, emb.y - f * moon.y, emb.z - f * moon.z};
}

Vector Ephemeris::moon_geocentric_au(double jd) const {
    const Vector m = position_km(Series::moon, jd);
    return {m.x / c_.au_km, m.y / c_.au_km, m.z / c_.au_km};
}

}  // namespace astro::jpl
