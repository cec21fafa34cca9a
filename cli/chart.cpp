// The finder charts of the command line: the catalogue, the tracks kept or computed, the
// title block, the files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "cli/chart.hpp"
#include "cli/destination.hpp"
#include "cli/places.hpp"

namespace cli::chart {
namespace {

// The buffer holds 63 characters and snprintf cuts anything longer, so an extreme value comes out
// shortened rather than overrunning it.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The step between lines in the unit that reads best: days, hours or minutes.
std::string step_words(double days) {
    // The sign is dropped because a table may run back in time. A step of 0.25 day fails the first
    // test and reads "6 h"; 0.03125 day is 0.75 h, so it falls through to "45 min".
    const double a = std::fabs(days);
    if (a >= 1) return fixed(a, a == std::round(a) ? 0 : 2) + (a == 1 ? " day" : " days");
    if (a * 24 >= 1) return fixed(a * 24, a * 24 == std::round(a * 24) ? 0 : 2) + " h";
    return fixed(a * 1440, a * 1440 == std::round(a * 1440) ? 0 : 1) + " min";
}

// A place of the tonight's track: every this many minutes over the dark hours, or every this
// many hours over two days about the best time of a slow body.
constexpr double dark_step_minutes = 30;
// Over the two days of a slow body's track this gives 48 / 4 + 1 = 13 places.
constexpr double slow_step_hours = 4;
constexpr double slow_track_arcmin = 12;  // a tenth of the smallest field

}  // namespace

std::string refusal(const Request& request) {
    // An empty list means every body of the file, so it is refused just like two or more names.
    if (request.objects.size() != 1) {
        return "--chart draws one body: give one --object";
    }
    if (!output::chart::format_of(request.chart)) {
        return "--chart " + request.chart + ": the name must end in .png, .svg or .pdf";
    }
    if (run::is_standard_output(request.chart)) {
        return "--chart draws into a file: give a name ending in .png, .svg or .pdf";
    }
    return {};
}

bool read_catalogue(const Request& request, output::StarCatalogue& out,
                    const std::string& program, const Say& say) {
    const std::string path =
        request.stars.empty() ? std::string(output::kstars_stars_path) : request.stars;
    const std::optional<std::string> failed = output::read_star_catalogue(path, out);
    if (!failed) return true;
    std::string message = program + ": the chart's stars: " + *failed;
    std::error_code ignored;
    // The package is suggested when the default path failed or the named file is not there; a
    // named file that exists but cannot be read gets its own reason alone. The error_code overload
    // keeps exists() from throwing.
    if (request.stars.empty() || !std::filesystem::exists(path, ignored)) {
        message += ": install Debian's package " + std::string(output::kstars_package) +
                   " (apt-get install " + std::string(output::kstars_package) +
                   "), or give a catalogue of its format with --stars";
    }
    say(message);
    return false;
}

TrackLine track_line(const Line& line) {
    TrackLine to;
    to.jd = line.jd;
    to.right_ascension = line.place.right_ascension;
    to.declination = line.place.declination;
    // NAN stands for no magnitude, and write_chart leaves such values out of the range it prints.
    to.magnitude = line.magnitude.value_or(NAN);
    // Without a sky the rate and angle keep their NAN defaults, and the chart then has no motion
    // line.
    if (line.sky) {
        to.rate = line.sky->motion.rate;
        to.position_angle = line.sky->motion.position_angle;
    }
    // This tells a filled slot from a default TrackLine, which write_chart skips.
    to.have = true;
    return to;
}

int write_chart(const Request& request, const output::StarCatalogue& stars,
                const std::string& designation, std::span<const TrackLine> lines,
                double step_days, const std::string& path, const std::string& program,
                const Say& say) {
    std::vector<output::chart::TrackPoint> track;
    // Runs parallel to track, index for index, and points into the caller's lines, which must stay
    // in place until the function returns.
    std::vector<const TrackLine*> kept;
    // Magnitudes grow as bodies fade, so faint takes the maximum and bright the minimum. If no
    // line has a magnitude, bright stays infinite and the magnitude line is left out.
    double faint = -INFINITY, bright = INFINITY;
    for (const TrackLine& k : lines) {
        if (!k.have) continue;
        track.push_back({k.jd, {k.right_ascension, k.declination}});
        kept.push_back(&k);
        if (std::isfinite(k.magnitude)) {
            faint = std::max(faint, k.magnitude);
            bright = std::min(bright, k.magnitude);
        }
    }
    // With no place to draw, no file is created and the run does not count as failed.
    if (track.empty()) return status_ok;
    // The middle by count of the kept places, the upper one when the count is even: index 2 of 4
    // or of 5. The stars' instant and the motion line are both taken from it.
    const TrackLine& middle = *kept[kept.size() / 2];

    output::chart::Description description;
    description.title = designation;
    description.lines.push_back(output::date_minute(track.front().jd) + " UT to");
    description.lines.push_back(output::date_minute(track.back().jd) + " UT");
    description.lines.push_back(std::to_string(track.size()) + " places, every " +
                                step_words(step_days));
    const output::Referred places = referred(request);
    description.lines.emplace_back(places.places);
    description.lines.emplace_back(places.frame);
    description.lines.push_back(places.seen_from.empty() ? "from the Earth's centre"
                                                         : "from " + places.seen_from);
    // The two ends are compared as printed, so 9.96 and 10.04 give one "magnitude 10.0" and not a
    // range between equal numbers.
    if (std::isfinite(bright)) {
        description.lines.push_back(
            fixed(bright, 1) == fixed(faint, 1) ? "magnitude " + fixed(bright, 1)
                            : "magnitude " + fixed(bright, 1) + " to " + fixed(faint, 1));
    }
    if (std::isfinite(middle.rate)) {
        description.lines.push_back("motion " + fixed(middle.rate, 2) + "\"/min, PA " +
                                    fixed(middle.position_angle, 0) + "\u00b0");
    }
    const output::chart::Options& options = request.chart_options;
    description.lines.push_back("stars to magnitude " +
                                fixed(options.faintest.value_or(stars.faintest), 1));

    // The stars carried to the frame of the track's middle.
    const astro::precise::Instant at = astro::precise::instant_at(middle.jd, frame_of(request));
    output::chart::Plan plan =
        output::chart::plan(track, stars, at, options, std::move(description));
    // The description was moved into the plan, so later lines must be added there. The field's
    // width is read from the plan: 9.5 prints as "9.50", 12.34 as "12.3".
    plan.description.lines.push_back("field " + fixed(plan.field, plan.field < 10 ? 2 : 1) +
                                     "\u00b0 across");
    plan.description.lines.push_back(options.flip ? "mirrored: north up, east right"
                                                  : "north up, east left");
    if (options.fov) {
        plan.description.lines.push_back("circle: " + fixed(*options.fov, 0) + "' field of view");
    }
    std::string bytes;
    const output::chart::Format format =
        output::chart::format_of(path).value_or(output::chart::Format::png);
    // The whole chart is rendered in memory before the output is opened, so a failed rendering
    // leaves a file already at path as it was.
    if (std::optional<std::string> failed = output::chart::render(plan, format, bytes)) {
        say(program + ": " + path + ": " + *failed);
        return status_output_failed;
    }
    const std::unique_ptr<run::Output> output = run::make_output(path);
    console::Failed failed = output->open();
    // Each step runs only if the ones before it succeeded; finish() is not reached after a failed
    // open or write.
    if (!failed) failed = output->write(bytes);
    if (!failed) failed = output->finish();
    if (failed) return run::output_failure(*output, *failed, program, say);
    return status_ok;
}

// Must run before the first keep(), which relies on the stride and the slots set here.
bool Chart::open(const std::string& program, const Say& say) {
    if (run::is_the_input(request_.chart, "--chart", request_, program, say)) return false;
    if (!read_catalogue(request_, catalogue_, program, say)) return false;
    // A chart shows at most chart_lines_at_most of a table's lines: every stride-th, and the
    // last, so that a table of millions of lines costs a chart no more memory than that.
    const auto count = static_cast<std::size_t>(request_.count);
    // Division rounded up: up to 100000 lines give stride 1, and 250001 lines give 350000 / 100000
    // = 3. The count must be at least 1, since 0 would make the stride 0.
    stride_ = (count + chart_lines_at_most - 1) / chart_lines_at_most;
    // One slot for each multiple of the stride up to the last line, and one more at the end for a
    // last line that is not a multiple. For 250001 lines and stride 3 that is 83333 + 2 = 83335
    // slots.
    kept_.resize((count - 1) / stride_ + 2);
    return true;
}

// Blocks may arrive in any order, since each line's slot follows from its number in the table and
// not from when it came.
void Chart::keep(const elements::Entry& entry, const Line* lines, std::size_t n, long first) {
    const std::lock_guard lock(mutex_);
    if (body_line_ != 0 && entry.line != body_line_) {
        other_bodies_ = true;
        if (entry.line > body_line_) return;
        for (TrackLine& k : kept_) k = TrackLine{};
    }
    body_line_ = entry.line;
    designation_ = entry.designation;
    const auto last = static_cast<std::size_t>(request_.count) - 1;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t line = static_cast<std::size_t>(first) + k;
        if (line % stride_ == 0) kept_[line / stride_] = track_line(lines[k]);
        // When the last line is a multiple of the stride it already has its slot; back() then
        // stays without `have`, so the place is not drawn twice.
        if (line == last && line % stride_ != 0) kept_.back() = track_line(lines[k]);
    }
}

