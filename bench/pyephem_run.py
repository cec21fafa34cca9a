#!/usr/bin/env python3
"""PyEphem doing the work of one orbtab run, as a whole program to time beside orbtab's:

    pyephem_run.py catalogue FILE.edb DATE       every body of an XEphem database file
                                                 (bench/make_catalogue.py writes one) read
                                                 and computed at DATE (YYYY-MM-DD, UT)
    pyephem_run.py table 'EDB LINE' JD STEP N [LAT LON HEIGHT]
                                                 one body at N dates from JD (UT), STEP
                                                 days apart, as a table of N lines; from
                                                 the site (degrees, metres) when given

Each place is computed with light-time, as PyEphem does, and the columns orbtab writes are
read: the astrometric place, the distances, elongation, phase and magnitude. Prints the
count and the seconds the work took inside Python.
"""
import sys
import time

import ephem


def columns(body):
    return (body.a_ra, body.a_dec, body.earth_distance, body.sun_distance, body.elong,
            body.phase, body.mag)


def catalogue(path, date):
    when = ephem.Date(date.replace("-", "/"))
    count = 0
    with open(path) as lines:
        for line in lines:
            body = ephem.readdb(line)
            body.compute(when)
            columns(body)
            count += 1
    return count


def table(line, jd, step, n, site=None):
    body = ephem.readdb(line)
    if site is None:
        for k in range(n):
            body.compute(ephem.Date(jd + k * step - 2415020.0))
            columns(body)
        return n
    observer = ephem.Observer()
    observer.lat, observer.lon = str(site[0]), str(site[1])
    observer.elevation = site[2]
    for k in range(n):
        observer.date = ephem.Date(jd + k * step - 2415020.0)
        body.compute(observer)
        columns(body) + (body.alt, body.az)
    return n


def main():
    start = time.perf_counter()
    if sys.argv[1] == "catalogue":
        count = catalogue(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "table":
        site = tuple(float(v) for v in sys.argv[6:9]) if len(sys.argv) > 8 else None
        count = table(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5]),
                      site)
    else:
        sys.exit(__doc__)
    print("%d places in %.3f s" % (count, time.perf_counter() - start))


if __name__ == "__main__":
    main()
