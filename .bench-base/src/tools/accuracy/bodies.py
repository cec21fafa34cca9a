"""The bodies of the accuracy report and their published osculating elements.

All element sets come from the JPL Small-Body Database (SBDB query API), as distributed in
Debian's kstars-data 3.6.2 (/usr/share/kstars/asteroids.dat and comets.dat, files of
2022-11-30): heliocentric osculating elements referred to the ecliptic and equinox of J2000,
epochs in TDB. The digits are copied as published. Both sides of the comparison (orbtab and
PyEphem) are given the same set, so the report measures the method, not the elements.

The asteroids' mean daily motion is not in those files; it is the one SBDB itself derives,
Gauss's constant over a^1.5 (the body's own mass neglected), which is also the motion
PyEphem uses for an elliptical orbit. A comet's period is SBDB's, in years of 365.25 days;
it agrees with the same law to ten digits.
"""

from dataclasses import dataclass
import math

# Gauss's gravitational constant k = 0.01720209895 rad/day, in degrees per day.
GAUSS_DEG_PER_DAY = 0.01720209895 * 180.0 / math.pi


@dataclass
class Body:
    name: str
    kind: str                 # "A" asteroid (typed n, M at epoch), "C" comet (typed T0, P)
    a: float                  # AU
    e: float                  # dimensionless
    peri: float               # degrees: argument of perihelion (J2000 ecliptic)
    node: float               # degrees: longitude of the ascending node (J2000)
    inc: float                # degrees: inclination to the J2000 ecliptic
    epoch_jd: float           # JD (TDB): epoch of osculation
    mean_anomaly: float = 0.0     # degrees at epoch_jd (asteroids)
    perihelion_jd: float = 0.0    # JD (TDB): time of perihelion passage (comets)
    period_years: float = 0.0     # years of 365.25 days (comets)
    plot: bool = False            # drawn in the report's figure
    written_motion: float = 0.0   # degrees per day, an asteroid's as an element line rounds
                                  # it; 0: from a by Gauss's law

    @property
    def mean_motion(self):
        """Degrees per day: typed for an asteroid; a comet's follows from its period."""
        if self.kind == "C":
            return 360.0 / (self.period_years * 365.25)
        if self.written_motion:
            return self.written_motion
        return GAUSS_DEG_PER_DAY / (self.a * math.sqrt(self.a))


def _asteroid(name, epoch_mjd, e, a, i, om, w, ma, plot=False):
    return Body(name, "A", a=a, e=e, peri=w, node=om, inc=i,
                epoch_jd=epoch_mjd + 2400000.5, mean_anomaly=ma, plot=plot)


def _comet(name, epoch_mjd, q, e, i, w, om, tp, per_y, plot=False):
    return Body(name, "C", a=q / (1 - e), e=e, peri=w, node=om, inc=i,
                epoch_jd=epoch_mjd + 2400000.5, perihelion_jd=tp, period_years=per_y,
                plot=plot)


# Fields in SBDB's order: epoch (MJD), e, a (AU), i, node, peri, M (degrees).
BODIES = [
    # SBDB orbit 48, epoch JD 2459800.5 (2022 Aug 9.0 TDB).
    _asteroid("1 Ceres", 59800, .07863575691875528, 2.766619044655007, 10.58679512153367,
              80.2664361119415, 73.53162522557164, 334.3271698971151, plot=True),
    # SBDB orbit JPL 53, epoch JD 2459800.5. Pallas: inclined 35 degrees to the ecliptic.
    _asteroid("2 Pallas", 59800, .229986445975499, 2.769463340774141, 34.92714126736759,
              172.9179047880803, 310.8426241527283, 315.0911121671828),
    # SBDB orbit 36, epoch JD 2459800.5.
    _asteroid("4 Vesta", 59800, .08840189374260063, 2.361987199696643, 7.140782834645754,
              103.800809741353, 151.2577798334132, 61.19229900418838),
    # SBDB orbit 659, epoch JD 2459800.5. A near-Earth asteroid: passes within 0.15 AU.
    _asteroid("433 Eros", 59800, .2227328427416296, 1.4581505451557, 10.82795835269297,
              304.2910556026917, 178.9325148860407, 358.8212586092838, plot=True),
] + [
    # Fields in SBDB's order: epoch (MJD), q (AU), e, i, peri, node, time of perihelion
    # (JD, TDB), period (years).
    # SBDB orbit JPL K204/19, epoch JD 2457296.5 (2015 Oct 1.0 TDB).
    _comet("2P/Encke", 57296, .335949506931661, .8483394575302023, 11.78141839678284,
           186.5472789415125, 334.5677847501931, 2457822.536683651896, 3.29693440558782,
           plot=True),
    # SBDB orbit JPL J863/77, epoch JD 2449400.5 (1994 Feb 17.0 TDB), the orbit that
    # osculates after the 1986 return.
    _comet("1P/Halley", 49400, 0.585978111516909, 0.967142908462304, 162.262690579161,
           111.3324851045177, 58.42008097656843, 2446467.395317050925, 75.3158906863411,
           plot=True),
    # SBDB orbit JPL K215/11, epoch JD 2459505.5 (2021 Oct 18.0 TDB).
    _comet("67P/Churyumov-Gerasimenko", 59505, 1.210613814968979, .649713733698611,
           3.871753825377044, 22.13089737728478, 36.33518841638918, 2459520.561658699180,
           6.42513082957672),
]