// Reads the kept lines without taking the lock, so every keep() must have returned before this is
// called.
int Chart::finish(int status, const std::string& program, const Say& say) {
    // Only after a table written: not after a usage error or the output's failure.
    if ((status != status_ok && status != status_some_bodies_missing) || body_line_ == 0) {
        return status;
    }
    if (other_bodies_) {
        say(program + ": note: --chart draws one body, the first of the file that answers: " +
            designation_);
    }
    // Kept lines are stride_ table steps apart, so a daily table with stride 3 is described as
    // "every 3 days". The gap before the last line can be shorter.
    const int drawn = write_chart(request_, catalogue_, designation_, kept_,
                                  request_.step_days * static_cast<double>(stride_),
                                  request_.chart, program, say);
    // A drawn chart leaves the run's status alone, including the one for missing bodies; a failure
    // to draw replaces it.
    return drawn == status_ok ? status : drawn;
}

std::string file_name_of(std::string_view designation) {
    std::string name;
    bool gap = false;
    for (const char c : designation) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (kept) {
            // The '_' is written only once another kept character follows, so runs at either end
            // leave nothing: the "(" of "(433) Eros" vanishes, while ") " becomes one '_'.
            if (gap && !name.empty()) name += '_';
            name += c;
        }
        gap = !kept;
    }
    // A designation with no kept character at all still needs a name.
    return name.empty() ? "body" : name;
}

