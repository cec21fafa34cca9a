// What is worth observing on one night from a site: the element file streamed in blocks,
// each body put through a cheap first cut (its magnitude and whether its declination can
// reach the altitude at the site's latitude), the survivors through the exact night
// (rising, transit, setting and the best time while dark), all on the threads; then the
// list sorted by magnitude and laid out. The messages of the lines are those of the other
// runs (cli/stream.hpp), said in the file's order.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "astro/perturbed.hpp"
#include "cli/chart.hpp"
#include "cli/cli.hpp"
#include "cli/lines.hpp"
#include "cli/stream.hpp"
#include "output/tonight.hpp"
#include "parallel/parallel.hpp"

namespace cli {
namespace {

using astro::Cartesian;

constexpr double degrees = 180.0 / 3.14159265358979323846;

// Lines handed to a thread at a time: enough that the hand-over costs nothing beside the
// parsing, few enough that every thread gets many blocks of a catalogue.
constexpr std::size_t lines_per_block = 2048;

// The first cut takes each body's place and magnitude from the Earth's centre at the middle
// of the dark, without light-time, and asks whether they could meet the conditions at any
// time of the dark, within half a day of it. In that half day the body moves from the Earth
// by at most s = its speed relative to the Earth x half a day, and from the Sun by s_sun:
//   its direction by at most s / (distance - s) radians, and the declination with it;
//   5 log10 of its distance from the Earth by 5 log10(distance / (distance - s)), the
//   term of its distance from the Sun (5 log10 r, or 2.5 k log10 r for a comet) likewise;
//   its phase angle by the two directions' change, which the H, G phase law turns into at
//   most 0.2 magnitude a degree (beyond the first degree; the opposition surge within it
//   is a quarter of a magnitude at most, for G down to -0.25, inside the margin below).
// Besides, one degree of declination for what the cut leaves out (the parallax, 8.8"
// divided by the distance in AU; nutation and aberration, 20" each; refraction, 0.6 degree
// at the horizon in the standard air, 0.83 in the densest that --pressure and --temperature
// take) and a third of a magnitude. A body for which s is half its distance or more
// is not cut.
constexpr double half_night_days = 0.5;
constexpr double declination_margin_deg = 1.0;
constexpr double magnitude_margin = 0.3;
// The perturbed model makes its first cut on the elements' own conic, with room for how far
// the planets' pull takes a body from it with the elements' age (the largest asteroids: 2'
// in a year, 29' in 1000 days, 64' in ten years; a comet that met Jupiter 2.6 degrees in a few
// years): a degree and a fifth of a magnitude a year; only the bodies it keeps are integrated.
constexpr double drift_deg_per_year = 1.0;
constexpr double drift_magnitude_per_year = 0.2;
constexpr double magnitude_per_phase_degree = 0.2;

double dot(const Cartesian& a, const Cartesian& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Cartesian minus(const Cartesian& a, const Cartesian& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double length(const Cartesian& a) { return std::sqrt(dot(a, a)); }

// Has the file the figures of the body's magnitude: H (and a comet's slope k)?
bool has_magnitude(const elements::Entry& entry) {
    return entry.magnitude && (entry.kind == elements::Kind::minor_planet || entry.slope);
}

// The magnitude of the entry's body at r from the Sun and delta from the observer, the
// vectors Sun to body and observer to body given; none without the figures for it.
std::optional<double> magnitude(const elements::Entry& entry, const Cartesian& from_sun,
                                const Cartesian& from_observer) {
    if (!has_magnitude(entry)) return std::nullopt;
    const double r = length(from_sun);
    const double delta = length(from_observer);
    if (entry.kind == elements::Kind::comet) {
        return astro::comet_magnitude(*entry.magnitude, *entry.slope, r, delta);
    }
    const double cosine = std::clamp(dot(from_sun, from_observer) / (r * delta), -1.0, 1.0);
    return astro::minor_planet_magnitude(*entry.magnitude, entry.slope.value_or(0.15), r, delta,
                                         std::acos(cosine) * degrees);
}

// The frame of the list's right ascension and declination, and its words in the heading.
struct ListFrame {
    astro::precise::Frame frame;
    std::string_view name;
};
ListFrame list_frame(const Request& request) {
    using astro::precise::Frame;
    if (request.apparent) return {Frame::apparent, "apparent (true equator and equinox of date)"};
    if (request.equinox == Equinox::date) {
        return {Frame::astrometric_date, "astrometric, mean equator and equinox of date"};
    }
    return {Frame::astrometric_j2000, "astrometric J2000 (ICRF)"};
}

// The night of the date at the request's site, in its air and its darkness.
astro::Night night_at(const Request& request, double date_jd) {
    return astro::night_of(*request.site, date_jd, request.refraction, atmosphere_of(request),
                           request.darkness);
}

// The night the run is for: the one of the date asked, or the coming one: the night whose
// span (local mean noon to noon) holds the present moment, or the next once its darkness
// (or, without darkness, its sunrise) is over.
astro::Night night_for(const Request& request, double now, double& date_jd) {
    if (request.night_jd) {
        date_jd = *request.night_jd;
        return night_at(request, date_jd);
    }
    double date = std::floor(now - 0.5) + 0.5;
    astro::Night night = night_at(request, date);
    if (now < night.start) {
        date -= 1;
        night = night_at(request, date);
    } else if (now >= night.end) {
        date += 1;
        night = night_at(request, date);
    }
    const double over = !night.dark.empty() ? night.dark.back().end
                                            : night.sunrise.value_or(night.end);
    if (now > over) {
        date += 1;
        night = night_at(request, date);
    }
    date_jd = date;
    return night;
}

astro::Night night_for(const Request& request, double& date_jd) {
    return night_for(request, now_jd(), date_jd);
}

// What the threads share: the night, the conditions and the observer at the middle of the
// dark for the first cut.
struct Sky {
    double date_jd = 0;              // JD (UTC) of 0 h of the evening's date
    astro::Night night;
    ListFrame frame{};
    double min_altitude = 0;
    double brighter = 0;
    std::optional<int> max_u;        // --max-u: the worst orbit listed
    bool dark = false;
    double middle_tt = 0;            // JD (TT) of the middle of the dark
    Cartesian earth{};               // heliocentric, the site then (AU)
    Cartesian earth_velocity{};      // heliocentric, of the site then (AU/day)
    double to_date[3][3] = {};       // ICRF to the mean equator of date
};

Sky sky_of(const Request& request) {
    Sky sky;
    sky.night = night_for(request, sky.date_jd);
    sky.frame = list_frame(request);
    sky.min_altitude = request.min_altitude;
    sky.brighter = request.brighter;
    sky.max_u = request.max_u;
    if (sky.night.dark.empty()) return sky;
    sky.dark = true;
    const double middle = (sky.night.dark.front().begin + sky.night.dark.back().end) / 2;
    const astro::Observer o = astro::observer_in(sky.night, middle);
    sky.middle_tt = o.tt_jd;
    sky.earth = o.position;
    sky.earth_velocity = o.velocity;
    std::copy(&o.bias_precession[0][0], &o.bias_precession[0][0] + 9, &sky.to_date[0][0]);
    return sky;
}

// Can the body pass the conditions at all, by its place at the middle of the dark?
bool passes_first_cut(const Sky& sky, const elements::Entry& entry,
                      const astro::precise::Conic& conic, double drift_years) {
    const astro::precise::State state = astro::precise::heliocentric(conic, sky.middle_tt);
    const Cartesian& body = state.position;
    const Cartesian seen = minus(body, sky.earth);
    const double distance = length(seen);
    const double r = length(body);
    const double s = length(minus(state.velocity, sky.earth_velocity)) * half_night_days;
    const double s_sun = length(state.velocity) * half_night_days;
    if (s >= 0.5 * distance || s_sun >= 0.5 * r) return true;
    const double turn_deg = s / (distance - s) * degrees;  // the direction from the Earth
    if (const std::optional<double> mag = magnitude(entry, body, seen)) {
        const double r_factor = entry.kind == elements::Kind::comet
                                    ? 2.5 * std::fabs(entry.slope.value_or(0.0))
                                    : 5.0;
        const double phase_turn_deg = turn_deg + s_sun / (r - s_sun) * degrees;
        const double margin = magnitude_margin + drift_magnitude_per_year * drift_years +
                              5 * std::log10(distance / (distance - s)) +
                              r_factor * std::log10(r / (r - s_sun)) +
                              magnitude_per_phase_degree * phase_turn_deg;
        if (*mag - margin >= sky.brighter) return false;
    }
    const auto& m = sky.to_date;
    const double z = m[2][0] * seen.x + m[2][1] * seen.y + m[2][2] * seen.z;
    const double declination = std::asin(std::clamp(z / distance, -1.0, 1.0)) * degrees;
    return astro::culmination_altitude(sky.night.site.latitude, declination) >=
           sky.min_altitude - declination_margin_deg - drift_deg_per_year * drift_years - turn_deg;
}

// The perturbed model's conic for the night: the body integrated from its elements' epoch to
// the middle of the dark and the conic osculating there (over the night's half day the two
// part by the planets' acceleration times (0.5 day)^2 / 2, some 1e-9 AU in the main belt);
// nothing when the integration cannot be made.
std::optional<astro::precise::Conic> night_conic(const elements::Entry& entry,
                                                 const astro::precise::Conic& conic,
                                                 double middle_tt,
                                                 astro::perturbed::Integrator& integrator) {
    double epoch = conic.time_tt;
    if (entry.kind == elements::Kind::comet && entry.epoch_jd) epoch = *entry.epoch_jd;
    const astro::perturbed::Start start = astro::perturbed::start_of(conic, epoch);
    astro::perturbed::Arc arc{};
    if (integrator.arcs_to({&start, 1}, middle_tt, {&arc, 1}) != 0) return std::nullopt;
    return astro::perturbed::osculating(arc.s1, middle_tt, entry.kind == elements::Kind::comet);
}

// Is the body's orbit within --max-u: its U a digit up to it. A letter (an orbit on an
// assumed eccentricity, or of one opposition) is worse than any digit; a body without a U
// (a comet, a blank column) is not known to be worse, and stays.
bool good_enough_orbit(const Sky& sky, const elements::Entry& entry) {
    if (!sky.max_u || entry.uncertainty == 0) return true;
    return entry.uncertainty >= '0' && entry.uncertainty <= '9' &&
           entry.uncertainty - '0' <= *sky.max_u;
}

// The body's row in the list, or nothing when it does not meet the conditions.
// Years from the elements' epoch (a comet's perihelion passage without one) to the night.
double drift_years(const Sky& sky, const elements::Entry& entry) {
    double epoch = sky.middle_tt;
    if (entry.epoch_jd) {
        epoch = *entry.epoch_jd;
    } else if (entry.comet_conic) {
        epoch = entry.comet_conic->perihelion_tt;
    }
    return std::fabs(sky.middle_tt - epoch) / 365.25;
}

// With an integrator, by the perturbed model (drift_years: the elements' age at the night).
std::optional<output::TonightRow> row_of(const Sky& sky, const elements::Entry& entry,
                                         astro::perturbed::Integrator* integrator,
                                         double drift_years) {
    if (!sky.dark || !good_enough_orbit(sky, entry)) return std::nullopt;
    astro::precise::Conic conic = elements::conic_of(entry);
    if (!passes_first_cut(sky, entry, conic, drift_years)) return std::nullopt;
    if (integrator != nullptr) {
        const std::optional<astro::precise::Conic> integrated =
            night_conic(entry, conic, sky.middle_tt, *integrator);
        if (!integrated) return std::nullopt;
        conic = *integrated;
    }
    const astro::BodyPosition body = [&conic](double tt) {
        return astro::precise::heliocentric(conic, tt).position;
    };
    const astro::BodyNight night = astro::body_night(sky.night, body);
    if (!night.best || night.best_altitude < sky.min_altitude) return std::nullopt;
    const astro::Observer o = astro::observer_in(sky.night, *night.best);
    const astro::Topocentric place = astro::topocentric(o, body);
    const Cartesian from_sun = body(o.tt_jd - place.light_time);
    const std::optional<double> mag = magnitude(entry, from_sun, place.astrometric_vector);
    // A magnitude that is no number is not fainter: the row is made, and refused whole
    // (unfinite_figure).
    if (!mag || *mag >= sky.brighter) return std::nullopt;

    output::TonightRow row;
    row.designation = entry.designation;
    row.csv_body = output::csv_body(entry);
    row.horizon = night.horizon;
    row.rise = night.rise;
    row.transit = night.transit;
    row.set = night.set;
    row.best = *night.best;
    row.best_altitude = night.best_altitude;
    row.magnitude = *mag;
    using astro::precise::Frame;
    const astro::SkyPlace& radec = sky.frame.frame == Frame::apparent ? place.apparent
                                   : sky.frame.frame == Frame::astrometric_date
                                       ? place.astrometric_of_date
                                       : place.astrometric;
    row.right_ascension = radec.right_ascension;
    row.declination = radec.declination;
    row.motion = astro::sky_motion(o, body).rate;
    row.moon_separation = astro::separation(astro::moon(o).vector, place.astrometric_vector);
    row.uncertainty = entry.uncertainty;
    row.runoff = orbit_runoff(entry, *night.best);
    return row;
}

// Whether a figure of the row is not a finite number (an orbit that cannot be computed at
// the night's instants), which no layout writes.
bool unfinite_figure(const output::TonightRow& row) {
    for (const double figure : {row.best, row.best_altitude, row.magnitude, row.right_ascension,
                                row.declination, row.motion, row.moon_separation,
                                row.rise.value_or(0.0), row.transit.value_or(0.0),
                                row.set.value_or(0.0), row.runoff.value_or(0.0)}) {
        if (!std::isfinite(figure)) return true;
    }
    return false;
}

// The message of a body that cannot be ranked, for want of the figures of its magnitude.
void write_unranked(std::string& said, const std::string& program, const elements::Entry& entry) {
    said += program;
    said += ": ";
    said += entry.designation;
    said += entry.kind == elements::Kind::comet
                ? " is not listed: the file gives no absolute magnitude and slope for it"
                : " is not listed: the file gives no absolute magnitude for it";
}

struct Block {
    run::Lines lines;
    run::Notes notes;                       // what the user hears of each line
    std::vector<output::TonightRow> rows;   // the rows of the bodies that make the list
    astro::perturbed::Integrator integrator;  // the perturbed model's, kept from block to block
};

// The night's stream: every block's bodies put to the conditions on the threads, the rows
// of those that meet them gathered in the file's order.
class Tonight {
public:
    Tonight(const Request& request, const std::string& program, const Say& say, const Sky& sky)
        : request_(request), program_(program), say_(say), sky_(sky),
          account_(request, program, say), asked_(request.objects) {
        // The age of the elements is told for the middle of the night.
        at_night_ = request;
        at_night_.start_jd = (sky.night.start + sky.night.end) / 2;
        at_night_.count = 1;
    }

    console::Failed open() { return reader_.open(request_.elements); }

    // The note on a night outside the years of the Earth's ephemeris.
    void note_earth_fit() const { run::note_earth_fit(at_night_, program_, say_); }

    // Reads, computes and takes every block.
    bool go() {
        return run::flow<Block>(
            request_.threads,
            [&](Block& block) {
                return run::read_lines(reader_, lines_per_block, block.lines);
            },
            [&](Block& block) { work(block); },
            [&](Block& block) { return take_in_order(block); });
    }

    // What the run tells at its end (run::tell), the bodies without a magnitude before it,
    // and its status. A body put to the conditions counts as computed, listed or not.
    int finish() { return account_.finish(reader_, examined_); }

    std::vector<output::TonightRow>& rows() { return rows_; }
    long examined() const { return examined_; }

private:
    void work(Block& block) const {
        block.notes.clear();
        block.rows.clear();
        for (std::size_t k = 0; k < block.lines.size(); ++k) {
            take_line(block, elements::parse_line(block.lines.text(k), block.lines.first_number + k));
        }
    }

    // A parsed line's item, and its row when its body makes the list.
    void take_line(Block& block, const elements::Line& parsed) const {
        const elements::Entry* const found =
            run::describe(block.notes, parsed, request_, asked_, program_);
        if (found == nullptr) return;
        const elements::Entry& entry = *found;
        if (!elements::has_conic(entry)) {
            run::not_computed(block.notes, entry, elements::why_no_conic(entry), program_);
            return;
        }
        if (!has_magnitude(entry)) {
            run::Item& item = block.notes.items.back();
            item.what = run::Item::What::unranked;
            block.notes.say_later(item, [&](std::string& said) { write_unranked(said, entry); });
            return;
        }
        if (request_.model == Model::perturbed) block.integrator.use_planets(request_.ephemeris);
        std::optional<output::TonightRow> row =
            request_.model == Model::perturbed
                ? row_of(sky_, entry, &block.integrator, drift_years(sky_, entry))
                : row_of(sky_, entry, nullptr, 0.0);
        if (!row) return;
        if (unfinite_figure(*row)) {
            const std::string when = std::isfinite(row->best)
                                         ? output::date_second(row->best) + " UT"
                                         : std::string("its best time that night");
            run::not_computed(block.notes, entry, "its place at " + when + " is not a number",
                              program_);
            return;
        }
        run::Item& item = block.notes.items.back();
        item.made_begin = block.rows.size();
        item.made_end = item.made_begin + 1;
        block.rows.push_back(std::move(*row));
        run::note_age(block.notes, entry, at_night_, program_);
    }

    void write_unranked(std::string& said, const elements::Entry& entry) const {
        cli::write_unranked(said, program_, entry);
    }

    bool take_in_order(Block& block) {
        for (const run::Item& item : block.notes.items) {
            if (!account_.take(block.notes, item)) continue;
            ++examined_;
            if (item.made_end == item.made_begin) continue;  // not in the list
            account_.take_age(block.notes, item);
            rows_.push_back(std::move(block.rows[item.made_begin]));
        }
        return true;
    }

    const Request& request_;
    const std::string& program_;
    const Say& say_;
    const Sky& sky_;
    run::Account account_;
    const elements::Identifiers asked_;
    Request at_night_;
    elements::Reader reader_;
    std::vector<output::TonightRow> rows_;
    long examined_ = 0;  // bodies put to the conditions
};

}  // namespace

int run_tonight(const Request& request, const std::string& program, const Say& say) {
    const Sky sky = sky_of(request);
    // The list writes the times of the night and the risings and settings searched up to a
    // day either side of it: every one must be a date of the years 1 to 9999.
    if (!within_calendar(sky.night.start - 1.0) || !within_calendar(sky.night.end + 1.0)) {
        say(program + ": --date: the night of " + output::date_minute(sky.date_jd).substr(0, 10) +
            " and the day either side, where its risings and settings are looked for, run "
            "outside " + std::string(when_range) + ": give a night within them");
        return status_usage;
    }
    Tonight run(request, program, say, sky);
    if (console::Failed failed = run.open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    if (run::is_the_input("-", "standard output", request, program, say)) return status_usage;
    output::StarCatalogue stars;  // the charts' (--charts), read before anything is computed
    if (!request.charts.empty() && !chart::read_catalogue(request, stars, program, say)) {
        return status_usage;
    }
    run.note_earth_fit();
    run.go();
    const int status = run.finish();
    // No body put to the conditions: no list is an answer then.
    if (status == status_usage || run.examined() == 0) return status;
    std::vector<output::TonightRow>& rows = run.rows();
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.magnitude < b.magnitude;
    });
    output::TonightSky heading{request.site_name, sky.night.site,
                                     sky.date_jd,
                                     sky.night.sun, sky.night.sunset, sky.night.dusk,
                                     sky.night.dawn, sky.night.sunrise, sky.night.dark,
                                     request.refraction, sky.frame.name, request.min_altitude,
                                     request.brighter, refraction_words(request),
                                     request.darkness, request.darkness_name,
                                     sky.night.sun_lowest, request.zone.get()};
    heading.max_u = request.max_u;
    if (request.zone) {
        // Every time the list writes: does the zone's offset change among them?
        std::vector<double> times;
        for (const auto& t : {sky.night.sunset, sky.night.sunrise}) {
            if (t) times.push_back(*t);
        }
        for (const astro::Interval& dark : sky.night.dark) {
            times.push_back(dark.begin);
            times.push_back(dark.end);
        }
        for (const output::TonightRow& row : rows) {
            times.push_back(row.best);
            for (const auto& t : {row.rise, row.transit, row.set}) {
                if (t) times.push_back(*t);
            }
        }
        heading.each_offset = !times.empty() && output::offsets_differ(*request.zone, times);
    }
    for (const output::TonightRow& row : rows) {
        heading.name_width = std::max(heading.name_width, row.designation.size());
    }
    output::Text text;
    if (request.format == Format::csv) {
        text.append(output::tonight_csv_header(request.zone.get()));
        for (const output::TonightRow& row : rows) {
            output::lay_tonight_csv(text, row, request.zone.get());
        }
        if (!sky.dark) {
            say(program + ": note: no " + output::darkness_words(heading) +
                " at the site on the night of " +
                output::date_minute(heading.date_jd).substr(0, 10) + ": the list is empty");
        }
    } else {
        output::lay_tonight_heading(text, heading);
        for (const output::TonightRow& row : rows) output::lay_tonight_text(text, row, heading);
        output::lay_tonight_end(text, heading, rows.size());
    }
    run::Writer writer("-", request.threads);
    writer.put(text.view());
    const int written = writer.close(status, run.examined(), program, say);
    if (request.charts.empty() || (written != status_ok && written != status_some_bodies_missing)) {
        return written;
    }
    return std::max(written, chart::tonight_charts(request, stars, heading, rows, program, say));
}

TonightList tonight_list(const Request& request, std::size_t bodies, const EntryOf& entry_of,
                         const std::string& program, const GoOn& go_on) {
    const Sky sky = sky_of(request);
    TonightList list;
    list.sky = {request.site_name, sky.night.site, sky.date_jd, sky.night.sun,
                sky.night.sunset, sky.night.dusk, sky.night.dawn, sky.night.sunrise,
                sky.night.dark, request.refraction, sky.frame.name, request.min_altitude,
                request.brighter};
    list.dark = sky.dark;
    list.why_not.resize(bodies);
    // Each body alone on any thread, the rows gathered in the bodies' order, then sorted as
    // the run sorts them.
    constexpr std::size_t bodies_per_block = 256;
    const std::size_t blocks = (bodies + bodies_per_block - 1) / bodies_per_block;
    const unsigned threads =
        request.threads == 0 ? parallel::available_cores() : request.threads;
    std::vector<std::vector<TonightBody>> found(blocks);
    const auto compute = [&](std::size_t block, std::size_t) {
        const std::size_t end = std::min(bodies, (block + 1) * bodies_per_block);
        astro::perturbed::Integrator integrator;
        if (request.model == Model::perturbed) integrator.use_planets(request.ephemeris);
        for (std::size_t b = block * bodies_per_block; b < end; ++b) {
            const elements::Entry entry = entry_of(b);
            if (!elements::has_conic(entry)) {
                run::write_not_computed(list.why_not[b], program, entry,
                                        elements::why_no_conic(entry));
                continue;
            }
            if (!has_magnitude(entry)) {
                write_unranked(list.why_not[b], program, entry);
                continue;
            }
            std::optional<output::TonightRow> row =
                request.model == Model::perturbed
                    ? row_of(sky, entry, &integrator, drift_years(sky, entry))
                    : row_of(sky, entry, nullptr, 0.0);
            if (row) {
                if (unfinite_figure(*row)) {
                    run::write_not_computed(list.why_not[b], program, entry,
                                            "its place that night is not a number");
                    continue;
                }
                found[block].push_back({b, std::move(*row)});
            }
        }
    };
    if (!parallel::in_order(blocks, threads, compute,
                            [&](std::size_t, std::size_t) { return !go_on || go_on(); })) {
        return list;
    }
    for (std::vector<TonightBody>& rows : found) {
        for (TonightBody& row : rows) list.rows.push_back(std::move(row));
    }
    std::stable_sort(list.rows.begin(), list.rows.end(), [](const auto& a, const auto& b) {
        return a.row.magnitude < b.row.magnitude;
    });
    return list;
}

double night_date_for(const Request& request, double now) {
    double date_jd = 0;
    night_for(request, now, date_jd);
    return date_jd;
}

}  // namespace cli
