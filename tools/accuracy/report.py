#!/usr/bin/python3
"""How far orbtab's places are from the sky: regenerates docs/accuracy.md and
docs/accuracy.png from the built programs.

Run it with Debian's Python, which has the packages it needs (python3-ephem,
python3-matplotlib, python3-numpy), after building the project:

    cmake -B build && cmake --build build -j
    /usr/bin/python3 tools/accuracy/report.py [--build DIR] [--docs DIR]

It runs the real orbtab binary through a pipe, in a temporary directory, for real bodies at
several spans from their elements' epoch, and computes the same instants with PyEphem's
EllipticalBody from the same elements. The headline figures come from orbtab's table as
written; the breakdown into causes uses a transcription of the method (method.py) that the
report first checks against the built library and against the table. The same bodies,
written as lines of the MPC's element files (mpc_lines.py), go through orbtab's command line
as well (--elements, CSV on standard output): by the classic method (--model classic),
which reduces the elements to the equinox of each date, compared with PyEphem's place of
date; and by the precise model, the command line's default (--model precise), in each of its
frames, compared with a rigorous two-body computation of its own (precise_reference.py,
pyerfa) and with PyEphem, for those bodies and for comets on open orbits (precise_model.py).
"""

import argparse
from dataclasses import replace
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)


def need_modules():
    missing = []
    for module, package in (("numpy", "python3-numpy"), ("ephem", "python3-ephem"),
                            ("matplotlib", "python3-matplotlib")):
        try:
            __import__(module)
        except ImportError:
            missing.append(package)
    if missing:
        sys.exit(f"report.py: missing Python modules; install them with\n"
                 f"    apt-get install {' '.join(missing)}\n"
                 f"and run the report with Debian's /usr/bin/python3 "
                 f"(this is {sys.executable}).")


need_modules()

import ephem  # noqa: E402
import matplotlib  # noqa: E402
import numpy as np  # noqa: E402

import bodies  # noqa: E402
import causes  # noqa: E402
import method  # noqa: E402
import mpc_lines  # noqa: E402
import orbtab_cli  # noqa: E402
import orbtab_pipe  # noqa: E402
import perturbations  # noqa: E402
import precise_model  # noqa: E402
import sky  # noqa: E402
import writeup  # noqa: E402
import writeup_precise  # noqa: E402
import writeup_perturbed  # noqa: E402

YEAR = 365.25
# Spans from the elements' epoch (years, both directions) and the table step in each.
SPANS = [(0, 1, 1.0), (1, 5, 2.0), (5, 20, 5.0), (20, 50, 10.0)]
SUN_YEARS = (1800, 2200)
SUN_STEP_DAYS = 5.0
SUN_BLOCK_YEARS = 50
# Rounding of the results file: 3 decimals of hours and degrees, 4 of AU.
HALF_ANGLE_UNIT = 0.0005
HALF_DISTANCE_UNIT = 0.00005
# The transcription must agree with the library to far better than anything reported.
PROBE_TOLERANCE_ARCSEC = 1e-4
PROBE_TOLERANCE_AU = 1e-10
# An eccentric anomaly further than this from the root counts as unconverged: a hundred
# times the iteration's stopping tolerance, 2 arcsec as seen from the Sun.
KEPLER_SLACK_RAD = 1e-5
ECCENTRICITIES = [0.5, 0.7, 0.8, 0.85, 0.9, 0.95, 0.967, 0.98, 0.99]
# The command line's CSV against the transcription: the CSV's rounding (0.018 arcsec in
# right ascension, as much in declination), and the difference of the IAU 1976 and 2006
# precession models, per century from J2000: for the orbit seen from the Sun (the
# ecliptic's motion as well as the rate), and for the rotation of a place back to J2000,
# where the frame bias adds its constant 0.02 arcsec.
CSV_ROUNDING_ARCSEC = 0.05
MODELS_ARCSEC_PER_CENTURY = 3.0
J2000_MODELS_ARCSEC = 0.05
J2000_MODELS_ARCSEC_PER_CENTURY = 1.0
# Days in a year of Kepler's third law with Gauss's constant: the period of a = 1 AU.
GAUSS_YEAR_DAYS = 2 * math.pi / 0.01720209895


def start_of_day(jd):
    return math.floor(jd - 0.5) + 0.5


