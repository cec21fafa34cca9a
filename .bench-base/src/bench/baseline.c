/* The method as one would write it in C: one line after the other, every formula in full on
 * every line, the numbers by printf. The same formulae as the library, scalar. */
#include "baseline.h"

#include <math.h>

/* For each date, baseline_table() adds the body's heliocentric vector, found through kepler(), to
   the Sun's geocentric vector from sun(), and prints the direction and distances of the sum. An
   asteroid first has its perihelion time brought near the date by asteroid_perihelion(); a comet
   uses its stored one. Only the date and the line count pass from one line to the next. */
static const double pi = 3.14159265358979323846;

static double rad(double deg) { return deg * pi / 180.0; }

static void sun(double jd, double s[3]) {
    double t = (jd - 2415020.0) / 36525.0, t2 = t * t, t3 = t2 * t;
    double l = 279.69668 + 36000.76892 * t + 0.0003025 * t2;
    double m = 358.47583 + 35999.04975 * t - 0.00015 * t2 - 3.3e-06 * t3;
    double ecc = 0.01675104 - 4.18e-05 * t - 1.26e-07 * t2;
    double mr = rad(m);
    double c = (1.91946 - 0.004789 * t - 1.4e-05 * t2) * sin(mr) +
               (0.020094 - 0.0001 * t) * sin(2.0 * mr) + 0.000293 * sin(3.0 * mr);
    double r = 1.0000002 * (1.0 - ecc * ecc) / (1.0 + ecc * cos(rad(m + c)));
    double node = 259.18 - 1934.142 * t;
    double lon = l + c - 0.00569 - 0.00479 * sin(rad(node));
    double a1 = rad(153.23 + 22518.7541 * t), a2 = rad(216.57 + 45037.5082 * t);
    double a3 = rad(312.69 + 32964.3577 * t), a4 = rad(350.74 + 445267.1142 * t - 0.00144 * t2);
    double a5 = rad(231.19 + 20.2 * t), a6 = rad(353.4 + 65928.7155 * t);
    double eps, lambda, dec, ra, sd, y;
    lon += 0.00134 * cos(a1) + 0.00154 * cos(a2) + 0.002 * cos(a3) + 0.00179 * sin(a4) +
           0.00178 * sin(a5);
    r += 5.43e-06 * sin(a1) + 1.575e-05 * sin(a2) + 1.627e-05 * sin(a3) + 3.076e-05 * cos(a4) +
         9.27e-06 * sin(a6);
    eps = rad(23.452294 - 0.0130125 * t - 1.64e-06 * t2 + 5.03e-07 * t3 +
              0.00256 * cos(rad(node)));
    lambda = rad(lon);
    y = cos(eps) * sin(lambda);
    sd = sin(eps) * sin(lambda);
    /* This is the arcsine of sd written with atan, so cos(dec) below is not negative and y /
       cos(dec) keeps the sign of y. */
    dec = atan(sd / sqrt(1.0 - sd * sd));
    ra = atan(y / cos(lambda));
    ra = ra + pi - ((y / cos(dec) >= 0 ? 1.0 : -1.0) + (ra >= 0 ? 1.0 : -1.0)) * pi / 2.0;
    s[0] = r * cos(ra) * cos(dec);
    s[1] = r * sin(ra) * cos(dec);
    s[2] = r * sin(dec);
}

static double kepler(double m_deg, double e) {
    double m = rad(m_deg), x = m, d;
    int k = 1;
    /* A NaN change fails the comparison, so NaN input leaves after one update. */
    do {
        double next = m + e * sin(x);
        d = fabs(next - x);
        x = next;
        ++k;
    } while (d > 1e-07 && k < 99);
    return x;
}

