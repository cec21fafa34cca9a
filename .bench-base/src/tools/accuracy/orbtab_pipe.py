"""Runs the real orbtab through a pipe and reads back its results file.

orbtab reads its answers from standard input, one per line; the first byte answers the
title screen. It writes orbtab1.rez in its current directory, so every run gets a fresh
temporary directory.
"""

from dataclasses import replace
import math
import os
import subprocess
import tempfile

import numpy as np

import method

RESULTS_FILE = "orbtab1.rez"
MAX_REPETITIONS = 32767   # the answer is a 16-bit whole number


def calendar_date(jd):
    """Gregorian (year, month, day with decimals) of a Julian day after 1582."""
    z = math.floor(jd + 0.5)
    f = jd + 0.5 - z
    alpha = math.floor((z - 1867216.25) / 36524.25)
    a = z + 1 + alpha - math.floor(alpha / 4)
    b = a + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e) + f
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return year, month, day


def body_answers(body):
    """The answers that describe the body, in the order the dialogue asks for them."""
    if body.kind == "C":
        y, m, d = calendar_date(body.perihelion_jd)
        return ["C", y, m, repr(d), repr(body.period_years), repr(body.a), repr(body.e),
                repr(body.peri), repr(body.node), repr(body.inc)]
    y, m, d = calendar_date(body.epoch_jd)
    return ["A", repr(body.a), repr(body.e), repr(body.peri), repr(body.node),
            repr(body.inc), repr(body.mean_motion), y, m, repr(d), repr(body.mean_anomaly)]


def typed_body(body):
    """The body as orbtab holds it after reading body_answers: the Julian day it forms from
    the typed date differs from the published one by the rounding of the day's decimals."""
    if body.kind == "C":
        y, m, d = calendar_date(body.perihelion_jd)
        return replace(body, perihelion_jd=method.julian_day(float(repr(d)), m, y))
    y, m, d = calendar_date(body.epoch_jd)
    return replace(body, epoch_jd=method.julian_day(float(repr(d)), m, y))


def run(binary, body, start_jd, repetitions, step_days):
    """One table: `repetitions` lines from start_jd (universal time, at 0 h) by step_days.
    Returns an array (5, n): JD, right ascension (h), declination (deg), Earth distance
    and Sun distance (AU), as written in the file."""
    if not 1 <= repetitions <= MAX_REPETITIONS:
        raise ValueError(f"repetitions {repetitions} out of range")
    y, m, d = calendar_date(start_jd)
    if d != math.floor(d):
        raise ValueError("tables start at 0 h universal time")
    answers = body_answers(body) + [y, m, int(d), 0, 0, repetitions, repr(float(step_days))]
    text = "\n" + "".join(f"{a}\n" for a in answers)
    with tempfile.TemporaryDirectory(prefix="orbtab-accuracy-") as work:
        done = subprocess.run([binary], input=text.encode("ascii"), cwd=work,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        path = os.path.join(work, RESULTS_FILE)
        if done.returncode != 0 or not os.path.exists(path):
            tail = done.stdout.decode("latin-1")[-300:]
            raise RuntimeError(f"orbtab failed for {body.name} (status {done.returncode}): "
                               f"...{tail}")
        with open(path, "rb") as f:
            raw = f.read()
    lines = raw.split(b"\r\n")
    if lines[-1] != b"" or len(lines) - 1 != repetitions:
        raise RuntimeError(f"orbtab wrote {len(lines) - 1} lines for {body.name}, "
                           f"expected {repetitions} ended by CR LF")
    rows = np.array([[float(v) for v in line.split()] for line in lines[:-1]]).T
    if rows.shape[0] != 5:
        raise RuntimeError(f"orbtab lines for {body.name} do not hold five numbers")
    return rows
