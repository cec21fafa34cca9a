"""The programs' method, transcribed into numpy, so that each of its approximations can be
switched off on its own and its share of the error measured.

This is a second implementation of the same formulae as astro/, not an improvement on them:
the report checks it against the built library (to 1e-9 degree) and against orbtab's table
(to the table's last digit) before it trusts any figure computed with it.

Units as in the library: degrees, hours of right ascension, AU, Julian days (universal time,
no Delta T), centuries from JD 2415020.0. Every function takes numpy arrays of Julian days
and works element by element.
"""

import math

import numpy as np

# Degrees to radians exactly as the library does it: multiply by pi, then divide by 180.
def rad(deg):
    return deg * math.pi / 180.0


def deg(rad_):
    return rad_ * 180.0 / math.pi


KEPLER_TOLERANCE_RAD = 1e-7   # stop when an update changes E by this much or less
KEPLER_MAX_UPDATES = 98       # the iterate table holds 99 values, the first being M itself


def julian_day(day, month, year):
    """Julian day of a calendar date (day with decimals), the calculator formula: integer
    parts truncate toward zero, Gregorian correction from the uncorrected count 2299161.0."""
    y, m = (year - 1, month + 12) if month <= 2 else (year, month)
    a = math.trunc(y / 100)
    j = math.trunc(365.25 * y) + math.trunc(30.6001 * (m + 1))
    j = j + day
    j = j + 1720994.5
    if j >= 2299161.0:
        j = j + 2 - a + math.trunc(a / 4)
    return j


def centuries(jd):
    return (jd - 2415020.0) / 36525.0


def sun_vector(jd):
    """The Sun's geocentric equatorial rectangular coordinates (AU, equator and equinox of
    date, apparent: aberration and nutation in longitude included), shape (3, n)."""
    jd = np.asarray(jd, dtype=float)
    t = centuries(jd)
    mean_longitude = 279.69668 + 36000.76892 * t + 0.0003025 * t**2
    mean_anomaly = 358.47583 + 35999.04975 * t - 0.00015 * t**2 - 3.3e-06 * t**3
    ecc = 0.01675104 - 4.18e-05 * t - 1.26e-07 * t**2
    mr = rad(mean_anomaly)
    centre = ((1.91946 - 0.004789 * t - 1.4e-05 * t**2) * np.sin(mr)
              + (0.020094 - 0.0001 * t) * np.sin(2.0 * mr) + 0.000293 * np.sin(3.0 * mr))
    true_longitude = mean_longitude + centre
    true_anomaly = mean_anomaly + centre
    radius = 1.0000002 * (1 - ecc**2) / (1 + ecc * np.cos(rad(true_anomaly)))
    node = 259.18 - 1934.142 * t
    lam = true_longitude - 0.00569 - 0.00479 * np.sin(rad(node))
    a1 = 153.23 + 22518.7541 * t
    a2 = 216.57 + 45037.5082 * t
    a3 = 312.69 + 32964.3577 * t
    a4 = 350.74 + 445267.1142 * t - 0.00144 * t**2
    a5 = 231.19 + 20.2 * t
    a6 = 353.4 + 65928.7155 * t
    lam = lam + 0.00134 * np.cos(rad(a1))
    lam = lam + 0.00154 * np.cos(rad(a2))
    lam = lam + 0.002 * np.cos(rad(a3))
    lam = lam + 0.00179 * np.sin(rad(a4))
    lam = lam + 0.00178 * np.sin(rad(a5))
    radius = radius + 5.43e-06 * np.sin(rad(a1))
    radius = radius + 1.575e-05 * np.sin(rad(a2))
    radius = radius + 1.627e-05 * np.sin(rad(a3))
    radius = radius + 3.076e-05 * np.cos(rad(a4))
    radius = radius + 9.27e-06 * np.sin(rad(a6))
    obliquity = (23.452294 - 0.0130125 * t - 1.64e-06 * t**2 + 5.03e-07 * t**3
                 + 0.00256 * np.cos(rad(node)))
    lam_r, eps_r = rad(lam), rad(obliquity)
    # The library takes the right ascension through an arctangent and a quadrant rule; the
    # two-argument arctangent gives the same direction, which is all a vector needs.
    s = np.sin(eps_r) * np.sin(lam_r)
    dec = np.arctan(s / np.sqrt(1 - s**2))
    ra = np.arctan2(np.cos(eps_r) * np.sin(lam_r), np.cos(lam_r))
    return radius * np.array([np.cos(ra) * np.cos(dec), np.sin(ra) * np.cos(dec), np.sin(dec)])