def table_runs(body):
    """(start JD at 0 h, repetitions, step) of every table run for the body."""
    epoch = start_of_day(body.epoch_jd)
    runs = []
    for lo, hi, step in SPANS:
        count = int(round((hi - lo) * YEAR / step))
        runs.append((epoch + round(lo * YEAR / step) * step, count, step))
        runs.append((epoch - round(hi * YEAR / step) * step, count, step))
    return runs


def span_index(years_from_epoch):
    edges = np.array([hi for _, hi, _ in SPANS[:-1]])
    return np.searchsorted(edges, np.abs(years_from_epoch), side="right")


def build_probe(build_dir, work):
    library = os.path.join(build_dir, "astro", "libastro.a")
    compiler = shutil.which("c++") or shutil.which("g++")
    if not os.path.exists(library) or compiler is None:
        sys.exit(f"report.py: needs {library} and a C++ compiler to read the library at "
                 f"full precision; build the project first")
    exe = os.path.join(work, "probe")
    subprocess.run([compiler, "-std=c++20", "-O2", "-ffp-contract=off", "-I", REPO,
                    os.path.join(HERE, "probe.cpp"), library, "-o", exe], check=True)
    return exe


def ask_probe(exe, lines):
    done = subprocess.run([exe], input="\n".join(lines) + "\n", capture_output=True,
                          text=True, check=True, timeout=300)
    return np.array([[float(v) for v in line.split()] for line in done.stdout.splitlines()]).T


def probe_lines(body, jd):
    if body.kind == "C":
        head = (f"C {body.perihelion_jd!r} {body.period_years!r} {body.a!r} {body.e!r} "
                f"{body.peri!r} {body.node!r} {body.inc!r}")
    else:
        head = (f"A {body.epoch_jd!r} {body.mean_anomaly!r} {body.mean_motion!r} {body.a!r} "
                f"{body.e!r} {body.peri!r} {body.node!r} {body.inc!r}")
    return [f"{head} {j!r}" for j in jd]


def ra_difference_hours(a, b):
    return (a - b + 12.0) % 24.0 - 12.0


class Check:
    """Collects the report's own checks; a failed one stops the report."""

    def __init__(self):
        self.lines = []

    def require(self, ok, text):
        self.lines.append(("ok  " if ok else "FAIL") + " " + text)
        print(self.lines[-1], flush=True)
        if not ok:
            sys.exit("report.py: a check failed; the figures would not be trustworthy")


def stats(values):
    values = np.asarray(values)
    return float(np.median(values)), float(values.max())


