"""What a Python user relies on beyond the numbers: times in every form, the shapes of the
results, exceptions with the programs' messages, threads that change nothing, the GIL
released while computing, the version, and the night's list against the program's."""

import csv
import datetime as dt
import io
import threading
import time
import warnings

import numpy as np
import pytest

import orbeph
from conftest import DATA, run
from test_places import written

MPCORB = DATA / "mpcorb_excerpt.dat"
OBSCODES = DATA / "obscodes_excerpt.txt"
UTC = dt.timezone.utc


def quiet_read(path):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", orbeph.ElementWarning)
        return orbeph.read(path)


# ---------------------------------------------------------------------------------------
# Times.

@pytest.mark.parametrize("when,text", [
    (dt.datetime(2026, 12, 23, 22, 0, 30, 250000), "2026-12-23T22:00:30.25"),
    (dt.datetime(2026, 12, 24, 0, 0, 30, 250000, tzinfo=dt.timezone(dt.timedelta(hours=2))),
     "2026-12-23T22:00:30.25"),
    (dt.datetime(2016, 12, 31, 23, 59, 59, 999999, tzinfo=UTC), "2016-12-31T23:59:59.999999"),
    (dt.date(1582, 10, 15), "1582-10-15"),
    (np.datetime64("2026-12-23T22:00:30.250000000"), "2026-12-23T22:00:30.25"),
    (np.datetime64("2000-02-29T12:00", "m"), "2000-02-29T12:00"),
    ("2026-12-23 22:00Z", "2026-12-23T22:00"),
    ("MJD61397", "JD2461397.5"),
    (2461397.5, "JD2461397.5"),
])
def test_times_are_the_command_lines(when, text):
    """Every form gives the double the command line makes of the same instant's text."""
    assert orbeph.jd(when) == orbeph._orbeph.parse_when(text)


def test_arrays_of_times_and_dates_before_the_reform():
    stamps = np.array(["2026-01-01T06:00", "1999-12-31T23:59:59.5", "1200-03-01"],
                      dtype="datetime64[ms]")
    days = orbeph.jd(stamps)
    assert days[0] == orbeph.jd("2026-01-01T06:00") and days[1] == orbeph.jd(
        "1999-12-31T23:59:59.5")
    # Python's and numpy's dates are proleptic Gregorian: 1200 March 1 is 2000 March 1
    # less 800 Gregorian years of 292,194 days.
    assert days[2] == orbeph.jd("2000-03-01") - 292194
    assert orbeph.jd(dt.datetime(1200, 3, 1)) == days[2]
    lists = orbeph.jd([dt.datetime(2026, 1, 1, 6), "2026-01-01T06:00", 2461041.75])
    assert list(lists) == [days[0]] * 3
    with pytest.raises(ValueError, match="not a time"):
        orbeph.jd("yesterday")
    with pytest.raises(ValueError, match="February 2027 has 28 days"):
        orbeph.jd("2027-02-29")


def test_shapes_and_forms_of_times_give_the_same_places():
    cat = quiet_read(MPCORB)[["1", "4"]]
    when = dt.datetime(2026, 12, 23, 22, 0)
    one = orbeph.places(cat, when)
    assert one.shape == (2,)
    assert orbeph.places(cat, [when, when]).shape == (2, 2)
    assert orbeph.places(cat[0], [when]).shape == (1,)
    assert orbeph.places(cat[0], when).shape == ()
    grid = orbeph.jd(when) + np.arange(6).reshape(2, 3)
    assert orbeph.places(cat, grid).tobytes() == orbeph.places(cat, grid.ravel()).tobytes()
    assert orbeph.places(cat, grid).shape == (2, 2, 3)
    for form in (orbeph.jd(when), np.datetime64("2026-12-23T22:00"), when.replace(tzinfo=UTC),
                 [cat[0], cat[1]]):
        other = orbeph.places(cat if not isinstance(form, list) else form,
                              when if isinstance(form, list) else form)
        assert other.tobytes() == one.tobytes()


# ---------------------------------------------------------------------------------------
# Errors and warnings.

@pytest.mark.parametrize("call,message", [
    (lambda c: orbeph.places(c, 2461397.5, model="kepler"), "--model: not one of"),
    (lambda c: orbeph.places(c, 2461397.5, model="classic", frame="apparent"),
     "--apparent is a place of the "),
    (lambda c: orbeph.places(c, 2461397.5, frame="B1950"), "frame: 'B1950' is not one of"),
    (lambda c: orbeph.places(c, 5373485.5), "the dates run outside 0001-01-01T00:00 to 9999"),
    (lambda c: orbeph.places(c, 2461397.5, threads=0), "threads: not a whole number"),
    (lambda c: orbeph.Site(95, 0), '--site: latitude "95.0" is not within -90 to 90'),
    (lambda c: orbeph.Site.from_code("250", OBSCODES),
     "--site: observatory 250 (Hubble Space Telescope) has no fixed site"),
    (lambda c: orbeph.Site.from_code("999", OBSCODES), '--site: no observatory "999"'),
])
def test_errors_are_value_errors_with_the_programs_messages(call, message):
    with pytest.raises(ValueError) as error:
        call(quiet_read(MPCORB))
    assert str(error.value).startswith(message)


def test_a_body_not_computed_is_a_warning_and_nan_rows():
    cat = quiet_read(DATA / "cometels_excerpt.txt")
    with pytest.warns(orbeph.ComputeWarning,
                      match="^2I/Borisov is not computed: eccentricity 3.356633 is not an ellipse$"):
        result = orbeph.places(cat, 2461397.5, model="classic")
    assert np.isnan(result["ra_h"][-1]) and not np.isnan(result["ra_h"][:-1]).any()


