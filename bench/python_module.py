#!/usr/bin/env python3
"""The Python module's benchmark, whole processes side by side in one run, taken in turns:

  - N minor planets at one date: a Python script (import orbeph, read the file, the places
    into a numpy array) beside orbtab writing the same places to csv, on 1 thread and on
    THREADS, and beside PyEphem computing them in a loop (bench/pyephem_run.py);
  - 1P/Halley at 32,767 dates a day apart: the module beside orbtab and PyEphem;
  - the memory of a catalogue of 1.4 million bodies read into the module (the catalogue
    seven times over), beside the interpreter with numpy and the module imported alone.

    /usr/bin/python3 bench/python_module.py BUILD [N] [REPEATS] [THREADS]

BUILD is the build folder (orbtab in BUILD/orbtab/orbtab, the module in BUILD/python). Each
figure is the median and the best of REPEATS runs (default 7); the ratios are taken run by
run. Needs Debian's python3-ephem for PyEphem's figures and GNU time for the memory.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from table import HALLEY, HALLEY_EDB, LINES, START_JD  # noqa: E402

DATE = "2020-09-01"  # within a year of the catalogue's epoch

CATALOGUE_SCRIPT = """
import sys, orbeph
threads = int(sys.argv[2])
cat = orbeph.read(sys.argv[1], threads=threads)
places = orbeph.places(cat, orbeph.jd(sys.argv[3]), threads=threads)
assert len(places) == len(cat)
"""

TABLE_SCRIPT = """
import sys, numpy, orbeph
body = orbeph.read(sys.argv[1])[0]
places = orbeph.places(body, float(sys.argv[2]) + numpy.arange(int(sys.argv[3])), threads=1)
assert len(places) == int(sys.argv[3])
"""

MEMORY_SCRIPT = """
import resource, sys, orbeph
before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
if sys.argv[1] != "-":
    cat = orbeph.read(sys.argv[1])
    print(len(cat), end=" ")
print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, before)
"""


def timed(command, env=None):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=env)
    return time.perf_counter() - start


def in_turns(runs, repeats, env):
    times = {name: [] for name in runs}
    for _ in range(repeats):
        for name, command in runs.items():
            times[name].append(timed(command, env))
    return times


def report(title, times, against):
    print(title)
    for name, values in times.items():
        ratios = [a / b for a, b in zip(values, times[against])]
        print("  %-46s median %6.3f s  best %6.3f s  %s %.2f (%.2f to %.2f)" % (
            name, statistics.median(values), min(values), "/ " + against[:18],
            statistics.median(ratios), min(ratios), max(ratios)))


def main():
    build = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    threads = int(sys.argv[4]) if len(sys.argv) > 4 else 8
    orbtab = os.path.join(build, "orbtab", "orbtab")
    env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"))
    python = sys.executable
    with tempfile.TemporaryDirectory() as work:
        mpcorb, xephem = os.path.join(work, "mpcorb.dat"), os.path.join(work, "xephem.edb")
        subprocess.run([python, os.path.join(HERE, "make_catalogue.py"), str(count), mpcorb,
                        xephem], check=True)
        runs = {}
        for t in sorted({1, threads}):
            runs["orbtab --format csv, %d thread(s)" % t] = [
                orbtab, "--elements", mpcorb, "--format", "csv", "--start", DATE, "--output",
                os.devnull, "--threads", str(t)]
            runs["python: import, read, places, %d thread(s)" % t] = [
                python, "-c", CATALOGUE_SCRIPT, mpcorb, str(t), DATE]
        runs["PyEphem (readdb, compute, columns)"] = [
            python, os.path.join(HERE, "pyephem_run.py"), "catalogue", xephem, DATE]
        times = in_turns(runs, repeats, env)
        for t in sorted({1, threads}):
            cli, module = ("orbtab --format csv, %d thread(s)" % t,
                           "python: import, read, places, %d thread(s)" % t)
            report("%d minor planets at one date, %d thread(s)" % (count, t),
                   {cli: times[cli], module: times[module]}, cli)
        report("  against PyEphem", times, "PyEphem (readdb, compute, columns)")

        halley = os.path.join(work, "halley.txt")
        with open(halley, "w") as f:
            f.write(HALLEY + "\n")
        runs = {
            "orbtab --format csv, 1 thread": [
                orbtab, "--elements", halley, "--start", "JD%r" % START_JD, "--count",
                str(LINES), "--format", "csv", "--output", os.devnull, "--threads", "1"],
            "python: import, read, places, 1 thread": [
                python, "-c", TABLE_SCRIPT, halley, repr(START_JD), str(LINES)],
            "PyEphem": [python, os.path.join(HERE, "pyephem_run.py"), "table", HALLEY_EDB,
                        repr(START_JD), "1", str(LINES)],
        }
        times = in_turns(runs, repeats, env)
        report("1P/Halley, %d dates a day apart" % LINES, times, "PyEphem")

        # 1.4 million bodies: the catalogue seven times (a count of 200,000).
        big = os.path.join(work, "big.dat")
        with open(mpcorb) as f:
            lines = f.read()
        with open(big, "w") as f:
            for _ in range(max(1, 1400000 // count)):
                f.write(lines)
        out = subprocess.run([python, "-c", MEMORY_SCRIPT, big], env=env, check=True,
                             capture_output=True, text=True).stdout.split()
        bodies, peak, before = int(out[0]), int(out[1]), int(out[2])
        print("memory: %d bodies read: peak %.0f MB (%.0f MB before reading, numpy and the "
              "module imported); the file %.0f MB" % (bodies, peak / 1024, before / 1024,
                                                      os.path.getsize(big) / 2 ** 20))


if __name__ == "__main__":
    main()
