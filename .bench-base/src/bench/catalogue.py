#!/usr/bin/env python3
"""The whole-catalogue benchmark: N minor planets at one date to csv, orbtab's precise model
on one thread and on two and its classic model on one, beside PyEphem reading the same
bodies (ephem.readdb of the equivalent XEphem lines, bench/pyephem_run.py) and computing
them, in one run; then orbtab's memory for a quarter of the catalogue and for all of it,
which should be the same.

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

HERE = os.path.dirname(os.path.abspath(__file__))
DATE = "2020-09-01"  # within a year of the catalogue's epoch: no notes about old elements


def run_orbtab(orbtab, catalogue, out, threads, model="precise"):
    """Wall time (s) and peak memory (KiB, as GNU time measures it) of one run."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M", orbtab, "--elements", catalogue,
                           "--format", "csv", "--start", DATE, "--output", out,
                           "--threads", str(threads), "--model", model],
                          stderr=subprocess.PIPE, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("orbtab failed: " + done.stderr)
    return elapsed, int(done.stderr.split()[-1])


def run_pyephem(xephem):
    """Wall time (s) of PyEphem's whole program over the catalogue."""
    start = time.perf_counter()
    subprocess.run([sys.executable, os.path.join(HERE, "pyephem_run.py"), "catalogue", xephem,
                    DATE], check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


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
        one = two = classic = py = to_file = float("inf")
        for _ in range(repeats):
            one = min(one, run_orbtab(orbtab, mpcorb, os.devnull, 1)[0])
            two = min(two, run_orbtab(orbtab, mpcorb, os.devnull, 2)[0])
            classic = min(classic, run_orbtab(orbtab, mpcorb, os.devnull, 1, "classic")[0])
            py = min(py, run_pyephem(xephem))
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
    print("  orbtab --model classic, 1 thread  %7.3f s  %5.2f us a body  %.3f of PyEphem"
          % (classic, classic / count * 1e6, classic / py))
    print("  orbtab, 1 thread, to a file replaced when complete (flushed to the disk)  %.3f s"
          % to_file)
    print("  orbtab memory, 1 thread: %d KiB for %d bodies, %d KiB for %d; 2 threads: %d KiB"
          % (memory_quarter, count // 4, memory_all, count, memory_two))


if __name__ == "__main__":
    main()
