"""The precise model's part of the accuracy report: its tables, its words and its panel of
the figure, from what precise_model.py measured, with the classic model beside it."""

import numpy as np

import precise_model
import writeup
from precise_model import FRAMES, FRAME_NAMES, UTC_YEARS

SPAN_NAMES = ["within 1 year", "1 to 5 years", "5 to 20 years", "20 to 50 years"]
SPAN_EDGES = [1, 5, 20]


def angle(arcsec):
    """An angle given in arcseconds, written in the unit that reads best."""
    if arcsec >= 60:
        return writeup.arcmin(arcsec / 60)
    if arcsec >= 10:
        return f"{arcsec:.0f}″"
    if arcsec >= 0.1:
        return f"{arcsec:.1f}″"
    return f"{arcsec:.3f}″"


def med_max(values):
    values = np.asarray(values)
    if values.size == 0:
        return "–"
    return f"{angle(float(np.median(values)))} / {angle(float(values.max()))}"


table = writeup.table


def span_of(r):
    return np.searchsorted(np.array(SPAN_EDGES), np.abs(r["years"]), side="right")


def pooled(precise, key, frame, span=None, inside=None, only=None):
    parts = []
    for r in precise:
        values = r[key].get(frame)
        if values is None or (only is not None and not only(r)):
            continue
        sel = np.ones(len(values), dtype=bool)
        if span is not None:
            sel &= span_of(r) == span
        if inside is not None:
            sel &= r["inside"] == inside
        parts.append(values[sel])
    return np.concatenate(parts) if parts else np.array([])


GLANCE_HEAD = ["Dates from the elements' epoch",
               f"precise against the rigorous reference ({UTC_YEARS[0]}–{UTC_YEARS[1]})",
               "precise against PyEphem", "classic against the rigorous reference",
               "classic against PyEphem"]


def glance_rows(precise):
    rows = []
    for k, name in enumerate(SPAN_NAMES):
        rows.append([name, med_max(pooled(precise, "vs_ref", "j2000", k, inside=True)),
                     med_max(pooled(precise, "vs_pyephem", "j2000", k)),
                     med_max(pooled(precise, "classic_vs_ref", "j2000", k)),
                     med_max(pooled(precise, "classic_vs_pyephem", "j2000", k))])
    return rows


BODY_HEAD = ["Body", "Frame", "Lines", f"precise against the reference, {UTC_YEARS[0]}–"
             f"{UTC_YEARS[1]}: median / max", "other years: max", "precise against PyEphem",
             "classic against the reference", "classic against PyEphem"]


def body_rows(precise):
    rows = []
    for r in precise:
        inside = r["inside"]
        for k, f in enumerate(FRAMES):
            later = r["vs_ref"][f][~inside]
            if not r["line"].classic:
                classic = ["not computed (e ≥ 1)"] * 2
            elif f in r["classic_vs_ref"]:
                classic = [med_max(r["classic_vs_ref"][f]), med_max(r["classic_vs_pyephem"][f])]
            else:
                classic = ["no apparent place"] * 2
            rows.append([r["line"].name if k == 0 else "", FRAME_NAMES[f],
                         len(r["jd"]) if k == 0 else "", med_max(r["vs_ref"][f][inside]),
                         angle(float(later.max())) if later.size else "–",
                         med_max(r["vs_pyephem"][f])] + classic)
    return rows


def cause_values(precise, key):
    return np.concatenate([r["causes"][key] for r in precise])


def classic_share(results, key, kind=None):
    """The classic method's error from one cause (arcsec), over the dialogue's bodies."""
    return np.concatenate([r["share"][key] for r in results
                           if kind is None or r["body"].kind == kind]) * 60


CAUSE_HEAD = ["Cause", "its size on the place (rigorous reference with and without)",
              "classic model's error from it", "the precise model"]


# A cause that only the classic method has: its size is that method's error from it.
OWN = "the classic method's own (next column)"


def cause_rows(precise, results):
    c = classic_share
    return [
        ["Light-time", med_max(cause_values(precise, "light_time")),
         med_max(c(results, "light_time")), "the body at t − τ, τ iterated to convergence"],
        ["The Earth: ERFA's (eraEpv00) against the classic method's Sun",
         med_max(cause_values(precise, "earth")),
         med_max(c(results, "solar_theory")), "ERFA's Earth, barycentric and heliocentric"],
        ["TT against UT", med_max(cause_values(precise, "tt")),
         med_max(c(results, "delta_t")), "UTC + (TAI − UTC) + 32.184 s"],
        ["Aberration (apparent frame)", med_max(cause_values(precise, "aberration")),
         med_max(c(results, "sun_apparent")) + " (the Sun's, on a geometric orbit)",
         "eraAb from the Earth's barycentric velocity, with --apparent"],
        ["Nutation (apparent frame)", med_max(cause_values(precise, "nutation")),
         "in the Sun's place only (above)", "IAU 2006 precession with IAU 2000B nutation (within 2.4 mas of eraPnm06a), with --apparent"],
        ["Elements of J2000 with the Sun of date (the dialogue)", OWN,
         med_max(c(results, "precession")), "one frame: J2000, turned by eraPmat06 for "
                                             "--equinox date"],
        ["The classic method's perihelion stepping (asteroids)", OWN,
         med_max(c(results, "asteroid_period", "A")), "M = M0 + n (t − t0), no stepping"],
        ["The classic method's Kepler cap", OWN, med_max(c(results, "kepler_cap")),
         "Newton's method, universal variables for comets, to full precision"],
        ["All together, against the rigorous reference (astrometric J2000)", "–",
         med_max(pooled(precise, "classic_vs_ref", "j2000")),
         med_max(pooled(precise, "vs_ref", "j2000", inside=True)) + f" ({UTC_YEARS[0]}–"
         f"{UTC_YEARS[1]})"],
    ]


