"""How far the planets pull a body off the two-body orbit of its osculating elements.

orbtab and PyEphem's EllipticalBody both move the body on a fixed ellipse, so comparing them
says nothing about this; here the body is integrated from the same osculating state under
the Sun and the eight planets (positions from PyEphem, masses from the DE405 system) and
compared with the fixed ellipse on the same dates. Comets' non-gravitational forces (jets of
gas, worth days in Halley's perihelion time) are not modelled: the figures are a lower bound
for comets.

Heliocentric equations of motion with the indirect term, in the J2000 equatorial frame, AU
and days, integrated by the classical fourth-order Runge-Kutta method in the Sundman-like
variable s with dt = r^1.5 ds, so that steps are short near perihelion and long far out.
"""

import math

import numpy as np

import method
import sky

GM_SUN = 0.01720209895 ** 2          # AU^3 / day^2 (Gauss's constant squared)

# Sun/planet mass ratios (DE405); the Earth stands for the Earth-Moon system.
PLANETS = [("Mercury", 6023600.0), ("Venus", 408523.71), ("Earth", 328900.56),
           ("Mars", 3098708.0), ("Jupiter", 1047.3486), ("Saturn", 3497.898),
           ("Uranus", 22902.98), ("Neptune", 19412.24)]

GRID_STEP_DAYS = 4.0       # planet positions tabulated every 4 days, cubic interpolation
STEP_S = 0.6               # days per step at 1 AU: about 600 steps per circular orbit


class PlanetTable:
    """Heliocentric J2000 equatorial positions of the planets on a regular grid."""

    def __init__(self, first_jd, last_jd):
        self.start = first_jd - 2 * GRID_STEP_DAYS
        count = int((last_jd - self.start) / GRID_STEP_DAYS) + 4
        times = self.start + GRID_STEP_DAYS * np.arange(count)
        self.positions = np.empty((count, len(PLANETS), 3))
        sun = sky.ephem.Sun()
        bodies = [getattr(sky.ephem, name)() if name != "Earth" else None
                  for name, _ in PLANETS]
        for j, jd in enumerate(times):
            d = sky.ephem_date(jd)
            sun.compute(d, epoch=sky.ephem.J2000)
            sun_geo = sun.earth_distance * sky.unit_vector(float(sun.a_ra), float(sun.a_dec))
            for k, b in enumerate(bodies):
                if b is None:
                    self.positions[j, k] = -sun_geo
                    continue
                b.compute(d, epoch=sky.ephem.J2000)
                geo = b.earth_distance * sky.unit_vector(float(b.a_ra), float(b.a_dec))
                self.positions[j, k] = geo - sun_geo
        self.mass = np.array([1.0 / ratio for _, ratio in PLANETS])

    def at(self, jd):
        x = (jd - self.start) / GRID_STEP_DAYS
        j = int(math.floor(x))
        u = x - j
        w = np.array([-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2,
                      -(u + 1) * u * (u - 2) / 2, (u + 1) * u * (u - 1) / 6])
        return np.tensordot(w, self.positions[j - 1:j + 3], axes=1)


def initial_state(body):
    """Heliocentric J2000 equatorial position (AU) and velocity (AU/day) at the epoch of
    osculation, from the elements."""
    n_rad = math.radians(body.mean_motion)
    if body.kind == "C":
        mean_anomaly = body.mean_motion * (body.epoch_jd - body.perihelion_jd)
    else:
        mean_anomaly = body.mean_anomaly
    e_anom = float(method.solve_kepler(np.array([mean_anomaly]), body.e, capped=False)[0])
    p, q = method.orbit_axes(body, sky.OBLIQUITY_J2000_DEG)
    p, q = p.reshape(3), q.reshape(3)
    root = math.sqrt(1 - body.e ** 2)
    pos = body.a * (math.cos(e_anom) - body.e) * p + body.a * root * math.sin(e_anom) * q
    speed = n_rad * body.a / (1 - body.e * math.cos(e_anom))
    vel = speed * (-math.sin(e_anom) * p + root * math.cos(e_anom) * q)
    return pos, vel


def two_body(body, jd):
    """Positions (3, n) on the fixed ellipse of the elements (exact Kepler, no light-time)."""
    if body.kind == "C":
        mean_anomaly = body.mean_motion * (jd - body.perihelion_jd)
    else:
        mean_anomaly = body.mean_anomaly + body.mean_motion * (jd - body.epoch_jd)
    e_anom = method.solve_kepler(mean_anomaly, body.e, capped=False)
    p, q = method.orbit_axes(body, sky.OBLIQUITY_J2000_DEG)
    return method.heliocentric(body, e_anom, p.reshape(3, 1), q.reshape(3, 1))


def _integrate(body, planets, to_jd, masses):
    direction = 1.0 if to_jd > body.epoch_jd else -1.0

    def rates(state):
        t, x, v = state[0], state[1:4], state[4:7]
        r = math.sqrt(x @ x)
        acc = -GM_SUN * x / r ** 3
        if masses is not None:
            xp = planets.at(t)
            d = xp - x
            acc = acc + GM_SUN * (masses[:, None] * (
                d / np.linalg.norm(d, axis=1)[:, None] ** 3
                - xp / np.linalg.norm(xp, axis=1)[:, None] ** 3)).sum(axis=0)
        dt_ds = r ** 1.5
        return dt_ds * np.concatenate(([1.0], v, acc))

    pos, vel = initial_state(body)
    state = np.concatenate(([body.epoch_jd], pos, vel))
    h = direction * STEP_S
    out = [state]
    while direction * (state[0] - to_jd) < 0:
        k1 = rates(state)
        k2 = rates(state + h / 2 * k1)
        k3 = rates(state + h / 2 * k2)
        k4 = rates(state + h * k3)
        state = state + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4)
        out.append(state)
    out = np.array(out)
    return out if direction > 0 else out[::-1]


def _hermite(track, jd):
    """Cubic Hermite interpolation of positions from the integrator's steps."""
    t, x, v = track[:, 0], track[:, 1:4], track[:, 4:7]
    j = np.clip(np.searchsorted(t, jd) - 1, 0, len(t) - 2)
    h = t[j + 1] - t[j]
    u = ((jd - t[j]) / h)[:, None]
    h00 = 2 * u**3 - 3 * u**2 + 1
    h10 = u**3 - 2 * u**2 + u
    h01 = -2 * u**3 + 3 * u**2
    h11 = u**3 - u**2
    return (h00 * x[j] + h10 * h[:, None] * v[j] + h01 * x[j + 1]
            + h11 * h[:, None] * v[j + 1]).T


def perturbed(body, planets, jd, with_planets=True):
    """Heliocentric positions (3, n) at the given Julian days, integrated from the epoch
    with the planets (or, with_planets=False, with the Sun alone: a check of the
    integrator against the exact ellipse)."""
    jd = np.asarray(jd, dtype=float)
    masses = planets.mass if with_planets else None
    result = np.empty((3, len(jd)))
    after = jd >= body.epoch_jd
    if after.any():
        track = _integrate(body, planets, jd[after].max() + 1, masses)
        result[:, after] = _hermite(track, jd[after])
    if (~after).any():
        track = _integrate(body, planets, jd[~after].min() - 1, masses)
        result[:, ~after] = _hermite(track, jd[~after])
    return result
