"""Tables, text and figure of the accuracy report, from the figures report.py measured.

Every number in the text is filled in from the measurements; the words around them describe
the method, which does not change.
"""

import numpy as np

import causes
from orbtab_pipe import calendar_date

SPAN_NAMES = ["within 1 year", "1 to 5 years", "5 to 20 years", "20 to 50 years"]
AGE_LIMITS_ARCMIN = [5, 15, 60, 300]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]


def arcmin(v):
    """An angle given in arcminutes, written in the unit that reads best."""
    if v >= 600:
        return f"{v / 60:.0f}°"
    if v >= 60:
        return f"{v / 60:.1f}°"
    if v >= 10:
        return f"{v:.0f}′"
    if v >= 1:
        return f"{v:.1f}′"
    return f"{v:.2f}′"


def au(v):
    return f"{v:.4f}" if abs(v) >= 0.0001 else "<0.0001"


def table(head, rows):
    align = ["---"] + ["---:"] * (len(head) - 1)
    lines = ["| " + " | ".join(head) + " |", "|" + "|".join(align) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)


def med_max(values):
    values = np.asarray(values)
    return f"{arcmin(np.median(values))} / {arcmin(values.max())}"


def pooled(results, key, span, kind=None):
    """All bodies' values of one quantity in one span (optionally one kind of body)."""
    return np.concatenate([r[key][r["span"] == span] for r in results
                           if kind is None or r["body"].kind == kind])


def glance_rows(results, command_line):
    rows = []
    for k, name in enumerate(SPAN_NAMES):
        rows.append([name, med_max(pooled(results, "sep", k)),
                     med_max(pooled(results, "total", k)),
                     med_max(pooled(results, "precessed", k)),
                     med_max(pooled(command_line, "sep", k))])
    return rows


GLANCE_HEAD = ["Dates from the elements' epoch", "orbtab against PyEphem (median / max)",
               "orbtab against the orbit perturbed by the planets",
               "the method, elements precessed to the date, against PyEphem",
               "orbtab --elements against PyEphem's place of date"]

HEADLINE_HEAD = ["Body", "From epoch", "Lines", "Separation, median", "max",
                 "Earth distance error, median (AU)", "max",
                 "Sun distance error, median (AU)", "max"]


def headline_rows(results):
    rows = []
    for r in results:
        for k, name in enumerate(SPAN_NAMES):
            sel = r["span"] == k
            sep, de, dr = r["sep"][sel], np.abs(r["earth_err"][sel]), np.abs(r["sun_err"][sel])
            rows.append([r["body"].name if k == 0 else "", name, int(sel.sum()),
                         arcmin(np.median(sep)), arcmin(sep.max()),
                         au(np.median(de)), au(de.max()), au(np.median(dr)), au(dr.max())])
    return rows


COMMAND_LINE_HEAD = ["Body", "From epoch", "Lines", "Place of date, median", "max",
                     "J2000 place, median", "max", "Earth distance error, median (AU)", "max"]


def command_line_rows(command_line):
    rows = []
    for r in command_line:
        for k, name in enumerate(SPAN_NAMES):
            sel = r["span"] == k
            sep, j2000, de = r["sep"][sel], r["sep_j2000"][sel], np.abs(r["earth_err"][sel])
            rows.append([r["body"].name if k == 0 else "", name, int(sel.sum()),
                         arcmin(np.median(sep)), arcmin(sep.max()), arcmin(np.median(j2000)),
                         arcmin(j2000.max()), au(np.median(de)), au(de.max())])
    return rows


PLANETS_HEAD = ["Body", "From epoch", "Planets' pull, median", "max",
                "orbtab against the perturbed orbit, median", "max"]


def planets_rows(results):
    rows = []
    for r in results:
        for k, name in enumerate(SPAN_NAMES):
            sel = r["span"] == k
            pert, total = r["pert"][sel], r["total"][sel]
            rows.append([r["body"].name if k == 0 else "", name, arcmin(np.median(pert)),
                         arcmin(pert.max()), arcmin(np.median(total)), arcmin(total.max())])
    return rows


