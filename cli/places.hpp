// cli/places.hpp - the places of a run computed in blocks of bodies or of lines, in the
// request's model (places.cpp).
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "astro/engine.hpp"
#include "astro/perturbed.hpp"
#include "cli/cli.hpp"

namespace cli::run {

// Lines of a table up to this many keep each line's instant (its Sun and rotations, or the
// precise model's Earth and rotation) for all the bodies; longer ones compute it afresh for
// each body, so memory stays bounded.
inline constexpr long shared_instants = 4096;

// The instant of line k.
inline double line_jd(const Request& request, long k) {
    return request.start_jd + static_cast<double>(k) * request.step_days;
}

// Objects built where they stay: the result of a function initializes the element itself
// (a returned prvalue is never copied), so that a parsed entry, a prepared body or a line
// is written once, not written and then copied into place. Contiguous, for the spans the
// block engine takes; the capacity is set while empty.
template <class T>
class Built {
public:
    Built() = default;
    ~Built() {
        clear();
        std::allocator<T>().deallocate(items_, capacity_);
    }
    Built(const Built&) = delete;
    Built& operator=(const Built&) = delete;

    // Room for n, the elements there were gone.
    void reserve(std::size_t n) {
        clear();
        if (n <= capacity_) return;
        T* const items = std::allocator<T>().allocate(n);
        std::allocator<T>().deallocate(items_, capacity_);
        items_ = items;
        capacity_ = n;
    }
    // A new last element, make()'s result (which must return a T), within the capacity.
    template <class Make>
    T& build(Make make) {
        assert(size_ < capacity_);
        // Counted once made, so that a make() that throws leaves no half-built element.
        T* const made = ::new (static_cast<void*>(items_ + size_)) T(make());
        ++size_;
        return *made;
    }
    void clear() {
        std::destroy_n(items_, size_);
        size_ = 0;
    }
    bool full() const { return size_ == capacity_; }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t k) { return items_[k]; }
    std::span<const T> all() const { return {items_, size_}; }

private:
    T* items_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// An entry waiting for its places: the entry, and its item in the run's block (none for a
// piece of a table).
struct Pending {
    static constexpr std::size_t no_item = static_cast<std::size_t>(-1);
    const elements::Entry* entry;
    std::size_t item;
};

// The instants of a table's lines that all its bodies share, in the request's model: the
// request's count of them from line 0, or none when each piece of a long table makes its own.
struct Instants {
    std::vector<Instant> classic;
    std::vector<astro::precise::Instant> precise;
    // the precise model's observer at each line (the site or the Earth's centre) and its Moon
    std::vector<astro::Observer> observers;
    std::vector<astro::MoonView> moons;
};
// The observers and Moons at the precise model's instants of the request's lines.
void observers_of(const Request& request, std::span<const astro::precise::Instant> at,
                  Instants& out);
// Those of a request of up to shared_instants lines: the precise model's exact at one date
// (a catalogue), interpolated along a table.
Instants shared_instants_of(const Request& request);

// The room the computation keeps from chunk to chunk.
struct Workspace {
    // the classic method's
    Built<astro::PreparedBody> bodies;
    std::vector<astro::Instant> method;
    std::vector<astro::Ephemeris> places;
    std::vector<Instant> own_instants;
    // the precise model's
    std::vector<astro::precise::Conic> conics;
    std::vector<astro::precise::Place> precise_places;
    std::vector<astro::precise::Instant> own_precise_instants;
    Instants own_observers;
    // the perturbed model's (perturbed_conics)
    astro::perturbed::Integrator integrator;
    std::vector<astro::perturbed::Start> starts;
    std::vector<astro::perturbed::Arc> arcs;
    // The start whose table `track` is: the same line of two files, or of two catalogues of
    // the Python module, is not the same body.
    astro::perturbed::Start track_start{};
    astro::perturbed::Track track;
    Built<Line> lines;
};

// The first of the n lines with a figure that is not a finite number (the place, the
// angles, the magnitude, the sky's columns), or n when there is none: no layout writes nan or
// inf.
std::size_t first_unfinite(const Line* lines, std::size_t n);

// Lines first .. first + count - 1 of each pending entry in the request's model, a block of
// bodies or of lines at a time: the instants shared or, when `shared` has none, made afresh;
// then done(pending, lines, count) for each entry in turn, its lines valid until the next
// call.
template <class Done>
void compute_lines(std::span<const Pending> pending, long first, long count,
                   const Request& request, const Instants& shared, Workspace& room, Done done);


// The perturbed model's conics of the pending bodies at the instants `at` of their lines,
// conics[b * at.size() + k]: each body's integrated state when the light left it (at t - tau,
// tau the light-time of its state at t) and the conic osculating there, whose place the
// two-body road computes (within the light-time the two differ by a_planets dtau^2 / 2, dtau
// the few milliseconds by which tau moves in the road's light-time). A catalogue's bodies
// are integrated together to the one instant; a table's body once over the table's span on
// each thread (perturbed.cpp).
void perturbed_conics(std::span<const Pending> pending, const Request& request,
                      std::span<const astro::precise::Instant> at, Workspace& room);

// The precise models' part of compute_lines: the bodies' conics (the two-body model's from
// their elements, the perturbed model's one a line), then their places at one instant (a
// catalogue) or each body's along its lines.
template <class Done>
void compute_precise_lines(std::span<const Pending> pending, long first, long count,
                           const Request& request, const Instants& shared, Workspace& room,
                           Done done) {
    const auto n = static_cast<std::size_t>(count);
    std::span<const astro::precise::Instant> at;
    if (shared.precise.empty()) {
        room.own_precise_instants.resize(n);
        precise_instants(request, static_cast<std::size_t>(first), room.own_precise_instants);
        at = room.own_precise_instants;
    } else {
        at = std::span(shared.precise).subspan(static_cast<std::size_t>(first), n);
    }
    std::span<const astro::Observer> observers;
    std::span<const astro::MoonView> moons;
    if (shared.observers.empty()) {
        observers_of(request, at, room.own_observers);
        observers = room.own_observers.observers;
        moons = room.own_observers.moons;
    } else {
        observers = std::span(shared.observers).subspan(static_cast<std::size_t>(first), n);
        moons = std::span(shared.moons).subspan(static_cast<std::size_t>(first), n);
    }
    std::vector<astro::precise::Conic>& conics = room.conics;
    conics.clear();
    const bool per_line = request.model == Model::perturbed;
    if (per_line) {
        perturbed_conics(pending, request, at, room);
    } else {
        for (const Pending& p : pending) conics.push_back(elements::conic_of(*p.entry));
    }
    const auto conic = [&](std::size_t b, std::size_t k) -> const astro::precise::Conic& {
        return per_line ? conics[b * n + k] : conics[b];
    };
    // From the Earth's centre the places are the block engine's; from a site each is the
    // site's own.
    const bool at_site = request.site.has_value();
    std::vector<astro::precise::Place>& places = room.precise_places;
    if (!at_site) {
        places.resize(pending.size() * n);
        if (n == 1) {
            astro::precise::places(conics, at[0], places);
        } else {
            for (std::size_t b = 0; b < pending.size(); ++b) {
                if (!per_line) {
                    astro::precise::places(conics[b], at, std::span(places).subspan(b * n, n));
                    continue;
                }
                for (std::size_t k = 0; k < n; ++k) {
                    places[b * n + k] = astro::precise::place(conic(b, k), at[k]);
                }
            }
        }
    }
    Built<Line>& lines = room.lines;
    lines.reserve(n);
    for (std::size_t b = 0; b < pending.size(); ++b) {
        const elements::Entry& entry = *pending[b].entry;
        lines.clear();
        for (std::size_t k = 0; k < n; ++k) {
            lines.build([&] {
                Line line = observed_line(entry, request, conic(b, k), observers[k], moons[k],
                                          at_site ? nullptr : &places[b * n + k]);
                line.jd = line_jd(request, first + static_cast<long>(k));  // as written
                return line;
            });
        }
        done(pending[b], &lines[0], n);
    }
}

template <class Done>
void compute_lines(std::span<const Pending> pending, long first, long count,
                   const Request& request, const Instants& instants, Workspace& room,
                   Done done) {
    if (pending.empty()) return;
    if (request.model != Model::classic) {
        compute_precise_lines(pending, first, count, request, instants, room, done);
        return;
    }
    const auto n = static_cast<std::size_t>(count);
    const std::vector<Instant>& shared = instants.classic;
    const Instant* at = shared.data() + first;
    if (shared.empty()) {
        std::vector<Instant>& own = room.own_instants;
        own.clear();
        for (long k = first; k < first + count; ++k) own.push_back(instant(line_jd(request, k)));
        at = own.data();
    }
    Built<astro::PreparedBody>& bodies = room.bodies;
    bodies.reserve(pending.size() * n);
    for (const Pending& p : pending) {
        for (std::size_t k = 0; k < n; ++k) {
            bodies.build([&] { return astro::prepare(reduced_body(*p.entry, at[k])); });
        }
    }
    std::vector<astro::Ephemeris>& places = room.places;
    places.resize(bodies.size());
    if (n == 1) {
        astro::places(bodies.all(), at[0].method, places);
    } else {
        std::vector<astro::Instant>& method = room.method;
        method.clear();
        for (std::size_t b = 0; b < pending.size(); ++b) {
            for (std::size_t k = 0; k < n; ++k) method.push_back(at[k].method);
        }
        astro::places(bodies.all(), method, places);
    }
    Built<Line>& lines = room.lines;
    lines.reserve(n);
    for (std::size_t b = 0; b < pending.size(); ++b) {
        const elements::Entry& entry = *pending[b].entry;
        lines.clear();
        for (std::size_t k = 0; k < n; ++k) {
            lines.build([&] { return line_of(entry, at[k], request.equinox, places[b * n + k]); });
        }
        done(pending[b], &lines[0], n);
    }
}

}  // namespace cli::run
