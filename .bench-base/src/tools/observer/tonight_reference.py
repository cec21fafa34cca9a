#!/usr/bin/python3
"""Reference rows for the test of `orbeph --tonight` (tests/cli/tonight.sh), from PyEphem.

For each site and night of the table below and each body of the test's element files
(tests/elements/data/mpcorb_excerpt.dat and cometels_excerpt.txt, real MPC lines), PyEphem
computes, by its own theories of the Earth, the Sun, precession and nutation:
  - the dark: the Sun's centre below -18 degrees (pressure 0), from the local mean noon of
    the date to the next;
  - the body's highest altitude in the dark (airless; sampled every minute, then refined),
    kept when it reaches the test's minimum altitude;
  - the rising and setting that bracket that time (the centre at -0:34, pressure 0, the
    definition of the airless horizon), and the transit between them; a body that never
    sets has its transit nearest that time only.
The elements are the file's own (PyEphem takes a and the epoch's mean anomaly; the file's
mean motion agrees with Gauss's constant to its digits). Comets go in from q, e and the
perihelion time, as ellipses or hyperbolae.
For the minor planets, the place at that best time seen from the site, astrometric J2000
(ICRF), light-time from the site, by pyerfa (tools/observer/reference.py's road: the site
by eraGd2gc turned by the sidereal time, the Earth by eraEpv00, Kepler's equation with the
file's mean motion).

And the Sun's night at each site: its setting and rising (the centre at -0:50, the upper
limb at the airless horizon's -0:34) and the dark (the centre below -18 degrees).

Run:  /usr/bin/python3 tools/observer/tonight_reference.py tests/cli
which writes there tonight_reference.csv, the columns: site (as given to --site), date,
designation, rise, transit, set (UTC, YYYY-MM-DDTHH:MM:SS, empty for none), best_alt_deg
(airless), ra_h and dec_deg (empty for a comet); and tonight_sun.csv: site, date, sunset,
dark_begin, dark_end, sunrise (empty for none).
"""
import math
import os
import sys
import warnings

import ephem
import erfa

import reference

# ERFA calls the years past its table of leap seconds dubious; they are taken as it has them.
warnings.simplefilter("ignore", erfa.ErfaWarning)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DATA = os.path.join(ROOT, "tests", "elements", "data")
MIN_ALTITUDE = 10.0  # the test's --min-altitude

# site as --site takes it, (latitude, longitude, height) for PyEphem, the evening's date
SITES = [
    ("44.4268,26.1025,80", None, "2026-12-26"),       # Bucharest, east of Greenwich
    ("568", "568", "2026-12-26"),                      # Maunakea by its code, west
    ("-32.3783,20.8105,1798", None, "2027-03-10"),     # Sutherland, the southern autumn
    ("75,20,0", None, "2026-12-26"),                   # the polar night: circumpolar bodies
]


def site_of(text, code):
    if code is None:
        lat, lon, h = (float(x) for x in text.split(","))
        return lat, lon, h
    for line in open(os.path.join(DATA, "obscodes_excerpt.txt")):
        if line[:3] == code:
            lon, c, s = float(line[3:13]), float(line[13:21]), float(line[21:30])
            xyz = [6378137.0 * c * math.cos(math.radians(lon)),
                   6378137.0 * c * math.sin(math.radians(lon)), 6378137.0 * s]
            elong, phi, height = erfa.gc2gd(1, xyz)
            return math.degrees(phi), math.degrees(elong), height
    sys.exit("no code " + code)


def jd_of(d):
    return float(d) + 2415020.0


def ephem_date(jd):
    return ephem.Date(jd - 2415020.0)


def unpack_epoch(p):
    century = {"I": 1800, "J": 1900, "K": 2000}[p[0]]
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV"
    year = century + int(p[1:3])
    month, day = digits.index(p[3]), digits.index(p[4])
    return erfa.cal2jd(year, month, day)[0] + erfa.cal2jd(year, month, day)[1] - 0.0


def minor_planets():
    bodies = []
    for line in open(os.path.join(DATA, "mpcorb_excerpt.dat")):
        if len(line) < 160 or not line[104:115].strip() or line[0] == "-":
            continue
        if not line[8:13].strip():
            continue  # no absolute magnitude: not ranked, not listed
        try:
            m0, peri, node, inc = (float(line[a:b]) for a, b in
                                   ((26, 35), (37, 46), (48, 57), (59, 68)))
            e, a = float(line[70:79]), float(line[92:103])
        except ValueError:
            continue
        b = ephem.EllipticalBody()
        b._a, b._e, b._inc, b._Om, b._om, b._M = a, e, inc, node, peri, m0
        b._epoch_M = ephem_date(unpack_epoch(line[20:25]))
        b._epoch = ephem.J2000
        b._H, b._G = 10, 0.15
        n = float(line[80:91])
        place = reference.kepler_body(a, e, inc, node, peri, m0,
                                      unpack_epoch(line[20:25]), n_deg=n)
        bodies.append((line[166:194].strip(), b, place))
    return bodies


def comets():
    bodies = []
    for line in open(os.path.join(DATA, "cometels_excerpt.txt")):
        e = float(line[41:49])
        if not line[91:95].strip() or not line[96:100].strip():
            continue  # no magnitude figures: not ranked, not listed
        q = float(line[30:39])
        y, mo, d = int(line[14:18]), int(line[19:21]), float(line[22:29])
        t = sum(erfa.cal2jd(y, mo, 1)) + d - 1
        if e < 1:
            b = ephem.EllipticalBody()
            b._a, b._e = q / (1 - e), e
            b._M, b._epoch_M = 0.0, ephem_date(t)
            b._H, b._G = 10, 0.15
        else:
            b = ephem.HyperbolicBody() if e > 1 else ephem.ParabolicBody()
            b._q, b._epoch_p = q, ephem_date(t)
            if e > 1:
                b._e = e
        b._om, b._Om, b._inc = float(line[51:59]), float(line[61:69]), float(line[71:79])
        b._epoch = ephem.J2000
        bodies.append((line[102:158].strip(), b, None))
    return bodies


