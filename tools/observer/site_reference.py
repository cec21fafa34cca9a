#!/usr/bin/python3
"""Reference values for the command line's places seen from a site and for the columns of
the sky (tests/cli/site), computed apart from the library.

  --close FILE
      writes an MPCORB line of a made-up near-Earth asteroid, 2026 EA, that stands 0.004 AU
      outside the Earth, opposite the Sun, at its epoch 2026 March 1.0 TT (a parallax of some
      37 arcminutes), and the line of (1) Ceres of tests/cli/precise/elements.txt.
  --site FILE LAT,LON,HEIGHT JD...
      the bodies of an element file seen from the site at each UTC instant (JD): their
      topocentric places in the three frames on the equinox-based road of
      tools/observer/reference.py (the site from eraGd2gc turned by eraGst06a and eraPnm06a,
      where the library goes through the CIO), the distance from the site, the Sun's at the
      time the light left; the airless altitude, azimuth and hour angle from PyEphem
      (pressure 0: its own Earth, nutation and delta T); the motion on the sky from the site
      by a central difference of places 30 s either side; the side of the Sun from PyEphem's
      ecliptic longitudes of date; the Moon's separation and illuminated fraction from
      PyEphem's Moon seen from the site.
  --sky FILE JD...
      the same columns of the sky from the Earth's centre (the motion from the rigorous
      geocentric places of tools/accuracy/precise_reference.py, the Moon PyEphem's
      geocentric one).

Run (the tests' files):
    /usr/bin/python3 tools/observer/site_reference.py --close tests/cli/site/elements.txt
    /usr/bin/python3 tools/observer/site_reference.py --site tests/cli/site/elements.txt \
        28.7606,-17.8816,2326 $(cat tests/cli/site/instants.txt) >tests/cli/site/reference.csv
    /usr/bin/python3 tools/observer/site_reference.py --sky tests/cli/precise/elements.txt \
        $(cat tests/cli/precise/instants.txt) >tests/cli/precise/sky_reference.csv
"""

import importlib.util
import math
import os
import sys
import warnings

import ephem
import erfa
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name, path):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


precise = load("precise_reference", os.path.join(HERE, "..", "accuracy", "precise_reference.py"))
observer_road = load("observer_reference", os.path.join(HERE, "reference.py"))

HALF_STEP = 30.0 / 86400.0  # days either side of the instant for the motion


def close_line(path):
    epoch = 2461100.5  # 2026 March 1.0 TT
    pvh, _ = erfa.epv00(erfa.DJM0, epoch - erfa.DJM0)
    earth = pvh[0]
    # The Earth's ecliptic (J2000) longitude and distance; the body's perihelion lies on the
    # same line 0.004 AU further out, at its ascending node.
    ce, se = math.cos(precise.EPS0), math.sin(precise.EPS0)
    ecl = np.array([earth[0], ce * earth[1] + se * earth[2], -se * earth[1] + ce * earth[2]])
    lon = math.degrees(math.atan2(ecl[1], ecl[0])) % 360.0
    r = float(np.linalg.norm(ecl)) + 0.004
    a = 1.4
    e = 1.0 - r / a
    n = math.degrees(precise.K / a ** 1.5)
    line = (f"K26E00A 22.00  0.15 K2631 {0.0:9.5f}  {0.0:9.5f}  {lon:9.5f}  {4.0:9.5f}  "
            f"{e:9.7f} {n:11.8f} {a:11.7f}  0 MPEC 2026    45   1    2 days 0.30 M-v 3Eh "
            f"MPCLINUX   0803 2026 EA                     20260301")
    # (1) Ceres beside it, a far body whose altitude and azimuth PyEphem gives to within
    # arcseconds.
    ceres = open(os.path.join(HERE, "..", "..", "tests", "cli", "precise", "elements.txt"),
                 encoding="ascii").readline()
    with open(path, "w", encoding="ascii") as out:
        out.write(line + "\n" + ceres)


def ephem_date(utc):
    return ephem.Date(utc - 2415020.0)


