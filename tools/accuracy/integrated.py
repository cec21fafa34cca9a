"""An integrated orbit of our own, apart from the library: the reference for bodies that the
Swiss Ephemeris does not hold (comets, near-Earth asteroids), and a check of itself on the
four asteroids it does hold.

- The start: the MPC's osculating elements (heliocentric, the J2000 ecliptic turned to the
  equator by the obliquity 84381.448", mu = k^2 with Gauss's k, times TT), as the state at
  the line's epoch: an asteroid's epoch with its mean anomaly, a comet's epoch of osculation
  (columns 82-89) on the conic of its q, e and perihelion time.
- The forces, heliocentric: the Sun; Mercury, Venus, the Earth and the Moon each on its own,
  Mars, and the systems of Jupiter, Saturn, Uranus and Neptune, each pulling the body and the
  Sun (the indirect term); DE440's mass ratios; the Sun's relativistic term (PPN, beta =
  gamma = 1). Gravity only: the one-line formats carry no non-gravitational parameters.
- The planets: the Swiss Ephemeris's (JPL's DE431 in its files), geometric, at each instant
  the integrator asks for.
- The integrator: scipy's DOP853 (Dormand and Prince's 8th order with its own error
  estimate and step control), relative tolerance 1e-12, and its 7th-order dense output
  between the steps.
- The place: the Earth's centre and the Sun barycentric from the same ephemeris, the
  light-time iterated, the direction in the ICRS: the astrometric J2000 place.

Run with Debian's Python (python3-scipy, python3-numpy, python3-erfa, libswe-dev,
swe-basic-data).
"""

import math

import erfa
import numpy as np
from scipy.integrate import solve_ivp

import swiss

K = 0.01720209895                      # Gauss's constant, AU^1.5 / day
GM_SUN = K * K                         # AU^3 / day^2
C_AU_DAY = 173.1446326846693           # the speed of light, AU / day
OBLIQUITY_J2000 = math.radians(84381.448 / 3600.0)
RTOL = 1e-12
ATOL = 1e-15

# Sun / planet mass ratios of DE440 (the outer planets as the barycentres of their systems).
EARTH_MOON_RATIO = 81.3005690699
_EMB = 328900.559708
MASS_RATIOS = {
    swiss.MERCURY: 6023597.400017,
    swiss.VENUS: 408523.718655,
    swiss.EARTH: _EMB * (1.0 + EARTH_MOON_RATIO) / EARTH_MOON_RATIO,
    swiss.MOON: _EMB * (1.0 + EARTH_MOON_RATIO),
    swiss.MARS: 3098703.590267,
    swiss.JUPITER: 1047.348644,
    swiss.SATURN: 3497.901768,
    swiss.URANUS: 22902.981613,
    swiss.NEPTUNE: 19412.259776,
}
PULLING = list(MASS_RATIOS)
GM = np.array([GM_SUN / MASS_RATIOS[b] for b in PULLING])


def planets(tt):
    """Heliocentric positions (AU, ICRS equator) of the pulling bodies at TT, one a row."""
    rows = []
    earth = None
    for body in PULLING:
        if body == swiss.MOON:
            continue
        rows.append(swiss.heliocentric(body, tt))
        if body == swiss.EARTH:
            earth = rows[-1]
    moon = np.add(earth, swiss.geocentric(swiss.MOON, tt))
    rows.insert(PULLING.index(swiss.MOON), moon)
    return np.array(rows)


def acceleration(tt, x, v):
    r2 = x @ x
    r = math.sqrt(r2)
    acc = -GM_SUN * x / (r2 * r)
    p = planets(tt)
    d = p - x
    dn = np.linalg.norm(d, axis=1)
    pn = np.linalg.norm(p, axis=1)
    acc += (GM[:, None] * (d / dn[:, None] ** 3 - p / pn[:, None] ** 3)).sum(axis=0)
    # The Sun's relativistic term.
    acc += GM_SUN / (C_AU_DAY ** 2 * r2 * r) * ((4 * GM_SUN / r - v @ v) * x
                                                + 4 * (x @ v) * v)
    return acc


def _rates(tt, y):
    return np.concatenate((y[3:], acceleration(tt, y[:3], y[3:])))


def _rotation(peri, node, inc):
    """From the orbit's plane (x to perihelion) to the ICRS equator, angles in degrees."""
    w, o, i = (math.radians(v) for v in (peri, node, inc))
    return erfa.rx(-OBLIQUITY_J2000, erfa.rz(-o, erfa.rx(-i, erfa.rz(-w, np.eye(3)))))


def _newton(f, df, x):
    for _ in range(100):
        step = f(x) / df(x)
        x -= step
        if abs(step) < 1e-15 * max(1.0, abs(x)):
            break
    return x


