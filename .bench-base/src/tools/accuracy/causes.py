"""The error of the method taken apart, one approximation at a time.

A careful two-body place is built from the same elements: the body at terrestrial time,
light-time iterated, Kepler's equation solved exactly, the orbit turned into the J2000
equator by the J2000 obliquity, and PyEphem's geometric J2000 Sun added. It reproduces
PyEphem's astrometric place to about an arcsecond (the report prints how closely). Each of
the method's approximations is then put back alone and the shift it causes is measured.
Put back all together, they give the method itself, which the report checks too.
"""

from dataclasses import dataclass

import numpy as np

import method
import sky

# Each approximation of the method, with the words the report uses for it.
CAUSES = {
    "solar_theory": "Low-precision solar theory (Sun's own error at the right instant)",
    "delta_t": "No Delta T: universal time used as terrestrial time (Sun and body)",
    "precession": "Elements not precessed while the Sun is referred to the equinox of date",
    "sun_apparent": "Apparent Sun (aberration, nutation) added to a geometric orbit",
    "light_time": "No light-time for the body",
    "kepler_cap": "Kepler iteration capped at 98 updates",
    "asteroid_period": "Asteroid stepped by periods of a^1.5 years of 365.25 days",
}


@dataclass
class Instants:
    """What the careful place needs at a set of instants, computed once per body."""
    jd_ut: np.ndarray
    delta_t: np.ndarray           # days, TT - UT
    sun: dict                     # PyEphem's Sun vectors, see sky.sun_vectors
    method_sun_ut: np.ndarray     # the method's Sun at the universal time given
    method_sun_tt: np.ndarray     # the method's Sun at the terrestrial time of that instant

    @classmethod
    def at(cls, jd_ut):
        jd_ut = np.asarray(jd_ut, dtype=float)
        dt = sky.delta_t_days(jd_ut)
        return cls(jd_ut, dt, sky.sun_vectors(jd_ut), method.sun_vector(jd_ut),
                   method.sun_vector(jd_ut + dt))


def geocentric(body, inst, faults=frozenset()):
    """Geocentric (J2000-equatorial unless precession is faulted) and heliocentric vectors
    (AU, shape (3, n)) of the body, with the named approximations of the method put in."""
    faults = frozenset(faults)
    unknown = faults - CAUSES.keys()
    if unknown:
        raise ValueError(f"unknown causes {sorted(unknown)}")
    time = inst.jd_ut if "delta_t" in faults else inst.jd_ut + inst.delta_t
    sun = inst.sun["j2000"]
    if "precession" in faults:
        sun = inst.sun["mean_of_date"]
    if "sun_apparent" in faults:
        sun = sun + (inst.sun["apparent"] - inst.sun["mean_of_date"])
    if "solar_theory" in faults:
        sun = sun + (inst.method_sun_tt - inst.sun["apparent"])
    if "delta_t" in faults:
        sun = sun + (inst.method_sun_ut - inst.method_sun_tt)
    obliquity = (method.obliquity_of_date(inst.jd_ut) if "precession" in faults
                 else np.full(inst.jd_ut.shape, sky.OBLIQUITY_J2000_DEG))
    p, q = method.orbit_axes(body, obliquity)
    light_days = np.zeros(inst.jd_ut.shape)
    for _ in range(1 if "light_time" in faults else 3):
        t = time - light_days
        if body.kind == "C":
            mean_anomaly = body.mean_motion * (t - body.perihelion_jd)
        elif "asteroid_period" in faults:
            mean_anomaly = body.mean_motion * (t - method.asteroid_perihelion(body, t))
        else:
            mean_anomaly = body.mean_anomaly + body.mean_motion * (t - body.epoch_jd)
        ecc_anomaly = method.solve_kepler(mean_anomaly, body.e,
                                          capped="kepler_cap" in faults)
        helio = method.heliocentric(body, ecc_anomaly, p, q)
        geo = helio + sun
        light_days = np.linalg.norm(geo, axis=0) / sky.LIGHT_AU_PER_DAY
    return geo, helio


def shares(body, inst):
    """Separation (arcmin, per instant) caused by each approximation alone, plus
    'careful vs method': the careful place against all the approximations together."""
    careful, _ = geocentric(body, inst)
    out = {name: sky.separation_arcmin(careful, geocentric(body, inst, {name})[0])
           for name in CAUSES}
    everything, _ = geocentric(body, inst, CAUSES.keys())
    out["all"] = sky.separation_arcmin(careful, everything)
    return careful, everything, out