def sun_side(ra_h, dec_deg, utc):
    """'E' when the body's ecliptic longitude of date exceeds the Sun's by 0 to 180 degrees."""
    date = ephem_date(utc)
    body = ephem.Ecliptic(ephem.Equatorial(math.radians(ra_h * 15), math.radians(dec_deg),
                                           epoch=ephem.J2000), epoch=date)
    sun = ephem.Sun(date)
    sun_ecl = ephem.Ecliptic(ephem.Equatorial(sun.a_ra, sun.a_dec, epoch=ephem.J2000),
                             epoch=date)
    d = math.remainder(float(body.lon) - float(sun_ecl.lon), 2 * math.pi)
    return "E" if d > 0 else "W"


def motion(before, after):
    """Arcseconds a minute and position angle (degrees) between two (ra, dec) radians."""
    rate = math.degrees(erfa.seps(*before, *after)) * 3600 / (2 * HALF_STEP * 1440)
    return rate, math.degrees(erfa.anp(erfa.pas(*before, *after)))


def moon_view(utc, site=None):
    """The Moon's apparent place of date (radians) and illuminated fraction: geocentric, or
    from the site (PyEphem's astrometric place is the geocentric one either way)."""
    if site is None:
        moon = ephem.Moon(ephem_date(utc))
        return (float(moon.g_ra), float(moon.g_dec)), float(moon.moon_phase)
    else:
        o = ephem.Observer()
        o.lat, o.lon, o.elevation = str(site[0]), str(site[1]), site[2]
        o.pressure = 0
        o.date = ephem_date(utc)
        moon = ephem.Moon(o)
    return (float(moon.ra), float(moon.dec)), float(moon.moon_phase)


def ephem_altaz(kind, el, site, utc, h=22.0, g=0.15):
    """PyEphem's airless altitude and azimuth (degrees) of the minor planet from the site."""
    return ephem_seen(kind, el, site, utc, h, g)[:2]


def ephem_seen(kind, el, site, utc, h, g):
    """PyEphem's airless altitude and azimuth, phase angle (degrees, from its illuminated
    fraction) and magnitude (its H, G) of the minor planet from the site."""
    t0, m0, n, a, e, w, node, inc = el
    y, mo, d, f = erfa.jd2cal(t0, 0.0)
    body = ephem.readdb(f"b,e,{inc},{node},{w},{a},{n},{e},{m0},{mo}/{d + f}/{y},2000,H{h},{g}")
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(site[0]), str(site[1]), site[2]
    o.pressure = 0
    o.date = ephem_date(utc)
    body.compute(o)
    phase = math.degrees(math.acos(max(-1.0, min(1.0, 2 * float(body.phase) / 100 - 1))))
    return math.degrees(float(body.alt)), math.degrees(float(body.az)), phase, float(body.mag)


def hg_magnitude(h, g, r, delta, phase_deg):
    """The IAU H, G magnitude (Bowell et al. 1989)."""
    t = math.tan(math.radians(phase_deg) / 2)
    phi1 = math.exp(-3.33 * t ** 0.63)
    phi2 = math.exp(-1.87 * t ** 1.22)
    return h + 5 * math.log10(r * delta) - 2.5 * math.log10((1 - g) * phi1 + g * phi2)


def h_and_g(path):
    """The absolute magnitude and slope of each minor planet of the file, by designation."""
    out = {}
    for line in open(path, encoding="ascii"):
        if line.strip() and not (line[13] == " " and line[14:18].strip().isdigit()):
            out[line[166:194].strip()] = (float(line[8:13]), float(line[14:19] or 0.15))
    return out


