// The runs of the command line: the element file streamed body by body, each chosen body
// computed for every instant, the text gathered in blocks and written to the output, and
// every problem said once, with the status it deserves.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/cli.hpp"
#include "orbtab/results_file.hpp"
#include "orbtab/table.hpp"

namespace cli {
namespace {

// Text is handed to the output in blocks of about this size.
constexpr std::size_t block_bytes = 1 << 16;
// Tables up to this many lines keep each line's instant (its Sun and rotations) for all
// the bodies; longer ones compute it afresh for each body, so memory stays bounded.
constexpr long shared_instants = 4096;

// Years between a line's date and the elements' epoch beyond which the places lose accuracy
// with the planets' pull the fixed ellipse leaves out.
constexpr double fresh_years = 1.0;
constexpr std::string_view age_figures =
    "the places lose accuracy with the age of the elements (median error 5.2' 1 to 5 years "
    "from the epoch, 16' after 5 to 20 years, 43' after 20 to 50)";

// The output: a file replaced only when complete, or standard output.
class Output {
public:
    virtual ~Output() = default;
    virtual console::Failed open() = 0;
    virtual console::Failed write(std::string_view text) = 0;
    virtual console::Failed finish() = 0;
};

class FileOutput final : public Output {
public:
    explicit FileOutput(const std::string& path)
        : file_(path, orbtab::ResultsFile::Policy::replace_only) {}
    console::Failed open() override { return with_reason(file_.open()); }
    console::Failed write(std::string_view text) override {
        while (!text.empty()) {
            const std::string_view part = text.substr(0, orbtab::ResultsFile::buffer_size);
            if (console::Failed failed = file_.write(part)) return with_reason(failed);
            text.remove_prefix(part.size());
        }
        return std::nullopt;
    }
    console::Failed finish() override { return with_reason(file_.commit()); }

private:
    // The failure with the system's reason, as the user reads it.
    console::Failed with_reason(console::Failed failed) const {
        if (failed) failed->where += ": " + std::string(std::strerror(file_.system_error()));
        return failed;
    }

    orbtab::ResultsFile file_;
};

class StandardOutput final : public Output {
public:
    console::Failed open() override { return std::nullopt; }
    console::Failed write(std::string_view text) override {
        console::standard_output().write(text);
        return std::nullopt;
    }
    console::Failed finish() override {
        if (!console::standard_output().flush()) {
            return console::Failure{console::write_failed, "writing standard output"};
        }
        return std::nullopt;
    }
};

std::unique_ptr<Output> make_output(const std::string& path) {
    if (path == "-") return std::make_unique<StandardOutput>();
    return std::make_unique<FileOutput>(path);
}

// The reference date of the elements, for their age: the epoch, or a comet's perihelion.
std::optional<double> reference_jd(const elements::Entry& entry) {
    if (entry.epoch_jd) return entry.epoch_jd;
    if (const auto* comet = std::get_if<astro::CometMotion>(&entry.body->motion)) {
        return comet->perihelion_jd;
    }
    return std::nullopt;
}

// The bodies of the file that the request chooses, one at a time, with what the user must
// hear about the rest.
class Selection {
public:
    Selection(const Request& request, const std::string& program, const Say& say)
        : request_(request), program_(program), say_(say), found_(request.objects.size()) {}

    console::Failed open() { return reader_.open(request_.elements); }

    // The next chosen body that can be computed; nullptr at the end or after a bad line
    // (then status() is status_usage).
    const elements::Entry* next() {
        for (;;) {
            auto item = reader_.next();
            if (!item) {
                if (const console::Failed& failed = reader_.failed()) {
                    say_(program_ + ": " + failed->where);
                    status_ = status_usage;
                }
                return nullptr;
            }
            if (const auto* error = std::get_if<elements::LineError>(&*item)) {
                say_(program_ + ": " + request_.elements + ":" + std::to_string(error->line) +
                     ": " + error->message());
                status_ = status_usage;
                return nullptr;
            }
            entry_ = std::get<elements::Entry>(std::move(*item));
            if (!chosen(entry_)) continue;
            if (!entry_.body) {
                if (request_.objects.empty()) {
                    ++skipped_;
                } else {
                    say_(program_ + ": " + entry_.designation + " is not computed: " +
                         entry_.why_not);
                    status_ = status_some_bodies_missing;
                }
                continue;
            }
            return &entry_;
        }
    }

    // At the end: the names that matched nothing and the count of bodies skipped.
    int finish() {
        if (status_ == status_usage) return status_;
        for (std::size_t i = 0; i < found_.size(); ++i) {
            if (!found_[i]) {
                say_(program_ + ": no body \"" + request_.objects[i] + "\" in " +
                     request_.elements);
                status_ = status_some_bodies_missing;
            }
        }
        if (skipped_ > 0) {
            say_(program_ + ": " + std::to_string(skipped_) +
                 (skipped_ == 1 ? " body was" : " bodies were") +
                 " not computed (no elliptic orbit, or elements missing)");
        }
        return status_;
    }

