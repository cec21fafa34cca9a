#!/usr/bin/python3
"""PyEphem's refraction for a few airs and altitudes, the reference of the refraction test
(tests/astro/observer_test.cpp): a fixed star seen from Maunakea, its altitude with the air's
pressure and temperature minus its airless altitude (pressure 0). Prints C++ table rows
{pressure hPa, temperature C, airless altitude deg, refraction arcsec}."""
import math

import ephem

o = ephem.Observer()
o.lat, o.lon, o.elevation = '19.8207', '-155.468', 4205
o.date = '2027/01/10 06:00'
for pressure, temperature in [(1013.25, 10), (600.11, 10), (600, -10), (800, 25)]:
    for dec in (-60, -50, -30, 0, 40):
        star = ephem.FixedBody()
        star._ra, star._dec, star._epoch = '3:00:00', str(dec), ephem.J2000
        o.pressure = 0
        star.compute(o)
        airless = math.degrees(star.alt)
        o.pressure, o.temp = pressure, temperature
        star.compute(o)
        print(f'{{{pressure}, {temperature}, {airless:.6f}, '
              f'{(math.degrees(star.alt) - airless) * 3600:.2f}}},')
