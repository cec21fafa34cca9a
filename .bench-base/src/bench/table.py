#!/usr/bin/env python3
"""The full-table benchmark: 1P/Halley at 32,767 dates a day apart from 2000 January 1 to
csv, orbtab's precise model and its classic one on one thread, beside PyEphem computing the
same dates (bench/pyephem_run.py), and optionally a second orbtab, a build from before the
precise model (whose one road is the classic one): each figure the best of REPEATS runs
taken in turns.

    /usr/bin/python3 bench/table.py BUILD [REPEATS] [BASELINE_ORBTAB]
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


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    orbtab = os.path.join(sys.argv[1], "orbtab", "orbtab")
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    baseline = sys.argv[3] if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory() as work:
        elements = os.path.join(work, "halley.txt")
        with open(elements, "w") as f:
            f.write(HALLEY + "\n")
        table = ["--elements", elements, "--start", "JD%r" % START_JD, "--count", str(LINES),
                 "--format", "csv", "--output", os.devnull, "--threads", "1"]
        runs = {
            "orbtab, precise model": [orbtab] + table,
            "orbtab --model classic": [orbtab] + table + ["--model", "classic"],
            "PyEphem": [sys.executable, os.path.join(HERE, "pyephem_run.py"), "table", HALLEY_EDB,
                        repr(START_JD), "1", str(LINES)],
        }
        if baseline:
            runs["baseline orbtab"] = [baseline] + table
        best = {name: float("inf") for name in runs}
        for _ in range(repeats):
            for name, command in runs.items():
                best[name] = min(best[name], timed(command))
    print("1P/Halley, %d lines a day apart from JD %s, 1 thread (best of %d)"
          % (LINES, START_JD, repeats))
    for name, seconds in best.items():
        print("  %-34s %6.3f s  %.3f of PyEphem" % (name, seconds, seconds / best["PyEphem"]))


if __name__ == "__main__":
    main()
