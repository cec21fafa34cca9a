// The Sun's geocentric place from the classical low-precision solar theory: mean longitude
// and mean anomaly as polynomials in time, the equation of the centre of the Earth's orbit,
// aberration and the principal nutation term, and the largest periodic perturbations by the
// Moon, Venus and Jupiter (in longitude and in the radius vector).

#include <cmath>

#include "astro/angles.hpp"
#include "astro/astro.hpp"

namespace astro {
using detail::pi;
using detail::radians;

namespace {

// The Sun on the ecliptic of date: radius vector (AU), apparent longitude and the obliquity
// of date with its nutation term (degrees).
struct EclipticSun {
    double radius;
    double longitude;
    double obliquity;
};

// The ecliptic part for several dates side by side, in lanes as below: each group of sines
// and cosines is taken for all the lanes in turn.
template <std::size_t Lanes>
void ecliptic_sun(const double* jd, EclipticSun* out) {
    double t[Lanes], t2[Lanes], t3[Lanes];
    double mean_longitude[Lanes], mean_anomaly[Lanes], eccentricity[Lanes], m[Lanes];
    for (std::size_t l = 0; l < Lanes; ++l) {
        t[l] = detail::centuries_since_1900(jd[l]);
        t2[l] = t[l] * t[l];
        t3[l] = t2[l] * t[l];
        // Mean elements (degrees; the eccentricity of the Earth's orbit dimensionless). None
        // is reduced to one turn: the trigonometric functions get the full angle.
        mean_longitude[l] = 279.69668 + 36000.76892 * t[l] + 0.0003025 * t2[l];
        mean_anomaly[l] =
            358.47583 + 35999.04975 * t[l] - 0.00015 * t2[l] - 3.3e-06 * t3[l];
        eccentricity[l] = 0.01675104 - 4.18e-05 * t[l] - 1.26e-07 * t2[l];
        m[l] = radians(mean_anomaly[l]);
    }

    // Equation of the centre: true minus mean anomaly, as a series in the mean anomaly.
    double centre[Lanes];
    for (std::size_t l = 0; l < Lanes; ++l) {
        centre[l] = (1.91946 - 0.004789 * t[l] - 1.4e-05 * t2[l]) * std::sin(m[l]) +
                    (0.020094 - 0.0001 * t[l]) * std::sin(2.0 * m[l]) +
                    0.000293 * std::sin(3.0 * m[l]);
    }

    // Radius vector of the ellipse (AU); 1.0000002 is the semi-major axis of the Earth's
    // orbit. Apparent longitude: aberration (-20.5") and nutation in longitude, driven by
    // the longitude of the Moon's ascending node.
    double radius[Lanes], node[Lanes], longitude[Lanes];
    for (std::size_t l = 0; l < Lanes; ++l) {
        const double true_longitude = mean_longitude[l] + centre[l];
        const double true_anomaly = mean_anomaly[l] + centre[l];
        radius[l] = 1.0000002 * (1.0 - eccentricity[l] * eccentricity[l]) /
                    (1.0 + eccentricity[l] * std::cos(radians(true_anomaly)));
        node[l] = 259.18 - 1934.142 * t[l];
        longitude[l] = true_longitude - 0.00569 - 0.00479 * std::sin(radians(node[l]));
    }

    // Periodic perturbations of the Earth-Moon system: A4 is the Moon's own term (the Earth
    // swings about the common centre of mass), the others come from the planets, A5 being a
    // term of very long period. Longitude and radius terms are added one by one, in turn.
    for (std::size_t l = 0; l < Lanes; ++l) {
        const double a1 = radians(153.23 + 22518.7541 * t[l]);
        const double a2 = radians(216.57 + 45037.5082 * t[l]);
        const double a3 = radians(312.69 + 32964.3577 * t[l]);
        const double a4 = radians(350.74 + 445267.1142 * t[l] - 0.00144 * t2[l]);
        const double a5 = radians(231.19 + 20.2 * t[l]);
        const double a6 = radians(353.4 + 65928.7155 * t[l]);
        longitude[l] = longitude[l] + 0.00134 * std::cos(a1);
        longitude[l] = longitude[l] + 0.00154 * std::cos(a2);
        longitude[l] = longitude[l] + 0.002 * std::cos(a3);
        longitude[l] = longitude[l] + 0.00179 * std::sin(a4);
        longitude[l] = longitude[l] + 0.00178 * std::sin(a5);
        radius[l] = radius[l] + 5.43e-06 * std::sin(a1);
        radius[l] = radius[l] + 1.575e-05 * std::sin(a2);
        radius[l] = radius[l] + 1.627e-05 * std::sin(a3);
        radius[l] = radius[l] + 3.076e-05 * std::cos(a4);
        radius[l] = radius[l] + 9.27e-06 * std::sin(a6);
    }

    // Obliquity of the ecliptic of date with its nutation term.
    for (std::size_t l = 0; l < Lanes; ++l) {
        const double obliquity = 23.452294 - 0.0130125 * t[l] - 1.64e-06 * t2[l] +
                                 5.03e-07 * t3[l] + 0.00256 * std::cos(radians(node[l]));
        out[l] = EclipticSun{radius[l], longitude[l], obliquity};
    }
}

// Ecliptic (longitude, latitude 0) to equatorial, for several dates side by side. This
// part is a chain, each step waiting for the one before (the declination from the longitude,
// the right ascension's quadrant from the declination); running the chains of several dates
// in lanes lets the processor work on one while another waits. Each lane does exactly what
// one date alone would.
template <std::size_t Lanes>
void equatorial_sun(const EclipticSun* sun, SunVector* out) {
    // The direction of the Sun on the equator is (cos lambda, cos eps sin lambda), and its
    // sine of declination is sin eps sin lambda.
    double sin_lambda[Lanes], cos_lambda[Lanes], towards_6h[Lanes], sin_dec[Lanes];
    for (std::size_t l = 0; l < Lanes; ++l) {
        const double lambda = radians(sun[l].longitude);
        const double eps = radians(sun[l].obliquity);
        sin_lambda[l] = std::sin(lambda);
        cos_lambda[l] = std::cos(lambda);
        towards_6h[l] = std::cos(eps) * sin_lambda[l];
        sin_dec[l] = std::sin(eps) * sin_lambda[l];
    }
    double dec[Lanes];
    for (std::size_t l = 0; l < Lanes; ++l) {
        dec[l] = std::atan(sin_dec[l] / std::sqrt(1.0 - sin_dec[l] * sin_dec[l]));
    }
    // The sine and cosine of the declination as one pair, for the quadrant rule and for the
    // vector alike.
    double cos_of_dec[Lanes], sin_of_dec[Lanes];
    for (std::size_t l = 0; l < Lanes; ++l) {
        cos_of_dec[l] = std::cos(dec[l]);
        sin_of_dec[l] = std::sin(dec[l]);
    }
    for (std::size_t l = 0; l < Lanes; ++l) {
        // The quadrant rule puts the arctangent of the quotient into its quadrant, from 0 to
        // 2 pi. On the axes the quotient is not formed: the direction is read off directly.
        double ra;
        if (towards_6h[l] == 0.0) {
            ra = cos_lambda[l] < 0.0 ? pi : 0.0;
        } else if (cos_lambda[l] == 0.0) {
            ra = sin_lambda[l] > 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
        } else {
            const double sin_ra = towards_6h[l] / cos_of_dec[l];
            ra = detail::in_quadrant(std::atan(towards_6h[l] / cos_lambda[l]), sin_ra >= 0.0, pi);
        }
        const double radius = sun[l].radius;
        out[l] = SunVector{radius * std::cos(ra) * cos_of_dec[l],
                           radius * std::sin(ra) * cos_of_dec[l], radius * sin_of_dec[l]};
    }
}

// Dates taken together by sun_coordinates_many.
constexpr std::size_t sun_lanes = 8;

}  // namespace

SunVector sun_coordinates(double jd) {
    EclipticSun ecliptic;
    ecliptic_sun<1>(&jd, &ecliptic);
    SunVector sun;
    equatorial_sun<1>(&ecliptic, &sun);
    return sun;
}

void sun_coordinates_many(const double* jd, SunVector* out, std::size_t n) {
    std::size_t k = 0;
    for (; k + sun_lanes <= n; k += sun_lanes) {
        EclipticSun ecliptic[sun_lanes];
        ecliptic_sun<sun_lanes>(jd + k, ecliptic);
        equatorial_sun<sun_lanes>(ecliptic, out + k);
    }
    for (; k < n; ++k) out[k] = sun_coordinates(jd[k]);
}

}  // namespace astro
