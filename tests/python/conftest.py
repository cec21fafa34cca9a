"""Fixtures of the Python module's tests: the programs the module is held against, the test
data, and random element lines in the MPC's two formats."""

import math
import os
import pathlib
import random
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "tests" / "elements" / "data"


def _program(name):
    path = os.environ.get(name.upper())
    if not path:
        pytest.skip(f"{name.upper()} (the built {name}) is not set")
    return path


@pytest.fixture(scope="session")
def orbtab():
    return _program("orbtab")


@pytest.fixture(scope="session")
def orbeph_program():
    return _program("orbeph")


def run(program, *args, check=True):
    """The program's standard output, standard error and status."""
    done = subprocess.run([program, *map(str, args)], capture_output=True, text=True, timeout=120)
    if check and done.returncode not in (0, 1):
        raise AssertionError(f"{program} {args}: status {done.returncode}: {done.stderr}")
    return done.stdout, done.stderr, done.returncode


GAUSS_DEG_PER_DAY = 0.01720209895 * 180.0 / math.pi
_MONTHS = "123456789ABC"
_DAYS = "123456789ABCDEFGHIJKLMNOPQRSTUV"


def minor_planet_line(rng, k):
    """A minor planet of the MPC export format: near the Earth, in the belt or far out, a
    random epoch of 1995 to 2030."""
    region = rng.random()
    a = rng.uniform(2.1, 3.5) if region < 0.7 else (
        rng.uniform(0.6, 2.1) if region < 0.9 else rng.uniform(5.0, 60.0))
    e = min(rng.betavariate(2.0, 8.0), 0.97)
    incl = min(rng.expovariate(1.0 / 12.0), 170.0)
    node, peri, m = (rng.uniform(0.0, 360.0) for _ in range(3))
    year = rng.randint(1995, 2030)
    epoch = ("J" if year < 2000 else "K") + "%02d" % (year % 100) + _MONTHS[rng.randint(0, 11)] \
        + _DAYS[rng.randint(0, 27)]
    n = GAUSS_DEG_PER_DAY / (a * math.sqrt(a))
    h = rng.uniform(3.0, 24.0)
    name = "(%d) R%d" % (k, k)
    return ("%-7s %5.2f %5.2f %s %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f"
            "  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      "
            "%-23s20190915" % ("%05d" % k, h, 0.15, epoch, m, peri, node, incl, e, n, a, name))


def comet_line(rng, k):
    """A comet of the MPC comet format, on an ellipse, a parabola or a hyperbola, its
    perihelion passage within 1990 to 2030."""
    kind = rng.random()
    e = rng.uniform(0.1, 0.99) if kind < 0.5 else (1.0 if kind < 0.65 else rng.uniform(1.0, 1.5))
    q = rng.uniform(0.2, 6.0)
    year, month, day = rng.randint(1990, 2030), rng.randint(1, 12), rng.uniform(1.0, 28.99)
    peri, node, incl = rng.uniform(0, 360), rng.uniform(0, 360), rng.uniform(0, 180)
    year_of_name, letter, order = k % 30, "ABCDEFGHJKLM"[k % 12], k % 99 + 1
    packed = "K%02d%s%02d0" % (year_of_name, letter, order)
    name = "C/20%02d %s%d (Random)" % (year_of_name, letter, order)
    return ("    C%-7s  %4d %02d %7.4f %9.6f  %8.6f  %8.4f  %8.4f  %8.4f  20241007  %4.1f %4.1f  %s"
            % (packed, year, month, day, q, e, peri, node, incl, rng.uniform(2, 16),
               rng.uniform(2, 6), name))


@pytest.fixture(scope="session")
def random_file(tmp_path_factory):
    """Two hundred random minor planets and forty random comets, with the test data's real
    lines, in one file."""
    rng = random.Random(20270104)
    lines = [minor_planet_line(rng, k) for k in range(1, 201)]
    lines += [comet_line(rng, k) for k in range(1, 41)]
    mpcorb = (DATA / "mpcorb_excerpt.dat").read_text().splitlines()
    dashes = next(k for k, line in enumerate(mpcorb) if line.startswith("-----"))
    lines += [line for line in mpcorb[dashes + 1:] if line.strip()]
    lines += [line for line in (DATA / "cometels_excerpt.txt").read_text().splitlines()
              if line.strip()]
    path = tmp_path_factory.mktemp("elements") / "random.txt"
    path.write_text("\n".join(lines) + "\n")
    import warnings
    import orbeph
    with warnings.catch_warnings():
        warnings.simplefilter("error", orbeph.ElementWarning)
        assert len(orbeph.read(path)) == len(lines)
    return path
