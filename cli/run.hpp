// cli/run.hpp - the parts of the command line's runs, apart so that each can be called alone:
// where the text goes, how a body's lines are laid out, the computation of places in
// blocks, and what a run tells at its end with its status. cli/run.cpp is the orchestration
// over them: read, choose, compute, lay out.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astro/engine.hpp"
#include "astro/perturbed.hpp"
#include "cli/cli.hpp"
#include "output/output.hpp"
#include "output/text.hpp"

namespace cli::run {

using output::Text;

// Lines of a table up to this many keep each line's instant (its Sun and rotations, or the
// precise model's Earth and rotation) for all the bodies; longer ones compute it afresh for
// each body, so memory stays bounded.
inline constexpr long shared_instants = 4096;

// The instant of line k.
inline double line_jd(const Request& request, long k) {
    return request.start_jd + static_cast<double>(k) * request.step_days;
}

// ---------------------------------------------------------------------------------------
// Reading and choosing (read.cpp).

// Lines of the file on their way to being parsed, one after the other (the reader has
// skipped MPCORB.DAT's header).
struct Lines {
    std::string raw;                     // the lines, one after the other, each with a '\n'
    std::vector<std::size_t> ends;       // where each ends in raw (at its '\n')
    std::size_t first_number = 0;        // the line number of the first

    std::size_t size() const { return ends.size(); }
    // Line k without its line end.
    std::string_view text(std::size_t k) const {
        const std::size_t begin = k == 0 ? 0 : ends[k - 1] + 1;
        return std::string_view(raw).substr(begin, ends[k] - begin);
    }
};

// Up to `most` next lines of the file into `lines` (emptied first). False at the end of the
// file (or on a failure, which the reader keeps).
bool read_lines(elements::Reader& reader, std::size_t most, Lines& lines);

// The names asked for (indexes into request.objects) that the entry answers to, appended
// to names.
void answered_names(const elements::Entry& entry, const Request& request,
                    std::vector<std::size_t>& names);
// Is a body answering to `answered` of the names asked one the run wants: every body when
// none is named, otherwise one a name asks for.
inline bool wanted(const Request& request, std::size_t answered) {
    return request.objects.empty() || answered != 0;
}

// ---------------------------------------------------------------------------------------
// Where the text goes (destination.cpp).

// The output: a file replaced only when complete, or standard output.
class Output {
public:
    virtual ~Output() = default;
    virtual console::Failed open() = 0;
    virtual console::Failed write(std::string_view text) = 0;
    virtual console::Failed finish() = 0;
    // Did a write fail because the reader of a pipe has gone away (with SIGPIPE ignored)?
    virtual bool reader_gone() const { return false; }
};

// A file replaced only when complete, its failures with the system's reason; standard
// output (is_standard_output) written straight to its descriptor, in place, the first failed
// write returned with its reason.
std::unique_ptr<Output> make_output(const std::string& path);
// Does the name stand for standard output: "-", /dev/stdout, /dev/fd/1, /proc/self/fd/1?
bool is_standard_output(const std::string& path);
// Is the output, links followed, the element file itself (a regular file, "-" standard
// input), so that writing it would replace the input? Nothing that does not exist is.
bool is_element_file(const std::string& output, const std::string& elements);

// Says an output's failure, unless the reader of standard output has gone away (nothing
// is said then), and gives the status it ends the run with (run.cpp).
int output_failure(const Output& output, const console::Failure& failed,
                   const std::string& program, const Say& say);
// Checked before anything is written or computed: the output must not replace the element
// file, nor add to it while it is read. Says so when it would, `mend` what to change.
bool is_the_input(const std::string& output, std::string_view mend, const Request& request,
                  const std::string& program, const Say& say);

// The note, said once before a run of the precise model, that a line's date lies outside
// the years 1900 to 2100 for which the Earth's ephemeris is made (run.cpp).
void note_earth_fit(const Request& request, const std::string& program, const Say& say);

// ---------------------------------------------------------------------------------------
// How a body's lines are written (lay.cpp).

// How a body's lines are written: one of the table's layouts, or orbeph's places.
struct Layout {
    enum class Kind { rez, csv, text, places };
    Kind kind;
    output::Referred referred;  // what the text heading says the places are
    output::Columns columns;    // and the columns after the place's
    bool one_body;            // the results file holds one body
    bool blank_line_between;  // an empty line stands between two bodies
    // csv: the fields of each instant shared by all bodies (output::csv_instant), or none.
    std::vector<std::string> instants;

