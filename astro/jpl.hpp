// astro/jpl.hpp - a planetary ephemeris of JPL (DE405 and its kin) evaluated from its
// Chebyshev coefficients: the positions of the Sun, the planets and the Moon.
//
// JPL's ephemerides hold, for each record of `record_days` days of TDB, one block of
// Chebyshev coefficients per series: Mercury, Venus, the Earth-Moon barycentre, Mars,
// Jupiter, Saturn, Uranus, Neptune, Pluto, the Moon (geocentric), the Sun, then the nutations
// and the librations. A series splits the record into `subintervals` equal pieces and holds,
// for each piece and each of its components (x, y, z), `coefficients` numbers: the
// component is sum_k c_k T_k(tau), tau running from -1 to 1 over the piece. Positions are
// in km on the axes of the ICRF (the J2000 equator), barycentric but the Moon's.
//
// Units here: days of TDB as Julian days, the results in km or AU (the ephemeris's own AU).
// Nothing here reads a file: a reader (ephemeris/jpl_table.hpp) gives the coefficients, and
// make() checks that they are consistent before an Ephemeris exists. An Ephemeris never
// changes once made, so threads may share one.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "astro/precise.hpp"

namespace astro::jpl {

using precise::Vector;

// The series of a record, in JPL's order.
enum class Series {
    mercury, venus, earth_moon, mars, jupiter, saturn, uranus, neptune, pluto, moon, sun,
    nutations, librations
};
inline constexpr int series_count = 13;

// Where a series lies in a record: its first number (from 0), the coefficients of each
// component, the pieces the record is split into.
struct Layout {
    int offset;
    int coefficients;
    int subintervals;
};

// What make() is given.
struct Coefficients {
    int number = 0;              // the ephemeris's number (405 for DE405)
    double first_jd = 0.0;       // the first record's start, JD (TDB)
    double record_days = 0.0;    // each record's span, days
    int record_size = 0;         // numbers per record
    std::array<Layout, series_count> layout{};
    double au_km = 0.0;          // the AU of the ephemeris, km
    double earth_over_moon = 0.0;  // EMRAT: the Earth's mass over the Moon's
    std::vector<double> records;   // record after record, record_size numbers each
};

class Ephemeris;
// The ephemeris, or (ephemeris empty) why the coefficients cannot be one.
struct Made {
    std::shared_ptr<const Ephemeris> ephemeris;
    std::string error;
};

class Ephemeris {
public:
    // An ephemeris from coefficients that hold together: at least one record, each position
    // series (Mercury to the Sun) with three components within the record, 2 to 32
    // coefficients, a positive span and AU, a positive EMRAT; else the reason.
    static Made make(Coefficients coefficients);

    int number() const { return c_.number; }
    double first_jd() const { return c_.first_jd; }
    double last_jd() const { return c_.first_jd + c_.record_days * static_cast<double>(records_); }
    double au_km() const { return c_.au_km; }
    double earth_over_moon() const { return c_.earth_over_moon; }
    // Does the ephemeris hold the instant (JD, TDB)? Its last instant included.
    bool covers(double jd) const { return jd >= first_jd() && jd <= last_jd(); }
    long long records() const { return records_; }
    // The numbers of record r (0 .. records() - 1), as the file gives them.
    std::span<const double> record(long long r) const {
        return {c_.records.data() + r * c_.record_size, static_cast<std::size_t>(c_.record_size)};
    }

    // A position series at jd (covered), km: barycentric, the Moon's geocentric. Not for the
    // nutations and librations.
    Vector position_km(Series series, double jd) const;
    // The heliocentric position of a body (Mercury to Pluto, the Earth-Moon barycentre), AU.
    Vector heliocentric_au(Series body, double jd) const;
    // The Earth's heliocentric position and the Moon's geocentric one, AU (the Earth from the
    // barycentre by the masses: earth = emb - moon / (1 + EMRAT)).
    Vector earth_heliocentric_au(double jd) const;
    Vector moon_geocentric_au(double jd) const;

private:
    explicit Ephemeris(Coefficients c);
    Coefficients c_;
    long long records_ = 0;
};

}  // namespace astro::jpl
