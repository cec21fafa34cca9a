#!/usr/bin/env python3
"""The perturbed model's benchmark, whole programs side by side with --model two-body in the
same run, taken in turns (A B A B ...), each figure the median of REPEATS runs with its
range:

  1. N minor planets (bench/make_catalogue.py, epoch 2020 May 31) 100 days from their epoch
     to csv on one thread: perturbed against two-body (target: at most 2.0 times);
  2. the same ten years from their epoch on 8 threads (target: 2.2 s for 200,000);
  3. a table of 32,767 lines a day apart of one main-belt body: perturbed against two-body
     (target: at most 2.0 times);
  4. the perturbed model's peak memory for a quarter of the catalogue and for all of it.

    /usr/bin/python3 bench/perturbed.py BUILD [N] [REPEATS]

BUILD is the build folder (orbtab in BUILD/orbtab/orbtab); needs GNU time (/usr/bin/time).
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
HUNDRED_DAYS = "2020-09-08"  # the catalogue's epoch is 2020-05-31.0 TT
TEN_YEARS = "2030-05-31"


def run(orbtab, args):
    """Wall time (s) and peak memory (KiB, GNU time's) of one run of orbtab."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M", orbtab] + args,
                          stderr=subprocess.PIPE, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode not in (0, 1):
        sys.exit("orbtab failed: " + done.stderr)
    return elapsed, int(done.stderr.split()[-1])


def pair(orbtab, args_a, args_b, repeats):
    """The two runs in turns: their times and the ratio A / B run by run."""
    a, b = [], []
    for _ in range(repeats):
        a.append(run(orbtab, args_a)[0])
        b.append(run(orbtab, args_b)[0])
    ratios = [x / y for x, y in zip(a, b)]
    return a, b, ratios


def figure(values, unit="s"):
    return "%.3f %s (%.3f to %.3f)" % (statistics.median(values), unit, min(values), max(values))


def main():
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    orbtab = os.path.join(build, "orbtab", "orbtab")
    with tempfile.TemporaryDirectory() as work:
        mpcorb = os.path.join(work, "MPCORB.DAT")
        quarter = os.path.join(work, "quarter.dat")
        one = os.path.join(work, "one.dat")
        subprocess.run([sys.executable, os.path.join(HERE, "make_catalogue.py"), str(count),
                        mpcorb, os.devnull], check=True)
        subprocess.run([sys.executable, os.path.join(HERE, "make_catalogue.py"),
                        str(count // 4), quarter, os.devnull], check=True)
        with open(mpcorb) as whole, open(one, "w") as body:
            body.write([line for line in whole if line.startswith("00001 ")][0])
        out = os.path.join(work, "out.csv")
        catalogue = ["--elements", mpcorb, "--format", "csv", "--output", out]

        a, b, r = pair(orbtab, catalogue + ["--start", HUNDRED_DAYS, "--threads", "1"],
                       catalogue + ["--start", HUNDRED_DAYS, "--threads", "1", "--model",
                                    "two-body"], repeats)
        print("%d bodies 100 days from the epoch, 1 thread: perturbed %s, two-body %s, "
              "ratio %s" % (count, figure(a), figure(b), figure(r, "times")))

        a, b, r = pair(orbtab, catalogue + ["--start", TEN_YEARS, "--threads", "8"],
                       catalogue + ["--start", TEN_YEARS, "--threads", "8", "--model",
                                    "two-body"], repeats)
        print("%d bodies ten years from the epoch, 8 threads: perturbed %s, two-body %s" %
              (count, figure(a), figure(b)))

        table = ["--elements", one, "--format", "csv", "--output", out, "--start",
                 "2000-01-01", "--count", "32767", "--threads", "1"]
        a, b, r = pair(orbtab, table, table + ["--model", "two-body"], repeats)
        print("one body, 32,767 lines a day apart, 1 thread: perturbed %s, two-body %s, "
              "ratio %s" % (figure(a), figure(b), figure(r, "times")))

        small = run(orbtab, ["--elements", quarter, "--format", "csv", "--output", out,
                             "--start", HUNDRED_DAYS, "--threads", "1"])[1]
        large = run(orbtab, catalogue + ["--start", HUNDRED_DAYS, "--threads", "1"])[1]
        print("peak memory, perturbed, 1 thread: %d bodies %.1f MB, %d bodies %.1f MB" %
              (count // 4, small / 1024, count, large / 1024))


if __name__ == "__main__":
    main()
