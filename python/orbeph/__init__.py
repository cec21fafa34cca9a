"""Places of asteroids and comets from the Minor Planet Center's element files.

The same library as the programs ``orbeph`` and ``orbtab``: the same element reader, models,
frames, sites and night, the numbers the command line writes in its csv (before their
rounding), given as numpy arrays.

    >>> import orbeph
    >>> cat = orbeph.read("MPCORB.DAT.gz")            # a catalogue: len(), cat["vesta"]
    >>> p = orbeph.places(cat[["1", "4"]], orbeph.jd("2026-12-23"))
    >>> p["ra_h"], p["dec_deg"]                        # hours and degrees, frame of date

Units: right ascension and hour angle in hours, angles in degrees, distances in AU, times as
Julian days of UTC (``jd_ut``). The element files' own times are TT. Every model and frame of
the command line is here: ``model`` one of ``MODELS`` (the first the default), ``frame``
'date' (astrometric, mean equator and equinox of date), 'J2000' (astrometric, ICRF) or
'apparent' (aberration, true equator and equinox of date).

Errors are exceptions with the programs' messages: ``ValueError`` for a bad option or value,
``OSError`` for a file that cannot be read, ``ElementError`` for a file with no element line.
A line that cannot be read is an ``ElementWarning`` and is listed in ``Catalogue.bad_lines``;
a body the model cannot compute a ``ComputeWarning``, its row NaN.

The computations release the GIL and run on ``threads`` threads (default: the processors
this process may use), as the programs do; the numbers are the same for any thread count.
"""

from __future__ import annotations

import datetime as _datetime
import os as _os
import warnings as _warnings

import numpy as _np

from . import _orbeph

__all__ = [
    "read", "places", "tonight", "jd", "Site", "Catalogue", "Body", "ElementError", "UsageError",
    "ElementWarning", "ComputeWarning", "NoteWarning", "MODELS", "FRAMES", "__version__",
]

#: The version of the programs the module belongs to (``orbeph --version``).
__version__: str = _orbeph.__version__
#: The models the command line's ``--model`` takes, its default first.
MODELS: tuple = tuple(_orbeph.MODELS)
#: The frames of a place.
FRAMES: tuple = ("date", "J2000", "apparent")

ElementError = _orbeph.ElementError
ElementError.__doc__ = "An input in which no line is in the MPC's minor-planet or comet format."
ElementError.__module__ = __name__
UsageError = _orbeph.UsageError
UsageError.__doc__ = ("A value the command line would refuse (a ValueError), with its message: "
                      "an unknown model, a site out of range, a date beyond the years 1 to 9999.")
UsageError.__module__ = __name__

# The command line tells the first 20 bad lines and counts the rest; so do the warnings.
_TOLD_AT_MOST = 20


class ElementWarning(UserWarning):
    """A line of an element file that cannot be read: ``file``, ``line`` (from 1), ``field``
    ("mean anomaly"; "line" for a line in neither format) and ``message`` (``FILE:LINE:
    columns A-B (field): "text" reason``, as the programs say it). The other lines are
    read; every bad line is in ``Catalogue.bad_lines``."""

    def __init__(self, file: str, line: int, message: str, field: str = ""):
        super().__init__(message)
        self.file = file
        self.line = line
        self.field = field
        self.message = message


class NoteWarning(UserWarning):
    """A note of the programs on the places asked, which are computed all the same: elements
    more than a year from the dates (the oldest named, with the error to expect), or dates
    outside the years 1900 to 2100 for which the Earth's ephemeris is made."""


class ComputeWarning(UserWarning):
    """A body the model cannot compute (a comet without an inclination, an open orbit for
    the classic method): its rows are NaN, the reason as the programs give it."""


def _strip_program(message: str) -> str:
    for program in ("orbtab: ", "orbeph: "):
        if message.startswith(program):
            return message[len(program):]
    return message


# ---------------------------------------------------------------------------------------
# Times.

