#!/usr/bin/env python3
"""How a whole catalogue scales with threads: N minor planets at one date to a csv file, as a
user's run writes it (replaced when complete, flushed to the disk first), beside the
catalogue on the same disk; orbtab on one thread and on T threads, each run held to the same T processors (so that the one-thread
run and the T-thread run have the same machine), taken in turns, one pair after the other;
the ratio of each pair, and the median of the ratios.

    /usr/bin/python3 bench/scaling.py BUILD [N] [THREADS] [PAIRS] [FIRST]

BUILD is the build folder (orbtab in BUILD/orbtab/orbtab); N the bodies (default 200000; above
bench/make_catalogue.py's 619,999 the catalogue's lines are repeated), THREADS the threads and
processors (default 8, processors FIRST to FIRST + THREADS - 1, FIRST 0 unless given: on a
shared machine, processors the other work leaves idle), PAIRS the pairs (default 9). The files
are made in a temporary folder of the disk that holds /tmp, or of $TMPDIR.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATE = "2020-09-01"
MOST_MADE = 619999


def make_catalogue(count, path):
    """An MPCORB.DAT of `count` bodies: made by make_catalogue.py, its lines repeated when more
    are asked than it makes."""
    made = min(count, MOST_MADE)
    subprocess.run([sys.executable, os.path.join(HERE, "make_catalogue.py"), str(made), path,
                    os.devnull], check=True)
    if count == made:
        return
    with open(path) as f:
        lines = f.readlines()
    header = next(k for k, line in enumerate(lines) if line.startswith("-----")) + 1
    body = lines[header:]
    with open(path, "w") as f:
        f.writelines(lines[:header])
        written = 0
        while written < count:
            part = body[:count - written]
            f.writelines(part)
            written += len(part)


def timed(orbtab, catalogue, threads):
    """Wall seconds of one run, started by posix_spawn (a fork of this interpreter would add
    milliseconds to a run of some tens), on the processors this process is held to. The
    table goes to a file in the catalogue's folder, which each run replaces."""
    output = os.path.join(os.path.dirname(catalogue), "catalogue.csv")
    command = [orbtab, "--elements", catalogue, "--format", "csv", "--start", DATE, "--output",
               output, "--threads", str(threads)]
    start = time.perf_counter()
    pid = os.posix_spawn(orbtab, command, os.environ)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("orbtab failed")
    return elapsed


def main():
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    threads = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    pairs = int(sys.argv[4]) if len(sys.argv) > 4 else 9
    first = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    orbtab = os.path.join(build, "orbtab", "orbtab")
    processors = set(range(first, first + threads))
    if not processors <= os.sched_getaffinity(0):
        sys.exit("this machine has fewer than %d processors" % threads)
    with tempfile.TemporaryDirectory() as work:
        catalogue = os.path.join(work, "MPCORB.DAT")
        make_catalogue(count, catalogue)
        os.sched_setaffinity(0, processors)  # and so every run started from here
        timed(orbtab, catalogue, threads)  # the file into the page cache
        ones, manys, ratios = [], [], []
        for _ in range(pairs):
            one = timed(orbtab, catalogue, 1)
            many = timed(orbtab, catalogue, threads)
            ones.append(one)
            manys.append(many)
            ratios.append(one / many)
    print("%d minor planets at %s to csv, processors %d-%d, %d pairs taken in turns"
          % (count, DATE, first, first + threads - 1, pairs))
    print("  1 thread     median %.3f s" % statistics.median(ones))
    print("  %d threads    median %.3f s" % (threads, statistics.median(manys)))
    print("  %d threads against 1, pair by pair: median %.2f times (%.2f to %.2f)"
          % (threads, statistics.median(ratios), min(ratios), max(ratios)))


if __name__ == "__main__":
    main()
