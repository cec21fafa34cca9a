#!/usr/bin/python3
"""Reference values for the observer's tests (tests/astro/observer_test.cpp).

Computed apart from the library, by another road:
  - places seen from a site with pyerfa on the equinox-based road: the site from eraGd2gc
    turned by the Greenwich apparent sidereal time (eraGst06a) and the transposed
    precession-nutation matrix (eraPnm06a), where the library goes through the CIO
    (eraPvtob, eraC2ixys); aberration by eraAb and the apparent place by eraPnm06a, where the
    library takes the CIRS place and the equation of the origins; altitude and azimuth by
    the spherical triangle written here; refraction by ERFA's A tan z + B tan^3 z (eraRefco),
    where the library uses Saemundsson's formula;
  - rising, transit, setting, twilight, the Moon's phase and its separation from PyEphem
    (its own theories of the Earth, the Moon, precession and nutation), with pressure 0 and
    the horizons of the same definitions.
Run:  /usr/bin/python3 tools/observer/reference.py
and paste the printed rows into the tables of the test.
"""
import math

import erfa
import ephem
import numpy as np

MJD0 = 2400000.5
C_AU_DAY = erfa.DAYSEC / erfa.AULT
OMEGA = 2 * math.pi * 1.00273781191135448 / erfa.DAYSEC  # Earth's rotation, rad/s
OBLIQUITY = math.radians(84381.448 / 3600.0)
GAUSS_K = 0.01720209895


def tt_of(utc_jd):
    tai = erfa.utctai(MJD0, utc_jd - MJD0)
    tt = erfa.taitt(*tai)
    return tt[0] + tt[1]


def observer(lat, lon, height, utc_jd):
    """Heliocentric position, barycentric velocity (AU, AU/d), GAST, NPB, PMAT at utc."""
    tt = tt_of(utc_jd)
    pvh, pvb = erfa.epv00(MJD0, tt - MJD0)
    gast = erfa.gst06a(MJD0, utc_jd - MJD0, MJD0, tt - MJD0)
    npb = erfa.pnm06a(MJD0, tt - MJD0)
    itrs = erfa.gd2gc(1, math.radians(lon), math.radians(lat), height)
    c, s = math.cos(gast), math.sin(gast)
    tod = np.array([c * itrs[0] - s * itrs[1], s * itrs[0] + c * itrs[1], itrs[2]])
    tod_v = np.array([-OMEGA * tod[1], OMEGA * tod[0], 0.0])
    site = npb.T @ tod / erfa.DAU
    site_v = npb.T @ tod_v / erfa.DAU * erfa.DAYSEC
    return dict(tt=tt, pos=pvh['p'] + site, vel_h=pvh['v'] + site_v,
                vel_b=pvb['v'] + site_v, gast=gast, npb=npb,
                pmat=erfa.pmat06(MJD0, tt - MJD0), lat=math.radians(lat),
                lon=math.radians(lon))


def light_time(obs_pos, tt, body):
    rho = body(tt) - obs_pos
    for _ in range(20):
        tau = np.linalg.norm(rho) / C_AU_DAY
        rho = body(tt - tau) - obs_pos
    return rho


def radec(v):
    ra, dec = erfa.c2s(v)
    return math.degrees(erfa.anp(ra)) / 15.0, math.degrees(dec)


