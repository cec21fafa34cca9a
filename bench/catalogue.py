#!/usr/bin/env python3
"""The whole-catalogue benchmark: N minor planets at one date to csv, orbtab on one thread
and on two, beside PyEphem reading the same bodies (ephem.readdb of the equivalent XEphem
lines) and computing them, in one run; then orbtab's memory for a quarter of the catalogue
and for all of it, which should be the same.

    /usr/bin/python3 bench/catalogue.py BUILD [N] [REPEATS]

BUILD is the build folder (orbtab in BUILD/orbtab/orbtab). Needs Debian's python3-ephem.
Each figure is the best of REPEATS runs (default 5), taken in turns: what a busy machine
lets through of each program's own speed. On a machine with more processors, taskset -c 0,1
gives the two-processor figures.
"""
import os
import subprocess
import sys
import tempfile
import time

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
DATE = "2020-09-01"  # within a year of the catalogue's epoch: no notes about old elements


def run_orbtab(orbtab, catalogue, out, threads):
    """Wall time (s) and peak memory (KiB, as GNU time measures it) of one run."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M", orbtab, "--elements", catalogue,
                           "--format", "csv", "--start", DATE, "--output", out,
                           "--threads", str(threads)], stderr=subprocess.PIPE, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("orbtab failed: " + done.stderr)
    return elapsed, int(done.stderr.split()[-1])


def run_pyephem(xephem):
    when = ephem.Date(DATE.replace("-", "/"))
    start = time.perf_counter()
    count = 0
    with open(xephem) as lines:
        for line in lines:
            body = ephem.readdb(line)
            body.compute(when)
            # The columns orbtab writes: place, distances, elongation, phase, magnitude.
            _ = (body.a_ra, body.a_dec, body.earth_distance, body.sun_distance, body.elong,
                 body.phase, body.mag)
            count += 1
    return time.perf_counter() - start, count


def main():
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    orbtab = os.path.join(build, "orbtab", "orbtab")
    with tempfile.TemporaryDirectory() as work:
        mpcorb = os.path.join(work, "MPCORB.DAT")
        xephem = os.path.join(work, "catalogue.edb")
        quarter = os.path.join(work, "quarter.dat")
        subprocess.run([sys.executable, os.path.join(HERE, "make_catalogue.py"), str(count),
                        mpcorb, xephem], check=True)
        subprocess.run([sys.executable, os.path.join(HERE, "make_catalogue.py"),
                        str(count // 4), quarter, os.devnull], check=True)
        out = os.path.join(work, "out.csv")

        # Taken in turns, so that a busy spell of the machine falls on all three alike. The
        # csv goes to /dev/null, as PyEphem writes nothing either; a file is replaced only
        # once complete and flushed to the disk, which is the disk's time (shown apart).
        one = two = py = to_file = float("inf")
        for _ in range(repeats):
            one = min(one, run_orbtab(orbtab, mpcorb, os.devnull, 1)[0])
            two = min(two, run_orbtab(orbtab, mpcorb, os.devnull, 2)[0])
            py = min(py, run_pyephem(xephem)[0])
            to_file = min(to_file, run_orbtab(orbtab, mpcorb, out, 1)[0])
        memory_quarter = max(run_orbtab(orbtab, quarter, out, 1)[1] for _ in range(2))
        memory_all = max(run_orbtab(orbtab, mpcorb, out, 1)[1] for _ in range(2))
        memory_two = max(run_orbtab(orbtab, mpcorb, out, 2)[1] for _ in range(2))

    print("%d minor planets at %s to csv (best of %d)" % (count, DATE, repeats))
    print("  PyEphem readdb + compute  %7.3f s  %5.2f us a body" % (py, py / count * 1e6))
    print("  orbtab, 1 thread          %7.3f s  %5.2f us a body  %.3f of PyEphem"
          % (one, one / count * 1e6, one / py))
    print("  orbtab, 2 threads         %7.3f s  %5.2f us a body  %.2f times faster than 1"
          % (two, two / count * 1e6, one / two))
    print("  orbtab, 1 thread, to a file replaced when complete (flushed to the disk)  %.3f s"
          % to_file)
    print("  orbtab memory, 1 thread: %d KiB for %d bodies, %d KiB for %d; 2 threads: %d KiB"
          % (memory_quarter, count // 4, memory_all, count, memory_two))


if __name__ == "__main__":
    main()