def console(precise, results):
    return "\n".join([
        "The precise model (J2000) at a glance:", table(GLANCE_HEAD, glance_rows(precise)), "",
        "The precise model body by body:", table(BODY_HEAD, body_rows(precise)), "",
        "Causes, precise beside classic:", table(CAUSE_HEAD, cause_rows(precise, results))])


def panel(precise):
    """The figure's panel of the precise model, for writeup.plot: a function of the axes and
    the bodies' colours, and the comet on an open orbit it adds to the legend."""
    opened = next(r["line"].name for r in precise if not r["line"].classic)
    return (lambda ax, colours: draw(ax, precise, colours)), opened


def draw(ax, precise, colours):
    """The precise model against PyEphem (a colour a body) and the rigorous reference
    (grey, every body)."""
    for r in precise:
        ax.plot(r["years"], np.maximum(r["vs_ref"]["j2000"], 0.0011), ".", ms=1.2,
                color="0.55", alpha=0.35, rasterized=True)
    for r in precise:
        c = colours.get(r["line"].name)
        if c is not None:
            ax.plot(r["years"], np.maximum(r["vs_pyephem"]["j2000"], 0.0011), ".", ms=1.5,
                    color=c, alpha=0.45, rasterized=True)
    ax.set_yscale("log")
    ax.set_ylim(0.001, 110)
    ax.set_yticks([0.001, 0.01, 0.1, 1, 10, 60])
    ax.set_yticklabels(["0.001″", "0.01″", "0.1″", "1″", "10″", "1′"])
    ax.axhline(1.0, color="0.35", lw=0.8, ls=":")
    ax.text(49, 0.012, "grey: against the rigorous reference (every body); its 0.03″ is the "
            "CSV's rounding, and the years outside 1960–2049 differ in delta T",
            fontsize=8, color="0.3", ha="right", va="bottom",
            bbox=dict(facecolor="white", edgecolor="none", alpha=0.8, pad=1))
    ax.grid(True, which="major", alpha=0.3)
    ax.set_title("the precise model (orbtab's default) against PyEphem, astrometric J2000",
                 fontsize=10.5)
    ax.set_ylabel("error of the place")


