"""The precise model, orbtab's default, against an independent rigorous two-body computation
(precise_reference.py, with pyerfa) and against PyEphem, in each of its frames, with the
classic model's command line beside it on the same instants.

The bodies are the report's, as lines of the MPC's element files, and the comets on open
orbits of the command line's tests (tests/cli/precise/elements.txt), which only the precise
model computes. Each body's tables cover the same spans as the classic model's; one line in
SAMPLE gets the reference places (they cost about a millisecond each in Python).

Dates: UTC has a table of leap seconds from 1960; orbtab keeps its last offset to the end of
2049 and takes delta T from a published polynomial outside those years. The reference uses
ERFA's UTC within them and PyEphem's delta T outside, so there the two sides part by the
difference of two predictions of the Earth's rotation, which the report shows apart.
"""

from dataclasses import dataclass
import math
import os
import warnings

import erfa
import numpy as np

import method
import mpc_lines
import precise_reference as reference
import sky
import orbtab_cli

FRAMES = ("j2000", "date", "apparent")
FRAME_NAMES = {"j2000": "astrometric J2000", "date": "astrometric of date",
               "apparent": "apparent"}
FRAME_OPTIONS = {"j2000": dict(equinox="J2000"), "date": dict(equinox="date"),
                 "apparent": dict(equinox="date", apparent=True)}
SAMPLE = 4
# The checks. The CSV rounds a place to 0.018" at most, and the distances to 5e-7 AU.
REFERENCE_ARCSEC = 1.0
REFERENCE_AU = 1e-6
# Outside UTC_YEARS the two sides' delta T are two predictions, some 20 s apart by 2070:
# the Earth moves 600 km in that time, and the body too.
PREDICTED_TIME_ARCSEC = 5.0
# PyEphem has its own Earth (a truncated VSOP87), the IAU 1980 nutation and its own delta T;
# on a close approach those few arcseconds grow by the ratio of the Sun's distance to the
# body's.
PYEPHEM_ARCSEC = 60.0
CAUSE_SAMPLE = 16
# The years in which UTC is a table and both sides take the same TT.
UTC_YEARS = (1960, 2049)
OPEN_ORBITS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "tests", "cli", "precise", "elements.txt")


@dataclass
class Line:
    """A body of the element file as the reference reads it."""
    name: str
    kind: str          # "mp" or "comet", as precise_reference has it
    el: tuple
    object_id: str
    epoch_jd: float    # where its tables are centred
    classic: bool      # the classic model computes it (an ellipse)
    e: float


def open_orbit_lines():
    """The comets of e >= 1 of the command line's tests' element file."""
    return [line.rstrip("\n") for line in open(OPEN_ORBITS, encoding="ascii")
            if line[13:14] == " " and line[14:18].strip().isdigit()
            and float(line[41:49]) >= 1.0]


def lines_of(element_file, bodies):
    """The element file's bodies: first those of the report (in its order), then the open
    orbits."""
    out = []
    read = reference.fixture_bodies(element_file)
    for k, (name, kind, el) in enumerate(read):
        known = bodies[k] if k < len(bodies) else None
        if known is not None:
            object_id, epoch = mpc_lines.object_id(known), known.epoch_jd
        else:
            text = open(element_file, encoding="ascii").read().splitlines()[k]
            jd1, jd2 = erfa.cal2jd(int(text[81:85]), int(text[85:87]), int(text[87:89]))
            object_id, epoch = name.split(" (")[0], jd1 + jd2
        e = el[4] if kind == "mp" else el[2]
        out.append(Line(name if known is None else known.name, kind, el, object_id, epoch,
                        e < 1.0, e))
    return out


def tt_of(utc):
    year = erfa.jd2cal(utc, 0.0)[0]
    if UTC_YEARS[0] <= year <= UTC_YEARS[1]:
        return reference.tt_of_utc(utc)
    return utc + float(sky.delta_t_days([utc])[0])