_GREGORIAN_FROM = _datetime.datetime(1582, 10, 15)
_UNIX_EPOCH_JD = 2440587.5


def _utc_naive(when: _datetime.datetime) -> _datetime.datetime:
    if when.tzinfo is not None and when.utcoffset() is not None:
        return when.astimezone(_datetime.timezone.utc).replace(tzinfo=None)
    return when


def _jd_of_datetimes(values) -> _np.ndarray:
    """Julian days (UTC) of naive UTC datetimes: from 1582 October 15 on by the programs'
    calendar routine (the same double as the command line's ISO time); before it, as Python's
    dates are proleptic Gregorian, from the day's ordinal."""
    n = len(values)
    out = _np.empty(n)
    modern = [k for k, v in enumerate(values) if v >= _GREGORIAN_FROM]
    if modern:
        v = [values[k] for k in modern]
        out[modern] = _orbeph.julian_days(
            _np.array([t.year for t in v], _np.intc), _np.array([t.month for t in v], _np.intc),
            _np.array([t.day for t in v], _np.intc), _np.array([t.hour for t in v], _np.intc),
            _np.array([t.minute for t in v], _np.intc),
            _np.array([t.second + t.microsecond / 1e6 for t in v], float))
    for k, t in enumerate(values):
        if t < _GREGORIAN_FROM:
            out[k] = (t.toordinal() + 1721424.5 +
                      (t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6) / 86400)
    return out