int tonight_charts(const Request& request, const output::StarCatalogue& stars,
                   const output::TonightSky& sky, std::span<const output::TonightRow> rows,
                   const std::string& program, const Say& say) {
    if (rows.empty() || sky.dark.empty()) return status_ok;
    // The listed bodies' entries, by their designations, in one pass over the file.
    std::map<std::string, const output::TonightRow*> wanted;
    // Rows that share a designation count once here, which lets the reading loop below stop on the
    // number of distinct names.
    for (const output::TonightRow& row : rows) wanted.emplace(row.designation, &row);
    std::map<std::string, elements::Entry> entries;
    elements::Reader reader;
    if (console::Failed failed = reader.open(request.elements)) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    while (entries.size() < wanted.size()) {
        std::optional<std::variant<elements::Entry, elements::LineError>> line = reader.next();
        if (!line) break;
        if (auto* entry = std::get_if<elements::Entry>(&*line)) {
            // The first entry of the file with a designation wins; later ones are ignored. Lines
            // that cannot be read are passed over without a message.
            if (wanted.count(entry->designation) && !entries.count(entry->designation)) {
                entries.emplace(entry->designation, std::move(*entry));
            }
        }
    }
    std::error_code made;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(request.charts, made);
    if (made) {
        say(program + ": --charts " + request.charts + ": " + made.message());
        return status_output_failed;
    }
    // The span runs from the start of the first dark interval to the end of the last, including
    // any gap between them.
    const double dark_begin = sky.dark.front().begin, dark_end = sky.dark.back().end;
    int status = status_ok;
    for (const output::TonightRow& row : rows) {
        const auto found = entries.find(row.designation);
        if (found == entries.end()) continue;
        const elements::Entry& entry = found->second;
        // A copy for each body, so that its step, count and start can change while the site, frame
        // and chart options stay the run's.
        Request table = request;
        table.tonight = false;
        const double dark_minutes = (dark_end - dark_begin) * 1440;
        // Motion times minutes gives arcseconds, and dividing by 60 gives arcminutes. Over 600
        // dark minutes, 1 arcsecond a minute makes 10', below 12 and so slow; 1.5 makes 15' and
        // takes the dark hours.
        if (row.motion * dark_minutes / 60 < slow_track_arcmin) {
            table.step_days = slow_step_hours / 24;
            table.count = static_cast<long>(std::lround(2 * 24 / slow_step_hours)) + 1;
            // With 13 places 4 hours apart, starting a day early puts the best time at the middle
            // place, the one write_chart takes for the stars.
            table.start_jd = row.best - 1;
        } else {
            table.step_days = dark_step_minutes / 1440;
            // Rounded down so that the track does not pass the end of the dark: 615 minutes give
            // 20 + 1 = 21 places, the last at 600 minutes.
            table.count = static_cast<long>(std::floor(dark_minutes / dark_step_minutes)) + 1;
            table.start_jd = dark_begin;
        }
        std::vector<astro::precise::Instant> at(static_cast<std::size_t>(table.count));
        precise_instants(table, 0, at);
        run::Instants observers;
        run::observers_of(table, at, observers);
        const astro::precise::Conic conic = elements::conic_of(entry);
        std::vector<TrackLine> track;
        for (std::size_t k = 0; k < at.size(); ++k) {
            // The null geocentric place asks for the place as seen from the site, using the
            // observer and Moon of the same index as the instant.
            Line line = observed_line(entry, table, conic, observers.observers[k],
                                      observers.moons[k], nullptr);
            line.jd = run::line_jd(table, static_cast<long>(k));
            track.push_back(track_line(line));
        }
        const std::string path =
            (std::filesystem::path(request.charts) / (file_name_of(row.designation) + ".png"))
                .string();
        // A chart never replaces a file the run reads.
        if (run::is_the_input(path, "--charts folder", request, program, say)) {
            // The statuses used here rise with severity, so max keeps the worst while the
            // remaining bodies still get their charts.
            status = std::max(status, status_usage);
            continue;
        }
        status = std::max(status, write_chart(table, stars, row.designation, track,
                                              table.step_days, path, program, say));
    }
    return status;
}

}  // namespace cli::chart
