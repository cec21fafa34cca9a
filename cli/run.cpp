// The runs of the command line: the element file streamed body by body, each chosen body
// computed for every instant, the text gathered in blocks and written to the output, and
// every problem said once, with the status it deserves.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>

#include "cli/cli.hpp"
#include "orbtab/results_file.hpp"
#include "orbtab/table.hpp"
#include "parallel/parallel.hpp"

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

// One line of the file in a block: its number, and its text in the block's own copy.
struct FileLine {
    std::size_t number;
    std::size_t begin, size;  // in Block::raw
};

// What became of one line, for the emitting thread to take in the file's order.
struct Item {
    elements::Line parsed;
    std::vector<std::size_t> names;  // the requested names the entry answers to
    std::size_t text_begin = 0;      // its lines in Block::text
    std::size_t text_end = 0;
};

// A part of the file on its way: read in order, parsed and computed on any thread, then
// taken in order. Either whole lines of the file, or a piece of the lines of one body whose
// table is long (see Run).
struct Block {
    std::string raw;
    std::vector<FileLine> lines;
    std::vector<elements::Line> header;  // lines parsed while the header lasted
    std::vector<Item> items;             // one per line: the header's first, then the rest
    std::string text;                    // the lines of the block's computed bodies
    // A piece of a long table: the body's lines first .. first + count - 1.
    std::shared_ptr<const Item> piece;
    long piece_first = 0;
    long piece_count = 0;
    // The work's own room, kept from block to block.
    std::vector<const elements::Entry*> computed;
    std::vector<Item*> computed_items;
    std::vector<astro::PreparedBody> bodies;
    std::vector<astro::Instant> method;
    std::vector<astro::Ephemeris> places;
    std::vector<Line> lines_of_body;
    std::vector<Instant> own_instants;
};

// A run over the file: the lines read in blocks, parsed, chosen and computed on the threads,
// then every body's lines written and every problem said in the file's order, once. Bodies
// of a thousand lines or fewer travel whole, many to a block; a longer table is cut into
// pieces of a thousand lines, each a block, so that memory stays bounded whatever --count.
class Run {
public:
    // Writes lines first .. first + n - 1 of a computed entry into the text, the layout's
    // heading with the first line.
    using Lay = std::function<void(std::string& out, const elements::Entry& entry,
                                   const Line* lines, std::size_t n, std::size_t first)>;

    // What the layout asks of the run: whether it holds one body only (the results file),
    // and whether an empty line stands between two bodies (the text tables).
    struct Layout {
        Lay lay;
        bool one_body;
        bool blank_line_between;
    };

    Run(const Request& request, const std::string& program, const Say& say, Layout layout)
        : request_(request), program_(program), say_(say), layout_(std::move(layout)),
          found_(request.objects.size()), in_pieces_(request.count > places_per_block) {
        // Bodies per block: about a thousand lines of places, whole bodies.
        lines_per_block_ = static_cast<std::size_t>(std::clamp<long>(
            places_per_block / std::max(request.count, 1L), 1L, places_per_block));
    }

    console::Failed open() { return reader_.open(request_.elements); }

    void share_instants(std::vector<Instant> instants) { instants_ = std::move(instants); }

    // Runs the blocks; write(text) takes each computed body's lines and says false when the
    // output failed. Returns false when a bad line or the output stopped the run.
    bool go(const std::function<bool(std::string_view)>& write) {
        std::vector<Block> blocks(parallel::slots_for(threads()));
        const auto take = [&](std::size_t, std::size_t slot) {
            return in_pieces_ ? read_piece(blocks[slot]) : read(blocks[slot]);
        };
        const auto compute = [&](std::size_t, std::size_t slot) { work(blocks[slot]); };
        const auto emit = [&](std::size_t, std::size_t slot) {
            return take_in_order(blocks[slot], write);
        };
        return parallel::in_order(threads(), take, compute, emit);
    }