    // Lines first .. first + n - 1 of a computed entry into out, the heading with the first.
    void lay(Text& out, const elements::Entry& entry, const Line* lines, std::size_t n,
             std::size_t first) const;
};

// The layout of a run of `orbtab --elements` and of `orbeph --elements`.
Layout table_layout(const Request& request);
Layout places_layout(const Request& request);

// ---------------------------------------------------------------------------------------
// Places computed in blocks (places.cpp).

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
    std::size_t track_line = 0;  // the entry (its line in the file) whose table `track` is
    astro::perturbed::Track track;
    Built<Line> lines;
};

// Lines first .. first + count - 1 of each pending entry in the request's model, a block of
// bodies or of lines at a time: the instants shared or, when `shared` has none, made afresh;
// then done(pending, lines, count) for each entry in turn, its lines valid until the next
// call.
template <class Done>
void compute_lines(std::span<const Pending> pending, long first, long count,
                   const Request& request, const Instants& shared, Workspace& room, Done done);

// ---------------------------------------------------------------------------------------
// What a run says and its status (problems.cpp). The messages of single lines are written
// when the line is parsed, and taken in the file's order (run.cpp decides what becomes of
// each): a named body's are said at once; the lines that cannot be read, the bodies of a
// whole-file run not computed and the note on old elements are collected in Problems and
// told once at the end, with the status the run deserves.

// The messages of single lines, appended to `said`: a line that cannot be read
// ("orbtab: FILE:LINE: columns A-B (field): ..."), a body that cannot be computed (why_not,
// from why_not_computed), the note on a body's elements too old for the dates asked; and the
// refusal of a second body in the one-body layout.
void write_line_error(std::string& said, const Request& request, const std::string& program,
                      const elements::LineError& error);
void write_not_computed(std::string& said, const std::string& program,
                        const elements::Entry& entry, std::string_view why_not);
void write_age_note(std::string& said, const Request& request, const std::string& program,
                    const elements::Entry& entry);
std::string one_body_message(const Request& request, const std::string& program);

// Years from the elements' epoch (a comet's perihelion passage without one) to the farthest
// date asked, when more than a year, beyond which the places lose accuracy; 0 when fresh or
// when the entry gives no date.
double age_years(const Request& request, const elements::Entry& entry);

// Messages of one kind told at the end: the first `told_at_most` of them, the rest counted.
inline constexpr std::size_t told_at_most = 20;
struct Told {
    std::vector<std::string> first;
    long more = 0;
    void add(std::string_view message) {
        if (first.size() < told_at_most) {
            first.emplace_back(message);
        } else {
            ++more;
        }
    }
    long count() const { return static_cast<long>(first.size()) + more; }
};

// What is collected for the end of a run.
struct Problems {
    int status = status_ok;       // what the lines taken so far deserve
    std::vector<bool> found;      // for each name asked: did a body answer to it
    Told bad_lines;               // lines that cannot be read
    Told not_computed;            // bodies of a whole-file run not computed, with the reason
    long old_bodies = 0;          // bodies of a whole-file run with old elements
    double oldest_years = 0;      // the oldest of them, and its designation
    std::string oldest;
    bool oldest_from_epoch = true;
    long computed = 0;            // bodies whose lines were written
    bool no_element_line = false;  // the file was read to its end and no line is in a format

    // A body of a whole-file run whose elements are `years` old, counted for the one note
    // at the end, which names the oldest.
    void add_old(double years, std::string_view designation, bool from_epoch) {
        ++old_bodies;
        if (years > oldest_years) {
            oldest_years = years;
            oldest.assign(designation);
            oldest_from_epoch = from_epoch;
        }
    }
};

// What the run has to tell at its end. When no line of the file is in a format, only that
// (or the reader's failure, /dev/zero's say): the lines that cannot be read are held back, as
// every line of an HTML page would be one. Otherwise in this order: the lines that cannot be
// read, the reader's failure, the names that matched nothing, the bodies not computed, the
// note on old elements, a run that computed nothing. Returns the run's status.
int tell(const Problems& problems, const console::Failed& reader_failure,
         const Request& request, const std::string& program, const Say& say);

// ---------------------------------------------------------------------------------------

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