def in_utc_years(jd):
    years = np.array([erfa.jd2cal(j, 0.0)[0] for j in jd])
    return (years >= UTC_YEARS[0]) & (years <= UTC_YEARS[1])


def vectors(ra_rad, dec_rad):
    return sky.unit_vector(np.asarray(ra_rad), np.asarray(dec_rad))


def arcsec_apart(u, v):
    return sky.separation_arcmin(u, v) * 60.0


def references(line, jd):
    """The rigorous places (unit vectors per frame), distances, and PyEphem's places."""
    ref = {f: np.empty((3, len(jd))) for f in FRAMES}
    dist = np.empty((2, len(jd)))
    eph = {f: np.empty((3, len(jd))) for f in FRAMES}
    body = reference.pyephem_body("x", line.kind, line.el)
    for k, utc in enumerate(jd):
        out, delta, r = reference.reference(line.kind, line.el, utc, True, tt=tt_of(utc))
        for f in FRAMES:
            ref[f][:, k] = vectors(*out[f])
        dist[:, k] = delta, r
        d = sky.ephem_date(utc)
        body.compute(d)
        eph["j2000"][:, k] = vectors(float(body.a_ra), float(body.a_dec))
        eph["apparent"][:, k] = vectors(float(body.g_ra), float(body.g_dec))
        body.compute(d, epoch=sky.equinox_of(d))
        eph["date"][:, k] = vectors(float(body.a_ra), float(body.a_dec))
    return ref, dist, eph


def low_precision_sun(tt, earth_pv_b, earth_p_h):
    """The classic method's Sun, an apparent place of date, as a geometric J2000 vector (AU):
    ERFA's rotation of date undone and the annual aberration taken out."""
    apparent = np.asarray(method.sun_vector(np.array([tt])))[:, 0]
    r = float(np.linalg.norm(apparent))
    u = erfa.pnm06a(erfa.DJM0, tt - erfa.DJM0).T @ (apparent / r)
    v = earth_pv_b[1] / erfa.DC
    bm1 = math.sqrt(1.0 - float(v @ v))
    natural = 2.0 * u - erfa.ab(u, v, float(np.linalg.norm(earth_p_h)), bm1)
    return r * natural / np.linalg.norm(natural)


def cause_sizes(line, jd):
    """How far each piece the precise model has moves the rigorous place (arcsec): light-time,
    the Earth from ERFA against the classic method's Sun, TT against UT, and in the apparent
    frame aberration and nutation."""
    sizes = {k: np.empty(len(jd))
             for k in ("light_time", "earth", "tt", "aberration", "nutation")}
    for k, utc in enumerate(jd):
        tt = tt_of(utc)
        out, delta, _ = reference.reference(line.kind, line.el, utc, True, tt=tt)
        still, _, _ = reference.reference(line.kind, line.el, utc, False, tt=tt)
        as_ut, _, _ = reference.reference(line.kind, line.el, utc, True, tt=utc)
        g = vectors(*out["j2000"])
        true_of_date = erfa.pnm06a(erfa.DJM0, tt - erfa.DJM0) @ g
        mean_of_date = erfa.pmat06(erfa.DJM0, tt - erfa.DJM0) @ g
        sizes["light_time"][k] = arcsec_apart(g[:, None], vectors(*still["j2000"])[:, None])[0]
        # The geocentric vector with the Sun's geocentric place (-Earth heliocentric, as ERFA
        # has it) replaced by the low-precision one.
        pvh, pvb = erfa.epv00(erfa.DJM0, tt - erfa.DJM0)
        moved = delta * g + low_precision_sun(tt, pvb, pvh[0]) + pvh[0]
        sizes["earth"][k] = arcsec_apart(g[:, None], moved[:, None])[0]
        sizes["tt"][k] = arcsec_apart(g[:, None], vectors(*as_ut["j2000"])[:, None])[0]
        sizes["aberration"][k] = arcsec_apart(vectors(*out["apparent"])[:, None],
                                              true_of_date[:, None])[0]
        sizes["nutation"][k] = arcsec_apart(true_of_date[:, None], mean_of_date[:, None])[0]
    return sizes