def test_the_stub_declares_every_public_name():
    import ast
    import pathlib
    stub = ast.parse(pathlib.Path(orbeph.__file__).with_suffix(".pyi").read_text())
    declared = {node.name for node in stub.body if isinstance(node, (ast.ClassDef, ast.FunctionDef))}
    declared |= {target.id for node in stub.body if isinstance(node, ast.AnnAssign)
                 for target in [node.target]}
    assert set(orbeph.__all__) - declared == set()


def test_version_is_the_programs(orbeph_program):
    out, _, _ = run(orbeph_program, "--version")
    assert out == f"orbeph {orbeph.__version__}\n"


# ---------------------------------------------------------------------------------------
# Threads and the GIL.

def test_threads_give_the_same_numbers(random_file):
    cat = orbeph.read(random_file)
    times = 2460000.5 + 3.25 * np.arange(9)
    site = orbeph.Site(-32.38, 20.81, 1798)
    one = orbeph.places(cat, times, frame="apparent", site=site, threads=1)
    for threads in (2, 7):
        assert orbeph.places(cat, times, frame="apparent", site=site,
                             threads=threads).tobytes() == one.tobytes()


def test_the_gil_is_released_while_computing(random_file):
    """A Python thread runs on while another computes: the computation does not hold the
    GIL. (Whether two computations at once also finish sooner is the machine's business, a
    benchmark's and not a test's.)"""
    cat = orbeph.read(random_file)
    times = 2460000.5 + 0.5 * np.arange(400)

    def work():
        orbeph.places(cat, times, site=orbeph.Site(45, 26), threads=1)

    ticks = 0
    stop = threading.Event()

    def count():
        nonlocal ticks
        while not stop.is_set():
            ticks += 1

    counter = threading.Thread(target=count)
    counter.start()
    try:
        before = ticks
        start = time.perf_counter()
        work()
        spent = time.perf_counter() - start
        during = ticks - before
        # The same time with this thread asleep, the GIL certainly free: the counter's pace.
        before = ticks
        time.sleep(spent)
        asleep = ticks - before
    finally:
        stop.set()
        counter.join()
    # Held through the computation, the GIL would let the counter run only at the switch
    # interval's turns (5 ms) at its ends: a few per cent of its pace.
    assert during > 0.4 * asleep, f"{during} ticks while computing, {asleep} asleep"


def test_ctrl_c_stops_a_long_computation(random_file):
    """Ctrl-C (SIGINT) in the middle of the computing raises KeyboardInterrupt within a
    block's time, not at the end of the work."""
    import os
    import signal
    import subprocess
    import sys
    code = ("import numpy, orbeph, sys; cat = orbeph.read(sys.argv[1]); print('go', flush=True); "
            "orbeph.places(cat, 2460000.5 + 0.01 * numpy.arange(40000), threads=1)")
    child = subprocess.Popen([sys.executable, "-c", code, str(random_file)],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             env=dict(os.environ))
    assert child.stdout.readline() == "go\n"
    time.sleep(0.5)
    start = time.perf_counter()
    child.send_signal(signal.SIGINT)
    _, err = child.communicate(timeout=60)
    assert time.perf_counter() - start < 5
    assert "KeyboardInterrupt" in err and child.returncode != 0


# ---------------------------------------------------------------------------------------
# The night.

@pytest.mark.parametrize("site_args,date", [
    (("44.4268,26.1025,80",), "2026-12-26"),
    (("568", "--observatories", str(OBSCODES)), "2026-12-26"),
    (("-32.38,20.81,1798",), "2027-06-15"),
])
def test_tonight_is_the_programs_list(orbeph_program, random_file, site_args, date):
    out, _, _ = run(orbeph_program, "--elements", random_file, "--site", *site_args, "--tonight",
                    "--date", date, "--format", "csv", "--brighter", "18")
    expected = list(csv.DictReader(io.StringIO(out)))
    site = (orbeph.Site.from_code(site_args[0], OBSCODES) if len(site_args) > 1
            else orbeph.Site(*map(float, site_args[0].split(","))))
    cat = orbeph.read(random_file)
    with pytest.warns(orbeph.ComputeWarning, match="is not listed"):
        rows = orbeph.tonight(cat, site, date=dt.date.fromisoformat(date), brighter=18)
    assert len(rows) == len(expected) > 0
    decimals = {"best_alt_deg": 2, "mag": 2, "ra_h": 6, "dec_deg": 5, "motion_arcsec_min": 3,
                "moon_sep_deg": 2}
    for row, line in zip(rows, expected):
        assert row["object"] == line["object"] and row["designation"] == line["designation"]
        assert str(row["number"] or "") == line["number"]
        for name, places in decimals.items():
            assert written(row[name], places) == line[name], name
        for name in ("best_ut", "rise_ut", "transit_ut", "set_ut"):
            if line[name] == "":
                assert np.isnat(row[name])
            else:
                minute = np.datetime64(line[name], "ms")
                assert abs(row[name] - minute) <= np.timedelta64(30_000, "ms"), name
        assert cat[int(row["index"])].designation == row["object"]


def test_a_night_without_darkness_is_an_empty_list():
    cat = quiet_read(MPCORB)
    with pytest.warns(orbeph.ComputeWarning, match="no astronomical darkness"):
        rows = orbeph.tonight(cat, orbeph.Site(70, 20), date="2026-06-21")
    assert len(rows) == 0
