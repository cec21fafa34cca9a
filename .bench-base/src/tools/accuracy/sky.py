"""The reference side of the report: PyEphem (libastro: VSOP87 Sun and planets, IAU
precession and nutation, Delta T, light-time) and the few exact pieces that the report puts
in place of the method's approximations one at a time.

Dates: PyEphem counts days from JD 2415020.0 and takes them as universal time; it applies
Delta T itself. Element epochs and times of perihelion are TDB, which libastro treats as
terrestrial time (the difference is under 2 ms).
"""

import math

import numpy as np

try:
    import ephem
except ImportError:  # pragma: no cover - reported by report.py
    ephem = None

DUBLIN_JD = 2415020.0                 # JD of PyEphem's day 0
J2000_JD = 2451545.0
OBLIQUITY_J2000_DEG = 84381.448 / 3600.0   # IAU 1976, the one of the J2000 ecliptic
LIGHT_AU_PER_DAY = 299792458.0 * 86400.0 / 149597870700.0


def ephem_date(jd):
    return ephem.Date(jd - DUBLIN_JD)


def equinox_of(date):
    """PyEphem reads an epoch of exactly 0 (1899 Dec 31 12h) as a request for something
    else, so that one instant is nudged by a microsecond."""
    return date if float(date) != 0.0 else ephem.Date(1e-11)


def delta_t_days(jd_ut):
    """TT - UT in days, as PyEphem applies it."""
    return np.array([ephem.delta_t(ephem_date(j)) for j in np.atleast_1d(jd_ut)]) / 86400.0


def unit_vector(ra_rad, dec_rad):
    return np.array([np.cos(ra_rad) * np.cos(dec_rad), np.sin(ra_rad) * np.cos(dec_rad),
                     np.sin(dec_rad)])


def separation_arcmin(u, v):
    """Angle between two sets of vectors (3, n), in arcminutes; exact for small angles."""
    u = u / np.linalg.norm(u, axis=0)
    v = v / np.linalg.norm(v, axis=0)
    chord = np.linalg.norm(u - v, axis=0)
    return np.degrees(2 * np.arcsin(np.clip(chord / 2, 0, 1))) * 60.0


def place_vector(ra_hours, dec_deg):
    return unit_vector(np.radians(np.asarray(ra_hours) * 15.0), np.radians(dec_deg))


def ecliptic_to_equatorial(v, obliquity_deg=OBLIQUITY_J2000_DEG):
    eps = math.radians(obliquity_deg)
    x, y, z = v
    return np.array([x, y * math.cos(eps) - z * math.sin(eps),
                     y * math.sin(eps) + z * math.cos(eps)])


def pyephem_body(body):
    b = ephem.EllipticalBody()
    b._a, b._e = body.a, body.e
    b._inc, b._Om, b._om = body.inc, body.node, body.peri
    b._epoch = ephem.J2000            # equinox of the elements
    if body.kind == "C":
        b._M, b._epoch_M = 0.0, ephem_date(body.perihelion_jd)
    else:
        b._M, b._epoch_M = body.mean_anomaly, ephem_date(body.epoch_jd)
    return b


def reference_places(body, jd_ut, equinox_of_date=False):
    """PyEphem's astrometric place in the equinox of the elements (J2000), or in the mean
    equinox of each date: right ascension (hours), declination (degrees), Earth distance
    and Sun distance (AU), shape (4, n)."""
    b = pyephem_body(body)
    out = np.empty((4, len(jd_ut)))
    for k, jd in enumerate(jd_ut):
        d = ephem_date(jd)
        b.compute(d, epoch=equinox_of(d) if equinox_of_date else ephem.J2000)
        out[:, k] = (float(b.a_ra) * 12 / math.pi, math.degrees(float(b.a_dec)),
                     b.earth_distance, b.sun_distance)
    return out