def place(o, body, refracted):
    rho = light_time(o['pos'], o['tt'], body)
    u = rho / np.linalg.norm(rho)
    astrometric = radec(u)
    of_date = radec(o['pmat'] @ u)
    v = o['vel_b'] / C_AU_DAY
    bm1 = math.sqrt(1 - v @ v)
    ab = erfa.ab(u, v, np.linalg.norm(o['pos']), bm1)
    app_v = o['npb'] @ ab
    apparent = radec(app_v)
    ra, dec = math.radians(apparent[0] * 15), math.radians(apparent[1])
    ha = o['gast'] + o['lon'] - ra
    phi = o['lat']
    sin_alt = math.sin(phi) * math.sin(dec) + math.cos(phi) * math.cos(dec) * math.cos(ha)
    alt = math.asin(sin_alt)
    az = math.atan2(-math.cos(dec) * math.sin(ha),
                    math.sin(dec) * math.cos(phi) - math.cos(dec) * math.sin(phi) * math.cos(ha))
    alt_deg = math.degrees(alt)
    if refracted:
        refa, refb = erfa.refco(1013.25, 10.0, 0.0, 0.55)
        z = math.pi / 2 - alt
        alt_deg += math.degrees(refa * math.tan(z) + refb * math.tan(z) ** 3)
    ha_h = math.degrees(erfa.anpm(ha)) / 15.0
    return dict(rho=rho, astrometric=astrometric, of_date=of_date, apparent=apparent,
                alt=alt_deg, az=math.degrees(erfa.anp(az)), ha=ha_h)


def aim(o, az, alt, distance):
    """A heliocentric point at `distance` from the site in the direction (az, alt), roughly."""
    ha, dec = erfa.ae2hd(math.radians(az), math.radians(alt), o['lat'])
    ra = o['gast'] + o['lon'] - ha
    u_tod = np.array([math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec)])
    u = o['npb'].T @ u_tod
    return o['pos'] + distance * u


def sites_and_places():
    print("// --- places: {site, utc_jd, p0 (AU), velocity (AU/d), t0 (TT), expected}")
    cases = [
        ("Bucharest, near the zenith", (44.4268, 26.1025, 80.0), 2461399.5 + 20 / 24,
         (200.0, 89.3), 0.004, (0.002, -0.003, 0.001)),
        ("Kitt Peak, on the meridian", (31.9583, -111.5967, 2096.0), 2461399.5 + 6 / 24,
         (180.0, 40.0), 0.006, (-0.004, 0.002, 0.003)),
        ("Sutherland, low in the east", (-32.3783, 20.8105, 1798.0), 2461399.5 + 22 / 24,
         (95.0, 16.0), 0.005, (0.003, 0.003, -0.002)),
        ("Tromso, near the horizon", (69.6492, 18.9553, 10.0), 2461399.5 + 1 / 24,
         (300.0, 2.0), 0.008, (0.001, 0.004, 0.002)),
        ("Mauna Kea, a far body", (19.8207, -155.4681, 4205.0), 2461399.5 + 12 / 24,
         (120.0, 60.0), 2.5, (0.001, -0.008, 0.002)),
    ]
    for name, (lat, lon, h), utc, (az, alt), d, vel in cases:
        o = observer(lat, lon, h, utc)
        p0 = aim(o, az, alt, d)
        v = np.array(vel)
        t0 = o['tt']
        body = lambda t, p0=p0, v=v, t0=t0: p0 + v * (t - t0)
        p = place(o, body, True)
        pa = place(o, body, False)
        print(f'    {{"{name}", {{{lat}, {lon}, {h}}}, {utc!r},')
        print(f'     {{{p0[0]!r}, {p0[1]!r}, {p0[2]!r}}}, {{{vel[0]}, {vel[1]}, {vel[2]}}}, {t0!r},')
        print(f'     {p["astrometric"][0]!r}, {p["astrometric"][1]!r}, {p["of_date"][0]!r}, '
              f'{p["of_date"][1]!r},')
        print(f'     {p["apparent"][0]!r}, {p["apparent"][1]!r}, {pa["alt"]!r}, {p["alt"]!r}, '
              f'{p["az"]!r}, {p["ha"]!r},')
        # the motion on the sky: a central difference of exact places 30 s apart either side
        dt = 30.0 / 86400
        ob, oa = observer(lat, lon, h, utc - dt), observer(lat, lon, h, utc + dt)
        rb = light_time(ob['pos'], ob['tt'], body)
        ra_ = light_time(oa['pos'], oa['tt'], body)
        a1, d1 = erfa.c2s(rb)
        a2, d2 = erfa.c2s(ra_)
        rate = math.degrees(erfa.sepp(rb, ra_)) * 3600 / 1.0
        pa_ = math.degrees(erfa.anp(erfa.pas(a1, d1, a2, d2)))
        # the same body from the Earth's centre
        pvh, _ = erfa.epv00(MJD0, o['tt'] - MJD0)
        geo = radec(light_time(pvh['p'], o['tt'], body))
        print(f'     {rate!r}, {pa_!r}, {geo[0]!r}, {geo[1]!r}}},')