def measure_body(body, binary, probe, planets, check):
    """Everything the report says about one body, from its orbtab tables."""
    typed = orbtab_pipe.typed_body(body)
    rows = np.concatenate([orbtab_pipe.run(binary, body, *run) for run in table_runs(body)],
                          axis=1)
    jd = rows[0]
    order = np.argsort(jd)
    rows, jd = rows[:, order], jd[order]
    years = (jd - body.epoch_jd) / YEAR

    # The transcription against the library at full precision, and against the table.
    lib = ask_probe(probe, probe_lines(typed, jd[::7]))
    mod = np.array(method.ephemeris(typed, jd))
    d_ra = np.abs(ra_difference_hours(mod[0, ::7], lib[0])) * 15 * 3600
    d_dec = np.abs(mod[1, ::7] - lib[1]) * 3600
    d_dist = np.abs(mod[2:, ::7] - lib[2:])
    check.require(max(d_ra.max(), d_dec.max()) < PROBE_TOLERANCE_ARCSEC
                  and d_dist.max() < PROBE_TOLERANCE_AU,
                  f"{body.name}: transcription = library to {max(d_ra.max(), d_dec.max()):.1e}"
                  f" arcsec, {d_dist.max():.1e} AU ({lib.shape[1]} instants)")
    slack = 1e-9
    worst = max(np.abs(ra_difference_hours(mod[0], rows[1])).max(),
                np.abs(mod[1] - rows[2]).max())
    worst_d = np.abs(mod[2:] - rows[3:]).max()
    check.require(worst <= HALF_ANGLE_UNIT + slack and worst_d <= HALF_DISTANCE_UNIT + slack,
                  f"{body.name}: orbtab's {len(jd)} lines = transcription rounded "
                  f"(largest difference {worst:.5f} h or deg, {worst_d:.5f} AU)")

    ref = sky.reference_places(body, jd)
    sep = sky.separation_arcmin(sky.place_vector(rows[1], rows[2]),
                                sky.place_vector(ref[0], ref[1]))
    earth_err = rows[3] - ref[2]
    sun_err = rows[4] - ref[3]

    inst = causes.Instants.at(jd)
    careful, everything, share = causes.shares(body, inst)
    ref_vec = ref[2] * sky.place_vector(ref[0], ref[1])
    careful_vs_ref = sky.separation_arcmin(careful, ref_vec) * 60
    check.require(np.median(careful_vs_ref) < 1.0 and careful_vs_ref.max() < 30.0,
                  f"{body.name}: careful two-body place = PyEphem to "
                  f"{np.median(careful_vs_ref):.2f} arcsec median, "
                  f"{careful_vs_ref.max():.1f} max")
    all_vs_method = sky.separation_arcmin(everything, mod[2] * sky.place_vector(mod[0], mod[1]))
    check.require(all_vs_method.max() * 60 < 1e-3,
                  f"{body.name}: all approximations together = the method "
                  f"(to {all_vs_method.max() * 60:.1e} arcsec)")
    share["rounding"] = sky.separation_arcmin(sky.place_vector(rows[1], rows[2]),
                                              sky.place_vector(mod[0], mod[1]))

    # What a user gains by precessing the elements to the equinox of the dates: the method
    # is then compared with PyEphem's place in that equinox.
    rotate = sky.precession_matrix(jd + inst.delta_t)
    precessed_sun = np.einsum("nij,jn->in", rotate, inst.sun["j2000"])
    off = sky.separation_arcmin(precessed_sun, inst.sun["mean_of_date"]).max() * 60
    # PyEphem leaves a place unprecessed when its date lies within a few days of J2000,
    # which is worth up to 0.7 arcsec; elsewhere the two agree to 0.07 arcsec.
    check.require(off < 1.0, f"{body.name}: IAU 1976 precession = PyEphem's to {off:.2f} arcsec")
    inc, node, peri = sky.elements_of_date(typed, jd + inst.delta_t)
    of_date = np.array(method.ephemeris(replace(typed, inc=inc, node=node, peri=peri), jd))
    ref_of_date = sky.reference_places(body, jd, equinox_of_date=True)
    precessed = sky.separation_arcmin(sky.place_vector(of_date[0], of_date[1]),
                                      sky.place_vector(ref_of_date[0], ref_of_date[1]))

    # The planets: integrated orbit against the fixed ellipse, and orbtab against the sky
    # that the integrated orbit gives.
    fixed = perturbations.two_body(body, jd + inst.delta_t)
    pulled = perturbations.perturbed(body, planets, jd + inst.delta_t)
    pert = sky.separation_arcmin(pulled + inst.sun["j2000"], fixed + inst.sun["j2000"])
    sky_vec = ref_vec + (pulled - fixed)
    total = sky.separation_arcmin(sky.place_vector(rows[1], rows[2]), sky_vec)

    return dict(body=body, jd=jd, years=years, span=span_index(years), sep=sep,
                earth_err=earth_err, sun_err=sun_err, share=share, pert=pert, total=total,
                precessed=precessed, careful_vs_ref=careful_vs_ref)