def solve_kepler(mean_anomaly_deg, e, capped=True):
    """Eccentric anomaly (radians). capped=True: the library's successive substitution with
    its tolerance and its cap of 98 updates. capped=False: Newton's method to full
    precision, the exact root that the capped iteration approximates."""
    mr = rad(np.asarray(mean_anomaly_deg, dtype=float))
    e = np.broadcast_to(np.asarray(e, dtype=float), mr.shape)
    if capped:
        ecc_anomaly = mr.copy()
        active = np.ones(mr.shape, dtype=bool)
        for _ in range(KEPLER_MAX_UPDATES):
            if not active.any():
                break
            new = mr[active] + e[active] * np.sin(ecc_anomaly[active])
            change = np.abs(new - ecc_anomaly[active])
            ecc_anomaly[active] = new
            still = change > KEPLER_TOLERANCE_RAD
            idx = np.flatnonzero(active)
            active[idx[~still]] = False
        return ecc_anomaly
    # Start from pi inside the right turn: Newton then converges for every e < 1.
    turns = np.floor(mr / (2 * math.pi))
    m0 = mr - turns * 2 * math.pi
    ecc_anomaly = np.where(e > 0.8, math.pi * np.ones_like(m0), m0)
    for _ in range(60):
        f = ecc_anomaly - e * np.sin(ecc_anomaly) - m0
        ecc_anomaly = ecc_anomaly - f / (1 - e * np.cos(ecc_anomaly))
    return ecc_anomaly + turns * 2 * math.pi


def obliquity_of_date(jd):
    """The body routine's own obliquity polynomial (degrees)."""
    t = centuries(jd)
    return 23.452294 - 0.013012 * t - 0.000001 * t**2


def orbit_axes(body, obliquity_deg):
    """Unit vectors p (to perihelion) and q (to true anomaly 90 degrees) in equatorial
    coordinates, rotated by the given obliquity (degrees), shape (3, n). The angles of the
    orbit may be arrays too (elements referred to a different equinox at each instant)."""
    node = rad(np.asarray(body.node, dtype=float))
    peri = rad(np.asarray(body.peri, dtype=float))
    inc = rad(np.asarray(body.inc, dtype=float))
    eps = rad(np.asarray(obliquity_deg, dtype=float))
    fx1 = np.cos(node) * np.ones_like(eps)
    fx2 = -np.cos(inc) * np.sin(node) * np.ones_like(eps)
    fy1 = np.sin(node) * np.cos(eps)
    fy2 = np.cos(inc) * np.cos(node) * np.cos(eps) - np.sin(inc) * np.sin(eps)
    fz1 = np.sin(node) * np.sin(eps)
    fz2 = np.cos(inc) * np.cos(node) * np.sin(eps) + np.sin(inc) * np.cos(eps)
    cw, sw = np.cos(peri), np.sin(peri)
    p = np.array([fx1 * cw + fx2 * sw, fy1 * cw + fy2 * sw, fz1 * cw + fz2 * sw])
    q = np.array([fx2 * cw - fx1 * sw, fy2 * cw - fy1 * sw, fz2 * cw - fz1 * sw])
    return p, q


def heliocentric(body, ecc_anomaly, p, q):
    """Heliocentric equatorial rectangular coordinates (AU) from the eccentric anomaly."""
    a, e = body.a, body.e
    return (a * p * (np.cos(ecc_anomaly) - e)
            + a * q * math.sqrt(1 - e**2) * np.sin(ecc_anomaly))


def asteroid_perihelion(body, jd):
    """The asteroid's time of perihelion passage (JD) for each computing instant: from the
    epoch and the mean anomaly there, moved by whole periods of a^1.5 years of 365.25 days
    to within about a period of the instant, starting again from the epoch each time."""
    jd = np.asarray(jd, dtype=float)
    t = np.full(jd.shape, body.epoch_jd - body.mean_anomaly / body.mean_motion)
    period = body.a * math.sqrt(body.a)
    days, half = period * 365.25, period * 365.25 / 2
    later = t - jd > half
    t[later] -= days
    while True:
        more = later & (t - jd >= days)
        if not more.any():
            break
        t[more] -= days
    earlier = jd - t > half
    t[earlier] += days
    while True:
        more = earlier & (jd - t >= days)
        if not more.any():
            break
        t[more] += days
    return t


def mean_anomaly(body, jd):
    """Mean anomaly (degrees) the way the programs form it."""
    jd = np.asarray(jd, dtype=float)
    if body.kind == "C":
        n = 360.0 / (body.period_years * 365.25)
        return n * (jd - body.perihelion_jd)
    return body.mean_motion * (jd - asteroid_perihelion(body, jd))


def place(geocentric):
    """Right ascension (hours, 0 to 24) and declination (degrees) of geocentric vectors,
    with the library's arctangent and quadrant rule."""
    xi, eta, zeta = geocentric
    with np.errstate(divide="ignore", invalid="ignore"):
        a = deg(np.arctan(eta / xi))
    s1 = np.where(eta >= 0, 1.0, -1.0)
    s2 = np.where(a >= 0, 1.0, -1.0)
    ra = (a + 180.0 - 90 * (s1 + s2)) / 15.0
    ra = np.where(xi == 0, np.where(eta > 0, 6.0, 18.0), ra)
    dec = deg(np.arctan(zeta / np.sqrt(xi**2 + eta**2)))
    return ra, dec


def ephemeris(body, jd):
    """The programs' ephemeris for each Julian day (universal time): right ascension (h),
    declination (deg), Earth distance (AU), Sun distance (AU)."""
    jd = np.asarray(jd, dtype=float)
    ecc_anomaly = solve_kepler(mean_anomaly(body, jd), body.e)
    p, q = orbit_axes(body, obliquity_of_date(jd))
    helio = heliocentric(body, ecc_anomaly, p, q)
    geo = helio + sun_vector(jd)
    ra, dec = place(geo)
    return ra, dec, np.sqrt((geo**2).sum(axis=0)), np.sqrt((helio**2).sum(axis=0))
