"""Each model of orbtab's command line against an integrated ephemeris: the section of
docs/accuracy.md on how far from the body's real path each model's places are.

The references are the committed tests/cli/perturbed/reference.csv (written by
perturbed_reference.py): the Swiss Ephemeris's integrated asteroids and our own integration
of the MPC's lines under the planets' pull (integrated.py). Every model orbtab has (classic,
two-body, perturbed) runs on the same element lines at the same instants, one orbtab run a
place, and the worst separation is taken in each span from the epoch, either way.
"""

import csv
import math
import os
import subprocess

import orbtab_cli
import swiss
import writeup
import writeup_precise

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "cli", "perturbed")
SPANS = [("epoch", 0.5), ("30 d", 30.0), ("100 d", 100.0), ("1 year", 366.0),
         ("1000 d", 1001.0), ("10 years", 3653.0)]
ARCSEC = math.degrees(1.0) * 3600.0


def models_of(binary):
    """The models orbtab's --help lists, as (name for --model, name in the report)."""
    text = subprocess.run([binary, "--help"], capture_output=True, text=True,
                          check=True).stdout
    line = next(t for t in text.splitlines() if "--model" in t)
    out = [("classic", "classic")]
    out.append(("two-body", "two-body") if "two-body" in line else ("precise", "two-body"))
    if "perturbed" in line:
        out.append(("perturbed", "perturbed"))
    return out


def span_index(days):
    return next(k for k, (_, edge) in enumerate(SPANS) if abs(days) <= edge)


def references():
    with open(os.path.join(FIXTURE, "reference.csv"), newline="") as f:
        return list(csv.DictReader(f))


def measure(binary):
    """{(case, model): [worst arcsec of each span or None]} for every model against our
    integration, the perturbed model against the Swiss Ephemeris (model "perturbed vs
    Swiss Ephemeris"), and the integration itself against the Swiss Ephemeris."""
    rows = references()
    models = models_of(binary)
    worst = {}
    cases = []

    def put(case, label, days, arcsec):
        cells = worst.setdefault((case, label), [None] * len(SPANS))
        k = span_index(days)
        cells[k] = arcsec if cells[k] is None else max(cells[k], arcsec)

    swiss_rows = {(r["case"], r["days"]): r for r in rows if r["ref"] == "swiss"}
    for r in rows:
        if r["ref"] != "integrated":
            continue
        case, days = r["case"], float(r["days"])
        if case not in cases:
            cases.append(case)
        ra, dec = float(r["ra_h"]), float(r["dec_deg"])
        s = swiss_rows.get((case, r["days"]))
        if s is not None:
            put(case, "integration vs Swiss Ephemeris", days, swiss.radians_between(
                ra, dec, float(s["ra_h"]), float(s["dec_deg"])) * ARCSEC)
        for model, label in models:
            try:
                got = orbtab_cli.run(binary, os.path.join(FIXTURE, r["file"]), r["object"],
                                     float(r["jd_ut"]), 1, 1.0, model, equinox="J2000")
            except RuntimeError:
                worst.setdefault((case, label), [None] * len(SPANS))
                continue
            put(case, label, days, swiss.radians_between(got[1][0], got[2][0], ra, dec)
                * ARCSEC)
            if s is not None and model == "perturbed":
                put(case, "perturbed vs Swiss Ephemeris", days, swiss.radians_between(
                    got[1][0], got[2][0], float(s["ra_h"]), float(s["dec_deg"])) * ARCSEC)
    labels = [label for _, label in models]
    return dict(cases=cases, worst=worst, labels=labels)


def _cell(v):
    return "–" if v is None else writeup_precise.angle(v)


def section(measured):
    """The markdown lines of the section."""
    worst, labels = measured["worst"], measured["labels"]
    out = []
    w = out.append
    w("## Against an integrated ephemeris: what each model leaves out\n")
    w("The elements are osculating: the conic they describe is the body's path only at their "
      "epoch, and the planets pull it away from there on. This section holds each model of "
      "the command line to the body's integrated path, from real MPC lines "
      "(`tests/cli/perturbed/`, their sources named in its README): Ceres, Pallas, Juno and "
      "Vesta at epochs 2020 May 31 and 2010 Jul 23, 161P/Hartley-IRAS and 78P/Gehrels "
      "(osculating 2026 Oct 17; 0.40 and 0.018 AU from Jupiter 595 and 1065 days later), (7482) 1994 PC1 (0.0133 AU from the Earth "
      "three days before its epoch 2022 Jan 21) and the hyperbolic C/2024 E1 (Wierzchos). "
      "The reference is an integration written apart from the library "
      "(`tools/accuracy/integrated.py`): the MPC's state at the epoch, the Sun, Mercury to "
      "Neptune with the Earth and the Moon apart (DE440's masses), the Sun's relativistic "
      "term, the Swiss Ephemeris's planets (JPL's DE431), scipy's DOP853 at a relative "
      "tolerance of 1e-12, the light-time iterated. For the four asteroids it stays within "
      "the figures of its own line below of the Swiss Ephemeris's integrated asteroids "
      "(Debian's swe-basic-data), which the tests hold the perturbed model to as well. "
      "Each cell is the worst astrometric J2000 place (`--equinox J2000`) of the span, "
      "either way from the epoch; \"–\" where the case has no date so far from its epoch, "
      "or the model computes no such orbit (the classic method has ellipses only).\n")
    w("Gravity only: comets' non-gravitational forces (the push of their outgassing) are "
      "modelled by no model, and the one-line formats carry no parameters for them; for an "
      "active comet the real path parts from any of these by more than the table shows.\n")
    head = ["Body", "Model"] + [name for name, _ in SPANS]
    rows = []
    order = labels + ["perturbed vs Swiss Ephemeris", "integration vs Swiss Ephemeris"]
    for case in measured["cases"]:
        first = True
        for label in order:
            cells = worst.get((case, label))
            if cells is None:
                continue
            rows.append([case if first else "", label] + [_cell(v) for v in cells])
            first = False
    w(writeup.table(head, rows) + "\n")
    return out


def console(measured):
    lines = ["each model against the integrated reference (worst arcsec by span):"]
    for (case, label), cells in measured["worst"].items():
        lines.append(f"  {case:12s} {label:32s} " + " ".join(
            "    -   " if v is None else f"{v:8.3f}" for v in cells))
    return "\n".join(lines)