CAUSE_WORDS = dict(causes.CAUSES, rounding="Rounding of the results file (0.001 h, 0.001°)",
                   all="All of the method's approximations together")


def cause_head(results):
    return ["Cause (median / max, ±50 years)"] + [r["body"].name for r in results]


def cause_rows(results):
    rows = []
    for key, words in CAUSE_WORDS.items():
        cells = ["–" if key == "asteroid_period" and r["body"].kind == "C"
                 else med_max(r["share"][key]) for r in results]
        rows.append([words] + cells)
    return rows


SUN_HEAD = ["Years", "Delta T", "Sun's theory alone, median", "max",
            "as the programs use it (no Delta T), median", "max",
            "distance error, max (AU)"]


def sun_rows(sun):
    return [[f"{b['lo']}–{b['hi']}", f"{b['delta_t']:.0f} s", f"{b['tt'][0]:.1f}″",
             f"{b['tt'][1]:.1f}″", f"{b['ut'][0]:.1f}″", f"{b['ut'][1]:.1f}″",
             f"{b['dist']:.6f}"] for b in sun["blocks"]]


PERIHELION_HEAD = ["Comet", "Passages", "orbtab ±30 days, median of the passages' worst",
                   "worst passage", "its error", "nearest to Earth then (AU)",
                   "Kepler cap's share, max", "days from perihelion with E off by > 1e-5 rad"]


def date_text(jd):
    y, m, d = calendar_date(jd)
    return f"{y}-{m:02d}-{int(d):02d}"


def perihelion_rows(perihelia):
    rows = []
    for name, passages in perihelia.items():
        if not passages:
            continue
        worst = max(passages, key=lambda p: p["sep_max"])
        rows.append([name, len(passages),
                     arcmin(float(np.median([p["sep_max"] for p in passages]))),
                     date_text(worst["t0"]), arcmin(worst["sep_max"]),
                     f"{worst['delta_min']:.2f}",
                     arcmin(max(p["cap_max"] for p in passages)),
                     f"±{max(p['cap_days'] for p in passages):.1f}"])
    return rows


KEPLER_HEAD = ["Eccentricity", "worst error of E near perihelion (rad)", "at mean anomaly",
               "off by more than 1e-5 rad for |M| up to", "worst error near aphelion (rad)"]


def kepler_rows(kepler):
    return [[f"{k['e']:.3f}", f"{k['worst']:.1e}", f"{k['at']:.2f}°",
             f"{k['below']:.2f}°" if k["below"] > 0 else "never", f"{k['aphelion']:.1e}"]
            for k in kepler]


def age_rows(results, key):
    """Per body, how far from the epoch (years) every date stays within each limit."""
    rows = []
    for r in results:
        years = np.abs(r["years"])
        order = np.argsort(years, kind="stable")
        err = r[key][order]
        cells = []
        for lim in AGE_LIMITS_ARCMIN:
            bad = np.flatnonzero(err > lim)
            if bad.size == 0:
                cells.append("50+")
            elif bad[0] == 0 or years[order][bad[0]] < 0.05:
                cells.append("—")
            else:
                cells.append(f"{years[order][bad[0]]:.1f}")
        rows.append([r["body"].name] + cells)
    return rows


def precession_rows(results):
    rows = []
    for r in results:
        rows.append([r["body"].name] + [
            f"{med_max(r['sep'][r['span'] == k])} → {med_max(r['precessed'][r['span'] == k])}"
            for k in range(len(SPAN_NAMES))])
    return rows


def console_tables(results, command_line, sun):
    return "\n".join([
        "At a glance (arcmin):", table(GLANCE_HEAD, glance_rows(results, command_line)), "",
        "orbtab against PyEphem, same elements, same fixed ellipse:",
        table(HEADLINE_HEAD, headline_rows(results)), "",
        "orbtab --elements against PyEphem's place of date and J2000 place:",
        table(COMMAND_LINE_HEAD, command_line_rows(command_line)), "",
        "The planets' pull, which neither side models:",
        table(PLANETS_HEAD, planets_rows(results)), "",
        "Causes:", table(cause_head(results), cause_rows(results)), "",
        "The method's Sun against PyEphem's apparent Sun:",
        table(SUN_HEAD, sun_rows(sun))])


