"""The report's bodies as lines of the Minor Planet Center's element files: the export format
of MPCORB.DAT for the asteroids, the format of CometEls.txt for the comets, so that orbtab's
command line can read them with --elements.

A line holds fewer digits than the published elements: five decimals of a degree for an
asteroid's angles, seven of the eccentricity, four of a degree and of the day of perihelion
for a comet. written_body() gives the body exactly as its line holds it, and both sides of
the comparison are given that body. The magnitude fields are left blank, as the formats
allow: the report compares places only.

Columns are 1-based and inclusive, as the formats are described; every number with fixed
decimals has its decimal point in its own column.
"""

from dataclasses import replace
import re

import method
from orbtab_pipe import calendar_date

MINOR_PLANET_WIDTH = 202
COMET_WIDTH = 168
# Packed dates: the century as a letter (I = 18, J = 19, K = 20), the month and the day as
# one character each (1-9, then A = 10 onwards).
PACKED_DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUV"


def pack_date(year, month, day):
    """The packed form of a date at 0 h: "K2289" = 2022 Aug 9."""
    century, yy = divmod(year, 100)
    return f"{chr(ord('A') + century - 10)}{yy:02d}{PACKED_DIGITS[month]}{PACKED_DIGITS[day]}"


def pack_number(number):
    """A minor planet's packed number, for numbers below 100000 (all the report needs)."""
    if not 0 < number < 100000:
        raise ValueError(f"no packed form here for number {number}")
    return f"{number:05d}"


# The numeric fields of each format: columns, the format of the value, and the column of
# its decimal point. The lines are written from these and read back from them.
MINOR_PLANET_FIELDS = {
    "mean_anomaly": (27, 35, "9.5f", 30),
    "peri": (38, 46, "9.5f", 41),
    "node": (49, 57, "9.5f", 52),
    "inc": (60, 68, "9.5f", 63),
    "e": (71, 79, "9.7f", 72),
    "mean_motion": (81, 91, "11.8f", 83),
    "a": (93, 103, "11.7f", None),
}
COMET_FIELDS = {
    "year": (15, 18, "4d", None),
    "month": (20, 21, "02d", None),
    "day": (23, 29, "7.4f", 25),
    "q": (31, 39, "9.6f", 33),
    "e": (42, 49, "8.6f", 43),
    "peri": (52, 59, "8.4f", 55),
    "node": (62, 69, "8.4f", 65),
    "inc": (72, 79, "8.4f", 75),
}


class Columns:
    """A line of fixed columns, filled field by field; a field must fill its columns."""

    def __init__(self, width):
        self.chars = [" "] * width

    def put(self, first, last, text, point=None):
        if len(text) != last - first + 1:
            raise ValueError(f"{text!r} does not fill columns {first}-{last}")
        if point is not None and text[point - first] != ".":
            raise ValueError(f"{text!r}: its point belongs in column {point}")
        self.chars[first - 1:last] = list(text)

    def put_fields(self, fields, values):
        for key, (first, last, form, point) in fields.items():
            self.put(first, last, format(values[key], form), point)

    def text(self):
        return "".join(self.chars).rstrip()


def read_fields(line, fields):
    """The numbers of a line, by the field table it was written with."""
    return {key: float(line[first - 1:last]) for key, (first, last, _, _) in fields.items()}


def _minor_planet_parts(body):
    found = re.fullmatch(r"(\d+) (.+)", body.name)
    if body.kind != "A" or not found:
        raise ValueError(f"{body.name} is not a numbered asteroid")
    return int(found.group(1)), found.group(2)


def _comet_parts(body):
    found = re.fullmatch(r"(\d+)([PD])/(.+)", body.name)
    if body.kind != "C" or not found:
        raise ValueError(f"{body.name} is not a numbered periodic comet")
    return int(found.group(1)), found.group(2), found.group(3)


def _epoch_date(jd):
    year, month, day = calendar_date(jd)
    if day != int(day):
        raise ValueError(f"epoch JD {jd} is not at 0 h")
    return year, month, int(day)


def minor_planet_line(body):
    """MPCORB.DAT's export format: the packed number, the epoch, M, the angles, e, n and a
    with their fixed decimals, and the readable designation "(1) Ceres"."""
    number, name = _minor_planet_parts(body)
    line = Columns(MINOR_PLANET_WIDTH)
    line.put(1, 7, f"{pack_number(number):<7}")
    line.put(21, 25, pack_date(*_epoch_date(body.epoch_jd)))
    line.put_fields(MINOR_PLANET_FIELDS, dict(
        mean_anomaly=body.mean_anomaly % 360.0, peri=body.peri, node=body.node,
        inc=body.inc, e=body.e, mean_motion=body.mean_motion, a=body.a))
    line.put(167, 194, f"{'(' + str(number) + ') ' + name:>14}".ljust(28))
    return line.text()


def comet_line(body):
    """CometEls.txt's format: number and orbit type, the time of perihelion as year, month
    and day with four decimals, q, e and the angles, the epoch, and "2P/Encke"."""
    number, orbit_type, _ = _comet_parts(body)
    year, month, day = calendar_date(body.perihelion_jd)
    line = Columns(COMET_WIDTH)
    line.put(1, 4, f"{number:04d}")
    line.put(5, 5, orbit_type)
    line.put_fields(COMET_FIELDS, dict(
        year=year, month=month, day=round(day, 4), q=body.a * (1.0 - body.e), e=body.e,
        peri=body.peri, node=body.node, inc=body.inc))
    line.put(82, 89, "{:04d}{:02d}{:02d}".format(*_epoch_date(body.epoch_jd)))
    line.put(103, 158, f"{body.name:<56}")
    return line.text()


def element_line(body):
    return minor_planet_line(body) if body.kind == "A" else comet_line(body)


def written_body(body):
    """The body as its element line holds it. An asteroid keeps the line's mean motion,
    which agrees with Gauss's law for the line's a to its last digit; a comet's semi-major
    axis is q / (1 - e) from the line's q and e, and its period a^1.5 years, as a reader of
    the format takes them (a comet's line gives no period)."""
    line = element_line(body)
    if body.kind == "A":
        v = read_fields(line, MINOR_PLANET_FIELDS)
        return replace(body, mean_anomaly=v["mean_anomaly"], peri=v["peri"], node=v["node"],
                       inc=v["inc"], e=v["e"], written_motion=v["mean_motion"], a=v["a"])
    v = read_fields(line, COMET_FIELDS)
    a = v["q"] / (1.0 - v["e"])
    perihelion = method.julian_day(v["day"], int(v["month"]), int(v["year"]))
    return replace(body, e=v["e"], a=a, peri=v["peri"], node=v["node"], inc=v["inc"],
                   perihelion_jd=perihelion, period_years=a**1.5)


def object_id(body):
    """What --object names the body by: the asteroid's number, the comet's "2P"."""
    if body.kind == "A":
        return str(_minor_planet_parts(body)[0])
    number, orbit_type, _ = _comet_parts(body)
    return f"{number}{orbit_type}"