def site_rows(path, site, instants):
    print("designation,utc_jd,frame,ra_h,dec_deg,site_au,sun_au,alt_deg,az_deg,hour_angle_h,"
          "ephem_alt_deg,ephem_az_deg,refracted_alt_deg,motion_arcsec_min,motion_pa_deg,elong_side,"
          "moon_sep_deg,moon_illum,phase_deg,mag,ephem_phase_deg,ephem_mag")
    lat, lon, height = site
    magnitudes = h_and_g(path)
    for designation, kind, el in precise.fixture_bodies(path):
        def body(tt, kind=kind, el=el):
            return precise.helio(kind, el, tt)
        for utc in instants:
            o = observer_road.observer(lat, lon, height, utc)
            p = observer_road.place(o, body, False)
            rho = p["rho"]
            tau = float(np.linalg.norm(rho)) / observer_road.C_AU_DAY
            from_sun = body(o["tt"] - tau)
            sun_au = float(np.linalg.norm(from_sun))
            # The phase angle at the body between the Sun and the site, the light-time's.
            phase = precise.angle(-from_sun, -rho)
            h, g = magnitudes[designation]
            mag = hg_magnitude(h, g, sun_au, float(np.linalg.norm(rho)), phase)
            ob = observer_road.observer(lat, lon, height, utc - HALF_STEP)
            oa = observer_road.observer(lat, lon, height, utc + HALF_STEP)
            rb = observer_road.light_time(ob["pos"], ob["tt"], body)
            ra_ = observer_road.light_time(oa["pos"], oa["tt"], body)
            rate, pa = motion(erfa.c2s(rb), erfa.c2s(ra_))
            (mra, mdec), illum = moon_view(utc, site)
            # Both apparent places of date: the aberration all but cancels in the angle.
            moon_sep = math.degrees(erfa.seps(mra, mdec, math.radians(p["apparent"][0] * 15),
                                              math.radians(p["apparent"][1])))
            side = sun_side(p["astrometric"][0], p["astrometric"][1], utc)
            e_alt, e_az, e_phase, e_mag = ephem_seen(kind, el, site, utc, h, g)
            # ERFA's refraction of a standard atmosphere (eraRefco, A tan z + B tan^3 z)
            refracted = observer_road.place(o, body, True)["alt"]
            for frame, key in (("j2000", "astrometric"), ("date", "of_date"),
                               ("apparent", "apparent")):
                ra, dec = p[key]
                print(f'"{designation}",{utc!r},{frame},{ra:.10f},{dec:.9f},'
                      f'{float(np.linalg.norm(rho)):.12f},{sun_au:.12f},{p["alt"]:.6f},'
                      f'{p["az"]:.6f},{p["ha"]:.7f},{e_alt:.6f},{e_az:.6f},{refracted:.6f},{rate:.5f},'
                      f'{pa:.3f},{side},{moon_sep:.5f},{illum:.5f},{phase:.6f},{mag:.5f},'
                      f'{e_phase:.4f},{e_mag:.3f}')


def sky_rows(path, instants):
    print("designation,utc_jd,motion_arcsec_min,motion_pa_deg,elong_side,moon_sep_deg,"
          "moon_illum")
    for designation, kind, el in precise.fixture_bodies(path):
        for utc in instants:
            places = precise.reference(kind, el, utc, True)[0]
            here = places["j2000"]
            before = precise.reference(kind, el, utc - HALF_STEP, True)[0]["j2000"]
            after = precise.reference(kind, el, utc + HALF_STEP, True)[0]["j2000"]
            rate, pa = motion(before, after)
            (mra, mdec), illum = moon_view(utc)
            moon_sep = math.degrees(erfa.seps(mra, mdec, *places["apparent"]))
            side = sun_side(math.degrees(here[0]) / 15, math.degrees(here[1]), utc)
            print(f'"{designation}",{utc!r},{rate:.5f},{pa:.3f},{side},{moon_sep:.5f},'
                  f'{illum:.5f}')


def main():
    warnings.simplefilter("ignore", erfa.ErfaWarning)
    if sys.argv[1] == "--close":
        close_line(sys.argv[2])
    elif sys.argv[1] == "--site":
        site = tuple(float(v) for v in sys.argv[3].split(","))
        site_rows(sys.argv[2], site, [float(jd) for jd in sys.argv[4:]])
    elif sys.argv[1] == "--sky":
        sky_rows(sys.argv[2], [float(jd) for jd in sys.argv[3:]])


if __name__ == "__main__":
    main()