def conic_state(q, e, dt_from_perihelion, peri, node, inc):
    """Heliocentric position (AU) and velocity (AU/day), ICRS equator, on the conic of
    perihelion distance q and eccentricity e, dt days after perihelion, mu = k^2."""
    if e < 1.0:
        a = q / (1.0 - e)
        n = K / a ** 1.5
        m = math.remainder(n * dt_from_perihelion, 2 * math.pi)
        ecc = _newton(lambda x: x - e * math.sin(x) - m, lambda x: 1 - e * math.cos(x), m)
        s, c = math.sin(ecc), math.cos(ecc)
        root = math.sqrt(1.0 - e * e)
        pos = [a * (c - e), a * root * s, 0.0]
        rate = a * n / (1.0 - e * c)
        vel = [-rate * s, rate * root * c, 0.0]
    elif e > 1.0:
        a = q / (e - 1.0)
        n = K / a ** 1.5
        m = n * dt_from_perihelion
        h = _newton(lambda x: e * math.sinh(x) - x - m, lambda x: e * math.cosh(x) - 1,
                    math.asinh(m / e))
        s, c = math.sinh(h), math.cosh(h)
        root = math.sqrt(e * e - 1.0)
        pos = [a * (e - c), a * root * s, 0.0]
        rate = a * n / (e * c - 1.0)
        vel = [-rate * s, rate * root * c, 0.0]
    else:
        raise ValueError("no parabola among the reference's bodies")
    turn = _rotation(peri, node, inc)
    return turn @ np.array(pos), turn @ np.array(vel)


class Orbit:
    """One body integrated from its epoch over [first, last] (TT), with dense output."""

    def __init__(self, body, first_tt, last_tt):
        self.body = body
        x, v = initial_state(body)
        epoch = body["epoch_tt"]
        self.pieces = []
        self.evaluations = 0
        for end in (first_tt, last_tt):
            if abs(end - epoch) < 1e-9:
                continue
            done = solve_ivp(_rates, (epoch, end), np.concatenate((x, v)), method="DOP853",
                             rtol=RTOL, atol=ATOL, dense_output=True)
            if not done.success:
                raise RuntimeError(f"{body['name']}: the integration failed: {done.message}")
            self.pieces.append((min(epoch, end), max(epoch, end), done.sol))
            self.evaluations += done.nfev
        self.epoch_state = (x, v)

    def position(self, tt):
        if abs(tt - self.body["epoch_tt"]) < 1e-12:
            return self.epoch_state[0]
        for lo, hi, sol in self.pieces:
            if lo - 1e-9 <= tt <= hi + 1e-9:
                return sol(tt)[:3]
        raise ValueError(f"{self.body['name']}: JD {tt} outside the integration")

    def place(self, tt):
        """Astrometric J2000 place from the Earth's centre at TT: right ascension (h),
        declination (deg), the distances from the Earth and from the Sun (AU), the body
        taken where it was when its light left it."""
        earth = np.array(swiss.barycentric(swiss.EARTH, tt))
        tau = 0.0
        for _ in range(20):
            helio = self.position(tt - tau)
            toward = helio + np.array(swiss.barycentric(swiss.SUN, tt - tau)) - earth
            new = float(np.linalg.norm(toward)) / C_AU_DAY
            if abs(new - tau) < 1e-13:
                break
            tau = new
        ra, dec = erfa.c2s(toward)
        return (math.degrees(ra) % 360.0 / 15.0, math.degrees(dec),
                float(np.linalg.norm(toward)), float(np.linalg.norm(helio)))


def initial_state(body):
    """The state at the epoch from the elements: an asteroid's mean anomaly at its epoch,
    a comet's place on its conic at its epoch of osculation."""
    if body["kind"] == "asteroid":
        a, e = body["a"], body["e"]
        n = K / a ** 1.5
        dt = math.radians(body["mean_anomaly"]) / n
        return conic_state(a * (1 - e), e, dt, body["peri"], body["node"], body["inc"])
    return conic_state(body["q"], body["e"], body["epoch_tt"] - body["perihelion_tt"],
                       body["peri"], body["node"], body["inc"])


# Reading the element lines, column by column (1-based, inclusive), apart from the library.
_PACKED = "0123456789ABCDEFGHIJKLMNOPQRSTUV"


def _jd(year, month, day):
    jd1, jd2 = erfa.cal2jd(year, month, int(day))
    return jd1 + jd2 + (day - int(day))


def _field(line, first, last):
    return float(line[first - 1:last])


def read_line(line):
    """The body of one line of MPCORB.DAT's export format or of CometEls.txt's format."""
    line = line.rstrip("\n")
    if line[13] == " " and line[14:18].strip().isdigit():
        if not line[81:89].strip():
            raise ValueError(f"{line[102:158].strip()}: no epoch of osculation")
        return dict(kind="comet", name=line[102:158].strip(), id=line[0:12].strip(),
                    perihelion_tt=_jd(int(line[14:18]), int(line[19:21]),
                                      _field(line, 23, 29)),
                    q=_field(line, 31, 39), e=_field(line, 42, 49), peri=_field(line, 52, 59),
                    node=_field(line, 62, 69), inc=_field(line, 72, 79),
                    epoch_tt=_jd(int(line[81:85]), int(line[85:87]), int(line[87:89])))
    packed = line[20:25]
    year = {"I": 1800, "J": 1900, "K": 2000}[packed[0]] + int(packed[1:3])
    return dict(kind="asteroid", name=line[166:194].strip(), id=line[0:7].strip(),
                epoch_tt=_jd(year, _PACKED.index(packed[3]), _PACKED.index(packed[4])),
                mean_anomaly=_field(line, 27, 35), peri=_field(line, 38, 46),
                node=_field(line, 49, 57), inc=_field(line, 60, 68), e=_field(line, 71, 79),
                a=_field(line, 93, 103))


def tt_of_utc(utc):
    """Terrestrial time of a UTC Julian day, by ERFA's table of leap seconds."""
    tai1, tai2 = erfa.utctai(utc, 0.0)
    tt1, tt2 = erfa.taitt(tai1, tai2)
    return tt1 + tt2