    // At the end: the reader's failure, the names that matched nothing and the count of
    // bodies skipped.
    int finish() {
        if (status_ == status_usage) return status_;
        if (const console::Failed& failed = reader_.failed()) {
            say_(program_ + ": " + failed->where);
            return status_ = status_usage;
        }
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

    long written() const { return written_; }

private:
    static constexpr long places_per_block = 1024;

    unsigned threads() const {
        return request_.threads == 0 ? parallel::available_cores() : request_.threads;
    }

    void clear(Block& block) {
        block.raw.clear();
        block.lines.clear();
        block.header.clear();
        block.piece.reset();
        block.piece_first = block.piece_count = 0;
    }

    // The next lines of the file into the block (in order, one block at a time). The header
    // is parsed here, since where it ends depends on the lines before.
    bool read(Block& block) {
        clear(block);
        std::size_t number = 0;
        while (block.lines.size() + block.header.size() < lines_per_block_) {
            const std::optional<std::string_view> text = reader_.next_text(number);
            if (!text) break;
            if (in_header_) {
                block.header.push_back(elements::parse_line(*text, number, in_header_));
                continue;
            }
            block.lines.push_back({number, block.raw.size(), text->size()});
            block.raw.append(*text);
        }
        return !block.lines.empty() || !block.header.empty();
    }

    // Long tables: the next piece of the body under way, or the next line of the file,
    // parsed here (a line per thousand places); a line that is not a body to compute goes
    // alone in its block.
    bool read_piece(Block& block) {
        clear(block);
        if (!piece_item_ || piece_next_ >= request_.count) {
            piece_item_.reset();
            std::size_t number = 0;
            const std::optional<std::string_view> text = reader_.next_text(number);
            if (!text) return false;
            Item item{elements::parse_line(*text, number, in_header_), {}};
            choose(item);
            if (!computed(item)) {
                block.items.clear();
                block.items.push_back(std::move(item));
                return true;
            }
            piece_item_ = std::make_shared<const Item>(std::move(item));
            piece_next_ = 0;
        }
        block.items.clear();
        block.piece = piece_item_;
        block.piece_first = piece_next_;
        block.piece_count = std::min(places_per_block, request_.count - piece_next_);
        piece_next_ += block.piece_count;
        return true;
    }

    // Marks the names the entry answers to.
    void choose(Item& item) const {
        const auto* entry = std::get_if<elements::Entry>(&item.parsed);
        if (!entry) return;
        for (std::size_t i = 0; i < request_.objects.size(); ++i) {
            if (elements::matches(*entry, request_.objects[i])) item.names.push_back(i);
        }
    }

    // Is the item a body to compute?
    bool computed(const Item& item) const {
        const auto* entry = std::get_if<elements::Entry>(&item.parsed);
        return entry && entry->body && (request_.objects.empty() || !item.names.empty());
    }

    // Parses the block's lines, chooses its bodies and computes and lays out their places.
    void work(Block& block) {
        block.text.clear();
        if (in_pieces_) {
            // A lone line was parsed and chosen as it was read.
            if (block.piece) {
                const auto& entry = std::get<elements::Entry>(block.piece->parsed);
                compute_lines(block, {&entry}, block.piece_first, block.piece_count);
            }
            return;
        }
        block.items.clear();
        block.items.reserve(block.header.size() + block.lines.size());
        for (elements::Line& line : block.header) block.items.push_back({std::move(line), {}});
        for (const FileLine& line : block.lines) {
            bool in_header = false;
            block.items.push_back({elements::parse_line({block.raw.data() + line.begin, line.size},
                                                        line.number, in_header),
                                   {}});
        }
        std::vector<const elements::Entry*>& computed_entries = block.computed;
        std::vector<Item*>& computed_items = block.computed_items;
        computed_entries.clear();
        computed_items.clear();
        for (Item& item : block.items) {
            choose(item);
            if (computed(item)) {
                computed_entries.push_back(&std::get<elements::Entry>(item.parsed));
                computed_items.push_back(&item);
            }
        }
        const std::vector<std::size_t> ends =
            compute_lines(block, computed_entries, 0, request_.count);
        std::size_t begin = 0;
        for (std::size_t b = 0; b < computed_items.size(); ++b) {
            computed_items[b]->text_begin = begin;
            computed_items[b]->text_end = ends[b];
            begin = ends[b];
        }
    }

    // Lines first .. first + count - 1 of each entry, through the block engine, laid out
    // into the block's text one entry after the other; the text's end after each entry.
    std::vector<std::size_t> compute_lines(Block& block,
                                           const std::vector<const elements::Entry*>& entries,
                                           long first, long count) {
        const auto n = static_cast<std::size_t>(count);
        std::vector<Instant>& own = block.own_instants;
        own.clear();
        if (instants_.empty() && !entries.empty()) {
            for (long k = first; k < first + count; ++k) own.push_back(instant(line_jd(request_, k)));
        }
        const Instant* at = instants_.empty() ? own.data() : instants_.data() + first;
        std::vector<astro::PreparedBody>& bodies = block.bodies;
        std::vector<astro::Instant>& method = block.method;
        bodies.clear();
        method.clear();
        for (const elements::Entry* entry : entries) {
            for (std::size_t k = 0; k < n; ++k) {
                bodies.push_back(astro::prepare(reduced_body(*entry, at[k])));
                method.push_back(at[k].method);
            }
        }
        std::vector<astro::Ephemeris>& places = block.places;
        places.resize(bodies.size());
        astro::places(bodies, method, places);
        std::vector<Line>& lines = block.lines_of_body;
        std::vector<std::size_t> ends;
        for (std::size_t b = 0; b < entries.size(); ++b) {
            lines.clear();
            for (std::size_t k = 0; k < n; ++k) {
                lines.push_back(line_of(*entries[b], at[k], request_.equinox, places[b * n + k]));
            }
            layout_.lay(block.text, *entries[b], lines.data(), n, static_cast<std::size_t>(first));
            ends.push_back(block.text.size());
        }
        return ends;
    }

    // What the user hears about one item, in the file's order, and whether its body's lines
    // are to be written: false for a line that is not a body to write, and (with stop set)
    // when it stops the run.
    bool take_item(const Item& item, bool& stop) {
        stop = false;
        if (std::holds_alternative<elements::Skipped>(item.parsed)) return false;
        if (const auto* error = std::get_if<elements::LineError>(&item.parsed)) {
            say_(program_ + ": " + request_.elements + ":" + std::to_string(error->line) + ": " +
                 error->message());
            status_ = status_usage;
            stop = true;
            return false;
        }
        const auto& entry = std::get<elements::Entry>(item.parsed);
        if (!request_.objects.empty() && item.names.empty()) return false;
        for (std::size_t i : item.names) found_[i] = true;
        if (!entry.body) {
            if (request_.objects.empty()) {
                ++skipped_;
            } else {
                say_(program_ + ": " + entry.designation + " is not computed: " + entry.why_not);
                status_ = status_some_bodies_missing;
            }
            return false;
        }
        if (layout_.one_body && written_ == 1) {
            say_(program_ + ": the results-file format holds one body and " + request_.elements +
                 " has more: choose one with --object, or use --format csv");
            status_ = status_usage;
            stop = true;
            return false;
        }
        note_age(entry, request_, program_, say_);
        return true;
    }

    // The block's lines in the file's order: what the user hears about each, and the text of
    // each computed body. False once a bad line or the output stops the run.
    bool take_in_order(const Block& block, const std::function<bool(std::string_view)>& write) {
        bool stop = false;
        if (block.piece) {
            if (block.piece_first == 0) {
                if (!take_item(*block.piece, stop)) return !stop;
                if (layout_.blank_line_between && written_ > 0 && !write("\n")) return false;
                ++written_;
            }
            return write(block.text);
        }
        // The texts of consecutive bodies lie one after the other in the block: they go out
        // together.
        std::size_t run_begin = 0, run_end = 0;
        const auto flush = [&] {
            const bool ok =
                run_end == run_begin || write({block.text.data() + run_begin, run_end - run_begin});
            run_begin = run_end = 0;
            return ok;
        };
        for (const Item& item : block.items) {
            if (!take_item(item, stop)) {
                if (stop) return false;
                continue;
            }
            if (layout_.blank_line_between && written_ > 0) {
                if (!flush() || !write("\n")) return false;
            }
            if (run_end != run_begin && item.text_begin == run_end) {
                run_end = item.text_end;
            } else {
                if (!flush()) return false;
                run_begin = item.text_begin;
                run_end = item.text_end;
            }
            ++written_;
        }
        return flush();
    }

    const Request& request_;
    const std::string& program_;
    const Say& say_;
    Layout layout_;
    elements::Reader reader_;
    bool in_header_ = true;
    std::size_t lines_per_block_ = 1;
    std::vector<Instant> instants_;
    std::vector<bool> found_;
    const bool in_pieces_;
    std::shared_ptr<const Item> piece_item_;  // the body whose long table is under way
    long piece_next_ = 0;                     // its next line
    long skipped_ = 0;
    long written_ = 0;
    int status_ = status_ok;
};

}  // namespace

