#!/usr/bin/env python3
"""A synthetic catalogue of minor planets for the catalogue benchmark: N bodies of the
main belt, near-Earth space and beyond, as MPCORB.DAT lines (the MPC export format) and as
the same elements in XEphem's database format for PyEphem.

    make_catalogue.py N MPCORB_OUT XEPHEM_OUT [SEED]

The elements are random, drawn to look like MPCORB.DAT's: nine in ten in the main belt
(a 2.1 to 3.5 AU), the others near the Earth (0.7 to 2.1 AU) or beyond Jupiter (5 to 40
AU); eccentricities around 0.14 (a beta distribution, as the catalogue's are, below 0.6
for nearly all), inclinations mostly below 20 degrees; an epoch of 2020 May 31.0 (K205V)
and the mean daily motion of Gauss's constant, written to the digits the MPC writes.
"""
import math
import random
import sys

GAUSS_DEG_PER_DAY = 0.01720209895 * 180.0 / math.pi
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def packed_number(k):
    if k < 100000:
        return "%05d" % k
    return LETTERS[k // 10000 - 10] + "%04d" % (k % 10000)


def main():
    count, mpcorb_path, xephem_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    if count > 619999:
        sys.exit("at most 619999 bodies")
    with open(mpcorb_path, "w") as mpc, open(xephem_path, "w") as xe:
        mpc.write("MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n")
        mpc.write("-" * 160 + "\n")
        for k in range(1, count + 1):
            region = rng.random()
            if region < 0.9:
                a = rng.uniform(2.1, 3.5)
            elif region < 0.95:
                a = rng.uniform(0.7, 2.1)
            else:
                a = rng.uniform(5.0, 40.0)
            e = min(rng.betavariate(2.0, 12.0), 0.95)
            incl = min(rng.expovariate(1.0 / 8.0), 90.0)
            node, peri, m = (rng.uniform(0.0, 360.0) for _ in range(3))
            h, g = rng.uniform(8.0, 20.0), 0.15
            n = GAUSS_DEG_PER_DAY / (a * math.sqrt(a))
            name = "(%d) S%d" % (k, k)
            mpc.write("%-7s %5.2f %5.2f K205V %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f"
                      "  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      "
                      "%-23s20190915\n" % (packed_number(k), h, g, m, peri, node, incl, e, n,
                                           a, name))
            # The same figures as the MPC line holds them.
            xe.write("%s,e,%.5f,%.5f,%.5f,%.7f,%.8f,%.7f,%.5f,5/31.0/2020,2000,H%.2f,%.2f\n"
                     % (name, incl, node, peri, a, n, e, m, h, g))


if __name__ == "__main__":
    main()
