// The command line's roads from an element file's body to a line. The classic method: the
// J2000 elements reduced to the ecliptic of the line's date, then the method exactly as the
// dialogue runs it. The precise model: its place, already in the frame asked for.

#include <algorithm>
#include <cmath>

#include "astro/perturbed.hpp"
#include "cli/cli.hpp"

namespace cli {
namespace {

// The magnitude from the place's distances (AU) and phase angle (degrees): a minor planet's
// H and G (G 0.15 when blank), a comet's total magnitude with its slope k; none without them.
std::optional<double> magnitude_of(const elements::Entry& entry, double r, double delta,
                                   double phase_angle) {
    if (!entry.magnitude) return std::nullopt;
    if (entry.kind == elements::Kind::comet) {
        // A comet has no default slope as a minor planet has: without k the magnitude stays blank.
        if (!entry.slope) return std::nullopt;
        return astro::comet_magnitude(*entry.magnitude, *entry.slope, r, delta);
    }
    return astro::minor_planet_magnitude(*entry.magnitude, entry.slope.value_or(0.15), r, delta,
                                         phase_angle);
}

}  // namespace

// Everything here depends on the date alone, so one Instant serves any number of bodies. The Sun
// is copied from the method's own instant before its distance is taken from it.
Instant instant(double jd) {
    Instant at{};
    at.jd = jd;
    at.method = astro::instant_at(jd);
    at.sun = at.method.sun;
    at.earth_sun_distance = astro::sun_distance(at.sun);
    // The two rotations work at opposite ends of the classic method: this one turns an orbit from
    // the J2000 ecliptic to that of the date before the place is computed, the next turns a
    // finished place on the equator back to J2000.
    at.to_date = astro::ecliptic_precession(astro::j2000_jd, jd);
    at.to_j2000 = astro::equator_to_j2000(jd);
    return at;
}

// Works on a copy, so the entry keeps its J2000 elements for the next date. The entry must have a
// body, which computable() checks for the classic model; here it is dereferenced unchecked.
astro::Body reduced_body(const elements::Entry& entry, const Instant& at) {
    astro::Body of_date = *entry.body;
    of_date.orbit = astro::rotate_orbit(entry.body->orbit, at.to_date);
    return of_date;
}

Line line_of(const elements::Entry& entry, const Instant& at, Equinox equinox,
             const astro::Ephemeris& place_of_date) {
    Line line{};
    line.jd = at.jd;
    line.place = place_of_date;
    line.aspect = astro::aspect(line.place, at.earth_sun_distance);
    // The aspect above is taken from the place of date. The magnitude below can follow the
    // rotation, since turning the axes changes directions and leaves distances alone.
    if (equinox == Equinox::j2000) line.place = astro::rotate_place(line.place, at.to_j2000);
    line.magnitude = magnitude_of(entry, line.place.sun_distance, line.place.earth_distance,
                                  line.aspect.phase_angle);
    return line;
}

Line compute(const elements::Entry& entry, const Instant& at, Equinox equinox) {
    return line_of(entry, at, equinox, astro::place(reduced_body(entry, at), at.jd, at.sun));
}

// Apparent places take precedence: with them the equinox asked for plays no part in the choice of
// frame.
astro::precise::Frame frame_of(const Request& request) {
    if (request.apparent) return astro::precise::Frame::apparent;
    return request.equinox == Equinox::j2000 ? astro::precise::Frame::astrometric_j2000
                                             : astro::precise::Frame::astrometric_date;
}

// Fills out with the instants of lines first to first + out.size() - 1, in the order of the lines.
// That range must lie within request.count, or the unsigned subtraction for a backward table wraps
// round.
void precise_instants(const Request& request, std::size_t first,
                      std::span<astro::precise::Instant> out) {
    const astro::precise::Frame frame = frame_of(request);
    const auto lines = static_cast<std::size_t>(request.count);
    if (request.step_days > 0) {
        astro::precise::instants_along({request.start_jd, request.step_days, lines, frame}, first,
                                       out);
    } else if (request.step_days < 0) {
        const double last = request.start_jd + static_cast<double>(lines - 1) * request.step_days;
        astro::precise::instants_along({last, -request.step_days, lines, frame},
                                       lines - first - out.size(), out);
        std::reverse(out.begin(), out.end());
    } else {
        // With no step every line has the same date, so one instant is computed and copied.
        std::fill(out.begin(), out.end(), astro::precise::instant_at(request.start_jd, frame));
    }
}

output::Referred referred(const Request& request) {
    output::Referred places = request.model == Model::classic
                                  ? output::referred(request.equinox)
                                  : output::referred(frame_of(request));
    // Replaces the words chosen from the frame, so that the heading names the perturbed model.
    if (request.model == Model::perturbed) {
        places.places = request.apparent ? "perturbed model, apparent places"
                                         : "perturbed model, astrometric places";
    }
    if (request.site) {
        places.seen_from = output::site_words(*request.site, request.site_name);
        places.altitudes = refraction_words(request);
    }
    // A borrowed pointer: the request keeps the zone, and must outlive the use made of it through
    // the result.
    places.zone = request.zone.get();
    return places;
}

namespace {

// The perturbed model integrates from the elements' epoch to the dates asked, all within the
// planets' theory.
bool within_planets_theory(const Request& request, const elements::Entry& entry) {
    const astro::precise::Conic conic = elements::conic_of(entry);
    // A comet's own epoch, when it has one, comes before the conic's time; other entries start
    // from the conic's time.
    const double epoch = entry.kind == elements::Kind::comet && entry.epoch_jd ? *entry.epoch_jd
                                                                               : conic.time_tt;
    using astro::perturbed::within_theory;
    // The dates are evenly stepped, so the first and last bound all those between, whichever way
    // the table runs.
    return within_theory(epoch) && within_theory(request.start_jd) &&
           within_theory(request.start_jd + static_cast<double>(request.count - 1) * request.step_days);
}

// Its integration cannot go through the Sun.
bool misses_the_sun(const elements::Entry& entry) {
    const astro::precise::Conic conic = elements::conic_of(entry);
    // Perihelion distance is a(1 - e): a = 2.5 AU with e = 0.6 gives 1.0 AU.
    const double q = conic.comet ? conic.perihelion_distance
                                 : conic.semi_major_axis * (1.0 - conic.eccentricity);
    return q > astro::perturbed::sun_radius_au;
}

// Named strings rather than literals, since why_not_computed() returns a reference and needs
// something lasting to refer to.
const std::string into_the_sun =
    "its perihelion lies within the Sun, through which the perturbed model does not integrate: "
    "use --model two-body";

const std::string outside_theory =
    "the perturbed model integrates within the years 1000 to 3000 only (the planets' theory, "
    "eraPlan94), and the epoch or a date asked is outside them: use --model two-body";

}  // namespace

// The order of the tests matters: has_conic() comes before the two helpers, which both call
// conic_of() without asking.
bool computable(const Request& request, const elements::Entry& entry) {
    if (request.model == Model::classic) return entry.body.has_value();
    if (!elements::has_conic(entry)) return false;
    return request.model != Model::perturbed ||
           (misses_the_sun(entry) && within_planets_theory(request, entry));
}

// Meant for an entry that computable() has refused: it repeats the tests in the same order and
// takes the last reason left as the answer. An orbit that fails both perturbed tests is said to
// run into the Sun. For the classic model the reference is into the entry, and lasts no longer
// than it.
const std::string& why_not_computed(const Request& request, const elements::Entry& entry) {
    if (request.model == Model::classic) return entry.why_not;
    if (!elements::has_conic(entry)) return elements::why_no_conic(entry);
    return misses_the_sun(entry) ? outside_theory : into_the_sun;
}

// The precise model's counterpart of the classic overload: the angles come with the place and
// nothing is rotated, the frame having been chosen beforehand.
Line line_of(const elements::Entry& entry, double utc, const astro::precise::Place& place) {
    Line line{};
    line.jd = utc;
    // Filled by position, with the Sun's distance before the Earth's; exchanging the two would
    // still compile.
    line.place = {place.right_ascension, place.declination, place.sun_distance,
                  place.earth_distance};
    line.aspect = {place.elongation, place.phase_angle};
    line.magnitude = magnitude_of(entry, place.sun_distance, place.earth_distance,
                                  place.phase_angle);
    return line;
}

// The classic model keeps to the place's columns even when a site is given.
output::Columns columns_of(const Request& request) {
    if (request.model == Model::classic) return output::Columns::place;
    return request.site ? output::Columns::horizon_and_sky : output::Columns::sky;
}

std::string csv_header_of(const Request& request) {
    std::string header(output::csv_header(columns_of(request)));
    header.pop_back();  // its line end, after the columns that follow today's
    header += output::csv_more_header(columns_of(request), request.zone.get());
    header += '\n';
    return header;
}

astro::Observer observer_of(const Request& request, const astro::precise::Instant& at) {
    return request.site ? astro::observer_at(*request.site, at.utc) : astro::geocentre_of(at);
}

// Two roads meet here. With a geocentric place given, it is used as it stands and must belong to
// the observer's instant, whose date the line takes; the horizon then keeps its empty value. With
// a null pointer, the place is computed from the conic as the observer sees it, horizon included.
Line observed_line(const elements::Entry& entry, const Request& request,
                   const astro::precise::Conic& conic, const astro::Observer& observer,
                   const astro::MoonView& moon, const astro::precise::Place* geocentric) {
    Line line{};
    output::Sky sky{};
    astro::Topocentric seen{};
    // The body when its light left: the Sun's distance then and the motion from its velocity
    // (the place's own position on the conic, where the central difference of two places
    // would take six more).
    astro::precise::State then{};
    if (geocentric != nullptr) {
        line = line_of(entry, observer.utc_jd, *geocentric);
        // The side of the Sun, the motion and the Moon take the direction.
        seen.astrometric_vector = geocentric->geocentric;
        then = geocentric->body;
    } else {
        const astro::BodyPosition body = [&conic](double tt) {
            return astro::precise::heliocentric(conic, tt).position;
        };
        seen = astro::topocentric(observer, body);
        // Needs the light time just found. Light takes about 499 seconds per AU, so a body 2 AU
        // away is taken some 0.0116 day before the line's date.
        then = astro::precise::heliocentric(conic, observer.tt_jd - seen.light_time);
        // The same precedence as frame_of(): apparent first, then the equinox.
        const astro::SkyPlace& sky_place = request.apparent ? seen.apparent
                                           : request.equinox == Equinox::j2000
                                               ? seen.astrometric
                                               : seen.astrometric_of_date;
        const astro::Cartesian& from_sun = then.position;
        // The observer's position is counted from the Sun, so its negative points from the
        // observer to the Sun.
        const astro::Cartesian sun = {-observer.position.x, -observer.position.y,
                                      -observer.position.z};
        const astro::Cartesian to_site = {-seen.astrometric_vector.x, -seen.astrometric_vector.y,
                                          -seen.astrometric_vector.z};
        const astro::Cartesian to_sun = {-from_sun.x, -from_sun.y, -from_sun.z};
        astro::precise::Place place{};
        place.right_ascension = sky_place.right_ascension;
        place.declination = sky_place.declination;
        place.earth_distance = seen.distance;
        place.sun_distance = std::sqrt(from_sun.x * from_sun.x + from_sun.y * from_sun.y +
                                       from_sun.z * from_sun.z);
        // Elongation is the angle at the observer, phase angle the angle at the body. With the
        // observer at (1, 0, 0) and the body at (2, 0, 0), the Sun and the body lie in opposite
        // directions, so elongation is 180; both directions from the body agree, so phase is 0.
        place.elongation = astro::separation(sun, seen.astrometric_vector);
        place.phase_angle = astro::separation(to_sun, to_site);
        line = line_of(entry, observer.utc_jd, place);
        sky.horizon = astro::horizontal(observer, seen, request.refraction, atmosphere_of(request));
    }
    sky.motion = astro::sky_motion(observer, seen.astrometric_vector, then.velocity);
    sky.sun_side = astro::sun_side(observer, seen);
    // Both vectors must start from the same observer, so the Moon's view has to be made for this
    // one.
    sky.moon_separation = astro::separation(moon.vector, seen.astrometric_vector);
    sky.moon_illumination = moon.illuminated_fraction;
    sky.uncertainty = entry.uncertainty;
    sky.runoff = orbit_runoff(entry, observer.utc_jd);
    line.sky = sky;
    return line;
}

std::optional<double> orbit_runoff(const elements::Entry& entry, double utc_jd) {
    // The uncertainty is a character, and anything but a digit means no figure, as does a missing
    // epoch.
    if (entry.uncertainty < '0' || entry.uncertainty > '9' || !entry.epoch_jd) return std::nullopt;
    // U = INT(ln(RUNOFF) / CONS) + 1, CONS = ln(648000) / 9: U's band of the runoff per decade
    // runs from exp((U - 1) CONS) to exp(U CONS) arcseconds; its geometric middle is taken.
    const double cons = std::log(648000.0) / 9.0;
    // For '5' the exponent is 4.5 CONS, half of ln(648000), which gives about 805 arcseconds a
    // decade.
    const double per_decade = std::exp((entry.uncertainty - '0' - 0.5) * cons);
    constexpr double days_per_year = 365.25;
    const double years = std::fabs(utc_jd - *entry.epoch_jd) / days_per_year;
    // Dates before the epoch count like those after it. Less than a year counts as one, so the
    // figure does not fall to zero at the epoch: for '5' it is about 80 arcseconds there, and
    // about 1610 after twenty years.
    return per_decade * std::max(years, 1.0) / 10.0;
}

}  // namespace cli