int run_table(const Request& request, const std::string& program, const Say& say) {
    if (request.format == Format::rez && request.objects.size() > 1) {
        say(program + ": the results-file format holds one body: ask for one --object, or "
                      "use --format csv");
        return status_usage;
    }
    // The dates of the csv lines, the same for every body.
    std::vector<std::string> dates;
    if (request.format == Format::csv && request.count <= shared_instants) {
        for (long k = 0; k < request.count; ++k) dates.push_back(date_second(line_jd(request, k)));
    }
    const auto lay = [&request, &dates](std::string& out, const elements::Entry& entry,
                                        const Line* lines, std::size_t n, std::size_t first) {
        if (request.format == Format::text && first == 0) {
            append_text_heading(out, entry, request.equinox);
        }
        for (std::size_t k = 0; k < n; ++k) {
            switch (request.format) {
            case Format::rez: append_rez(out, lines[k]); break;
            case Format::csv:
                if (dates.empty()) {
                    append_csv(out, entry, lines[k]);
                } else {
                    append_csv(out, entry, lines[k], dates[first + k]);
                }
                break;
            case Format::text: append_text(out, lines[k]); break;
            }
        }
    };
    Run run(request, program, say,
            {lay, request.format == Format::rez, request.format == Format::text});
    if (console::Failed failed = run.open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    if (request.count <= shared_instants) {
        std::vector<Instant> instants;
        for (long k = 0; k < request.count; ++k) instants.push_back(instant(line_jd(request, k)));
        run.share_instants(std::move(instants));
    }

    const std::unique_ptr<Output> output = make_output(request.output);
    if (console::Failed failed = output->open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    std::string text;
    if (request.format == Format::csv) text += csv_header();
    bool output_failed = false;
    const auto put = [&](std::string_view part) {
        if (console::Failed failed = output->write(part)) {
            say(program + ": " + failed->where);
            output_failed = true;
            return false;
        }
        return true;
    };
    // Small parts are gathered into blocks of text; a block's lines of many bodies go to the
    // output as they are, without a copy.
    const auto write = [&](std::string_view part) {
        if (text.size() + part.size() < block_bytes) {
            text += part;
            return true;
        }
        if (!text.empty()) {
            if (!put(text)) return false;
            text.clear();
        }
        if (part.size() < block_bytes) {
            text += part;
            return true;
        }
        return put(part);
    };
    run.go(write);
    if (output_failed) return status_some_bodies_missing;
    const int status = run.finish();
    // A bad line or option leaves the previous output as it was; so does a run that found
    // nothing to write.
    if (status == status_usage || run.written() == 0) return status;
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
    Request one = request;
    one.count = 1;
    Run run(one, program, say,
            {[](std::string& out, const elements::Entry& entry, const Line* lines, std::size_t,
                std::size_t) { append_place(out, entry, lines[0]); },
             false, false});
    if (console::Failed failed = run.open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    run.share_instants({instant(request.start_jd)});
    std::string text;
    append_places_heading(text, request.start_jd, request.equinox);
    StandardOutput output;
    run.go([&](std::string_view part) {
        text += part;
        if (text.size() >= block_bytes) {
            (void)output.write(text);
            text.clear();
        }
        return true;
    });
    const int status = run.finish();
    if (status == status_usage) return status;
    (void)output.write(text);
    if (console::Failed failed = output.finish()) {
        say(program + ": " + failed->where);
        return status_some_bodies_missing;
    }
    return status;
}

}  // namespace cli