    void fail_usage(const std::string& message) {
        say_(program_ + ": " + message);
        status_ = status_usage;
    }
    int status() const { return status_; }

private:
    bool chosen(const elements::Entry& entry) {
        if (request_.objects.empty()) return true;
        bool any = false;
        for (std::size_t i = 0; i < request_.objects.size(); ++i) {
            if (elements::matches(entry, request_.objects[i])) {
                found_[i] = true;
                any = true;
            }
        }
        return any;
    }

    const Request& request_;
    const std::string& program_;
    const Say& say_;
    elements::Reader reader_;
    elements::Entry entry_{};
    std::vector<bool> found_;
    long skipped_ = 0;
    int status_ = status_ok;
};

// The instant of line k.
double line_jd(const Request& request, long k) {
    return request.start_jd + static_cast<double>(k) * request.step_days;
}

void note_age(const elements::Entry& entry, const Request& request, const std::string& program,
              const Say& say) {
    const std::optional<double> reference = reference_jd(entry);
    if (!reference) return;
    // The lines run one way from the start, so the first or the last is the farthest.
    const double oldest = std::fmax(std::fabs(line_jd(request, 0) - *reference),
                                    std::fabs(line_jd(request, request.count - 1) - *reference));
    const double years = oldest / 365.25;
    if (years <= fresh_years) return;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f", years);
    say(program + ": note: " + entry.designation + ": dates up to " + figure +
        " years from the elements' " + (entry.epoch_jd ? "epoch" : "perihelion passage") +
        ": " + std::string(age_figures));
}

}  // namespace

int run_table(const Request& request, const std::string& program, const Say& say) {
    if (request.format == Format::rez && request.objects.size() > 1) {
        say(program + ": the results-file format holds one body: ask for one --object, or "
                      "use --format csv");
        return status_usage;
    }
    Selection bodies(request, program, say);
    if (console::Failed failed = bodies.open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    std::vector<Instant> instants;
    if (request.count <= shared_instants) {
        for (long k = 0; k < request.count; ++k) instants.push_back(instant(line_jd(request, k)));
    }

    const std::unique_ptr<Output> output = make_output(request.output);
    if (console::Failed failed = output->open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    std::string text;
    if (request.format == Format::csv) text += csv_header();
    long written = 0;
    while (const elements::Entry* entry = bodies.next()) {
        if (request.format == Format::rez && written == 1) {
            bodies.fail_usage("the results-file format holds one body and " +
                              request.elements +
                              " has more: choose one with --object, or use --format csv");
            break;
        }
        note_age(*entry, request, program, say);
        if (request.format == Format::text) {
            if (written > 0) text += '\n';
            append_text_heading(text, *entry, request.equinox);
        }
        for (long k = 0; k < request.count; ++k) {
            const Line line = compute(*entry, instants.empty() ? instant(line_jd(request, k))
                                                               : instants[static_cast<std::size_t>(k)],
                                      request.equinox);
            switch (request.format) {
            case Format::rez: append_rez(text, line); break;
            case Format::csv: append_csv(text, *entry, line); break;
            case Format::text: append_text(text, line); break;
            }
            if (text.size() >= block_bytes) {
                if (console::Failed failed = output->write(text)) {
                    say(program + ": " + failed->where);
                    return status_some_bodies_missing;
                }
                text.clear();
            }
        }
        ++written;
    }
    const int status = bodies.finish();
    // A bad line or option leaves the previous output as it was; so does a run that found
    // nothing to write.
    if (status == status_usage || written == 0) return status;
    if (console::Failed failed = output->write(text)) {
        say(program + ": " + failed->where);
        return status_some_bodies_missing;
    }
    if (console::Failed failed = output->finish()) {
        say(program + ": " + failed->where);
        return status_some_bodies_missing;
    }
    return status;
}

int run_places(const Request& request, const std::string& program, const Say& say) {
    Selection bodies(request, program, say);
    if (console::Failed failed = bodies.open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    const Instant at = instant(request.start_jd);
    std::string text;
    append_places_heading(text, request.start_jd, request.equinox);
    StandardOutput output;
    while (const elements::Entry* entry = bodies.next()) {
        note_age(*entry, request, program, say);
        append_place(text, *entry, compute(*entry, at, request.equinox));
        if (text.size() >= block_bytes) {
            (void)output.write(text);
            text.clear();
        }
    }
    const int status = bodies.finish();
    if (status == status_usage) return status;
    (void)output.write(text);
    if (console::Failed failed = output.finish()) {
        say(program + ": " + failed->where);
        return status_some_bodies_missing;
    }
    return status;
}

}  // namespace cli
