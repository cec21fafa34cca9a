#!/usr/bin/python3
"""Reference places for the precise model's tests, computed apart from it.

A rigorous two-body computation written on other roads than the library's, with pyerfa:

- time: UTC to TAI to TT by erfa.utctai and erfa.taitt;
- motion: each conic by its own classical equation (Kepler's for the ellipse, by bisection;
  Barker's for the parabola, by its closed-form cubic root; the hyperbolic Kepler equation,
  by bisection), the true anomaly and the radius from the textbook formulae, the orbit turned
  by erfa's rotation matrices (node, inclination, argument of perihelion, then the J2000
  obliquity);
- the Earth and the Sun barycentric (erfa.epv00), the light-time solved in barycentric
  vectors, the Sun taken where it was when the light left the body;
- the apparent place by ERFA's astrometry functions for a geocentric observer (erfa.apci and
  erfa.atciqn with no deflecting body, as the library leaves the deflection out: aberration
  and the CIO-based rotation), turned from the CIO to the equinox by the equation of the
  origins (erfa.eo06a).

PyEphem's places of the same elements (XEphem database lines) are printed too: PyEphem has
its own, lower-precision Earth and nutation and its own delta T, so it agrees only to about
a few arcseconds, and the tests hold it to 1'.

Run: /usr/bin/python3 tools/accuracy/precise_reference.py  (prints the C++ tables that
tests/astro/precise_test.cpp carries).

With --fixture FILE JD...: the bodies of an element file in the MPC's two formats, its lines
read here column by column, and their places at each UTC instant (JD) in each frame, as the
CSV that the command line's tests of the precise model compare with (tests/cli/precise):

    /usr/bin/python3 tools/accuracy/precise_reference.py --fixture \
        tests/cli/precise/elements.txt $(cat tests/cli/precise/instants.txt) \
        >tests/cli/precise/reference.csv
"""

import math
import sys
import warnings

import ephem
import erfa
import numpy as np

K = 0.01720209895
EPS0 = 84381.448 / 3600.0 * math.pi / 180.0
C_AU_DAY = erfa.DC

# The mean daily motion (degrees a day) of Kepler's third law, as the MPC's files give it.
def motion(a):
    return math.degrees(K / a ** 1.5)


# name, kind, elements. Minor planets: epoch TT, M0, n (deg/day), a, e, peri, node, incl.
# Comets: perihelion TT, q, e, peri, node, incl. Angles in degrees, J2000 ecliptic.
BODIES = [
    # (1) Ceres, elements of the MPC's kind at epoch 2025 Nov 21.0 TT (JD 2461000.5).
    ("ceres", "mp", (2461000.5, 231.53, motion(2.7656), 2.7656, 0.0796, 73.30, 80.25, 10.588)),
    # A near-Earth asteroid at perihelion 0.02 AU outside the Earth on 2026 Mar 1.0 TT.
    ("neo", "mp", (2461100.5, 0.0, motion(1.4), 1.4, 1 - 1.0107145 / 1.4, 0.0, 160.04344, 4.0)),
    # An asteroid on an orbit of e = 0.99, near perihelion.
    ("e099", "mp", (2461000.5, 359.9, motion(10.0), 10.0, 0.99, 40.0, 120.0, 25.0)),
    # 2P/Encke, Meeus's elements (Astronomical Algorithms, 2nd ed., example 33.b).
    ("encke", "comet", (2448193.04502, 2.2091404 * (1 - 0.8502196), 0.8502196, 186.23352,
                        334.75006, 11.94524)),
    # 1P/Halley near aphelion (its 1986 elements).
    ("halley", "comet", (2446470.9589, 0.585978, 0.967277, 111.8657, 58.8601, 162.2422)),
    # Parabolic, and the neighbourhood of e = 1 with the same q and T.
    ("parabola", "comet", (2460800.5, 0.8, 1.0, 130.0, 45.0, 70.0)),
    ("e_below_1", "comet", (2460800.5, 0.8, 0.9999999, 130.0, 45.0, 70.0)),
    ("e_above_1", "comet", (2460800.5, 0.8, 1.0000001, 130.0, 45.0, 70.0)),
    # Hyperbolic comets: one of C/2023 A3's kind, and a strong hyperbola (e = 6).
    ("hyperbola", "comet", (2460581.2, 0.3914, 1.000124, 308.49, 21.56, 139.11)),
    ("e6", "comet", (2460700.5, 1.5, 6.0, 20.0, 300.0, 50.0)),
]