def measure_command_line(body, binary, element_file, check):
    """orbtab's command line on the body's element line, for the same tables: its places of
    date against PyEphem's astrometric place in the mean equinox of each date, and its J2000
    places against PyEphem's J2000 place."""
    written = mpc_lines.written_body(body)
    ident = mpc_lines.object_id(body)
    tables = {}
    for equinox in ("date", "J2000"):
        rows = np.concatenate([orbtab_cli.run(binary, element_file, ident, *run, "classic",
                                              equinox=equinox)
                               for run in table_runs(written)], axis=1)
        tables[equinox] = rows[:, np.argsort(rows[0], kind="stable")]
    rows, jd = tables["date"], tables["date"][0]
    years = (jd - body.epoch_jd) / YEAR
    centuries = np.abs(jd - sky.J2000_JD) / 36525.0

    # The command line against the transcription of the method, given the line's elements
    # reduced to each date by the IAU 1976 precession (sky.py). The command line reduces
    # them with ERFA's IAU 2006 model, whose precession runs 0.3 arcsec a century slower
    # and whose ecliptic differs too: seen from the Sun the two orbits part by up to about
    # 2 arcsec a century from J2000, an angle the Earth sees enlarged by r / delta.
    inc, node, peri = sky.elements_of_date(written, jd)
    of_date = np.array(method.ephemeris(replace(written, inc=inc, node=node, peri=peri), jd))
    apart = sky.separation_arcmin(sky.place_vector(rows[1], rows[2]),
                                  sky.place_vector(of_date[0], of_date[1])) * 60
    allowed = CSV_ROUNDING_ARCSEC + MODELS_ARCSEC_PER_CENTURY * centuries * rows[4] / rows[3]
    check.require((apart <= allowed).all() and np.abs(rows[3:] - of_date[2:]).max() < 1e-5,
                  f"{body.name}: orbtab --elements = transcription with the elements of date "
                  f"to {apart.max():.2f} arcsec ({np.median(apart):.3f} median) over "
                  f"{len(jd)} lines, within the precession models' difference")
    # The same places referred back to J2000: the IAU 1976 rotation of the place of date
    # against the command line's (ERFA's bias and IAU 2006 precession).
    j2000 = tables["J2000"]
    back = np.einsum("nji,jn->in", sky.precession_matrix(jd), sky.place_vector(rows[1], rows[2]))
    turned = sky.separation_arcmin(back, sky.place_vector(j2000[1], j2000[2])) * 60
    check.require(np.array_equal(j2000[0], jd) and
                  (turned <= CSV_ROUNDING_ARCSEC + J2000_MODELS_ARCSEC
                   + J2000_MODELS_ARCSEC_PER_CENTURY * centuries).all(),
                  f"{body.name}: orbtab --equinox J2000 = its place of date precessed back "
                  f"to {turned.max():.2f} arcsec")

    ref = sky.reference_places(written, jd, equinox_of_date=True)
    sep = sky.separation_arcmin(sky.place_vector(rows[1], rows[2]),
                                sky.place_vector(ref[0], ref[1]))
    ref_j2000 = sky.reference_places(written, jd)
    sep_j2000 = sky.separation_arcmin(sky.place_vector(j2000[1], j2000[2]),
                                      sky.place_vector(ref_j2000[0], ref_j2000[1]))
    # A comet's line gives no period, and the command line takes a^1.5 years of 365.25
    # days; Gauss's law, which PyEphem follows, gives a^1.5 years of 365.2569 days. The
    # transcription with Gauss's period shows what that costs.
    gauss = None
    if body.kind == "C":
        steady = replace(written, inc=inc, node=node, peri=peri,
                         period_years=written.period_years * GAUSS_YEAR_DAYS / YEAR)
        with_gauss = np.array(method.ephemeris(steady, jd))
        gauss = sky.separation_arcmin(sky.place_vector(with_gauss[0], with_gauss[1]),
                                      sky.place_vector(ref[0], ref[1]))
    return dict(body=body, jd=jd, years=years, span=span_index(years), sep=sep,
                sep_j2000=sep_j2000, earth_err=rows[3] - ref[2], sun_err=rows[4] - ref[3],
                gauss=gauss, line=mpc_lines.element_line(body), tables=tables)


