#!/usr/bin/python3
"""References for the perturbed model's tests, computed apart from the library.

For every case of CASES, the astrometric J2000 place from the Earth's centre of one body of
the fixture's element files, at UTC instants a given number of days from the elements'
epoch, both ways:

- the four asteroids (Ceres, Pallas, Juno, Vesta) at two epochs: the Swiss Ephemeris's place
  (its integrated asteroid files, from DE431; swiss.py), and our own integration from the
  MPC's line (integrated.py), which must stay within CHECK_ARCSEC of it before the
  integration is trusted for anything else;
- the bodies the Swiss Ephemeris does not hold: our own integration alone. 161P/Hartley-IRAS
  passes 0.40 AU from Jupiter 595 days after its epoch, 78P/Gehrels 0.018 AU 1065 days after
  its epoch, (7482) 1994 PC1 0.0133 AU from
  the Earth three days before its epoch, C/2024 E1 (Wierzchos) is hyperbolic (e = 1.000381)
  and passed its perihelion 270 days before its epoch.

Writes the CSV that tests/cli/perturbed_runs.sh holds orbtab's --model perturbed to:

    /usr/bin/python3 tools/accuracy/perturbed_reference.py >tests/cli/perturbed/reference.csv

Its figures are rounded (1e-8 h and degrees, 1e-9 AU) far below anything the tests or the
report resolve, so that a run on another machine writes the same bytes. Needs Debian's
python3-scipy, python3-numpy, python3-erfa, libswe-dev and swe-basic-data.
"""

import math
import os
import sys
import warnings

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
FIXTURE = os.path.join(REPO, "tests", "cli", "perturbed")
sys.path.insert(0, HERE)

import erfa  # noqa: E402

import integrated  # noqa: E402
import swiss  # noqa: E402

YEAR = 365.25
# The spans of the table, both ways from the epoch.
SPANS = [0.0, 30.0, 100.0, YEAR, 1000.0, 10 * YEAR]
ASTEROID_DAYS = sorted({s * d for d in SPANS for s in (1, -1)})
# The integration against the Swiss Ephemeris, for the asteroids, at any span.
CHECK_ARCSEC = 1.0
ARCSEC = math.degrees(1.0) * 3600.0

# case, kind, element file, --object, days from the epoch.
CASES = []
for epoch, file in (("2020", "elements.txt"), ("2010", "elements_2010.txt")):
    for number, name in ((1, "Ceres"), (2, "Pallas"), (3, "Juno"), (4, "Vesta")):
        CASES.append((f"{name} {epoch}", "asteroid", file, str(number), ASTEROID_DAYS))
CASES += [
    # A moderate approach to Jupiter: 0.40 AU at +595 days.
    ("161P", "jupiter", "elements.txt", "161P", sorted(set(ASTEROID_DAYS) | {600.0, 700.0})),
    # A deep approach to Jupiter: 0.018 AU at +1065 days.
    ("78P/Gehrels", "jupiter", "elements.txt", "78P",
     sorted(set(ASTEROID_DAYS) | {1100.0, 1500.0, 2500.0})),
    # Its approach to the Earth: 0.0133 AU at -3 days.
    ("1994 PC1", "earth", "elements.txt", "7482",
     [-YEAR, -100.0, -30.0, -10.0, -3.0, -1.0, 0.0, 1.0, 30.0, 100.0, YEAR]),
    # Its perihelion at -270 days.
    ("C/2024 E1", "hyperbolic", "elements.txt", "C/2024 E1",
     [-YEAR, -270.0, -100.0, -30.0, 0.0, 30.0, 100.0, YEAR]),
]


def find_line(path, object_id):
    """The line of the element file that --object ID names, by its own columns: the packed
    number (columns 1-5) of a minor planet, the comet's number and type or its name."""
    for line in open(path, encoding="ascii"):
        if not line.strip():
            continue
        body = integrated.read_line(line)
        if body["kind"] == "asteroid" and object_id.isdigit() and int(body["id"]) == int(object_id):
            return body
        if body["kind"] == "comet" and body["name"].startswith(object_id):
            return body
    raise LookupError(f"{object_id} is not in {path}")


def fmt(value, decimals):
    text = f"{value:.{decimals}f}"
    return "0." + "0" * decimals if text.startswith("-0.") and float(text) == 0 else text


def main():
    warnings.simplefilter("ignore", erfa.ErfaWarning)  # ERFA's horizon of leap seconds
    print("case,kind,file,object,designation,days,jd_ut,ref,ra_h,dec_deg,earth_au,sun_au")
    worst = 0.0
    for case, kind, file, object_id, days in CASES:
        body = find_line(os.path.join(FIXTURE, file), object_id)
        epoch = body["epoch_tt"]
        # One integration a case, over its span and a day more (light-time).
        orbit = integrated.Orbit(body, epoch + min(days) - 1.0, epoch + max(days) + 1.0)
        for d in days:
            utc = epoch + d
            tt = integrated.tt_of_utc(utc)
            ra, dec, delta, r = orbit.place(tt)
            rows = [("integrated", ra, dec, delta, r)]
            if kind == "asteroid":
                name = body["name"].split()[-1]
                sra, sdec, sdelta = swiss.astrometric_place(name, tt)
                apart = swiss.radians_between(ra, dec, sra, sdec) * ARCSEC
                worst = max(worst, apart)
                if apart > CHECK_ARCSEC:
                    sys.exit(f"perturbed_reference.py: {case} at {d:+} days: the integration "
                             f"is {apart:.2f}\" from the Swiss Ephemeris; not trusted")
                rows.insert(0, ("swiss", sra, sdec, sdelta, None))
            for ref, a, b, c, s in rows:
                print(f'"{case}",{kind},{file},{object_id},"{body["name"]}",{d!r},{utc!r},{ref},'
                      f'{fmt(a, 8)},{fmt(b, 8)},{fmt(c, 9)},{"" if s is None else fmt(s, 9)}')
    print(f"integration against the Swiss Ephemeris: within {worst:.2f}\" for the asteroids "
          f"(Swiss Ephemeris {swiss.version()})", file=sys.stderr)


if __name__ == "__main__":
    main()