def plot(results, path, panel):
    """The figure; panel: a third panel's drawing, a function of the axes and the bodies'
    colours, and the name of one more body it draws."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    chosen = [r for r in results if r["body"].plot]
    colours = ["tab:blue", "tab:red", "tab:green", "tab:purple", "tab:orange", "tab:brown"]
    fig, axes = plt.subplots(3, 1, figsize=(9, 13), sharex=True,
                             gridspec_kw=dict(height_ratios=(1, 1, 0.8)))
    panels = ((axes[0], "sep", "orbtab against PyEphem, both on the fixed ellipse of the "
                               "published elements"),
              (axes[1], "total", "orbtab against the orbit perturbed by the planets "
                                 "(nearer the real sky)"))
    for ax, key, title in panels:
        for r, c in zip(chosen, colours):
            ax.plot(r["years"], np.maximum(r[key], 0.011), ".", ms=1.5, color=c,
                    alpha=0.45, rasterized=True)
            year_2000 = (2451545.0 - r["body"].epoch_jd) / 365.25
            ax.axvline(year_2000, color=c, lw=0.8, ls="--", alpha=0.7)
        ax.axhline(0.45, color="0.35", lw=0.8, ls=":")
        ax.text(49, 0.38, "rounding of the table: up to 0.45′", fontsize=8, color="0.3",
                ha="right", va="top", bbox=dict(facecolor="white", edgecolor="none",
                                                alpha=0.8, pad=1))
        ax.set_yscale("log")
        ax.set_ylim(0.01, 11000)
        ax.set_yticks([0.01, 0.1, 1, 10, 60, 600, 6000])
        ax.set_yticklabels(["0.01′", "0.1′", "1′", "10′", "1°", "10°", "100°"])
        ax.grid(True, which="major", alpha=0.3)
        ax.set_title(title, fontsize=10.5)
        ax.set_ylabel("error of the place")
    by_body = {r["body"].name: c for r, c in zip(chosen, colours)}
    draw, more = panel
    by_body[more] = colours[len(chosen)]
    draw(axes[2], by_body)
    handles = [plt.Line2D([], [], color=c, lw=3) for c in by_body.values()]
    handles.append(plt.Line2D([], [], color="0.3", lw=0.8, ls="--"))
    shared = len({r["body"].epoch_jd for r in chosen}) < len(chosen)
    fig.legend(handles, list(by_body)
               + ["the year 2000 for that body" + (" (some share an epoch)" if shared else "")],
               loc="upper center", ncol=4, fontsize=9, frameon=False)
    axes[2].set_xlabel("years from the epoch of the elements")
    axes[2].set_xlim(-50, 50)
    fig.tight_layout(rect=(0, 0, 1, 0.955))
    fig.savefig(path, dpi=100)
    plt.close(fig)


def _share(results, key, names, stat=np.median):
    vals = np.concatenate([r["share"][key] for r in results if r["body"].name in names])
    return float(stat(vals))


def markdown(results, command_line, precise_section, perihelia, kepler, sun, integrator,
             checks, versions):
    names = {r["body"].name for r in results}
    asteroids = {r["body"].name for r in results if r["body"].kind == "A"}
    by_name = {r["body"].name: r for r in results}
    within_year = pooled(results, "sep", 0)
    far = pooled(results, "sep", 3)
    total_year = pooled(results, "total", 0)
    total_5 = pooled(results, "total", 1)
    total_far = pooled(results, "total", 3)
    eros = by_name.get("433 Eros")
    halley_cap = max((p["cap_max"] for p in perihelia.get("1P/Halley") or []), default=0.0)
    halley_cap_days = max((p["cap_days"] for p in perihelia.get("1P/Halley") or []),
                          default=0.0)
    halley_cap_au = max((p["cap_au"] for p in perihelia.get("1P/Halley") or []), default=0.0)
    cap_free = max((k["e"] for k in kepler if k["below"] == 0.0), default=0.0)
    prec_med = _share(results, "precession", asteroids)
    prec_max = max(float(r["share"]["precession"].max()) for r in results)
    light = _share(results, "light_time", asteroids)
    light_max = max(float(r["share"]["light_time"].max()) for r in results)
    period_max = {n: float(by_name[n]["share"]["asteroid_period"].max()) for n in asteroids}
    abr = _share(results, "sun_apparent", names)
    abr_max = max(float(r["share"]["sun_apparent"].max()) for r in results)
    theory_max = max(float(r["share"]["solar_theory"].max()) for r in results)
    dt_max = max(float(r["share"]["delta_t"].max()) for r in results)
    sun_now = next(b for b in sun["blocks"] if b["lo"] <= 2000 < b["hi"])
    sun_last = sun["blocks"][-1]
    pull_year = pooled(results, "pert", 0)
    pull_5 = pooled(results, "pert", 1)
    precessed_year = pooled(results, "precessed", 0)
    cli = [pooled(command_line, "sep", k) for k in range(len(SPAN_NAMES))]
    cli_j2000_year = pooled(command_line, "sep_j2000", 0)
    comets = [r for r in command_line if r["gauss"] is not None]

    out = []
    w = out.append
    w("# How accurate orbtab's places are\n")
    w("`orbtab` computes places by three models: the perturbed model, the command line's "
      "default, which integrates the elements under the Sun and the planets; the two-body "
      "model (`--model two-body`, formerly `precise`), which moves them on their conic; and "
      "the classic method of the dialogue, which uses classical low-precision formulae "
      "(`orbtab --model classic`). This page measures them: how far the right "
      "ascension, declination and distances that `orbtab` writes are from an independent "
      "rigorous computation and from a modern ephemeris library, for real bodies and their "
      "published elements, and where the difference comes from. Everything on this page, the figure "
      "included, is written by `tools/accuracy/report.py` from the built `orbtab`; "
      "regenerate it with\n")
    w("    cmake -B build && cmake --build build -j")
    w("    /usr/bin/python3 tools/accuracy/report.py\n")
    w(f"(Debian's Python with python3-ephem and python3-matplotlib; {versions}.)\n")
    out.extend(precise_section)
    w("## What was compared\n")
    w("Seven bodies with their osculating elements from the JPL Small-Body Database "
      "(referred to the J2000 ecliptic and equinox; the sources are named in "
      "`tools/accuracy/bodies.py`): the asteroids 1 Ceres, 2 Pallas, 4 Vesta and the "
      "near-Earth asteroid 433 Eros, and the comets 2P/Encke, 1P/Halley and "
      "67P/Churyumov-Gerasimenko. For each, `orbtab` was run through a pipe for tables "
      "that cover 50 years before and after the epoch of the elements (a line a day within "
      "a year of it, then every 2, 5 and 10 days), and PyEphem's `EllipticalBody`, given "
      "the same elements, computed the same instants. The comparison uses PyEphem's "
      "astrometric place referred to the equinox of the elements (J2000): the direction of "
      "the body as seen from the centre of the Earth, light-time included, with universal "
      "time turned into terrestrial time by PyEphem's Delta T. The programs take universal "
      "time and apply no Delta T, so the dates are typed as the same universal time on "
      "both sides. The same bodies, written as lines of the Minor Planet Center's element "
      "files, also go through the command line (`orbtab --elements`), which reduces the "
      "elements to the equinox of each date; that road is compared with PyEphem's place of "
      "date (below).\n")
    w("Both sides move the body on the fixed ellipse of its elements, so the first "
      "comparison measures the method alone. The pull of the planets, which neither "
      "models, is measured separately by integrating the orbit (below).\n")
    w("## At a glance\n")
    w(table(GLANCE_HEAD, glance_rows(results, command_line)) + "\n")
    w(f"On the fixed ellipse, `orbtab` is within {arcmin(np.median(within_year))} (median) "
      f"and {arcmin(within_year.max())} (worst date) of PyEphem within a year of the "
      f"epoch, and within {arcmin(np.median(far))} / {arcmin(far.max())} 20 to 50 years "
      f"from it. Against the sky, the age of the elements matters more than the method: "
      f"counting the planets' pull, the error is {arcmin(np.median(total_year))} "
      f"(median) within a year, {arcmin(np.median(total_5))} 1 to 5 years from the epoch "
      f"and {arcmin(np.median(total_far))} 20 to 50 years away, with worst dates of "
      f"{arcmin(total_far.max())}. The last two columns show what reducing the elements "
      f"to the equinox of the dates gains: computed with the transcription of the method "
      f"for a user who precesses the elements before typing them in the dialogue (one "
      f"table takes one set of elements; see the advice at the end), and measured on the "
      f"tables of `orbtab --elements`, which reduces them itself for every date (see "
      f"below).\n")
    w("![Error of orbtab's places against time from the epoch of the elements]"
      "(accuracy.png)\n")
    w("Each dot is one line of a table. In the upper panel the error falls towards the "
      "year 2000 (dashed line for each body) and grows on both sides of it: that is the "
      "missing precession, explained below. The spikes are close approaches to the Earth, "
      "where any error of the Sun's or the body's vector is seen from nearby. In the lower "
      "panel the planets' pull takes over a year or two from the epoch.\n")
    w("## orbtab against PyEphem, body by body\n")
    w("Angular separation between `orbtab`'s right ascension and declination (as written, "
      "to 0.001 h and 0.001°) and PyEphem's astrometric J2000 place; distance errors are "
      "`orbtab` minus PyEphem, in absolute value.\n")
    w(table(HEADLINE_HEAD, headline_rows(results)) + "\n")
    w("## The command line: element files, reduced to the equinox of each date\n")
    w("`orbtab --elements FILE` reads the Minor Planet Center's element files and reduces "
      "their J2000 elements to the ecliptic and equinox of each date (ERFA's IAU 2006 "
      "precession) before the method runs, so that the body and the Sun are in one frame. "
      "The report writes the seven bodies as lines of those files "
      "(`tools/accuracy/mpc_lines.py`: the export format of MPCORB.DAT for the asteroids, "
      "the format of CometEls.txt for the comets), which round the elements to the "
      "formats' decimals, and gives both sides the elements as rounded. Ceres, for "
      "example:\n")
    w("```")
    w(command_line[0]["line"])
    w("```\n")
    w("For the same tables as above it runs\n")
    w("    orbtab --elements FILE --object ID --start JD... --step DAYS --count N "
      "--format csv --output -\n")
    w("once with the places referred to the mean equator and equinox of each date (the "
      "default) and once with `--equinox J2000`. The first are compared with PyEphem's "
      "astrometric place in the mean equinox of each date (`compute(date, epoch=date)`, "
      "then `a_ra` and `a_dec`: light-time included, no aberration, no nutation, no "
      "deflection by the Sun), which is the frame the method's place of date stands for; "
      "the second with PyEphem's astrometric J2000 place. The CSV gives six decimals of an "
      "hour and five of a degree, so its rounding no longer counts (0.02″).\n")
    w(table(COMMAND_LINE_HEAD, command_line_rows(command_line)) + "\n")
    w(f"Within a year of the epoch the command line's places are within "
      f"{arcmin(np.median(cli[0]))} (median) and {arcmin(cli[0].max())} (worst date) of "
      f"PyEphem's place of date, against {arcmin(np.median(within_year))} / "
      f"{arcmin(within_year.max())} for the same elements typed as published in the "
      f"dialogue: the missing precession is gone, and what remains are the method's own "
      f"approximations (the asteroid's period of a^1.5 years, no light-time, the apparent "
      f"Sun on a geometric orbit, the Sun's theory). 1 to 5 years from the epoch the "
      f"figures are {med_max(cli[1])}, 5 to 20 years {med_max(cli[2])} and 20 to 50 years "
      f"{med_max(cli[3])}, on the fixed ellipse; the planets' pull comes on top (above). "
      f"Referred to J2000 the places are as good: {med_max(cli_j2000_year)} within a "
      f"year.\n")
    # The comets whose worst date the period decides (at least halved by Gauss's law).
    by_period = [r for r in comets if 2 * float(r["gauss"].max()) < float(r["sep"].max())]
    if by_period:
        others = [r["body"].name for r in comets if r not in by_period]
        w("Far from the epoch the comets fare worse than on the dialogue's road, where the "
          "period is typed: a comet's line gives no period, and the command line takes "
          "a^1.5 years of 365.25 days, while Kepler's third law with Gauss's constant, which "
          "PyEphem follows, gives a^1.5 × 365.2569 days, so the comet runs ahead by 1.9e-5 "
          "of its mean motion, a little more each revolution. With Gauss's period the "
          "transcription of the method, given the elements of date, would come within "
          + " and ".join(f"{arcmin(float(r['gauss'].max()))} for {r['body'].name} "
                         f"(instead of {arcmin(float(r['sep'].max()))})" for r in by_period)
          + " on the worst date within 50 years"
          + (f"; for {' and '.join(others)} the worst date stays what it is" if others else "")
          + ".\n")
    w("## The planets' pull\n")
    w("Published elements are osculating: they describe the ellipse the body would follow "
      "from its epoch on if the planets vanished. To see how fast the real orbit leaves that "
      "ellipse, the report integrates each body from the state its elements give at their "
      "epoch, under the Sun and the eight planets (PyEphem's planets, DE405 masses), and "
      "compares the result with the fixed ellipse on the same dates. As a check, Halley's "
      f"1994 elements integrated back reach perihelion on 1910 "
      f"{MONTHS[integrator['date'][1] - 1]} {integrator['date'][2]:.1f} at "
      f"q = {integrator['q']:.4f} AU; "
      f"the comet passed on 1910 April 20.2 at q = 0.5872 AU, and the "
      f"{abs(integrator['days']):.0f} days are the delay its jets of gas "
      "(non-gravitational forces, not modelled here) are known to cause at every return. "
      "For comets the figures are therefore a lower bound.\n")
    w(table(PLANETS_HEAD, planets_rows(results)) + "\n")
    w(f"Within a year of the epoch the pull stays below {arcmin(pull_year.max())} on every "
      f"date; 1 to 5 years away it reaches {arcmin(pull_5.max())}, and after that it is the "
      "largest error of all: a Jupiter-family comet such as 67P, which meets Jupiter every "
      "few revolutions, is soon somewhere else in the sky entirely.\n")
    w("## Where the error comes from\n")
    w("To take the error apart, the report builds a careful two-body place from the same "
      "elements (terrestrial time, light-time, Kepler's equation solved exactly, the J2000 "
      "obliquity and PyEphem's geometric J2000 Sun), which matches PyEphem to about an "
      "arcsecond, and then puts back each approximation of the method on its own. The "
      "transcription of the method used for this is checked against the built library and "
      "against `orbtab`'s tables first (see the checks at the end). All approximations put "
      "back together give the method itself.\n")
    w(table(cause_head(results), cause_rows(results)) + "\n")
    w("**Elements not precessed while the Sun is of date.** This is the largest cause. "
      "The elements are typed as published, referred to the ecliptic and equinox of J2000, "
      "and the body routine uses them as they are, turning them into equatorial "
      "coordinates with the obliquity of the computing date. The Sun's coordinates, on the "
      "other hand, are those of the true equinox of the date. The body's geocentric "
      "position is the sum of the two vectors, so it mixes two frames that drift apart by "
      "the general precession, 50.3″ a year, about 0.84′ a year from 2000. The error is "
      "roughly that angle times the Earth-Sun distance over the Earth-body distance: "
      f"{arcmin(prec_med)} (median) for the asteroids, and up to {arcmin(prec_max)} on "
      "close approaches far from 2000. It vanishes for dates near 2000 and for bodies far "
      "from the Earth (Halley in the 1990s), and it is what makes the error grow in the "
      "upper panel of the figure.\n")
    w(f"**The Sun.** The solar theory (mean elements, the equation of the centre and five "
      f"periodic terms) is good to {sun['tt'][0]:.1f}″ (median) and {sun['tt'][1]:.0f}″ "
      f"(worst) from {sun['blocks'][0]['lo']} to {sun['blocks'][-1]['hi']}, evaluated at "
      "the right instant. The programs evaluate it at universal time, while such theories "
      "run on terrestrial time. Delta T (TT − UT) is "
      f"{sun_now['delta_t']:.0f} s in {sun_now['lo']}–{sun_now['hi']} and, as PyEphem "
      f"extrapolates it, {sun_last['delta_t']:.0f} s in {sun_last['lo']}–{sun_last['hi']}; "
      "the Sun moves 2.5″ a minute, so its error as the programs use it grows to "
      f"{sun_last['ut'][0]:.0f}″ (median) by then (table below). Seen from the Earth, the "
      f"body inherits the Sun's error scaled by the same distance ratio: at most "
      f"{arcmin(theory_max)} from the theory and {arcmin(dt_max)} from Delta T (which also "
      "holds the body back on its orbit by Delta T's worth of motion), both small beside "
      "the rest.\n")
    w(table(SUN_HEAD, sun_rows(sun)) + "\n")
    w("The Sun's place is compared with PyEphem's apparent place of date, which the "
      f"method's Sun is meant to be; its radius vector is good to {sun['dist']:.0e} AU.\n")
    w("**Apparent Sun added to a geometric orbit.** The Sun's longitude includes the "
      "aberration constant (−20.5″) and nutation, as an apparent place should, but the body's "
      "heliocentric vector carries no aberration or nutation, so the sum is neither an "
      f"apparent nor a geometric place: {arcmin(abr)} (median), up to {arcmin(abr_max)} "
      "on close approaches.\n")
    w("**No light-time.** The body is placed where it is at the computing instant, not "
      "where it was when the light left it, minutes earlier: "
      f"{arcmin(light)} (median) for the asteroids, up to {arcmin(light_max)} for a fast "
      "comet near the Earth.\n")
    w("**Kepler's equation.** The successive substitution E ← M + e sin E stops after 98 "
      "updates. The error of each update shrinks by the factor e cos E, which is close to "
      "1 when the eccentricity is high and the body is near perihelion (M and E near 0). "
      "Measured on the built library against the exact root:\n")
    w(table(KEPLER_HEAD, kepler_rows(kepler)) + "\n")
    free = [f"{n} (e = {by_name[n]['body'].e:.2f})" for n, passages in perihelia.items()
            if passages and max(p["cap_days"] for p in passages) == 0.0]
    w(f"Up to e = {cap_free:.2f} the iteration ends within 1e-5 rad of the root near "
      f"perihelion and this cause hardly exists: {' and '.join(free) or 'no comet here'} "
      "are never affected. Beyond that it bites near perihelion (near aphelion the error "
      "of E is larger than 1e-5 rad as well, but there it hardly moves the body): for "
      "Halley, e = 0.967, E "
      f"is off by more than 1e-5 rad within {halley_cap_days:.0f} days of perihelion, the "
      f"place by up to {arcmin(halley_cap)} and the position by {halley_cap_au:.3f} AU (in "
      f"1986).\n")
    w("**The asteroid's period.** For an asteroid the programs find the time of "
      "perihelion from the epoch and the mean anomaly, then move it by whole periods of "
      "a^1.5 years of 365.25 days towards the computing date, while the mean anomaly "
      "advances at the typed mean motion. By Kepler's third law with Gauss's constant the "
      "true period is a^1.5 × 365.2569 days, so each period stepped leaves the mean anomaly "
      "0.0068° (24″) ahead. The error grows with the number of revolutions between the "
      "epoch and the date: " + ", ".join(
          f"{n} up to {arcmin(period_max[n])}" for n in sorted(period_max)) + ".\n")
    w("**The table's rounding.** The results file gives right ascension to 0.001 h "
      "(0.9′ of arc on the equator) and declination to 0.001°, so no line can be better "
      "than about 0.45′; half of that is the median.\n")
    w("**Two-body motion** is the planets' pull measured above; it is not in the table "
      "of causes because PyEphem's ellipse lacks it as well.\n")
    w("### Comets near perihelion\n")
    w("Each comet's passages within 50 years of its epoch, tabulated every 0.1 day for "
      "30 days on each side:\n")
    w(table(PERIHELION_HEAD, perihelion_rows(perihelia)) + "\n")
    w("## Advice\n")
    w("How old may the elements be? Years from the epoch within which every tabulated "
      "date stayed within each limit, against the orbit perturbed by the planets (so "
      "counting the method's errors and the elements' age together; comets' jets would "
      "make it shorter). A dash: the limit is exceeded within days of the epoch already.\n")
    w(table(["Body"] + [f"within {arcmin(v)}" for v in AGE_LIMITS_ARCMIN],
            age_rows(results, "total")) + "\n")
    w(f"- Use elements whose epoch is within a year of the dates: the planets' pull is then "
      f"below {arcmin(pull_year.max())}, and the method's own error (a few arcminutes, "
      "mostly the precession) dominates. The Minor Planet Center publishes osculating "
      "elements at standard epochs 200 days apart, and JPL's Small-Body Database gives "
      "them for a recent epoch as well. Beyond five years expect "
      "errors of a degree or more, and for Jupiter-family comets anything.\n")
    w(f"- For a better place, give the elements to `orbtab --elements` as a line of an "
      f"MPC element file: it reduces them to the equinox of each date, and within a year "
      f"of the epoch its places are within {arcmin(np.median(cli[0]))} (median), "
      f"{arcmin(cli[0].max())} (worst). In the dialogue, precess the elements from J2000 "
      f"to the equinox of the table's dates before typing them (node, inclination and "
      f"argument of perihelion, as any textbook on the reduction of elements shows). The "
      f"places are then referred to that equinox, and within a year of the epoch their "
      f"error drops to {arcmin(np.median(precessed_year))} (median), "
      f"{arcmin(precessed_year.max())} (worst):\n")
    w(table(["Body"] + [f"{n}: as published → precessed" for n in SPAN_NAMES],
            precession_rows(results)) + "\n")
    w("- For an asteroid, type an epoch close to the table's dates, with the mean anomaly "
      "advanced to it yourself (the mean motion times the days since the published epoch). "
      "Each revolution between the epoch and a date costs 0.0068° of mean anomaly, so an "
      "epoch within a revolution of the dates removes nearly all of the period error.\n")
    w("- Distrust close approaches: every error above is divided by the Earth-body "
      "distance, so a near-Earth asteroid within a few tenths of an AU "
      + (f"(Eros: {arcmin(float(eros['sep'].max()))} at worst) " if eros else "")
      + "can be far off even with fresh elements.\n")
    w(f"- Distrust a comet of eccentricity 0.95 or more for months around perihelion (the "
      f"Kepler cap: {halley_cap_days:.0f} days either side for Halley, up to "
      f"{arcmin(halley_cap)}), and any comet's perihelion date by days (its jets).\n")
    w("- Read the right ascension to 0.001 h and the declination to 0.001° as the "
      "resolution of the file, not its accuracy. The distances are good to about "
      f"{au(max(float(np.abs(r['earth_err']).max()) for r in results))} AU for the Earth "
      "distance and better for the Sun distance.\n")
    w("## How the figures were made, and the checks the report ran\n")
    w("`report.py` drives `orbtab` (answers piped to its standard input, the results file "
      "read from a temporary directory) and uses PyEphem for the reference. Its "
      "transcription of the method (`method.py`) serves only to take the error apart; it is "
      "compared with the library itself, built into a small probe (`probe.cpp`) that prints "
      "the library's results to 17 digits (at one tabulated instant in seven), and with "
      "every line of `orbtab`'s tables. The command line's tables are compared with the "
      "same transcription given the elements of each date (reduced by the IAU 1976 "
      "precession, which differs from the command line's IAU 2006 by up to about 2″ a "
      "century from J2000, as seen from the Sun), and its J2000 places with its places of "
      "date turned back to J2000. The report stops if any of these checks fails:\n")
    w("```")
    out.extend(checks)
    w("```\n")
    w("PyEphem's own errors (its truncated VSOP87 planets, its Delta T model, an "
      "arcsecond or so) are far below everything measured here. The perturbed orbits leave "
      "out the comets' non-gravitational forces, relativity and the asteroids' mutual "
      "pulls.")
    return "\n".join(out) + "\n"