def section(precise, results, element_lines):
    """The markdown of the precise model's section, as a list of paragraphs."""
    by_name = {r["line"].name: r for r in precise}
    inside = pooled(precise, "vs_ref", "j2000", inside=True)
    every_frame = max(float(pooled(precise, "vs_ref", f, inside=True).max()) for f in FRAMES)
    outside = max(float(pooled(precise, "vs_ref", f, inside=False).max(initial=0.0))
                  for f in FRAMES)
    eph = {f: pooled(precise, "vs_pyephem", f) for f in FRAMES}
    closest = max(precise, key=lambda r: float(r["vs_pyephem"]["j2000"].max()))
    elliptic = [r for r in precise if r["line"].classic]
    worst_ellipse = max(elliptic, key=lambda r: float(r["vs_pyephem"]["j2000"].max()))
    classic_year = pooled(precise, "classic_vs_ref", "j2000", 0)
    classic_far = pooled(precise, "classic_vs_ref", "j2000", 3)
    au = max(float(np.concatenate([r["earth_au"][r["inside"]], r["sun_au"][r["inside"]]]).max())
             for r in precise)
    opened = [r["line"].name for r in precise if not r["line"].classic]
    light = cause_values(precise, "light_time")
    aberration = cause_values(precise, "aberration")
    out = []
    w = out.append
    w("## The two-body model (`--model two-body`, formerly `precise`)\n")
    w("`orbtab --elements FILE --model two-body` computes with the precise two-body model, "
      "the perturbed model's road to the place for a conic: two-body motion on any conic from the J2000 elements, times UTC turned into TT, "
      "the Earth from ERFA, light-time, and three frames (`--equinox J2000`, the astrometric "
      "place as the MPC's ephemerides give it; `--equinox date`, the same referred to the "
      "mean equator and equinox of date; `--apparent`, aberration and the true equator and "
      "equinox of date). The report runs it on the same seven bodies, written as lines of "
      "the MPC's element files, over the same tables (50 years each side of the epoch), "
      f"and on {len(opened)} comets on open orbits that only the precise model computes "
      f"({', '.join(opened)}; these lines of the command line's tests, "
      "`tests/cli/precise/elements.txt`, where C/2024 X1 is a made-up parabola):\n")
    w("```")
    out.extend(element_lines)
    w("```\n")
    w("One line in four of each table (in CSV, six decimals of an hour and five of a "
      "degree) is compared with two computations of the same elements:\n")
    w("- a rigorous two-body reference written apart from the library "
      "(`tools/accuracy/precise_reference.py`, with pyerfa): each conic by its own "
      "classical equation solved by bisection or in closed form, UTC to TT by ERFA, the "
      "Earth and the Sun barycentric from `erfa.epv00`, light-time solved in barycentric "
      "vectors, the frame of date by `erfa.pmat06`, the apparent place by ERFA's astrometry "
      "functions (`erfa.apci`, `erfa.atciqn` without deflection, as the model leaves it "
      "out) and the equation of the origins. Within the years "
      f"{UTC_YEARS[0]}–{UTC_YEARS[1]}, where UTC has ERFA's table of leap seconds, both "
      "sides take the same TT; outside them the reference takes PyEphem's delta T and "
      "`orbtab` a published polynomial, two predictions of the Earth's rotation;\n")
    w("- PyEphem, given the elements as XEphem database lines (elliptical, parabolic or "
      "hyperbolic): `a_ra`/`a_dec` for the astrometric places (of J2000, and of date with "
      "`epoch=date`), `g_ra`/`g_dec` for the apparent place.\n")
    w("The classic model's command line (`--model classic`, the same tables as below) "
      "stands beside it on the same instants, in the two frames it has.\n")
    w("### At a glance (astrometric J2000, every body)\n")
    w(table(GLANCE_HEAD, glance_rows(precise)) + "\n")
    w(f"Every line of the precise model is within {angle(every_frame)} of the rigorous "
      f"reference in every frame from {UTC_YEARS[0]} to {UTC_YEARS[1]} (median "
      f"{angle(float(np.median(inside)))}): the CSV's rounding, nothing else; the distances "
      f"agree to {au:.1e} AU, their last decimal. In the other years the two predictions "
      f"of delta T part the places by up to {angle(outside)}. PyEphem, which has its own "
      f"lower-precision Earth, nutation and delta T, agrees to "
      f"{angle(float(np.median(eph['j2000'])))} (median) in J2000, "
      f"{angle(float(np.median(eph['date'])))} of date and "
      f"{angle(float(np.median(eph['apparent'])))} apparent; its worst date is "
      f"{angle(float(closest['vs_pyephem']['j2000'].max()))} for {closest['line'].name}"
      + (f" (PyEphem's own parabola), and among the ellipses "
         f"{angle(float(worst_ellipse['vs_pyephem']['j2000'].max()))} for "
         f"{worst_ellipse['line'].name} on its close approaches, where every error of the "
         f"Earth is seen from nearby" if closest is not worst_ellipse else "")
      + f". The classic model's command line, on the same instants, is "
      f"{med_max(classic_year)} from the reference within a year of the epoch and "
      f"{med_max(classic_far)} 20 to 50 years from it.\n")
    w("### Body by body and frame by frame\n")
    w(table(BODY_HEAD, body_rows(precise)) + "\n")
    w("The classic model has no apparent place and computes no orbit of e ≥ 1. The report "
      "stops, and CI fails, unless every line of the precise model is within "
      f"{angle(precise_model.REFERENCE_ARCSEC)} of the rigorous reference in every frame "
      f"from {UTC_YEARS[0]} to {UTC_YEARS[1]} (its distances within "
      f"{precise_model.REFERENCE_AU:.0e} AU), within "
      f"{angle(precise_model.PREDICTED_TIME_ARCSEC)} in the other years, and within "
      f"{angle(precise_model.PYEPHEM_ARCSEC)} of PyEphem (see the checks at the end).\n")
    w("### Cause by cause\n")
    w("What each piece of the precise model is worth, measured with the rigorous reference "
      "(the place with the piece against the place without it, on one line in sixteen of "
      "every body's tables), beside what the classic model loses by its approximation of "
      f"the same thing (its error from that cause alone, on the dialogue's tables of the "
      f"seven bodies, as taken apart further down):\n")
    w(table(CAUSE_HEAD, cause_rows(precise, results)) + "\n")
    w(f"Light-time alone moves a place by {med_max(light)}, and aberration by "
      f"{med_max(aberration)}: an apparent place without it would be off by up to "
      f"{angle(float(aberration.max()))}; the astrometric frames leave it out by definition, "
      "as the MPC's ephemerides do. The precise model leaves out the planets' pull (two-body motion, so "
      "its error against the sky grows with the elements' age, as the section on the "
      "planets' pull shows for both models), the deflection of light by the Sun, and UT1 − "
      "UTC (UT1 is taken as UTC).\n")
    w("The rest of this page measures the classic method: the dialogue's tables and the "
      "command line's `--model classic`.\n")
    return out
