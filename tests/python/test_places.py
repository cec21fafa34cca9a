"""The module's places against the command line's csv for the same request, to the csv's
last decimal: random bodies of both formats (ellipses, parabolas, hyperbolas, the test data's
real lines) at random dates, in every model and frame, from the Earth's centre and from a
site, along tables (the table's instants) and at single instants (each its own)."""

import csv
import decimal
import io
import math
import random
import warnings
import zlib

import numpy as np
import pytest

import orbeph
from conftest import run

# The csv's decimals of each column (output/layout.cpp's writer).
DECIMALS = {"jd_ut": 7, "ra_h": 6, "dec_deg": 5, "earth_au": 6, "sun_au": 6, "elong_deg": 2,
            "phase_deg": 2, "mag": 2, "alt_deg": 2, "az_deg": 2, "airmass": 3,
            "hour_angle_h": 4, "motion_arcsec_min": 3, "motion_pa_deg": 1, "moon_sep_deg": 2,
            "moon_illum": 3}


def written(value, decimals):
    """The csv's text of a number: rounded from its exact binary value, halves away from
    zero, the minus of a negative value kept when it rounds to zero; NaN an empty field."""
    if math.isnan(value):
        return ""
    exact = decimal.Decimal(float(value))
    text = f"{exact.quantize(decimal.Decimal(1).scaleb(-decimals), decimal.ROUND_HALF_UP):f}"
    return text


def test_written_rounds_as_the_csv_does():
    # The rule itself, on values whose binary form is exact or just off a half.
    for value, decimals, text in [(0.125, 2, "0.13"), (-0.125, 2, "-0.13"), (2.675, 2, "2.67"),
                                  (-0.0004, 3, "-0.000"), (0.9995, 3, "1.000"),
                                  (1.0005, 3, "1.000"), (float("nan"), 2, "")]:
        assert written(value, decimals) == text


SITE = (28.7606, -17.8797, 2396.0)  # La Palma


def options(model, frame, site):
    """The command line's options of a request; no model: its default."""
    words = [] if model is None else ["--model", model]
    words += ["--apparent"] if frame == "apparent" else ["--equinox", frame]
    if site:
        words += ["--site", "%r,%r,%r" % SITE]
    if site == "airless":
        words += ["--no-refraction"]
    return words


def site_of(site):
    """The module's observer of a request: none, the site, or the site without refraction."""
    return orbeph.Site(*SITE, refraction=site != "airless") if site else None


def csv_rows(orbtab, path, start, step, count, words, notes=None):
    """The csv's rows of the request; its notes on standard error appended to notes."""
    out, err, status = run(orbtab, "--elements", path, "--format", "csv", "--output", "-",
                           "--start", f"JD{start!r}", "--step", repr(step), "--count", count,
                           *words)
    if notes is not None:
        notes += [line[len("orbtab: "):] for line in err.splitlines()
                  if line.startswith("orbtab: note:")]
    return list(csv.DictReader(io.StringIO(out)))