def observer(lat, lon, h, horizon):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(lat), str(lon), h
    o.pressure = 0
    o.horizon = horizon
    return o


def altitude(o, body, jd):
    o.date = ephem_date(jd)
    body.compute(o)
    return math.degrees(body.alt)


def dark_intervals(lat, lon, h, start):
    o = observer(lat, lon, h, "-18")
    sun = ephem.Sun()
    step = 1 / 1440
    dark, begin = [], None
    for k in range(1441):
        jd = start + k * step
        o.date = ephem_date(jd)
        sun.compute(o)
        below = math.degrees(sun.alt) < -18
        if below and begin is None:
            begin = jd
        if (not below or k == 1440) and begin is not None:
            dark.append((begin, jd))
            begin = None
    # the ends to the second
    o = observer(lat, lon, h, "-18")
    out = []
    for b, e in dark:
        if b > start:
            o.date = ephem_date(b - 2 * step)
            b = jd_of(o.next_setting(sun, use_center=True))
        if e < start + 1:
            o.date = ephem_date(e - 2 * step)
            e = jd_of(o.next_rising(sun, use_center=True))
        out.append((b, e))
    return out


def iso(jd):
    if jd is None:
        return ""
    y, m, d, f = erfa.jd2cal(jd, 0.0)
    s = round(f * 86400)
    return "%04d-%02d-%02dT%02d:%02d:%02d" % (y, m, d, s // 3600, s // 60 % 60, s % 60)


def best_time(o, body, dark):
    best, best_alt = None, -90.0
    for b, e in dark:
        n = int((e - b) * 1440) + 1
        for k in range(n + 1):
            jd = min(b + k / 1440, e)
            a = altitude(o, body, jd)
            if a > best_alt:
                best, best_alt = jd, a
    # refined on a finer grid about the sampled best, within the dark
    lo, hi = best - 1 / 1440, best + 1 / 1440
    for b, e in dark:
        if b <= best <= e:
            lo, hi = max(lo, b), min(hi, e)
    for k in range(121):
        jd = lo + (hi - lo) * k / 120
        a = altitude(o, body, jd)
        if a > best_alt:
            best, best_alt = jd, a
    return best, best_alt


def sun_events(lat, lon, h, start, dark):
    """Sunset and sunrise within the span from start, none where the Sun does not set or rise."""
    o = observer(lat, lon, h, "-0:50")
    sun = ephem.Sun()
    events = []
    for going_down in (True, False):
        o.date = ephem_date(start if going_down or not events[0] else events[0])
        try:
            t = jd_of(o.next_setting(sun, use_center=True) if going_down
                      else o.next_rising(sun, use_center=True))
            events.append(t if t <= start + 1 else None)
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            events.append(None)
    return events


def main():
    folder = sys.argv[1]
    bodies_out = open(os.path.join(folder, "tonight_reference.csv"), "w")
    sun_out = open(os.path.join(folder, "tonight_sun.csv"), "w")
    sun_out.write("site,date,sunset,dark_begin,dark_end,sunrise\n")
    bodies_out.write("site,date,designation,rise_ut,transit_ut,set_ut,best_alt_deg,ra_h,dec_deg\n")
    for text, code, date in SITES + [("70,20,0", None, "2026-06-21")]:
        lat, lon, h = site_of(text, code)
        y, m, d = (int(x) for x in date.split("-"))
        date_jd = sum(erfa.cal2jd(y, m, d))
        lon180 = (lon + 180) % 360 - 180
        start = date_jd + 0.5 - lon180 / 360
        dark = dark_intervals(lat, lon, h, start)
        sunset, sunrise = sun_events(lat, lon, h, start, dark)
        sun_out.write("%s,%s,%s,%s,%s,%s\n" % (text, date, iso(sunset),
                                              iso(dark[0][0]) if dark else "",
                                              iso(dark[-1][1]) if dark else "", iso(sunrise)))
        if not dark:
            continue
        for name, body, position in minor_planets() + comets():
            o = observer(lat, lon, h, "-0:34")
            best, best_alt = best_time(o, body, dark)
            if best_alt < MIN_ALTITUDE:
                continue
            if abs(best_alt - MIN_ALTITUDE) < 0.2:
                sys.exit("%s from %s: %.3f degrees, too near the limit" % (name, text, best_alt))
            try:
                o.date = ephem_date(best)
                rise = jd_of(o.previous_rising(body, use_center=True))
                o.date = ephem_date(best)
                set_ = jd_of(o.next_setting(body, use_center=True))
                o.date = ephem_date(rise)
                transit = jd_of(o.next_transit(body))
            except ephem.AlwaysUpError:
                rise = set_ = None
                o.date = ephem_date(best)
                after = jd_of(o.next_transit(body))
                o.date = ephem_date(best)
                before = jd_of(o.previous_transit(body))
                transit = after if after - best < best - before else before
            ra = dec = ""
            if position is not None:
                o_site = reference.observer(lat, lon, h, best)
                rho = reference.light_time(o_site['pos'], o_site['tt'], position)
                ra_h, dec_deg = reference.radec(rho)
                ra, dec = "%.7f" % ra_h, "%.6f" % dec_deg
            bodies_out.write("%s,%s,%s,%s,%s,%s,%.3f,%s,%s\n" % (
                text, date, name, iso(rise), iso(transit), iso(set_), best_alt, ra, dec))


if __name__ == "__main__":
    main()