def _jd_of_datetime64(values: _np.ndarray) -> _np.ndarray:
    t = values.astype("datetime64[us]")
    flat = t.ravel()
    if _np.isnat(flat).any():
        raise ValueError("a time is NaT")
    days = flat.astype("datetime64[D]")
    months = flat.astype("datetime64[M]")
    years = flat.astype("datetime64[Y]")
    micro = (flat - days).astype(_np.int64)
    out = _np.empty(flat.shape)
    modern = days >= _np.datetime64("1582-10-15")
    if modern.any():
        m = modern
        out[m] = _orbeph.julian_days(
            (years[m].astype(_np.int64) + 1970).astype(_np.intc),
            (months[m].astype(_np.int64) % 12 + 1).astype(_np.intc),
            ((days[m] - months[m]).astype(_np.int64) + 1).astype(_np.intc),
            (micro[m] // 3_600_000_000).astype(_np.intc),
            (micro[m] // 60_000_000 % 60).astype(_np.intc),
            (micro[m] % 60_000_000) / 1e6)
    old = ~modern
    if old.any():
        out[old] = _UNIX_EPOCH_JD + days[old].astype(_np.int64) + micro[old] / 86_400e6
    return out.reshape(values.shape)


def jd(when):
    """The Julian day (UTC) of a time, or a numpy array of them for several.

    ``when``: a ``datetime.datetime`` (naive: UTC; aware: converted to UTC), a
    ``datetime.date`` (0 h UTC), a ``numpy.datetime64`` or an array of them (UTC), a text as
    the command line's ``--start`` takes it (``"2026-12-23"``, ``"2026-12-23T22:00:30.25"``,
    ``"JD2461397.5"``, ``"MJD61397"``, ``"now"``), a number (already a Julian day), or a
    sequence of any of these. From 1582 October 15 on a datetime gives the same double as
    its ISO text on the command line; Python's dates before it are proleptic Gregorian.
    Python's datetimes hold no leap second: give it as text (``"2016-12-31T23:59:60"``, taken
    as 0 h of the next day, as the command line takes it) or as a Julian day.
    """
    if isinstance(when, (int, float, _np.floating, _np.integer)) and not isinstance(when, bool):
        return float(when)
    if isinstance(when, str):
        value = _orbeph.parse_when(when)
        if value is None:
            raise UsageError(f'"{when}": {_orbeph.when_error(when)}')
        return value
    if isinstance(when, _datetime.datetime):
        return float(_jd_of_datetimes([_utc_naive(when)])[0])
    if isinstance(when, _datetime.date):
        return float(_jd_of_datetimes([_datetime.datetime(when.year, when.month, when.day)])[0])
    if isinstance(when, _np.datetime64):
        return float(_jd_of_datetime64(_np.array([when]))[0])
    array = _np.asarray(when) if not isinstance(when, _np.ndarray) else when
    if array.dtype.kind == "M":
        return _jd_of_datetime64(array)
    if array.dtype.kind in "fiu":
        return array.astype(float)
    values = list(when)
    if values and all(isinstance(v, _datetime.datetime) for v in values):
        return _jd_of_datetimes([_utc_naive(v) for v in values])
    return _np.array([jd(v) for v in values], float)


# ---------------------------------------------------------------------------------------
# The catalogue.

class Body:
    """One body of a catalogue: its line of the file parsed as the programs parse it.

    ``designation`` as the file writes it, ``key`` the designation a script joins on (as the
    csv's ``designation`` column), ``number`` (a minor planet's or periodic comet's, or
    None), ``name``, ``kind`` ('minor planet' or 'comet'), ``packed``, ``line`` (its line
    number in the file), ``epoch`` (JD, TT, or None), ``H`` and ``G`` (a comet's total
    magnitude and slope k; None when blank), ``text`` (the line itself)."""

    __slots__ = ("_catalogue", "_index", "_entry")

    def __init__(self, catalogue: "Catalogue", index: int):
        self._catalogue = catalogue
        self._index = index
        self._entry = catalogue._lines.entry(index)

    def __getattr__(self, name):
        entry = object.__getattribute__(self, "_entry")
        if name in entry:
            return entry[name]
        raise AttributeError(name)

    @property
    def catalogue(self) -> "Catalogue":
        """A catalogue of this body alone."""
        return self._catalogue[[self._index]]

    def __repr__(self) -> str:
        return f"<orbeph.Body {self._entry['designation']!r} line {self._entry['line']}>"


class Catalogue:
    """The bodies of an element file, in its order (see ``read``).

    ``len(cat)``, iteration (``Body``), ``cat[k]`` a body by position, ``cat["vesta"]`` the
    first body answering to an identifier as ``--object`` takes it (a number ``4`` or
    ``(4)``, a name, a designation ``2024 AA``, ``2P``, ``C/1995 O1``, or a packed form; a
    ``KeyError`` when none does), ``cat[["1", "4"]]``, ``cat[0:10]`` or ``cat[cat.H < 10]``
    a catalogue of those bodies (by names: every body answering, in the file's order).

    Field arrays (numpy, one value a body, NaN where the file gives none): ``numbers`` (a
    minor planet's number, 0 for none), ``designations``, ``names``, ``packed``, ``comets``
    (bool), ``epochs`` (JD, TT), ``a`` (AU), ``e``, ``q`` (AU), ``i``, ``node``, ``peri``,
    ``M`` (degrees, J2000 ecliptic), ``u`` (mean daily motion, degrees a day), ``H``, ``G``
    (a comet's total magnitude and slope k). ``bad_lines``: the ``ElementWarning`` of every
    line that could not be read. ``source``: the name the messages give the input."""

    _FIELDS = ("numbers", "designations", "names", "packed", "comets", "epochs", "a", "e", "q",
               "i", "node", "peri", "M", "u", "H", "G")

    def __init__(self, lines, bad_lines=()):
        self._lines = lines
        self._fields = None
        self.bad_lines = list(bad_lines)

    @property
    def source(self) -> str:
        return self._lines.source

    def __len__(self) -> int:
        return len(self._lines)

    def __iter__(self):
        for k in range(len(self)):
            yield Body(self, k)

    def __repr__(self) -> str:
        return f"<orbeph.Catalogue of {len(self)} bodies from {self.source!r}>"

    def _subset(self, indices) -> "Catalogue":
        return Catalogue(_orbeph.subset([(self._lines, int(k)) for k in indices]))

    def __getitem__(self, key):
        if isinstance(key, (int, _np.integer)):
            k = int(key)
            if k < 0:
                k += len(self)
            if not 0 <= k < len(self):
                raise IndexError("catalogue index out of range")
            return Body(self, k)
        if isinstance(key, slice):
            return self._subset(range(*key.indices(len(self))))
        if isinstance(key, str):
            found, answered = self._lines.find([key])
            if not found:
                raise KeyError(f'no body "{key}" in {self.source}')
            return Body(self, found[0])
        if isinstance(key, _np.ndarray) and key.dtype == bool:
            if key.shape != (len(self),):
                raise IndexError("a mask of the catalogue holds one value a body")
            return self._subset(_np.flatnonzero(key))
        keys = list(key)
        if all(isinstance(k, (int, _np.integer)) and not isinstance(k, bool) for k in keys):
            return self._subset(k + len(self) if k < 0 else k for k in keys)
        names = [str(k) for k in keys]
        found, answered = self._lines.find(names)
        missing = [name for name, ok in zip(names, answered) if not ok]
        if missing:
            raise KeyError("; ".join(f'no body "{name}" in {self.source}' for name in missing))
        return self._subset(found)

    def _field(self, name):
        if self._fields is None:
            self._fields = self._lines.fields()
            for text in ("designations", "names", "packed"):
                self._fields[text] = _np.array(self._fields[text], dtype=object)
        return self._fields[name]


_FIELD_DOCS = {
    "numbers": "A minor planet's number, 0 for none (a comet's is in its designation).",
    "designations": "The designation as the file writes it: '(4) Vesta', '2P/Encke'.",
    "names": "The name, '' for none.",
    "packed": "The packed designation of columns 1-7 (minor planets) or 1-12 (comets).",
    "comets": "True for a comet's line.",
    "epochs": "The epoch of the elements, JD (TT); NaN for none.",
    "a": "Semi-major axis, AU (a comet's from q and e on an ellipse; NaN otherwise).",
    "e": "Eccentricity.",
    "q": "Perihelion distance, AU (a minor planet's from a and e).",
    "i": "Inclination, degrees, J2000 ecliptic.",
    "node": "Longitude of the ascending node, degrees, J2000 ecliptic and equinox.",
    "peri": "Argument of perihelion, degrees.",
    "M": "Mean anomaly at the epoch, degrees (minor planets; NaN for comets).",
    "u": "Mean daily motion, degrees a day (minor planets; NaN for comets).",
    "H": "Absolute magnitude H (a comet's total absolute magnitude); NaN for none.",
    "G": "Slope parameter G (a comet's k); NaN for none.",
}
for _name in Catalogue._FIELDS:
    setattr(Catalogue, _name, property(lambda self, _n=_name: self._field(_n),
                                       doc=_FIELD_DOCS[_name] + " A numpy array, a value a body."))


def read(source, *, threads: int | None = None) -> Catalogue:
    """Reads an element file into a catalogue, as the programs read ``--elements``.

    ``source``: a path (``str`` or path-like; ``"-"`` standard input; gzipped or plain,
    whatever its name), an open file (text or binary; its name in the messages), ``bytes``,
    or an iterable of lines. The formats: the MPC's minor-planet export format (MPCORB.DAT,
    its header skipped) and comet format (CometEls.txt), line by line. A line that cannot
    be read is an ``ElementWarning`` (the first 20, then one that counts the rest) and is in
    ``bad_lines``; an input with no element line raises ``ElementError``, one that cannot be
    opened or read ``OSError``. The lines are parsed on ``threads`` threads, without the GIL.
    """
    workers = _threads(threads)
    if isinstance(source, (str, _os.PathLike)):
        path = _os.fspath(source)
        lines, bad = _orbeph.read_path(path, path, workers)
    elif isinstance(source, (bytes, bytearray, memoryview)):
        lines, bad = _orbeph.read_text(bytes(source), "<bytes>", workers)
    elif hasattr(source, "read"):
        content = source.read()
        name = getattr(source, "name", None)
        name = name if isinstance(name, str) else "<file>"
        if isinstance(content, str):
            content = content.encode("utf-8", "surrogateescape")
        lines, bad = _orbeph.read_text(bytes(content), name, workers)
    else:
        text = "\n".join(line.rstrip("\r\n") if isinstance(line, str)
                         else line.decode("utf-8", "surrogateescape").rstrip("\r\n")
                         for line in source)
        lines, bad = _orbeph.read_text(text.encode("utf-8", "surrogateescape"), "<lines>",
                                       workers)
    bad_lines = [ElementWarning(file, line, _strip_program(message), field)
                 for file, line, field, message in bad]
    for warning in bad_lines[:_TOLD_AT_MOST]:
        _warnings.warn(warning, stacklevel=2)
    if len(bad_lines) > _TOLD_AT_MOST:
        more = len(bad_lines) - _TOLD_AT_MOST
        _warnings.warn(ElementWarning(lines.source, 0, f"{more} more lines could not be read"),
                       stacklevel=2)
    return Catalogue(lines, bad_lines)


# ---------------------------------------------------------------------------------------
# The observer.

class Site:
    """An observer on the Earth's surface, for the places seen from it and for the night.

    ``Site(latitude, longitude, height=0)``: geodetic degrees (north positive, east
    positive) and metres above the WGS84 ellipsoid, held to the ranges the command line's
    ``--site`` takes (a ``ValueError`` with its message otherwise).
    ``Site.from_code("568", "ObsCodes.html")``: an MPC observatory code (case matters) of the
    list of codes, plain or gzipped. ``refraction``: altitudes refracted for a standard
    atmosphere (1013.25 hPa, 10 C), as the programs refract them unless ``--no-refraction``.
    ``latitude``, ``longitude``, ``height`` and ``name`` ("568 Maunakea"; empty for typed
    coordinates) are the site as the programs take it."""

    def __init__(self, latitude: float, longitude: float, height: float = 0.0, *,
                 refraction: bool = True, **atmosphere):
        self._site = [f"{float(latitude)!r},{float(longitude)!r},{float(height)!r}"]
        self._init(refraction, atmosphere)

    @classmethod
    def from_code(cls, code: str, observatories, *, refraction: bool = True,
                  **atmosphere) -> "Site":
        """The site of an MPC observatory code in the list of codes at ``observatories``."""
        site = cls.__new__(cls)
        site._site = [str(code), "--observatories", _os.fspath(observatories)]
        site._init(refraction, atmosphere)
        return site

    def _init(self, refraction, atmosphere):
        self.refraction = bool(refraction)
        # Settings of the atmosphere that the command line takes as options of its own
        # (--NAME VALUE), passed on as they are.
        self._atmosphere = dict(atmosphere)
        self.latitude, self.longitude, self.height, self.name = _orbeph.site_of(self._options())

    def _options(self) -> list:
        options = ["--site", self._site[0], *self._site[1:]]
        if not self.refraction:
            options.append("--no-refraction")
        for name, value in self._atmosphere.items():
            options += ["--" + name.replace("_", "-"), str(value)]
        return options

    def __repr__(self) -> str:
        where = f"{self.latitude:.4f}, {self.longitude:.4f}, {self.height:g} m"
        return f"<orbeph.Site {self.name + ' ' if self.name else ''}({where})>"


# ---------------------------------------------------------------------------------------
# Places.

def _threads(threads) -> int:
    if threads is None:
        return 0
    if isinstance(threads, bool) or not isinstance(threads, (int, _np.integer)) or threads < 1:
        raise ValueError("threads: not a whole number of 1 or more")
    return int(threads)


def _frame_options(frame: str) -> list:
    if frame == "apparent":
        return ["--apparent"]
    if frame in ("date", "J2000"):
        return ["--equinox", frame]
    raise ValueError(f"frame: {frame!r} is not one of " + ", ".join(FRAMES))


def _lines_of(bodies):
    if isinstance(bodies, Catalogue):
        return bodies._lines, False
    if isinstance(bodies, Body):
        return bodies.catalogue._lines, True
    items = list(bodies)
    if not all(isinstance(b, Body) for b in items):
        raise TypeError("bodies: a Catalogue, a Body or a sequence of Body")
    return _orbeph.subset([(b._catalogue._lines, b._index) for b in items]), False


def _warn_not_computed(why_not, stacklevel=3):
    for reason in why_not:
        if reason:
            _warnings.warn(ComputeWarning(reason), stacklevel=stacklevel)


def places(bodies, times, model: str | None = None, frame: str = "date",
           site: Site | None = None, threads: int | None = None) -> _np.ndarray:
    """The places of bodies at times: a numpy structured array of shape (bodies, times).

    ``bodies``: a ``Catalogue``, a ``Body`` or a sequence of bodies. ``times``: anything
    ``jd`` takes (a datetime, datetime64 or a Julian day of UTC, or an array of them, whose
    shape the result keeps after the bodies' axis); a single time (or a single ``Body``)
    drops its axis. ``model``: one of ``MODELS`` (None:
    the command line's default, ``MODELS[0]``). ``frame``: 'date' (astrometric place,
    mean equator and equinox of date; the default, as ``--equinox date``), 'J2000'
    (astrometric, ICRF) or 'apparent' (aberration, true equator and equinox of date).
    ``site``: a ``Site``; None, the Earth's centre.

    Fields, the csv's columns of ``orbtab --format csv`` for the same request, unrounded:
    ``jd_ut`` (JD, UTC), ``ra_h`` (hours), ``dec_deg``, ``earth_au`` (from the Earth's
    centre or the site), ``sun_au`` (AU), ``elong_deg``, ``phase_deg``, ``mag`` (NaN without
    an absolute magnitude); with a site ``alt_deg``, ``az_deg`` (from north through east,
    refracted unless the site says otherwise), ``airmass`` (NaN below the horizon),
    ``hour_angle_h`` (west positive); and but for the classic model ``motion_arcsec_min``,
    ``motion_pa_deg``, ``elong_side`` ('E' evening sky, 'W' morning), ``moon_sep_deg``,
    ``moon_illum``.

    Times evenly spaced are computed as ``orbtab --start --step --count`` computes its
    table: each the first plus k times the step of the first two, to the last bit, or within
    four last bits of the mean step (a grid of calendar times, hours apart say, whose Julian
    days are no exact progression; ``jd_ut`` then gives the table's instants). Others are
    each its own instant, as ``orbeph --at``. A body the model cannot compute gets NaN rows and a
    ``ComputeWarning``. Computed without the GIL on ``threads`` threads.
    """
    options = [] if model is None else ["--model", str(model)]
    options += _frame_options(frame)
    if site is not None:
        if not isinstance(site, Site):
            raise TypeError("site: an orbeph.Site")
        options += site._options()
    if threads is not None:
        options += ["--threads", str(_threads(threads))]
    lines, one_body = _lines_of(bodies)
    instants = jd(times)
    scalar_time = _np.ndim(instants) == 0
    flat = _np.atleast_1d(_np.asarray(instants, float)).ravel()
    result, why_not, notes = _orbeph.places(lines, options, flat.tolist())
    _warn_not_computed(_strip_program(w) for w in why_not)
    for note in notes:
        _warnings.warn(NoteWarning(_strip_program(note)), stacklevel=2)
    if scalar_time:
        result = result[:, 0]
    elif _np.ndim(instants) > 1:
        result = result.reshape((result.shape[0],) + _np.shape(instants))
    if one_body:
        result = result[0]
    return result


# ---------------------------------------------------------------------------------------
# The night.

_NOT_A_TIME = _np.datetime64("NaT", "ms")


def _datetime64_of(jd_utc: float) -> _np.datetime64:
    if jd_utc != jd_utc:
        return _NOT_A_TIME
    return _np.datetime64(round((jd_utc - _UNIX_EPOCH_JD) * 86_400_000), "ms")


TONIGHT_DTYPE = _np.dtype([
    ("object", object), ("number", _np.int64), ("designation", object),
    ("best_ut", "datetime64[ms]"), ("best_alt_deg", float), ("rise_ut", "datetime64[ms]"),
    ("transit_ut", "datetime64[ms]"), ("set_ut", "datetime64[ms]"), ("mag", float),
    ("ra_h", float), ("dec_deg", float), ("motion_arcsec_min", float),
    ("moon_sep_deg", float), ("horizon", "U14"), ("index", _np.int64)])


def tonight(catalogue, site: Site, date=None, brighter: float = 15, min_altitude: float = 30,
            darkness: str = "astronomical", frame: str = "J2000",
            threads: int | None = None) -> _np.ndarray:
    """What is worth observing from a site on one night, as ``orbeph --tonight`` lists it.

    The bodies that reach ``min_altitude`` degrees while the Sun is below -18 degrees
    (``darkness='astronomical'``), brighter than magnitude ``brighter``, the brightest first.
    ``date``: the evening's date (a ``datetime.date`` or ``"YYYY-MM-DD"``; the night runs
    from the site's local mean noon to the next); None, the night under way, or the next once
    its darkness is over. ``frame``: of ``ra_h`` and ``dec_deg``, 'J2000' (the default, as
    the list's), 'date' or 'apparent'.

    A structured array, one row a body, the csv's columns: ``object``, ``number`` (a minor
    planet's, 0 for none), ``designation`` (the key a script joins on), ``best_ut`` (when it
    stands highest while dark, UTC), ``best_alt_deg``, ``rise_ut``, ``transit_ut``,
    ``set_ut`` (NaT where there is none), ``mag``, ``ra_h``, ``dec_deg``,
    ``motion_arcsec_min``, ``moon_sep_deg``; and ``horizon`` ('rises and sets', 'always up',
    'never up') and ``index`` (the body's position in ``catalogue``). A body without an
    absolute magnitude cannot be ranked: a ``ComputeWarning``. A night without darkness
    gives an empty list and a ``ComputeWarning`` that says so.
    """
    if not isinstance(site, Site):
        raise TypeError("site: an orbeph.Site")
    options = ["--tonight", *site._options(), *_frame_options(frame)]
    if date is not None:
        if isinstance(date, _datetime.datetime):
            date = date.date()
        options += ["--date", date.isoformat() if isinstance(date, _datetime.date) else str(date)]
    options += ["--brighter", repr(float(brighter)), "--min-altitude", repr(float(min_altitude))]
    if darkness != "astronomical":
        options += ["--darkness", str(darkness)]
    if isinstance(catalogue, Body):
        catalogue = catalogue.catalogue
    lines, _ = _lines_of(catalogue)
    rows, night, why_not = _orbeph.tonight(lines, options, _threads(threads))
    _warn_not_computed((_strip_program(w) for w in why_not), stacklevel=3)
    if not night["dark"]:
        _warnings.warn(ComputeWarning(
            "no astronomical darkness at the site on the night (the Sun stays above -18 "
            "degrees): the list is empty"), stacklevel=2)
    out = _np.zeros(len(rows), TONIGHT_DTYPE)
    for k, (body, best, alt, rise, transit, set_, mag, ra, dec, motion, moon, horizon) in enumerate(rows):
        entry = lines.entry(body)
        number = entry["number"] if entry["kind"] == "minor planet" and entry["number"] else 0
        out[k] = (entry["designation"], number, entry["key"], _datetime64_of(best), alt,
                  _datetime64_of(rise), _datetime64_of(transit), _datetime64_of(set_), mag, ra,
                  dec, motion, moon, horizon, body)
    return out
