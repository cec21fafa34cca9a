"""The reader of JPL's DE405 table (ephemeris/jpl_table.cpp) and the Chebyshev series
(astro/jpl.cpp), through tests/ephemeris/jpl_dump, against sources apart from them:

1. the coefficients of rows at both ends, about the storage manager's bucket boundary and
   between, against python3-casacore's own reading of the table, bit for bit;
2. the planets' heliocentric positions, the Earth's and the Moon's geocentric one every 200
   days over the table's span, against the Swiss Ephemeris (built on JPL's DE431, a later
   fit to more observations): DE405 and DE431 differ by a few km for the inner planets and
   the Moon, by hundreds (Jupiter, Saturn) to thousands (Uranus, Neptune) for the outer ones,
   whose orbits the observations since 1997 refined; a wrong record or piece moves a planet
   by millions of km;
   and each series the same on both sides of the boundaries of its records and pieces (JPL
   fits them to meet), which a wrong piece or a wrong offset in a record breaks;
3. a table cut short or altered, refused with the reason (status 2).

Arguments: jpl_dump, the table's folder. Status 77 (skipped) without the table.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "accuracy"))

dump, folder = sys.argv[1], sys.argv[2]
if not os.path.exists(os.path.join(folder, "table.dat")):
    print(f"SKIP: no JPL table in {folder} (Debian's casacore-data-jpl-de405)")
    sys.exit(77)

failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what)


def run(*args, table=folder):
    return subprocess.run([dump, table, *map(str, args)], capture_output=True, text=True)


# 1. The coefficients against casacore's reading.
try:
    import casacore.tables as ct
except ImportError:
    ct = None
    fail("python3-casacore is missing (tools/install-packages.sh installs it)")
if ct:
    t = ct.table(folder, ack=False)
    n = t.nrows()
    rows = sorted({0, 1, 2, n // 2, 1022, 1023, 1024, n - 2, n - 1} & set(range(n)))
    got = run("coefficients", *rows)
    if got.returncode != 0:
        fail(f"jpl_dump coefficients: {got.stderr.strip()}")
    else:
        head, *lines = got.stdout.splitlines()
        kw = t.getkeywords()
        first = 2400000.5 + kw["MJD0"] + kw["dMJD"]
        last = 2400000.5 + t.getcell("MJD", n - 1) + kw["dMJD"]
        if head != f"DE{int(kw['DENUM'])} {first:.1f} {last:.1f}":
            fail(f"the span: {head!r}, casacore: DE{int(kw['DENUM'])} {first} {last}")
        if t.getcell("MJD", 0) + 2400000.5 != first:
            fail("the first row's date is not the span's start")
        for line in lines:
            row, *values = line.split()
            expected = t.getcell("x", int(row))
            if len(values) != len(expected):
                fail(f"row {row}: {len(values)} numbers, casacore {len(expected)}")
            elif any(float(v) != e for v, e in zip(values, expected)):
                k = next(i for i, (v, e) in enumerate(zip(values, expected)) if float(v) != e)
                fail(f"row {row} number {k}: {values[k]}, casacore {expected[k]!r}")
        print(f"coefficients of rows {rows} as casacore reads them")

# 2. The positions against the Swiss Ephemeris.
import swiss  # noqa: E402

head = run("planets").stdout.split()
first, last = float(head[1]), float(head[2])
dates = [first, last] + [first + 0.37 + 200.0 * k for k in range(int((last - first) / 200.0))]
got = run("planets", *(f"{d:.6f}" for d in dates))
if got.returncode != 0:
    fail(f"jpl_dump planets: {got.stderr.strip()}")
AU_KM = 149597870.7
# Tolerances, km: twice the largest difference seen over 1960-2060 (Mercury 2.6, Venus 1.3,
# Mars 4.3, Jupiter 350, Saturn 970, Uranus 4900, Neptune 25000 (1.1", growing steadily
# from the 1990s, where DE405's observations end), the Earth 2.1, the Moon 0.03), rounded up.
bodies = {"0": ("Mercury", swiss.MERCURY, 10), "1": ("Venus", swiss.VENUS, 10),
          "3": ("Mars", swiss.MARS, 10), "4": ("Jupiter", swiss.JUPITER, 1000),
          "5": ("Saturn", swiss.SATURN, 2000), "6": ("Uranus", swiss.URANUS, 10000),
          "7": ("Neptune", swiss.NEPTUNE, 50000), "earth": ("Earth", swiss.EARTH, 5),
          "moon": ("Moon", swiss.MOON, 1)}
worst = {}
for line in got.stdout.splitlines()[1:]:
    jd, body, *xyz = line.split()
    if body not in bodies:
        continue  # the Earth-Moon barycentre: the Swiss Ephemeris gives none
    name, number, tolerance = bodies[body]
    ref = swiss.geocentric(number, float(jd)) if body == "moon" else swiss.heliocentric(number, float(jd))
    km = sum((float(a) - b) ** 2 for a, b in zip(xyz, ref)) ** 0.5 * AU_KM
    worst[name] = max(worst.get(name, (0, 0)), (km, float(jd)))
    if km > tolerance:
        fail(f"{name} at JD {jd}: {km:.1f} km from the Swiss Ephemeris (tolerance {tolerance} km)")
for name, _, tolerance in bodies.values():
    km, jd = worst.get(name, (float("nan"), 0))
    print(f"{name:8} largest difference from DE431 {km:9.2f} km (JD {jd:.1f}; tolerance {tolerance} km)")
if len(worst) != len(bodies):
    fail("not every body was given")

# Both sides of a record's start (every piece of every series starts there too) and of the
# Moon's pieces (4 days) and Mercury's (8 days), 1e-8 days (0.9 ms) apart: the bodies move
# 0.05 km at most in that time.
edges = []
for k in (1, 571, 1022, 1023):
    start = first + 32.0 * k
    for edge in (start, start + 4.0, start + 8.0):
        edges += [edge - 5e-9, edge + 5e-9]
got = run("planets", *(f"{d:.9f}" for d in edges)).stdout.splitlines()[1:]
per_date = len(bodies) + 1  # with the Earth-Moon barycentre
for i in range(0, len(got), 2 * per_date):
    for a, b in zip(got[i:i + per_date], got[i + per_date:i + 2 * per_date]):
        km = sum((float(x) - float(y)) ** 2 for x, y in zip(a.split()[2:], b.split()[2:])) ** 0.5 * AU_KM
        if km > 0.1:
            fail(f"body {a.split()[1]} jumps {km:.3f} km at JD {a.split()[0]}")
print(f"{len(edges) // 2} boundaries of records and pieces crossed smoothly")

# 3. A table cut short or altered is refused with the reason.
work = tempfile.mkdtemp()
try:
    def refused(name, change, reason):
        table = os.path.join(work, name)
        shutil.copytree(folder, table)
        change(table)
        got = run("planets", table=table)
        if got.returncode != 2 or reason not in got.stderr:
            fail(f"{name}: status {got.returncode}, {got.stderr.strip()!r} (expected {reason!r})")

    def truncate(file, keep):
        def change(table):
            path = os.path.join(table, file)
            with open(path, "r+b") as f:
                f.truncate(keep(os.path.getsize(path)))
        return change

    def poke(file, find, replace):
        def change(table):
            path = os.path.join(table, file)
            data = open(path, "rb").read()
            assert find in data
            open(path, "wb").write(data.replace(find, replace, 1))
        return change

    refused("no_folder", lambda t: shutil.rmtree(t), "cannot be read")
    refused("arrays_cut", truncate("table.f0i", lambda n: n - 8000), "table.f0i: not the length it says")
    refused("buckets_cut", truncate("table.f0", lambda n: 40000), "table.f0")
    refused("description_cut", truncate("table.dat", lambda n: n // 2), "table.dat: not the length")
    refused("not_a_table", poke("table.dat", b"\xbe\xbe\xbe\xbe", b"\x00\x00\x00\x00"), "not a casacore table")
    # MJD0 one record later: every row's date is then one record early.
    refused("wrong_start", poke("table.dat", b"\x40\xe2\x02\x00\x00\x00\x00\x00", b"\x40\xe2\x04\x00\x00\x00\x00\x00"),
            "row 0 is of MJD 36912")
    refused("other_column", poke("table.dat", b"\x00\x00\x00\x01x", b"\x00\x00\x00\x01y"), "\"y\" where \"x\" belongs")
    # Bytes of the structures (table.dat, table.f0's header, buckets and index) changed at
    # random, or the files cut at random: read or refused (status 0 or 2), never a crash.
    import random
    rng = random.Random(405)
    table = os.path.join(work, "random")
    shutil.copytree(folder, table)
    originals = {f: open(os.path.join(folder, f), "rb").read() for f in ("table.dat", "table.f0")}
    for trial in range(120):
        name = "table.dat" if trial % 2 else "table.f0"
        data = bytearray(originals[name])
        if trial % 3 == 0:
            data = data[:rng.randrange(len(data))]
        else:
            for _ in range(rng.randint(1, 4)):
                data[rng.randrange(len(data))] = rng.randrange(256)
        open(os.path.join(table, name), "wb").write(data)
        got = run("planets", table=table)
        if got.returncode not in (0, 2):
            fail(f"{name} changed (trial {trial}): status {got.returncode} {got.stderr.strip()!r}")
        open(os.path.join(table, name), "wb").write(originals[name])
    print("120 tables changed at random: read or refused")
finally:
    shutil.rmtree(work)

print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