def kepler_body(a, e, i, node, peri, m0, epoch_tt, n_deg=None):
    """Heliocentric ICRF position (AU) at TT of elliptic elements (degrees, J2000 ecliptic);
    the mean motion Gauss's for a, or n_deg (degrees a day) as an element file gives it."""
    n = GAUSS_K / a ** 1.5 if n_deg is None else math.radians(n_deg)
    def at(tt):
        m = math.radians(m0) + n * (tt - epoch_tt)
        ecc = m
        for _ in range(50):
            ecc -= (ecc - e * math.sin(ecc) - m) / (1 - e * math.cos(ecc))
        x = a * (math.cos(ecc) - e)
        y = a * math.sqrt(1 - e * e) * math.sin(ecc)
        ci, si = math.cos(math.radians(i)), math.sin(math.radians(i))
        cn, sn = math.cos(math.radians(node)), math.sin(math.radians(node))
        cw, sw = math.cos(math.radians(peri)), math.sin(math.radians(peri))
        px, py, pz = cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si
        qx, qy, qz = -sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si
        ex, ey, ez = x * px + y * qx, x * py + y * qy, x * pz + y * qz
        ce, se = math.cos(OBLIQUITY), math.sin(OBLIQUITY)
        return np.array([ex, ce * ey - se * ez, se * ey + ce * ez])
    return at


def ephem_jd(d):
    return float(d) + 2415020.0


def ephem_date(jd):
    return ephem.Date(jd - 2415020.0)


def observer_ephem(lat, lon, h, horizon):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(lat), str(lon), h
    o.pressure = 0
    o.horizon = horizon
    return o


def sun_nights():
    print("// --- the Sun's night: {site, date 0 h UTC, sunset, sunrise, dusk, dawn} (0: none)")
    cases = [
        ("Bucharest, winter", (44.4268, 26.1025, 80.0), 2461399.5),
        ("Kitt Peak, winter", (31.9583, -111.5967, 2096.0), 2461399.5),
        ("Sutherland, summer", (-32.3783, 20.8105, 1798.0), 2461399.5),
        ("Greenwich, midsummer", (51.4769, -0.0005, 46.0), 2461212.5),
        ("Tromso, polar night", (69.6492, 18.9553, 10.0), 2461395.5),
        ("Tromso, midnight sun", (69.6492, 18.9553, 10.0), 2461212.5),
        ("Auckland, east of 180 west", (-36.85, 174.76, 20.0), 2461399.5),
    ]
    for name, (lat, lon, h), date in cases:
        start = date + 0.5 - lon / 360.0
        out = []
        for horizon, down in (('-0:50', True), ('-0:50', False), ('-18', True), ('-18', False)):
            o = observer_ephem(lat, lon, h, horizon)
            s = ephem.Sun()
            if down:
                o.date = ephem_date(start)
                try:
                    t = ephem_jd(o.next_setting(s, use_center=True))
                    out.append(t if t <= start + 1 else 0.0)
                except (ephem.AlwaysUpError, ephem.NeverUpError):
                    out.append(0.0)
            else:
                base = out[0] if horizon == '-0:50' else out[2]
                o.date = ephem_date(base if base else start)
                try:
                    t = ephem_jd(o.next_rising(s, use_center=True))
                    out.append(t if t <= start + 1 else 0.0)
                except (ephem.AlwaysUpError, ephem.NeverUpError):
                    out.append(0.0)
        print(f'    {{"{name}", {{{lat}, {lon}, {h}}}, {date}, {out[0]!r}, {out[1]!r}, '
              f'{out[2]!r}, {out[3]!r}}},')