# (body, UTC JD) cases.
CASES = [
    ("ceres", 2461000.5), ("ceres", 2461198.5),
    ("neo", 2461100.5), ("neo", 2461101.25),
    ("e099", 2461001.5),
    ("encke", 2448170.5 - 57.184 / 86400.0),  # 1990 Oct 6.0 TT
    ("halley", 2465000.5),
    ("parabola", 2460700.5), ("e_below_1", 2460700.5), ("e_above_1", 2460700.5),
    ("parabola", 2460900.5),
    ("hyperbola", 2460500.5), ("hyperbola", 2460620.5),
    ("e6", 2460650.5), ("e6", 2460900.5),
]


def tt_of_utc(utc):
    tai1, tai2 = erfa.utctai(utc, 0.0)
    tt1, tt2 = erfa.taitt(tai1, tai2)
    return tt1 + tt2


def bisect(f, lo, hi):
    flo = f(lo)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if mid in (lo, hi):
            break
        fm = f(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return 0.5 * (lo + hi)


def orbit_plane(kind, el, tt):
    """(true anomaly rad, radius AU) and the angles (peri, node, incl) in degrees."""
    if kind == "mp":
        t0, m0, n, a, e, w, node, inc = el
        m = math.remainder(math.radians(m0 + n * (tt - t0)), 2 * math.pi)
        ecc = bisect(lambda x: x - e * math.sin(x) - m, -math.pi, math.pi)
        nu = 2 * math.atan(math.sqrt((1 + e) / (1 - e)) * math.tan(ecc / 2))
        return nu, a * (1 - e * math.cos(ecc)), (w, node, inc)
    t, q, e, w, node, inc = el
    dt = tt - t
    if e == 1.0:
        # Barker: s^3 + 3 s = W, s = tan(nu / 2).
        big_w = 3 * K * dt / math.sqrt(2 * q ** 3)
        y = math.cbrt(big_w / 2 + math.sqrt(big_w ** 2 / 4 + 1))
        s = y - 1 / y
        return 2 * math.atan(s), q * (1 + s * s), (w, node, inc)
    a = q / (1 - e)
    if e < 1:
        m = math.remainder(K * dt / a ** 1.5, 2 * math.pi)
        ecc = bisect(lambda x: x - e * math.sin(x) - m, -math.pi, math.pi)
        nu = 2 * math.atan(math.sqrt((1 + e) / (1 - e)) * math.tan(ecc / 2))
        return nu, a * (1 - e * math.cos(ecc)), (w, node, inc)
    m = K * dt / (-a) ** 1.5
    lim = math.asinh(abs(m) / e) + 50
    h = bisect(lambda x: e * math.sinh(x) - x - m, -lim, lim)
    nu = 2 * math.atan(math.sqrt((e + 1) / (e - 1)) * math.tanh(h / 2))
    return nu, -a * (e * math.cosh(h) - 1), (w, node, inc)


def helio(kind, el, tt):
    nu, r, (w, node, inc) = orbit_plane(kind, el, tt)
    rot = erfa.rx(-EPS0, erfa.rz(-math.radians(node), erfa.rx(-math.radians(inc),
                  erfa.rz(-math.radians(w), np.eye(3)))))
    return rot @ np.array([r * math.cos(nu), r * math.sin(nu), 0.0])


def reference(kind, el, utc, light, aspect=False, tt=None):
    """The places (radians) in each frame, the Earth and Sun distances (AU) and, with aspect,
    the elongation and phase (degrees) at the UTC instant; tt, if given, is the terrestrial
    time to use instead of UTC's own."""
    if tt is None:
        tt = tt_of_utc(utc)
    pvh, pvb = erfa.epv00(erfa.DJM0, tt - erfa.DJM0)
    earth_b = pvb[0]
    tau = 0.0
    for _ in range(50):
        _, pvb_then = erfa.epv00(erfa.DJM0, tt - tau - erfa.DJM0)
        pvh_then, _ = erfa.epv00(erfa.DJM0, tt - tau - erfa.DJM0)
        sun_b = pvb_then[0] - pvh_then[0]
        body = helio(kind, el, tt - tau)
        g = body + sun_b - earth_b
        new = float(np.linalg.norm(g)) / C_AU_DAY if light else 0.0
        if abs(new - tau) < 1e-14:
            break
        tau = new
    delta = float(np.linalg.norm(g))
    r = float(np.linalg.norm(body))
    out = {}
    ra, dec = erfa.c2s(g)
    out["j2000"] = (ra, dec)
    ra, dec = erfa.c2s(erfa.pmat06(erfa.DJM0, tt - erfa.DJM0) @ g)
    out["date"] = (ra, dec)
    x, y, s = erfa.xys06a(erfa.DJM0, tt - erfa.DJM0)
    astrom = erfa.apci(erfa.DJM0, tt - erfa.DJM0, pvb, pvh[0], x, y, s)
    rc, dc = erfa.c2s(g)
    # No deflecting body: a massless one, so that the place is the model's, aberration and
    # rotation alone (atciq would deflect by the Sun, as for a star behind it).
    massless = np.zeros(1, dtype=erfa.dt_eraLDBODY)
    massless["dl"] = 1.0
    ri, di = erfa.atciqn(rc, dc, 0.0, 0.0, 0.0, 0.0, astrom, massless)
    out["apparent"] = (ri - erfa.eo06a(erfa.DJM0, tt - erfa.DJM0), di)
    if aspect:
        # Elongation: Sun-Earth-body, the Sun where it is at t; phase: Sun-body-Earth, at
        # the body where the light left it.
        sun_now = pvb[0] - pvh[0]
        return out, delta, r, angle(g, sun_now - earth_b), angle(-g, -body)
    return out, delta, r


def pyephem_body(name, kind, el):
    """PyEphem's body of the elements, from its XEphem database line."""
    if kind == "mp":
        t0, m0, n, a, e, w, node, inc = el
        y, mo, d, f = erfa.jd2cal(t0, 0.0)
        line = f"{name},e,{inc},{node},{w},{a},{n},{e},{m0},{mo}/{d + f}/{y},2000,H5,0.15"
    else:
        t, q, e, w, node, inc = el
        y, mo, d, f = erfa.jd2cal(t, 0.0)
        date = f"{mo}/{d + f:.8f}/{y}"
        if e < 1:
            a = q / (1 - e)
            line = (f"{name},e,{inc},{node},{w},{a},{math.degrees(K / a ** 1.5)},{e},0,"
                    f"{date},2000,g5,4")
        elif e == 1:
            line = f"{name},p,{date},{inc},{w},{q},{node},2000,g5,4"
        else:
            line = f"{name},h,{date},{inc},{node},{w},{e},{q},2000,g5,4"
    return ephem.readdb(line)


def pyephem(name, kind, el, utc):
    body = pyephem_body(name, kind, el)
    body.compute(ephem.Date(utc - 2415020.0))
    return (float(body.a_ra), float(body.a_dec)), (float(body.ra), float(body.dec))


def unpacked_epoch(packed):
    """JD (TT) of 0 h of an MPC packed date such as K205V (2020 May 31)."""
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV"
    year = {"I": 1800, "J": 1900, "K": 2000}[packed[0]] + int(packed[1:3])
    jd1, jd2 = erfa.cal2jd(year, digits.index(packed[3]), digits.index(packed[4]))
    return jd1 + jd2


def fixture_bodies(path):
    """(designation, kind, elements) of each line of an element file, read by its columns
    (1-based, inclusive: line[a - 1:b])."""
    def field(line, a, b):
        return float(line[a - 1:b])
    found = []
    for line in open(path, encoding="ascii"):
        line = line.rstrip("\n")
        if not line.strip():
            continue
        if line[13] == " " and line[14:18].strip().isdigit():  # the comet format
            y, mo, day = int(line[14:18]), int(line[19:21]), field(line, 23, 29)
            jd1, jd2 = erfa.cal2jd(y, mo, int(day))
            el = (jd1 + jd2 + day - int(day), field(line, 31, 39), field(line, 42, 49),
                  field(line, 52, 59), field(line, 62, 69), field(line, 72, 79))
            found.append((line[102:158].strip(), "comet", el))
        else:
            el = (unpacked_epoch(line[20:25]), field(line, 27, 35), field(line, 81, 91),
                  field(line, 93, 103), field(line, 71, 79), field(line, 38, 46),
                  field(line, 49, 57), field(line, 60, 68))
            found.append((line[166:194].strip(), "mp", el))
    return found


def angle(u, v):
    """Degrees between two vectors."""
    return math.degrees(math.atan2(np.linalg.norm(np.cross(u, v)), float(np.dot(u, v))))


def fixture(path, instants):
    """The CSV of the bodies' places at each instant (UTC JD) in each frame."""
    print("designation,utc_jd,frame,ra_h,dec_deg,earth_au,sun_au,elong_deg,phase_deg")
    for designation, kind, el in fixture_bodies(path):
        for utc in instants:
            out, delta, r, elongation, phase = reference(kind, el, utc, True, aspect=True)
            for frame in ("j2000", "date", "apparent"):
                ra, dec = out[frame]
                print(f'"{designation}",{utc!r},{frame},{math.degrees(ra) % 360.0 / 15.0:.12f},'
                      f'{math.degrees(dec):.11f},{delta:.12f},{r:.12f},{elongation:.9f},'
                      f'{phase:.9f}')


def main():
    warnings.simplefilter("ignore", erfa.ErfaWarning)  # ERFA's horizon of leap seconds
    if len(sys.argv) > 2 and sys.argv[1] == "--fixture":
        fixture(sys.argv[2], [float(jd) for jd in sys.argv[3:]])
        return
    bodies = {name: (kind, el) for name, kind, el in BODIES}
    print("// Generated by tools/accuracy/precise_reference.py.")
    print("// The elements: minor planets {epoch, M0, n, a, e, peri, node, incl},")
    print("// comets {T, q, e, peri, node, incl}")
    for name, kind, el in BODIES:
        values = ", ".join(repr(float(v)) for v in el)
        print(f'    {{"{name}", {str(kind == "comet").lower()}, {{{values}}}}},')
    print()
    print("// body, UTC (JD), frame, light-time, right ascension (h), declination (deg),")
    print("// Earth distance (AU), Sun distance (AU)")
    for name, utc in CASES:
        kind, el = bodies[name]
        for light in (True, False):
            out, delta, r = reference(kind, el, utc, light)
            for frame in ("j2000", "date", "apparent"):
                if not light and frame != "j2000":
                    continue
                ra, dec = out[frame]
                ra = math.degrees(ra) % 360.0 / 15.0
                print(f'    {{"{name}", {utc!r}, Frame::{frame}, {str(light).lower()}, '
                      f'{ra:.10f}, {math.degrees(dec):.9f}, {delta:.10f}, {r:.10f}}},')
    print()
    print("// PyEphem: body, UTC (JD), astrometric J2000 RA (h), Dec (deg), apparent RA, Dec")
    for name, utc in CASES:
        kind, el = bodies[name]
        (ra, dec), (ara, adec) = pyephem(name, kind, el, utc)
        if math.isnan(ra):
            continue  # PyEphem takes no ellipse of a = 8 million AU
        print(f'    {{"{name}", {utc!r}, {math.degrees(ra) / 15:.7f}, {math.degrees(dec):.6f}, '
              f'{math.degrees(ara) / 15:.7f}, {math.degrees(adec):.6f}}},')


if __name__ == "__main__":
    main()
