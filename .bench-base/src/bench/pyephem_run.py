#!/usr/bin/env python3
"""PyEphem doing the work of one orbtab run, as a whole program to time beside orbtab's:

    pyephem_run.py catalogue FILE.edb DATE       every body of an XEphem database file
                                                 (bench/make_catalogue.py writes one) read
                                                 and computed at DATE (YYYY-MM-DD, UT)
    pyephem_run.py table 'EDB LINE' JD STEP N    one body at N dates from JD (UT), STEP
                                                 days apart, as a table of N lines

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


def table(line, jd, step, n):
    body = ephem.readdb(line)
    for k in range(n):
        body.compute(ephem.Date(jd + k * step - 2415020.0))
        columns(body)
    return n


def main():
    start = time.perf_counter()
    if sys.argv[1] == "catalogue":
        count = catalogue(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "table":
        count = table(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5]))
    else:
        sys.exit(__doc__)
    print("%d places in %.3f s" % (count, time.perf_counter() - start))


if __name__ == "__main__":
    main()