def elements_of(r, v):
    """Osculating elements (a, e, i, node, peri, M in degrees) of a heliocentric equatorial
    state (AU, AU/d), referred to the J2000 ecliptic."""
    ce, se = math.cos(OBLIQUITY), math.sin(OBLIQUITY)
    rot = np.array([[1, 0, 0], [0, ce, se], [0, -se, ce]])
    r, v = rot @ r, rot @ v
    mu = GAUSS_K ** 2
    h = np.cross(r, v)
    e_vec = np.cross(v, h) / mu - r / np.linalg.norm(r)
    e = np.linalg.norm(e_vec)
    a = 1 / (2 / np.linalg.norm(r) - v @ v / mu)
    i = math.acos(h[2] / np.linalg.norm(h))
    node = math.atan2(h[0], -h[1])
    n_vec = np.array([math.cos(node), math.sin(node), 0])
    peri = math.atan2(np.cross(n_vec, e_vec) @ h / np.linalg.norm(h), n_vec @ e_vec)
    nu = math.atan2(np.cross(e_vec, r) @ h / np.linalg.norm(h), e_vec @ r)
    ecc = 2 * math.atan(math.sqrt((1 - e) / (1 + e)) * math.tan(nu / 2))
    m = ecc - e * math.sin(ecc)
    return (a, e, math.degrees(i), math.degrees(node) % 360, math.degrees(peri) % 360,
            math.degrees(m) % 360)


def close_body(epoch_tt):
    """A near-Earth object 0.01 AU from the Earth at the epoch, passing it slowly."""
    pvh, _ = erfa.epv00(MJD0, epoch_tt - MJD0)
    r = pvh['p'] + np.array([0.006, -0.004, 0.007])
    v = pvh['v'] + np.array([0.0004, 0.0003, -0.0002])
    return tuple(round(x, 10) for x in elements_of(r, v))


def body_nights():
    print("// --- a body's rising, transit and setting: {site, date, elements, rise, transit, set}")
    epoch_utc = 2461399.5
    epoch_tt = tt_of(epoch_utc)
    bodies = {
        "main belt": (2.36, 0.09, 7.1, 103.8, 151.2, 190.0),
        "eccentric": (1.9, 0.55, 24.0, 40.0, 300.0, 10.0),
        "close": close_body(epoch_tt),
    }
    cases = [
        ("Bucharest", (44.4268, 26.1025, 80.0), "main belt"),
        ("Kitt Peak", (31.9583, -111.5967, 2096.0), "main belt"),
        ("Sutherland", (-32.3783, 20.8105, 1798.0), "eccentric"),
        ("Tokyo", (35.6762, 139.6503, 40.0), "eccentric"),
        ("Bucharest", (44.4268, 26.1025, 80.0), "close"),
        ("Sutherland", (-32.3783, 20.8105, 1798.0), "close"),
    ]
    for name, (lat, lon, h), which in cases:
        a, e, i, node, peri, m0 = bodies[which]
        b = ephem.EllipticalBody()
        b._a, b._e, b._inc, b._Om, b._om, b._M = a, e, i, node, peri, m0
        b._epoch_M = ephem_date(epoch_tt)
        b._epoch = ephem.J2000
        b._H, b._G = 10, 0.15
        date = 2461399.5
        start = date + 0.5 - lon / 360.0
        o = observer_ephem(lat, lon, h, '-0:34')
        # rising, transit and setting of the time above the horizon that holds its transit
        # in the night's span (the body is up at night in these cases)
        o.date = ephem_date(start)
        tr = ephem_jd(o.next_transit(b))
        o.date = ephem_date(tr)
        rise = ephem_jd(o.previous_rising(b, use_center=True))
        o.date = ephem_date(tr)
        set_ = ephem_jd(o.next_setting(b, use_center=True))
        print(f'    {{"{name}, {which}", {{{lat}, {lon}, {h}}}, {date}, '
              f'{{{a}, {e}, {i}, {node}, {peri}, {m0}, {epoch_tt!r}}}, {rise!r}, {tr!r}, {set_!r}}},')