def near_perihelion(body, binary):
    """A comet's passages through perihelion within 50 years of the epoch: orbtab at a
    tenth of a day for 30 days each side, against PyEphem, and the share of the Kepler
    iteration's cap."""
    if body.kind != "C":
        return None
    period = body.period_years * YEAR
    first = math.ceil((body.epoch_jd - 50 * YEAR - body.perihelion_jd) / period)
    last = math.floor((body.epoch_jd + 50 * YEAR - body.perihelion_jd) / period)
    out = []
    for k in range(first, last + 1):
        t0 = body.perihelion_jd + k * period
        start = start_of_day(t0 - 30)
        rows = orbtab_pipe.run(binary, body, start, 601, 0.1)
        ref = sky.reference_places(body, rows[0])
        sep = sky.separation_arcmin(sky.place_vector(rows[1], rows[2]),
                                    sky.place_vector(ref[0], ref[1]))
        inst = causes.Instants.at(rows[0])
        careful, exact_helio = causes.geocentric(body, inst)
        capped, capped_helio = causes.geocentric(body, inst, {"kepler_cap"})
        cap = sky.separation_arcmin(careful, capped)
        cap_au = np.linalg.norm(capped_helio - exact_helio, axis=0).max()
        # How long around perihelion the capped iteration stays off the root.
        t = t0 + np.arange(-400, 400.0001, 0.05)
        m = body.mean_motion * (t - t0)
        unconverged = np.abs(method.solve_kepler(m, body.e)
                             - method.solve_kepler(m, body.e, capped=False)) > KEPLER_SLACK_RAD
        cap_days = float(np.abs(t - t0)[unconverged].max()) if unconverged.any() else 0.0
        out.append(dict(t0=t0, sep_max=float(sep.max()), sep_med=float(np.median(sep)),
                        cap_max=float(cap.max()), cap_au=float(cap_au), cap_days=cap_days,
                        delta_min=float(rows[3].min())))
    return out


def kepler_by_eccentricity(probe):
    """The library's Kepler iteration against the exact root for mean anomalies from 0 to
    180 degrees: the worst error of E on the perihelion half of the orbit (|M| up to 90
    degrees) and on the aphelion half, and the largest |M| of the perihelion half at which
    E is still off by more than KEPLER_SLACK_RAD."""
    m = np.arange(0.0, 180.0001, 0.01)
    peri_half = m <= 90.0
    out = []
    for e in ECCENTRICITIES:
        lib = ask_probe(probe, [f"K {v!r} {e!r}" for v in m])[0]
        err = np.abs(lib - method.solve_kepler(m, e, capped=False))
        near = err[peri_half]
        bad = near > KEPLER_SLACK_RAD
        out.append(dict(e=e, worst=float(near.max()), at=float(m[peri_half][near.argmax()]),
                        below=float(m[peri_half][bad].max()) if bad.any() else 0.0,
                        aphelion=float(err[~peri_half].max())))
    return out


def measure_sun(probe):
    """The method's Sun from the library against PyEphem's apparent Sun of date."""
    first = method.julian_day(1.0, 1, SUN_YEARS[0])
    last = method.julian_day(1.0, 1, SUN_YEARS[1])
    jd = np.arange(first, last + 0.5, SUN_STEP_DAYS)
    lib = ask_probe(probe, [f"S {j!r}" for j in jd])
    dt = sky.delta_t_days(jd)
    lib_tt = ask_probe(probe, [f"S {j!r}" for j in jd + dt])
    ref = sky.sun_vectors(jd)["apparent"]
    sep_ut = sky.separation_arcmin(lib, ref) * 60
    sep_tt = sky.separation_arcmin(lib_tt, ref) * 60
    dist = np.linalg.norm(lib, axis=0) - np.linalg.norm(ref, axis=0)
    year = SUN_YEARS[0] + (jd - first) / YEAR
    blocks = []
    for lo in range(SUN_YEARS[0], SUN_YEARS[1], SUN_BLOCK_YEARS):
        sel = (year >= lo) & (year < lo + SUN_BLOCK_YEARS)
        blocks.append(dict(lo=lo, hi=lo + SUN_BLOCK_YEARS,
                           ut=stats(sep_ut[sel]), tt=stats(sep_tt[sel]),
                           dist=float(np.abs(dist[sel]).max()),
                           delta_t=float(np.median(dt[sel]) * 86400)))
    return dict(blocks=blocks, ut=stats(sep_ut), tt=stats(sep_tt),
                dist=float(np.abs(dist).max()))


