#!/usr/bin/env python3
"""The Python module's benchmark, whole processes side by side in one run, taken in turns:

  - N minor planets at one date: a Python script (import orbeph, read the file, the places
    into a numpy array; or read_places, both at once) beside orbtab writing the same places
    to csv, on 1 thread and on THREADS, and beside PyEphem computing them in a loop
    (bench/pyephem_run.py); where the script's time goes, stage by stage;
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

# The same, the places computed while the file is read.
READ_PLACES_SCRIPT = """
import sys, orbeph
threads = int(sys.argv[2])
cat, places = orbeph.read_places(sys.argv[1], orbeph.jd(sys.argv[3]), threads=threads)
assert len(places) == len(cat)
"""

TABLE_SCRIPT = """
import sys, numpy, orbeph
body = orbeph.read(sys.argv[1])[0]
places = orbeph.places(body, float(sys.argv[2]) + numpy.arange(int(sys.argv[3])), threads=1)
assert len(places) == int(sys.argv[3])
"""

# The process's own peak (VmHWM: getrusage's maxrss would carry the forking benchmark's
# across exec), after the imports and after reading.
MEMORY_SCRIPT = """
import sys, warnings, orbeph
def peak():
    with open("/proc/self/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM"))
before = peak()
warnings.simplefilter("ignore")
cat = orbeph.read(sys.argv[1])
print(len(cat), peak(), before)
"""

# Where a script's time goes, inside one process: the imports (numpy alone, then the
# module), read and places.
STAGES_SCRIPT = """
import sys, time
start = time.perf_counter()
import numpy
numpy_done = time.perf_counter()
import orbeph
imported = time.perf_counter()
threads = int(sys.argv[2])
cat = orbeph.read(sys.argv[1], threads=threads)
read = time.perf_counter()
if len(sys.argv) > 4:
    places = orbeph.places(cat[0], float(sys.argv[3]) + numpy.arange(int(sys.argv[4])), threads=1)
else:
    places = orbeph.places(cat, orbeph.jd(sys.argv[3]), threads=threads)
done = time.perf_counter()
print(numpy_done - start, imported - numpy_done, read - imported, done - read)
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


def stages(python, args, repeats, env):
    """The median of each stage of STAGES_SCRIPT over the repeats, in seconds."""
    runs = []
    for _ in range(repeats):
        out = subprocess.run([python, "-c", STAGES_SCRIPT] + args, env=env, check=True,
                             capture_output=True, text=True).stdout.split()
        runs.append([float(x) for x in out])
    return [statistics.median(r[k] for r in runs) for k in range(4)]


def print_stages(title, figures):
    print("  %s: import numpy %.3f s, import orbeph %.3f s, read %.3f s, places %.3f s" % (
        (title,) + tuple(figures)))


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
            runs["python: import, read_places, %d thread(s)" % t] = [
                python, "-c", READ_PLACES_SCRIPT, mpcorb, str(t), DATE]
        runs["PyEphem (readdb, compute, columns)"] = [
            python, os.path.join(HERE, "pyephem_run.py"), "catalogue", xephem, DATE]
        times = in_turns(runs, repeats, env)
        for t in sorted({1, threads}):
            cli, module, at_once = ("orbtab --format csv, %d thread(s)" % t,
                                    "python: import, read, places, %d thread(s)" % t,
                                    "python: import, read_places, %d thread(s)" % t)
            report("%d minor planets at one date, %d thread(s)" % (count, t),
                   {cli: times[cli], module: times[module], at_once: times[at_once]}, cli)
        report("  against PyEphem", times, "PyEphem (readdb, compute, columns)")
        runs = {"python -c pass": [python, "-c", "pass"],
                "python -c 'import numpy'": [python, "-c", "import numpy"],
                "python -c 'import orbeph'": [python, "-c", "import orbeph"]}
        report("the interpreter and the imports alone", in_turns(runs, repeats, env),
               "python -c pass")
        for t in sorted({1, threads}):
            print_stages("inside the script, %d thread(s)" % t,
                         stages(python, [mpcorb, str(t), DATE], repeats, env))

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
        print_stages("inside the script",
                     stages(python, [halley, "1", repr(START_JD), str(LINES)], repeats, env))

        # 1.4 million bodies: the catalogue seven times (a count of 200,000).
        big = os.path.join(work, "big.dat")
        with open(big, "wb") as f:
            for _ in range(max(1, 1400000 // count)):
                with open(mpcorb, "rb") as part:
                    f.write(part.read())
        for t in sorted({1, threads, 0}):
            out = subprocess.run([python, "-c", MEMORY_SCRIPT.replace(
                "orbeph.read(sys.argv[1])", "orbeph.read(sys.argv[1], threads=%s)" % (t or None)),
                big], env=env, check=True, capture_output=True, text=True).stdout.split()
            bodies, peak, before = int(out[0]), int(out[1]), int(out[2])
            print("memory: %d bodies read on %s: peak %.0f MB (%.0f MB before reading, numpy "
                  "and the module imported); the file %.0f MB" % (
                      bodies, "%d thread(s)" % t if t else "every processor", peak / 1024,
                      before / 1024, os.path.getsize(big) / 2 ** 20))


if __name__ == "__main__":
    main()
