// The instants a run's places share: a table's lines' instants, their observers and Moons,
// made once for every body of the run.

#include "cli/places.hpp"

#include <cmath>
#include <initializer_list>

namespace cli::run {

// Fills only the vectors its model uses: classic leaves precise, observers and moons empty, the
// others leave classic empty. compute_lines and compute_precise_lines take an empty vector as the
// sign to make their own.
Instants shared_instants_of(const Request& request) {
    Instants shared;
    if (request.model == Model::classic) {
        for (long k = 0; k < request.count; ++k) {
            shared.classic.push_back(instant(line_jd(request, k)));
        }
    } else if (request.count == 1) {
        shared.precise.push_back(astro::precise::instant_at(request.start_jd, frame_of(request)));
    } else {
        shared.precise.resize(static_cast<std::size_t>(request.count));
        precise_instants(request, 0, shared.precise);
    }
    if (request.model != Model::classic) {
        // The span views shared.precise while shared is also the output, so observers_of must not
        // resize out.precise.
        observers_of(request, shared.precise, shared);
    }
    return shared;
}

void observers_of(const Request& request, std::span<const astro::precise::Instant> at,
                  Instants& out) {
    // The output may be the workspace's own_observers, still holding the previous chunk's lines.
    out.observers.clear();
    out.moons.clear();
    if (request.site && at.size() > 1) {
        // Along a table the Earth's orientation comes from nodes, as the places' Earth does.
        out.observers.resize(at.size());
        astro::observers_along(*request.site, at, out.observers);
    } else {
        for (const astro::precise::Instant& instant : at) {
            out.observers.push_back(observer_of(request, instant));
        }
    }
    // Runs after either branch, since each Moon is seen from the observer of the same index.
    for (std::size_t k = 0; k < at.size(); ++k) {
        out.moons.push_back(astro::moon(out.observers[k], at[k].moon));
    }
}

std::size_t first_unfinite(const Line* lines, std::size_t n) {
    const auto finite = [](std::initializer_list<double> figures) {
        for (const double figure : figures) {
            if (!std::isfinite(figure)) return false;
        }
        return true;
    };
    for (std::size_t k = 0; k < n; ++k) {
        const Line& l = lines[k];
        // An absent optional figure counts as 0.0, so a missing magnitude does not fail the line.
        bool ok = finite({l.place.right_ascension, l.place.declination, l.place.sun_distance,
                          l.place.earth_distance, l.aspect.elongation, l.aspect.phase_angle,
                          l.magnitude.value_or(0.0)});
        if (ok && l.sky) {
            ok = finite({l.sky->motion.rate, l.sky->motion.position_angle,
                         l.sky->moon_separation, l.sky->moon_illumination,
                         l.sky->runoff.value_or(0.0)});
            if (const auto& h = l.sky->horizon; ok && h) {
                ok = finite({h->altitude, h->azimuth, h->hour_angle, h->airmass.value_or(0.0)});
            }
        }
        if (!ok) return k;
    }
    return n;
}

}  // namespace cli::run
