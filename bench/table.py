#!/usr/bin/env python3
"""The full-table benchmark: 1P/Halley, 32,767 lines from 2000 January 1, every kind of table
(J2000, of date, apparent, from a site; and the classic method's) at steps from an hour to
30 days, orbtab's precise
model on one thread writing a csv file as a user's run does (replaced when complete, flushed
to the disk), beside PyEphem computing the same dates (bench/pyephem_run.py; from the same
site for the site's table): each figure the best of REPEATS runs, the two taken in turns.

    /usr/bin/python3 bench/table.py BUILD [REPEATS] [STEPS]

STEPS: the steps in days, comma-separated (default 0.0416666666666667,1,2,8,30).
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
HALLEY = ("0001P         1986 01 20.4321  0.604387  0.966180  111.2268   58.2875  162.3035  "
          "20200707   4.0  6.0  1P/Halley")
# The same elements for PyEphem: an ellipse of a = q / (1 - e), mean anomaly 0 at T.
Q, E = 0.604387, 0.966180
A = Q / (1 - E)
HALLEY_EDB = ("1P/Halley,e,162.3035,58.2875,111.2268,%r,%r,%r,0,1/20.4321/1986,2000,g4.0,6.0"
              % (A, 0.9856076686 / A ** 1.5, E))
START_JD, LINES = 2451544.5, 32767
SITE = (19.8, -155.5, 4200.0)  # Mauna Kea
KINDS = [
    ("J2000", ["--equinox", "j2000"], None),
    ("of date", [], None),
    ("apparent", ["--apparent"], None),
    ("from a site", ["--site", "%r,%r,%r" % SITE], SITE),
    ("classic", ["--model", "classic"], None),
]


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    orbtab = os.path.join(sys.argv[1], "orbtab", "orbtab")
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    steps = ([float(s) for s in sys.argv[3].split(",")] if len(sys.argv) > 3
             else [1.0 / 24.0, 1.0, 2.0, 8.0, 30.0])
    print("1P/Halley, %d lines from JD %s, 1 thread, to a file (best of %d, in turns)"
          % (LINES, START_JD, repeats))
    print("  %-12s %9s %9s %9s %8s" % ("table", "step (d)", "orbtab", "PyEphem", "ratio"))
    with tempfile.TemporaryDirectory() as work:
        elements = os.path.join(work, "halley.txt")
        with open(elements, "w") as f:
            f.write(HALLEY + "\n")
        output = os.path.join(work, "table.csv")
        for kind, options, site in KINDS:
            for step in steps:
                ours = [orbtab, "--elements", elements, "--start", "JD%r" % START_JD,
                        "--count", str(LINES), "--step", repr(step), "--format", "csv",
                        "--output", output, "--threads", "1"] + options
                theirs = [sys.executable, os.path.join(HERE, "pyephem_run.py"), "table",
                          HALLEY_EDB, repr(START_JD), repr(step), str(LINES)]
                if site:
                    theirs += [repr(v) for v in site]
                best_ours = best_theirs = float("inf")
                for _ in range(repeats):
                    best_ours = min(best_ours, timed(ours))
                    best_theirs = min(best_theirs, timed(theirs))
                print("  %-12s %9.4g %8.3fs %8.3fs %8.2f" % (kind, step, best_ours, best_theirs,
                                                         best_ours / best_theirs), flush=True)


if __name__ == "__main__":
    main()
