"""Runs orbtab's command line on an element file and reads back its CSV table.

    orbtab --elements FILE --object ID --start JD... --step DAYS --count N
           --equinox date|J2000 [--apparent] --model classic|precise --format csv --output -

The table comes on standard output: a header row, then one row per line with the columns
object, number, designation, jd_ut, date_ut, ra_h, dec_deg, earth_au, sun_au, elong_deg, phase_deg, mag.
"""

import csv
import io
import subprocess

import numpy as np

HEADER = ["object", "number", "designation", "jd_ut", "date_ut", "ra_h", "dec_deg", "earth_au", "sun_au",
          "elong_deg", "phase_deg", "mag"]
# The CSV's decimals: 6 of an hour and 5 of a degree, half a unit of each as the largest
# rounding of a place (0.018 arcsec and less).
HALF_RA_UNIT_H = 0.5e-6
HALF_DEC_UNIT_DEG = 0.5e-5
HALF_DISTANCE_UNIT_AU = 0.5e-6
# The report runs beside other work: a few threads are plenty for its tables.
THREADS = 4


def run(binary, element_file, object_id, start_jd, count, step_days, model, equinox="date",
        apparent=False):
    """One table of `count` lines of one body from start_jd (universal time) by step_days,
    by the model named ("classic": the dialogue's method; "precise"), its places astrometric
    in the equinox given, or apparent.
    Returns an array (5, n): JD, right ascension (h), declination (deg), Earth distance and
    Sun distance (AU), as written in the CSV."""
    command = [binary, "--elements", element_file, "--object", object_id,
               "--start", f"JD{start_jd!r}", "--step", repr(float(step_days)),
               "--count", str(count), "--equinox", equinox, "--model", model, "--format", "csv",
               "--output", "-", "--threads", str(THREADS)] + (["--apparent"] if apparent else [])
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=300)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed (status {done.returncode}): "
                           f"{done.stderr.strip()[-300:]}")
    rows = list(csv.reader(io.StringIO(done.stdout)))
    # The precise model's csv goes on with the sky's columns after these.
    if not rows or rows[0][:len(HEADER)] != HEADER:
        raise RuntimeError(f"orbtab's CSV for {object_id} does not begin with the header: "
                           f"{rows[:1]}")
    body = rows[1:]
    if len(body) != count or len({r[0] for r in body}) != 1:
        raise RuntimeError(f"orbtab wrote {len(body)} rows for {object_id}, expected {count} "
                           f"of one body")
    return np.array([[float(r[k]) for k in (3, 5, 6, 7, 8)] for r in body]).T