def places_and_notes(*args, **options):
    """The module's places, and the notes it gives with them (NoteWarning); a body not
    computed is a ComputeWarning, which only the classic method gives with these bodies."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = orbeph.places(*args, **options)
    kinds = {w.category for w in caught}
    assert (orbeph.ComputeWarning in kinds) == (options.get("model") == "classic")
    return result, [str(w.message) for w in caught if w.category is orbeph.NoteWarning]


def compare(catalogue, result, rows, count):
    """Every csv field of every line against the module's value written with the csv's
    decimals; the bodies the command line leaves out are NaN rows in the module."""
    computed = [b for b in range(len(catalogue)) if not math.isnan(result[b, 0]["jd_ut"])]
    assert len(rows) == len(computed) * count
    designations = catalogue.designations
    fields = [name for name in result.dtype.names if name != "elong_side"]
    mismatches = []
    for k, row in enumerate(rows):
        b, line = computed[k // count], k % count
        value = result[b, line]
        assert row["object"] == designations[b]
        for name in fields:
            if written(value[name], DECIMALS[name]) != row[name]:
                mismatches.append((designations[b], line, name, value[name], row[name]))
        if "elong_side" in result.dtype.names:
            assert value["elong_side"] == row["elong_side"]
    assert not mismatches, mismatches[:10]
    return len(computed)


COMBINATIONS = [(model, frame, site) for model in orbeph.MODELS for frame in orbeph.FRAMES
                for site in (False, True)] + [(orbeph.MODELS[0], "apparent", "airless")]


@pytest.mark.parametrize("model,frame,site", COMBINATIONS)
def test_places_equal_the_csv(orbtab, random_file, model, frame, site):
    """A table and single instants, at random dates from 1960 to 2090, for the random
    bodies; a combination the command line refuses is refused with its message."""
    rng = random.Random(zlib.crc32(repr((model, frame, site)).encode()))  # the same every run
    catalogue = orbeph.read(random_file)
    words = options(model, frame, site)
    where = site_of(site)
    start = rng.uniform(2436934.5, 2484432.5)
    step = rng.randint(1, 2000) / 64  # a step the start's last bits carry exactly
    out, err, status = run(orbtab, "--elements", random_file, "--format", "csv", "--output", "-",
                           "--start", f"JD{start!r}", *words, check=False)
    if status == 2:
        with pytest.raises(ValueError) as refused:
            orbeph.places(catalogue, start, model=model, frame=frame, site=where)
        assert str(refused.value) in err
        return
    times = start + step * np.arange(6)
    result, notes = places_and_notes(catalogue, times, model=model, frame=frame, site=where)
    expected = []
    assert compare(catalogue, result,
                   csv_rows(orbtab, random_file, start, step, 6, words, expected), 6) > 200
    assert notes == expected  # the old elements' note, and the Earth's years where it applies
    # Irregular instants, one before 1900 (the note on the Earth's years): each computed
    # alone, as a one-line table.
    instants = sorted([rng.uniform(2396758.5, 2415020.5)] +
                      [rng.uniform(2436934.5, 2484432.5) for _ in range(2)])
    result, notes = places_and_notes(catalogue, instants, model=model, frame=frame, site=where)
    for k, instant in enumerate(instants):
        compare(catalogue, result[:, k:k + 1],
                csv_rows(orbtab, random_file, instant, 1.0, 1, words), 1)
    expected = []
    csv_rows(orbtab, random_file, instants[0], instants[-1] - instants[0], 2, words, expected)
    assert notes == expected


@pytest.mark.parametrize("count,step,site", [(1500, 0.25, True), (5000, -0.125, False)])
def test_long_tables_equal_the_csv(orbtab, random_file, count, step, site):
    """Tables cut into pieces (over a thousand lines), and over 4096 lines with each piece's
    own instants, run backwards."""
    catalogue = orbeph.read(random_file)[["1", "2P", "C/1995 O1", "433"]]
    words = options(None, "apparent", site)
    start = 2460000.5 + 0.1234567
    times = start + step * np.arange(count)
    result = orbeph.places(catalogue, times, frame="apparent", site=site_of(site))
    path = random_file.parent / "four.txt"
    path.write_text("".join(body.text + "\n" for body in catalogue))
    assert compare(catalogue, result, csv_rows(orbtab, path, start, step, count, words),
                   count) == len(catalogue)


def test_a_grid_of_calendar_times_is_a_table(orbtab, random_file):
    """Hours as datetime64 give Julian days a few last bits off a progression: they are the
    table from the first at the mean step, as the command line computes it."""
    catalogue = orbeph.read(random_file)[["433", "2P"]]
    grid = np.datetime64("2026-03-01T00:00") + np.arange(50) * np.timedelta64(1, "h")
    days = orbeph.jd(grid)
    assert not (np.diff(days) == days[1] - days[0]).all()
    step = (days[-1] - days[0]) / (len(days) - 1)
    result = orbeph.places(catalogue, grid, site=site_of(True))
    assert (np.abs(result[0]["jd_ut"] - days) <= 4 * np.spacing(days[-1])).all()
    path = _file_of(catalogue, random_file)
    compare(catalogue, result, csv_rows(orbtab, path, days[0], step, 50, options(None, "date", True)),
            50)


def test_leap_second_neighbourhood(orbtab, random_file):
    """Instants a second apart across the leap second at the end of 2016 (TT - UTC steps
    from 68.184 to 69.184 s): each alone, as the command line takes them."""
    catalogue = orbeph.read(random_file)[["433", "1P"]]
    midnight = 2457754.5
    instants = [midnight + s / 86400 for s in (-1.5, -0.5, 0.5, 1.5)]
    result = orbeph.places(catalogue, instants, frame="J2000")
    path = _file_of(catalogue, random_file)
    for k, instant in enumerate(instants):
        compare(catalogue, result[:, k:k + 1],
                csv_rows(orbtab, path, instant, 1.0, 1, options(None, "J2000", False)), 1)


def _file_of(catalogue, beside):
    path = beside.parent / "chosen.txt"
    path.write_text("".join(body.text + "\n" for body in catalogue))
    return path


# PyEphem's place of each frame (compute with the epoch J2000 or of the date): its
# astrometric place, or its apparent geocentric one; and how close it comes. The rigorous
# models agree to 0.3" in the median (PyEphem's own Earth and nutation are of lower
# precision; 0.6" at worst here), the classic method within 1.6' within a year of the
# elements' epoch (docs/accuracy.md).
# PyEphem moves the elements on their fixed conic: the perturbed model, which integrates the
# planets' pull, is held to integrated references instead (tests/cli/perturbed_runs.sh).
PYEPHEM_CASES = [(model, frame, limit) for model in orbeph.MODELS
                 for frame, limit in (("J2000", 1.5), ("date", 1.5), ("apparent", 1.5))
                 if model not in ("classic", "perturbed")] + [("classic", "date", 120.0),
                                                              ("classic", "J2000", 120.0)]


@pytest.mark.parametrize("model,frame,limit", PYEPHEM_CASES)
def test_pyephem_agrees_within_its_accuracy(random_file, model, frame, limit):
    """The test data's main-belt bodies against PyEphem given the same elements, a year of
    dates from their epoch, within the arcseconds of PyEphem's known accuracy."""
    ephem = pytest.importorskip("ephem")
    catalogue = orbeph.read(random_file)[["ceres", "pallas", "vesta"]]
    times = 2459000.5 + 30.25 * np.arange(12)
    result = orbeph.places(catalogue, times, model=model, frame=frame)
    worst = 0.0
    for b, body in enumerate(catalogue):
        year, month, day, hour, minute, second = ephem.Date(catalogue.epochs[b] - 2415020.0).tuple()
        epoch = "%d/%.6f/%d" % (month, day + (hour + minute / 60 + second / 3600) / 24, year)
        line = "%s,e,%r,%r,%r,%r,%r,%r,%r,%s,2000,H%r,%r" % (
            body.designation, catalogue.i[b], catalogue.node[b], catalogue.peri[b],
            catalogue.a[b], catalogue.u[b], catalogue.e[b], catalogue.M[b], epoch,
            catalogue.H[b], catalogue.G[b])
        theirs = ephem.readdb(line)
        for t, jd in enumerate(times):
            when = ephem.Date(jd - 2415020.0)
            theirs.compute(when, epoch=ephem.J2000 if frame == "J2000" else when)
            their_ra, their_dec = ((theirs.g_ra, theirs.g_dec) if frame == "apparent"
                                   else (theirs.a_ra, theirs.a_dec))
            ra, dec = math.radians(result[b, t]["ra_h"] * 15), math.radians(result[b, t]["dec_deg"])
            cos = (math.sin(dec) * math.sin(their_dec) +
                   math.cos(dec) * math.cos(their_dec) * math.cos(ra - their_ra))
            worst = max(worst, math.degrees(math.acos(min(1.0, cos))) * 3600)
    assert worst < limit


