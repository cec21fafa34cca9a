// The perturbed model's part of the command line's computation: the bodies' starts from their
// elements, their integration to the instants of their lines, and the conic osculating each
// body's motion when the light left it, for the two-body road to place.

#include <algorithm>
#include <cmath>

#include "cli/places.hpp"

namespace cli::run {
namespace {

// Where the elements osculate: a minor planet's epoch; a comet's epoch of osculation, or its
// perihelion passage when its line gives none.
astro::perturbed::Start start_of(const elements::Entry& entry) {
    const astro::precise::Conic conic = elements::conic_of(entry);
    double epoch = conic.time_tt;
    if (entry.kind == elements::Kind::comet && entry.epoch_jd) epoch = *entry.epoch_jd;
    return astro::perturbed::start_of(conic, epoch);
}

// The light-time of a heliocentric state from the Earth's centre of the instant, days: the
// instant the conic osculates at (the road's own light-time, from the site too, lies within
// milliseconds of it).
double light_time(const astro::precise::State& body, const astro::precise::Instant& at) {
    const double dx = body.position.x - at.earth.position.x;
    const double dy = body.position.y - at.earth.position.y;
    const double dz = body.position.z - at.earth.position.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) / astro::perturbed::light_au_per_day;
}

// Is b the start a, to the bit: the body whose track a workspace keeps.
bool same_start(const astro::perturbed::Start& a, const astro::perturbed::Start& b) {
    const auto same = [](const astro::precise::Vector& u, const astro::precise::Vector& v) {
        return u.x == v.x && u.y == v.y && u.z == v.z;
    };
    return a.tt == b.tt && same(a.state.position, b.state.position) &&
           same(a.state.velocity, b.state.velocity);
}

// Days beyond a table's first and last lines its track covers, for the light-time (0.58 days
// from 100 AU).
constexpr double track_margin_days = 1.0;

}  // namespace

void perturbed_conics(std::span<const Pending> pending, const Request& request,
                      std::span<const astro::precise::Instant> at, Workspace& room) {
    namespace perturbed = astro::perturbed;
    room.integrator.use_planets(request.ephemeris);
    std::vector<astro::precise::Conic>& conics = room.conics;
    const std::size_t n = at.size();
    conics.resize(pending.size() * n);
    const auto osculating = [&](const elements::Entry& entry, const auto& state_at,
                                const astro::precise::Instant& instant) {
        const double tt = instant.tt - light_time(state_at(instant.tt), instant);
        return perturbed::osculating(state_at(tt), tt, entry.kind == elements::Kind::comet);
    };
    if (n == 1) {
        // A catalogue at one instant: the bodies stepped together.
        room.starts.clear();
        for (const Pending& p : pending) room.starts.push_back(start_of(*p.entry));
        room.arcs.resize(pending.size());
        room.integrator.arcs_to(room.starts, at[0].tt, room.arcs);
        for (std::size_t b = 0; b < pending.size(); ++b) {
            const perturbed::Arc& arc = room.arcs[b];
            conics[b] = osculating(*pending[b].entry,
                                   [&arc](double tt) { return perturbed::state_on(arc, tt); }, at[0]);
        }
        return;
    }
    // A table: each body's track over all the table's lines, made once on each thread and
    // kept while the pieces of its table come.
    const double first = astro::precise::tt_of_utc(line_jd(request, 0));
    const double last = astro::precise::tt_of_utc(line_jd(request, request.count - 1));
    for (std::size_t b = 0; b < pending.size(); ++b) {
        const elements::Entry& entry = *pending[b].entry;
        const perturbed::Start start = start_of(entry);
        if (!same_start(room.track_start, start) || room.track.steps() == 0) {
            room.track = room.integrator.track(start, std::fmin(first, last) - track_margin_days,
                                               std::fmax(first, last) + track_margin_days);
            room.track_start = start;
        }
        const perturbed::Track& track = room.track;
        for (std::size_t k = 0; k < n; ++k) {
            conics[b * n + k] =
                osculating(entry, [&track](double tt) { return track.state_at(tt); }, at[k]);
        }
    }
}

}  // namespace cli::run