def sun_vectors(jd_ut):
    """The Sun's geocentric vectors (AU), each shape (3, n):
    'j2000': astrometric, J2000 equator and equinox (geometric direction: no aberration);
    'mean_of_date': the same referred to the mean equator and equinox of date;
    'apparent': apparent place of date (aberration and nutation included)."""
    s = ephem.Sun()
    out = {k: np.empty((3, len(jd_ut))) for k in ("j2000", "mean_of_date", "apparent")}
    for k, jd in enumerate(jd_ut):
        d = ephem_date(jd)
        s.compute(d, epoch=ephem.J2000)
        r = s.earth_distance
        out["j2000"][:, k] = r * unit_vector(float(s.a_ra), float(s.a_dec))
        out["apparent"][:, k] = r * unit_vector(float(s.g_ra), float(s.g_dec))
        s.compute(d, epoch=equinox_of(d))
        out["mean_of_date"][:, k] = r * unit_vector(float(s.a_ra), float(s.a_dec))
    return out


def precession_matrix(jd_tt):
    """IAU 1976 precession from the mean equator and equinox of J2000 to those of each date,
    shape (n, 3, 3): v_of_date = P @ v_j2000."""
    t = (np.asarray(jd_tt, dtype=float) - J2000_JD) / 36525.0
    zeta = np.radians((2306.2181 * t + 0.30188 * t**2 + 0.017998 * t**3) / 3600)
    z = np.radians((2306.2181 * t + 1.09468 * t**2 + 0.018203 * t**3) / 3600)
    theta = np.radians((2004.3109 * t - 0.42665 * t**2 - 0.041833 * t**3) / 3600)
    cz, sz, cZ, sZ, ct, st = (np.cos(zeta), np.sin(zeta), np.cos(z), np.sin(z),
                              np.cos(theta), np.sin(theta))
    return np.stack([
        np.stack([cz * ct * cZ - sz * sZ, -sz * ct * cZ - cz * sZ, -st * cZ], axis=-1),
        np.stack([cz * ct * sZ + sz * cZ, -sz * ct * sZ + cz * cZ, -st * sZ], axis=-1),
        np.stack([cz * st, -sz * st, ct], axis=-1)], axis=-2)


def mean_obliquity_deg(jd_tt):
    """IAU 1980 mean obliquity of the ecliptic of date."""
    t = (np.asarray(jd_tt, dtype=float) - J2000_JD) / 36525.0
    return OBLIQUITY_J2000_DEG + (-46.8150 * t - 0.00059 * t**2 + 0.001813 * t**3) / 3600


def elements_of_date(body, jd_tt):
    """Inclination, node and argument of perihelion (degrees, arrays) referred to the mean
    ecliptic and equinox of each date instead of J2000: what a user would type after
    precessing the published elements."""
    i, node, peri = (math.radians(v) for v in (body.inc, body.node, body.peri))
    pole = np.array([math.sin(i) * math.sin(node), -math.sin(i) * math.cos(node),
                     math.cos(i)])
    # Perihelion direction in the J2000 ecliptic frame.
    perihelion = np.array([
        math.cos(node) * math.cos(peri) - math.sin(node) * math.sin(peri) * math.cos(i),
        math.sin(node) * math.cos(peri) + math.cos(node) * math.sin(peri) * math.cos(i),
        math.sin(peri) * math.sin(i)])
    rotate = precession_matrix(jd_tt)
    eps = np.radians(mean_obliquity_deg(jd_tt))

    def to_ecliptic_of_date(v):
        x, y, z = np.einsum("nij,j->in", rotate, ecliptic_to_equatorial(v))
        return np.array([x, y * np.cos(eps) + z * np.sin(eps), -y * np.sin(eps) + z * np.cos(eps)])

    h = to_ecliptic_of_date(pole)
    p = to_ecliptic_of_date(perihelion)
    inc = np.degrees(np.arccos(np.clip(h[2], -1, 1)))
    node_new = np.arctan2(h[0], -h[1])
    n = np.array([np.cos(node_new), np.sin(node_new), np.zeros_like(node_new)])
    across = np.cross(h, n, axis=0)
    peri_new = np.arctan2((p * across).sum(axis=0), (p * n).sum(axis=0))
    return inc, np.degrees(node_new) % 360.0, np.degrees(peri_new) % 360.0
