"""The Swiss Ephemeris, read through ctypes from Debian's shared library (libswe2.0, with the
files of swe-basic-data in /usr/share/libswe/ephe: sepl_18.se1 the planets, semo_18.se1 the
Moon, seas_18.se1 Ceres, Pallas, Juno and Vesta, 1800-2400, all built on JPL's DE431).

The library is AGPL: it serves the accuracy tools and the generators of test references
only, and nothing that the project builds or ships links it.

Two uses:
- astrometric_place(): the astrometric J2000 place of one of the four asteroids, geocentric,
  as the MPC's ephemerides give it (light-time kept, no aberration, no deflection, the ICRS);
- heliocentric()/barycentric(): geometric positions in the ICRS equator (AU), for the
  planets that pull an integrated orbit and for the Earth that sees it.

swe_calc() is called with terrestrial time (TT, the library's "ET"), and every answer is
checked to come from the files: if a file is missing the library quietly falls back to its
analytical Moshier theory, good only to about an arcsecond, and says so by the flags it
returns; a place from that fallback is refused here.
"""

import ctypes
import ctypes.util
import math
import os

EPHEMERIS_PATH = "/usr/share/libswe/ephe"

# Bodies (swephexp.h).
SUN, MOON, MERCURY, VENUS, MARS, JUPITER, SATURN, URANUS, NEPTUNE = 0, 1, 2, 3, 4, 5, 6, 7, 8
EARTH = 14
ASTEROIDS = {"Ceres": 17, "Pallas": 18, "Juno": 19, "Vesta": 20}

# Flags (swephexp.h).
SEFLG_SWIEPH = 2
SEFLG_HELCTR = 8
SEFLG_TRUEPOS = 16
SEFLG_J2000 = 32
SEFLG_NONUT = 64
SEFLG_NOGDEFL = 512
SEFLG_NOABERR = 1024
SEFLG_EQUATORIAL = 2 * 1024
SEFLG_XYZ = 4 * 1024
SEFLG_BARYCTR = 16 * 1024
SEFLG_ICRS = 128 * 1024

# The MPC's astrometric place: the J2000 frame of the ICRS, the light-time kept.
ASTROMETRIC = (SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_ICRS | SEFLG_EQUATORIAL | SEFLG_NOABERR
               | SEFLG_NOGDEFL)
# Geometric positions at the instant itself, as vectors in the ICRS equator.
GEOMETRIC = (SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_ICRS | SEFLG_EQUATORIAL | SEFLG_XYZ
             | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT)


class SwissEphemerisMissing(RuntimeError):
    pass


def _load():
    names = [ctypes.util.find_library("swe"), "libswe.so.2", "libswe.so"]
    for name in names:
        if not name:
            continue
        try:
            return ctypes.CDLL(name)
        except OSError:
            continue
    raise SwissEphemerisMissing("the Swiss Ephemeris library is missing: "
                                "apt-get install libswe-dev swe-basic-data")


_lib = None


def library():
    global _lib
    if _lib is None:
        if not os.path.exists(os.path.join(EPHEMERIS_PATH, "seas_18.se1")):
            raise SwissEphemerisMissing(f"no ephemeris files in {EPHEMERIS_PATH}: "
                                        "apt-get install swe-basic-data")
        lib = _load()
        lib.swe_set_ephe_path.argtypes = [ctypes.c_char_p]
        lib.swe_set_ephe_path.restype = None
        lib.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int32,
                                 ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
        lib.swe_calc.restype = ctypes.c_int32
        lib.swe_version.argtypes = [ctypes.c_char_p]
        lib.swe_version.restype = ctypes.c_char_p
        lib.swe_set_ephe_path(EPHEMERIS_PATH.encode())
        _lib = lib
    return _lib


def version():
    buffer = ctypes.create_string_buffer(256)
    return library().swe_version(buffer).decode()


_out = (ctypes.c_double * 6)()
_error = ctypes.create_string_buffer(256)


def calc(tt, body, flags):
    """swe_calc at terrestrial time tt (JD): the six numbers it returns."""
    done = library().swe_calc(tt, body, flags, _out, _error)
    if done < 0 or not done & SEFLG_SWIEPH:
        raise SwissEphemerisMissing(f"swe_calc(body {body}, JD {tt}) did not use the "
                                    f"ephemeris files: {_error.value.decode()}")
    return tuple(_out)


def astrometric_place(name, tt):
    """(right ascension in hours, declination in degrees, distance from the Earth in AU) of
    one of the four asteroids at terrestrial time tt, geocentric."""
    lon, lat, dist = calc(tt, ASTEROIDS[name], ASTROMETRIC)[:3]
    return lon % 360.0 / 15.0, lat, dist


def heliocentric(body, tt):
    """Geometric position (AU, ICRS equator) from the Sun's centre. The outer planets are
    the barycentres of their systems, as their masses below are."""
    return calc(tt, body, GEOMETRIC | SEFLG_HELCTR)[:3]


def barycentric(body, tt):
    """Geometric position (AU, ICRS equator) from the solar system's barycentre."""
    return calc(tt, body, GEOMETRIC | SEFLG_BARYCTR)[:3]


def geocentric(body, tt):
    """Geometric position (AU, ICRS equator) from the Earth's centre (the Moon's)."""
    return calc(tt, body, GEOMETRIC)[:3]


def radians_between(ra1_h, dec1_deg, ra2_h, dec2_deg):
    """The angle between two places, radians (haversine, exact for small angles)."""
    a1, d1 = math.radians(15 * ra1_h), math.radians(dec1_deg)
    a2, d2 = math.radians(15 * ra2_h), math.radians(dec2_deg)
    h = (math.sin((d2 - d1) / 2) ** 2
         + math.cos(d1) * math.cos(d2) * math.sin((a2 - a1) / 2) ** 2)
    return 2 * math.asin(min(1.0, math.sqrt(h)))
