#!/usr/bin/python3
"""PyEphem's risings, transits and settings of fixed stars at the edges of the night's
computation, the reference of tests/astro/riseset_edges_test.cpp: a pass that grazes the
horizon from below and one that dips under it, a star that rises twice in the night's span
(local mean noon to noon), and sites either side of the date line. Pressure 0, horizon
-0:34, the centre, as the library defines the events. Prints every event within a day of
the span, as JD (UTC)."""
import math

import ephem

DJD = 2415020.0  # PyEphem's day 0 is 1899 December 31, 12 h


def jd(d):
    return float(d) + DJD


def events(lat, lon, height, date_jd, ra_h, dec_deg):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(lat), str(lon), height
    o.pressure, o.horizon = 0, '-0:34'
    star = ephem.FixedBody()
    star._ra, star._dec, star._epoch = ephem.hours(math.radians(ra_h * 15)), \
        ephem.degrees(math.radians(dec_deg)), ephem.J2000
    start = date_jd + 0.5 - math.remainder(lon, 360) / 360
    out = {'rise': [], 'transit': [], 'set': []}
    for kind, step in (('rise', o.next_rising), ('transit', o.next_transit),
                       ('set', o.next_setting)):
        o.date = start - 1 - DJD
        while True:
            try:
                t = step(star)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            if jd(t) > start + 2:
                break
            out[kind].append(jd(t))
            o.date = t + ephem.second
    return start, out


def find_ra(lat, lon, height, date_jd, dec_deg, after_start_days):
    """The right ascension of a star that rises this long after the span's start."""
    ra = 0.0
    for _ in range(6):
        start, ev = events(lat, lon, height, date_jd, ra, dec_deg)
        first = min(t for t in ev['rise'] if t >= start - 0.5)
        ra = (ra + (start + after_start_days - first) * 24 * 1.0027379) % 24
    return ra


cases = [
    ('grazing from below', 50.0, 0.0, 0.0, 2461399.5, 6.0, -(90 - 50) - 0.5667 + 0.05),
    ('dipping under', 50.0, 0.0, 0.0, 2461399.5, 6.0, 90 - 50 - 0.5667 - 0.05),
    ('west of the date line', -17.7, -179.8, 10.0, 2461399.5, 2.0, 10.0),
    ('east of the date line', -17.7, 179.8, 10.0, 2461399.5, 2.0, 10.0),
]
ra = find_ra(44.4268, 26.1025, 80.0, 2461399.5, 10.0, 3 / 1440)
cases.append(('rising twice in the span', 44.4268, 26.1025, 80.0, 2461399.5, ra, 10.0))
for name, lat, lon, height, date, ra_h, dec in cases:
    start, ev = events(lat, lon, height, date, ra_h, dec)
    print(f'// {name}: span from {start:.6f}')
    print(f'{{"{name}", {{{lat}, {lon}, {height}}}, {date}, {ra_h!r}, {dec!r},')
    for kind in ('rise', 'transit', 'set'):
        print(f'  /* {kind} */ {{' + ', '.join(f'{t:.7f}' for t in ev[kind]) + '},')
    print('},')