static double asteroid_perihelion(const struct baseline_body* b, double jd) {
    double t = b->epoch_jd - b->epoch_mean_anomaly / b->mean_daily_motion;
    /* Kepler's third law, with a in AU: a = 4 gives 8 years, or 2922 days. */
    double d = b->a * sqrt(b->a) * 365.25;
    /* The body runs before its test, so a gap of 0.6 d becomes -0.4 d, while 1.6 d stops at 0.6 d.
       The result lies within one period of jd, not always at the nearest perihelion. */
    if (t - jd > d / 2) do t -= d; while (t - jd >= d);
    if (jd - t > d / 2) do t += d; while (jd - t >= d);
    return t;
}

long baseline_table(FILE* out, const struct baseline_body* b, double start_jd,
                    double step_days, int repetitions) {
    double end_jd = start_jd + step_days * repetitions, jd = start_jd;
    /* jd grows by repeated addition and may fall just short of end_jd, so this caps the table at
       one extra line. Zero repetitions still print one line. */
    long lines = 0, most = (repetitions > 0 ? repetitions : 0) + 1;
    do {
        double s[3], n, t0, big_e, t, eps, node, peri, incl, fx1, fx2, fy1, fy2, fz1, fz2;
        double px, py, pz, qx, qy, qz, ar, x, y, z, xi, eta, zeta, ra, dec, r, delta;
        sun(jd, s);
        n = b->comet ? 360.0 / (b->period_years * 365.25) : b->mean_daily_motion;
        t0 = b->comet ? b->perihelion_jd : asteroid_perihelion(b, jd);
        big_e = kepler(n * (jd - t0), b->e);
        t = (jd - 2415020.0) / 36525.0;
        eps = rad(23.452294 - 0.013012 * t - 0.000001 * t * t);
        node = rad(b->node), peri = rad(b->peri), incl = rad(b->incl);
        /* The first terms point to the ascending node, the second 90 degrees ahead in the orbit,
           both in equatorial axes; turning them by peri gives p towards perihelion and q ahead of
           it. */
        fx1 = cos(node);
        fx2 = -cos(incl) * sin(node);
        fy1 = sin(node) * cos(eps);
        fy2 = cos(incl) * cos(node) * cos(eps) - sin(incl) * sin(eps);
        fz1 = sin(node) * sin(eps);
        fz2 = cos(incl) * cos(node) * sin(eps) + sin(incl) * cos(eps);
        px = fx1 * cos(peri) + fx2 * sin(peri), qx = fx2 * cos(peri) - fx1 * sin(peri);
        py = fy1 * cos(peri) + fy2 * sin(peri), qy = fy2 * cos(peri) - fy1 * sin(peri);
        pz = fz1 * cos(peri) + fz2 * sin(peri), qz = fz2 * cos(peri) - fz1 * sin(peri);
        ar = sqrt(1.0 - b->e * b->e);
        x = b->a * px * (cos(big_e) - b->e) + b->a * qx * ar * sin(big_e);
        y = b->a * py * (cos(big_e) - b->e) + b->a * qy * ar * sin(big_e);
        z = b->a * pz * (cos(big_e) - b->e) + b->a * qz * ar * sin(big_e);
        xi = x + s[0], eta = y + s[1], zeta = z + s[2];
        r = sqrt(x * x + y * y + z * z);
        delta = sqrt(xi * xi + eta * eta + zeta * zeta);
        ra = atan(eta / xi) * 180.0 / pi;
        /* The two signs choose the quadrant: eta = 1, xi = -1 gives atan -45, the signs cancel,
           and 135 degrees becomes 9 h. */
        ra = (ra + 180.0 - 90.0 * ((eta >= 0 ? 1.0 : -1.0) + (ra >= 0 ? 1.0 : -1.0))) / 15.0;
        dec = atan(zeta / sqrt(xi * xi + eta * eta)) * 180.0 / pi;
        fprintf(out, "%14.7f %7.3f %7.3f %10.4f %10.4f\r\n", jd, ra, dec, delta, r);
        ++lines;
        jd = jd + step_days;
    } while (end_jd > jd && lines < most);
    return lines;
}