def table(binary, element_file, line, runs, model, frame):
    rows = np.concatenate([orbtab_cli.run(binary, element_file, line.object_id, *run, model,
                                          **FRAME_OPTIONS[frame]) for run in runs], axis=1)
    return rows[:, np.argsort(rows[0], kind="stable")]


def measure(binary, element_file, line, runs, classic_tables, check):
    """Everything the report says of the precise model for one body. classic_tables: the
    classic model's command-line tables of the body ({"date", "J2000"}), or None."""
    warnings.simplefilter("ignore", erfa.ErfaWarning)  # ERFA's horizon of leap seconds
    precise = {f: table(binary, element_file, line, runs, "precise", f) for f in FRAMES}
    jd_all = precise["j2000"][0]
    for f in FRAMES:
        check.require(np.array_equal(precise[f][0], jd_all),
                      f"{line.name}: the precise model's {FRAME_NAMES[f]} table on the same "
                      f"dates")
    pick = np.arange(0, len(jd_all), SAMPLE)
    jd = jd_all[pick]
    ref, dist, eph = references(line, jd)
    inside = in_utc_years(jd)
    out = dict(line=line, jd=jd, years=(jd - line.epoch_jd) / 365.25, inside=inside,
               vs_ref={}, vs_pyephem={}, classic_vs_ref={}, classic_vs_pyephem={})
    for f in FRAMES:
        rows = precise[f][:, pick]
        place = sky.place_vector(rows[1], rows[2])
        out["vs_ref"][f] = arcsec_apart(place, ref[f])
        out["vs_pyephem"][f] = arcsec_apart(place, eph[f])
    rows = precise["j2000"][:, pick]
    out["earth_au"] = np.abs(rows[3] - dist[0])
    out["sun_au"] = np.abs(rows[4] - dist[1])
    worst = max(float(out["vs_ref"][f][inside].max(initial=0.0)) for f in FRAMES)
    worst_au = max(float(out["earth_au"][inside].max(initial=0.0)),
                   float(out["sun_au"][inside].max(initial=0.0)))
    check.require(worst < REFERENCE_ARCSEC and worst_au < REFERENCE_AU,
                  f"{line.name}: precise model = rigorous two-body reference to {worst:.3f} "
                  f"arcsec in every frame, the distances to {worst_au:.1e} AU "
                  f"({int(inside.sum())} lines of {UTC_YEARS[0]}-{UTC_YEARS[1]})")
    if not inside.all():
        later = max(float(out["vs_ref"][f][~inside].max()) for f in FRAMES)
        check.require(later < PREDICTED_TIME_ARCSEC,
                      f"{line.name}: the same outside those years, with the reference's "
                      f"delta T PyEphem's: {later:.2f} arcsec ({int((~inside).sum())} lines)")
    loose = max(float(out["vs_pyephem"][f].max()) for f in FRAMES)
    check.require(loose < PYEPHEM_ARCSEC,
                  f"{line.name}: precise model = PyEphem to {loose:.1f} arcsec in every "
                  f"frame (its own Earth, nutation and delta T)")
    if classic_tables is not None:
        for f, key in (("j2000", "J2000"), ("date", "date")):
            rows = classic_tables[key]
            check.require(np.array_equal(rows[0], jd_all),
                          f"{line.name}: the classic model's {FRAME_NAMES[f]} table on the "
                          f"precise model's dates")
            place = sky.place_vector(rows[1, pick], rows[2, pick])
            out["classic_vs_ref"][f] = arcsec_apart(place, ref[f])
            out["classic_vs_pyephem"][f] = arcsec_apart(place, eph[f])
    few = np.arange(0, len(jd), CAUSE_SAMPLE // SAMPLE)
    out["causes"] = cause_sizes(line, jd[few])
    out["cause_inside"] = inside[few]
    return out