def check_integrator(planets, check):
    """The integrator with the Sun alone must follow the exact ellipse; with the planets,
    Halley's 1994 elements integrated back must find the 1910 perihelion."""
    halley = next(b for b in bodies.BODIES if b.name == "1P/Halley")
    jd = halley.epoch_jd + np.linspace(-50 * YEAR, 50 * YEAR, 801)
    drift = np.abs(perturbations.perturbed(halley, planets, jd, with_planets=False)
                   - perturbations.two_body(halley, jd)).max()
    check.require(drift < 1e-5, f"integrator with the Sun alone = exact ellipse to "
                                f"{drift:.1e} AU over 100 years (Halley)")
    jd = np.arange(method.julian_day(1.0, 3, 1910), method.julian_day(1.0, 6, 1910), 0.01)
    r = np.linalg.norm(perturbations.perturbed(halley, planets, jd), axis=0)
    k = int(r.argmin())
    found = orbtab_pipe.calendar_date(jd[k])
    observed = method.julian_day(20.18, 4, 1910)
    check.require(abs(jd[k] - observed) < 8, f"Halley integrated back from 1994: perihelion "
                  f"1910 {found[1]}/{found[2]:.1f}, q = {r[k]:.4f} AU "
                  f"(observed 1910 4/20.2, q = 0.5872 AU)")
    return dict(date=found, q=float(r[k]), days=float(jd[k] - observed))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"),
                        help="build folder holding orbtab/orbtab (default: build/ of the repo)")
    parser.add_argument("--docs", default=os.path.join(REPO, "docs"),
                        help="where accuracy.md and accuracy.png go (default: docs/)")
    args = parser.parse_args()
    binary = os.path.join(os.path.abspath(args.build), "orbtab", "orbtab")
    if not os.access(binary, os.X_OK):
        sys.exit(f"report.py: no orbtab at {binary}; build the project first "
                 f"(cmake -B build && cmake --build build -j) or give --build")
    began = time.time()
    check = Check()
    with tempfile.TemporaryDirectory(prefix="accuracy-probe-") as work:
        probe = build_probe(os.path.abspath(args.build), work)
        # From before Halley's 1910 perihelion (the integrator's check) to 50 years past
        # the latest epoch.
        planets = perturbations.PlanetTable(method.julian_day(1.0, 1, 1905),
                                            max(b.epoch_jd for b in bodies.BODIES) + 51 * YEAR)
        integrator = check_integrator(planets, check)
        results = [measure_body(b, binary, probe, planets, check) for b in bodies.BODIES]
        element_file = os.path.join(work, "elements.txt")
        with open(element_file, "w") as f:
            f.writelines(mpc_lines.element_line(b) + "\n" for b in bodies.BODIES)
            f.writelines(line + "\n" for line in precise_model.open_orbit_lines())
        command_line = [measure_command_line(b, binary, element_file, check)
                        for b in bodies.BODIES]
        classic_tables = {r["body"].name: r["tables"] for r in command_line}
        precise = [precise_model.measure(binary, element_file, line, table_runs(line),
                                         classic_tables.get(line.name), check)
                   for line in precise_model.lines_of(element_file, bodies.BODIES)]
        perihelia = {b.name: near_perihelion(b, binary) for b in bodies.BODIES}
        kepler = kepler_by_eccentricity(probe)
        sun = measure_sun(probe)
        against_integration = writeup_perturbed.measure(binary)
        apart = max(v for (_, label), cells in against_integration["worst"].items()
                    if label == "integration vs Swiss Ephemeris" for v in cells if v is not None)
        check.require(apart < 1.0, f"the integrated reference = the Swiss Ephemeris's asteroids "
                                   f"to {apart:.2f} arcsec over ten years either way")
    versions = (f"PyEphem {ephem.__version__}, numpy {np.__version__}, "
                f"matplotlib {matplotlib.__version__}")
    section = writeup_precise.section(precise, results, precise_model.open_orbit_lines())
    text = writeup.markdown(results, command_line, section, perihelia, kepler, sun,
                            integrator, check.lines, versions)
    # Each model against the integrated ephemeris comes first, after the introduction.
    first = text.index("\n## ")
    text = (text[:first + 1] + "\n".join(writeup_perturbed.section(against_integration))
            + "\n" + text[first + 1:])
    os.makedirs(args.docs, exist_ok=True)
    with open(os.path.join(args.docs, "accuracy.md"), "w") as f:
        f.write(text)
    writeup.plot(results, os.path.join(args.docs, "accuracy.png"),
                 writeup_precise.panel(precise))
    print(writeup_precise.console(precise, results))
    print(writeup_perturbed.console(against_integration))
    print(writeup.console_tables(results, command_line, sun))
    print(f"wrote {os.path.join(args.docs, 'accuracy.md')} and accuracy.png "
          f"in {time.time() - began:.0f} s")


if __name__ == "__main__":
    main()