def star_transits():
    print("// --- a star's rising, transit and setting: {site, date, ra h, dec, rise, transit, set}")
    for name, (lat, lon, h), date, (ra, dec) in [
            ("Bucharest, circumpolar", (44.4268, 26.1025, 80.0), 2461399.5, (3.0, 80.0)),
            ("Kitt Peak, circumpolar", (31.9583, -111.5967, 2096.0), 2461399.5, (14.0, 75.0)),
            ("Bucharest, setting after noon", (44.4268, 26.1025, 80.0), 2461399.5, (14.0, 10.0))]:
        o = observer_ephem(lat, lon, h, '-0:34')
        start = date + 0.5 - lon / 360.0
        o.date = ephem_date(start)
        star = ephem.FixedBody()
        star._ra, star._dec = ephem.hours(math.radians(ra * 15)), ephem.degrees(math.radians(dec))
        star._epoch = ephem.J2000
        tr = ephem_jd(o.next_transit(star))
        try:
            o.date = ephem_date(tr)
            rise = ephem_jd(o.previous_rising(star))
            o.date = ephem_date(tr)
            set_ = ephem_jd(o.next_setting(star))
        except ephem.AlwaysUpError:
            rise = set_ = 0.0
        print(f'    {{"{name}", {{{lat}, {lon}, {h}}}, {date}, {ra}, {dec}, {rise!r}, {tr!r}, {set_!r}}},')


def moon_views():
    print("// --- the Moon: {site, utc, star ra h, dec, illuminated fraction (geocentric), separation}")
    cases = [
        ("Bucharest", (44.4268, 26.1025, 80.0), 2461399.5 + 20 / 24, (6.75, 16.7)),
        ("Kitt Peak", (31.9583, -111.5967, 2096.0), 2461405.5 + 6 / 24, (10.1, 12.0)),
        ("Sutherland", (-32.3783, 20.8105, 1798.0), 2461412.5 + 22 / 24, (18.6, -25.0)),
    ]
    for name, (lat, lon, h), utc, (ra, dec) in cases:
        o = observer_ephem(lat, lon, h, '0')
        o.date = ephem_date(utc)
        m = ephem.Moon(o)
        star = ephem.FixedBody()
        star._ra, star._dec = ephem.hours(math.radians(ra * 15)), ephem.degrees(math.radians(dec))
        star._epoch = ephem.J2000
        star.compute(o)
        # ra and dec are the places seen from the site (a_ra and a_dec are the centre's)
        sep = math.degrees(ephem.separation((m.ra, m.dec), (star.ra, star.dec)))
        print(f'    {{"{name}", {{{lat}, {lon}, {h}}}, {utc!r}, {ra}, {dec}, {m.moon_phase!r}, {sep!r}}},')


def parallax_sites():
    print("// --- observatory codes: {code, longitude, cos, sin, latitude, height}")
    for code, lon, c, s in [("568", 204.52780, 0.94171, 0.33725),
                            ("000", 0.0000, 0.62411, 0.77873),
                            ("807", 289.19380, 0.86370, -0.50306)]:
        xyz = np.array([c * math.cos(math.radians(lon)), c * math.sin(math.radians(lon)), s])
        xyz *= 6378137.0
        elong, phi, height = erfa.gc2gd(1, xyz)
        print(f'    {{"{code}", {lon}, {c}, {s}, {math.degrees(phi)!r}, {height!r}}},')


if __name__ == "__main__":
    sites_and_places()
    sun_nights()
    body_nights()
    star_transits()
    moon_views()
    parallax_sites()
