#!/usr/bin/env python3
"""The night's list on a whole catalogue: `orbeph --tonight` over 1.4 million minor planets
(MPCORB.DAT's size) beside `orbeph --at`, every body's place at one instant over the same
file, taken in turns in one run.

    /usr/bin/python3 bench/tonight.py BUILD [REPEATS]

BUILD is the build folder (orbeph in BUILD/orbeph/orbeph). The catalogue is three of
bench/make_catalogue.py's put together (it makes at most 619,999 bodies), their absolute
magnitudes drawn again as MPCORB.DAT's are spread (the number of bodies brighter than H
growing tenfold every 2.6 magnitudes up to H 18.5; make_catalogue.py spreads them evenly
from 8 to 20, which makes a hundred times more of them bright enough to list). Prints the
median wall time of REPEATS runs (default 5) of each; taskset -c 0 in front gives the
figures of one processor.
"""
import math
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SITE = "44.4268,26.1025,80"  # Bucharest
NIGHT = "2026-12-26"


def catalogue(work):
    path = os.path.join(work, "MPCORB.DAT")
    rng = random.Random(7)
    with open(path, "w") as out:
        for seed, count in ((1, 619999), (2, 619999), (3, 160002)):
            part = os.path.join(work, "part.dat")
            subprocess.run([sys.executable, os.path.join(HERE, "make_catalogue.py"), str(count),
                            part, os.devnull, str(seed)], check=True)
            with open(part) as lines:
                header = True  # up to the line of dashes: written once, from the first part
                for line in lines:
                    if header:
                        header = line[0] != "-"
                        if seed == 1:
                            out.write(line)
                        continue
                    h = max(3.0, 18.5 + math.log10(1.0 - rng.random()) / 0.38)
                    out.write(line[:8] + "%5.2f" % h + line[13:])
    return path


def timed(command):
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(" ".join(command) + " failed: " + done.stderr.decode())
    return elapsed, done.stdout.count(b"\n")


def main():
    orbeph = os.path.join(sys.argv[1], "orbeph", "orbeph")
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with tempfile.TemporaryDirectory() as work:
        mpcorb = catalogue(work)
        tonight = [orbeph, "--elements", mpcorb, "--site", SITE, "--tonight", "--date", NIGHT,
                   "--format", "csv"]
        places = [orbeph, "--elements", mpcorb, "--at", NIGHT + "T23:00"]
        times = {"tonight": [], "places": []}
        for _ in range(repeats):
            for name, command in (("tonight", tonight), ("places", places)):
                elapsed, lines = timed(command)
                times[name].append(elapsed)
                if name == "tonight":
                    listed = lines - 1
        print("orbeph --tonight, 1.4 million bodies, %d listed: %.2f s (median of %d)"
              % (listed, statistics.median(times["tonight"]), repeats))
        print("orbeph --at, the same bodies' places at one instant: %.2f s"
              % statistics.median(times["places"]))


if __name__ == "__main__":
    main()