def _warned(call):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        out = call()
    return out, [(type(w.message).__name__, str(w.message)) for w in caught]


@pytest.mark.parametrize("model,site,times", [
    ("classic", None, 2460100.5),                                 # one instant
    (None, True, 2459800.5 + 0.25 * np.arange(40)),               # a table
    (None, None, np.array([2459800.5, 2459801.0, 2459833.7])),     # uneven: read, then places
    (None, None, 2459800.5 + np.arange(1500)),                     # beyond a block of lines
])
def test_read_places_is_read_then_places(random_file, tmp_path, model, site, times):
    """Places computed while the file is read: the same bytes, bodies, bad lines, warnings
    and notes as reading and then computing, on one thread and on three."""
    path = tmp_path / "with_a_bad_line.txt"
    lines = random_file.read_text().splitlines()
    lines.insert(17, lines[16][:40] + "x" + lines[16][41:])  # column 41: a bad line
    path.write_text("\n".join(lines) + "\n")
    for threads in (1, 3):
        (catalogue, result), told = _warned(lambda: orbeph.read_places(
            path, times, model=model, site=site_of(site), threads=threads))

        def apart():
            cat = orbeph.read(path, threads=threads)
            return cat, orbeph.places(cat, times, model=model, site=site_of(site),
                                      threads=threads)
        (expected_catalogue, expected), expected_told = _warned(apart)
        assert result.dtype == expected.dtype and result.shape == expected.shape
        assert result.tobytes() == expected.tobytes()
        assert list(catalogue.designations) == list(expected_catalogue.designations)
        assert [b.line for b in catalogue] == [b.line for b in expected_catalogue]
        assert [w.message for w in catalogue.bad_lines] == \
            [w.message for w in expected_catalogue.bad_lines] != []
        assert told == expected_told
