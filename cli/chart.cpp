// The finder chart of a table: its catalogue, the places kept, the title block, the file.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "cli/chart.hpp"
#include "cli/run.hpp"

namespace cli::chart {
namespace {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The step between lines in the unit that reads best: days, hours or minutes.
std::string step_words(double days) {
    const double a = std::fabs(days);
    if (a >= 1) return fixed(a, a == std::round(a) ? 0 : 2) + (a == 1 ? " day" : " days");
    if (a * 24 >= 1) return fixed(a * 24, a * 24 == std::round(a * 24) ? 0 : 2) + " h";
    return fixed(a * 1440, a * 1440 == std::round(a * 1440) ? 0 : 1) + " min";
}

}  // namespace

std::string refusal(const Request& request) {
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

bool Chart::open(const std::string& program, const Say& say) {
    if (run::is_the_input(request_.chart, "--chart", request_, program, say)) return false;
    const std::string path =
        request_.stars.empty() ? std::string(output::kstars_stars_path) : request_.stars;
    if (std::optional<std::string> failed = output::read_star_catalogue(path, catalogue_)) {
        std::string message = program + ": the chart's stars: " + *failed;
        std::error_code ignored;
        if (request_.stars.empty() || !std::filesystem::exists(path, ignored)) {
            message += ": install Debian's package " + std::string(output::kstars_package) +
                       " (apt-get install " + std::string(output::kstars_package) +
                       "), or give a catalogue of its format with --stars";
        }
        say(message);
        return false;
    }
    kept_.resize(static_cast<std::size_t>(request_.count));
    return true;
}

void Chart::keep(const elements::Entry& entry, const Line* lines, std::size_t n, long first) {
    const std::lock_guard lock(mutex_);
    if (body_line_ != 0 && entry.line != body_line_) {
        other_bodies_ = true;
        if (entry.line > body_line_) return;
        for (Kept& k : kept_) k = Kept{};
    }
    body_line_ = entry.line;
    designation_ = entry.designation;
    for (std::size_t k = 0; k < n; ++k) {
        const Line& line = lines[k];
        Kept& to = kept_[static_cast<std::size_t>(first) + k];
        to.jd = line.jd;
        to.right_ascension = line.place.right_ascension;
        to.declination = line.place.declination;
        to.magnitude = line.magnitude.value_or(NAN);
        if (line.sky) {
            to.rate = line.sky->motion.rate;
            to.position_angle = line.sky->motion.position_angle;
        }
        to.have = true;
    }
}

int Chart::finish(int status, const std::string& program, const Say& say) {
    if (status == status_usage || body_line_ == 0) return status;
    if (other_bodies_) {
        say(program + ": note: --chart draws one body, the first of the file that answers: " +
            designation_);
    }
    std::vector<output::chart::TrackPoint> track;
    const Kept* middle = nullptr;
    double faint = -INFINITY, bright = INFINITY;
    for (const Kept& k : kept_) {
        if (!k.have) continue;
        track.push_back({k.jd, {k.right_ascension, k.declination}});
        if (std::isfinite(k.magnitude)) {
            faint = std::max(faint, k.magnitude);
            bright = std::min(bright, k.magnitude);
        }
    }
    if (track.empty()) return status;
    for (const Kept& k : kept_) {
        if (k.have && k.jd == track[track.size() / 2].jd) middle = &k;
    }

    output::chart::Description description;
    description.title = designation_;
    description.lines.push_back(output::date_minute(track.front().jd) + " UT to");
    description.lines.push_back(output::date_minute(track.back().jd) + " UT");
    description.lines.push_back(std::to_string(track.size()) + " places, every " +
                                step_words(request_.step_days));
    const output::Referred places = referred(request_);
    description.lines.emplace_back(places.places);
    description.lines.emplace_back(places.frame);
    description.lines.push_back(places.seen_from.empty() ? "from the Earth's centre"
                                                         : "from " + places.seen_from);
    if (std::isfinite(bright)) {
        description.lines.push_back(
            bright == faint ? "magnitude " + fixed(bright, 1)
                            : "magnitude " + fixed(bright, 1) + " to " + fixed(faint, 1));
    }
    if (middle && std::isfinite(middle->rate)) {
        description.lines.push_back("motion " + fixed(middle->rate, 2) + "\"/min, PA " +
                                    fixed(middle->position_angle, 0) + "\u00b0");
    }
    const double faintest = request_.chart_options.faintest.value_or(catalogue_.faintest);
    description.lines.push_back("stars to magnitude " + fixed(faintest, 1));

    const astro::precise::Instant at =
        astro::precise::instant_at(track[track.size() / 2].jd, frame_of(request_));
    output::chart::Plan plan =
        output::chart::plan(track, catalogue_, at, request_.chart_options, std::move(description));
    plan.description.lines.push_back("field " + fixed(plan.field, plan.field < 10 ? 2 : 1) +
                                     "\u00b0 across");
    plan.description.lines.push_back(request_.chart_options.flip ? "mirrored: north up, east right"
                                                                 : "north up, east left");
    if (request_.chart_options.fov) {
        plan.description.lines.push_back("circle: " + fixed(*request_.chart_options.fov, 0) +
                                         "' field of view");
    }
    std::string bytes;
    const output::chart::Format format = *output::chart::format_of(request_.chart);
    if (std::optional<std::string> failed = output::chart::render(plan, format, bytes)) {
        say(program + ": --chart " + request_.chart + ": " + *failed);
        return status_output_failed;
    }
    const std::unique_ptr<run::Output> output = run::make_output(request_.chart);
    console::Failed failed = output->open();
    if (!failed) failed = output->write(bytes);
    if (!failed) failed = output->finish();
    if (failed) return run::output_failure(*output, *failed, program, say);
    return status;
}

}  // namespace cli::chart
