// The runs of the command line that write places: the element file streamed body by body
// (cli/stream.hpp), each chosen body computed for every instant, its lines laid out, the
// text handed to the output in the file's order, and every problem said once, with the
// status it deserves.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

#include "cli/chart.hpp"
#include "cli/cli.hpp"
#include "cli/run.hpp"

namespace cli {
namespace {

using run::Built;
using run::Item;
using run::Layout;
using run::Pending;
using run::shared_instants;
using output::Text;

// Lines parsed before their places are computed together: enough places for the block
// engine's lanes, few enough that the entries, their prepared bodies and places stay in the
// processor's nearest caches.
constexpr std::size_t lines_per_chunk = 64;
constexpr std::size_t places_per_chunk = 64;

// A part of the file on its way: read in order, parsed and computed on any thread, then
// taken in order. Either whole lines of the file, or a piece of the lines of one body whose
// table is long (see Places).
struct Block {
    run::Lines lines;                    // the file's lines
    run::Notes notes;                    // what the user hears of each
    Text text;                           // the lines of the block's computed bodies
    // A piece of a long table: the body's lines first .. first + count - 1.
    std::shared_ptr<const elements::Line> piece;
    long piece_first = 0;
    long piece_count = 0;
    std::string unfinite;  // a piece left out for a place that is not a number: why
    // The work's own room, kept from block to block.
    Built<elements::Line> parsed;
    std::vector<Pending> pending;
    run::Workspace room;
};

// The stream of a run that writes places: the lines read in blocks, parsed, chosen and
// computed on the threads, then every body's lines written and every problem said in the
// file's order, once. Bodies of a thousand lines or fewer travel whole, many to a block; a
// longer table is cut into pieces of a thousand lines, each a block, so that memory stays
// bounded whatever --count.
class Places {
public:
    Places(const Request& request, const std::string& program, const Say& say, Layout layout)
        : request_(request), program_(program), account_(request, program, say),
          layout_(std::move(layout)), asked_(request.objects),
          in_pieces_(request.count > places_per_block) {
        // Bodies per block: about a thousand lines of places, whole bodies.
        lines_per_block_ = static_cast<std::size_t>(std::clamp<long>(
            places_per_block / std::max(request.count, 1L), 1L, places_per_block));
    }

    console::Failed open() { return reader_.open(request_.elements); }

    void share_instants(run::Instants instants) { instants_ = std::move(instants); }
    // Each body's computed lines are handed to keep as well (from the computing threads).
    void keep_lines(std::function<void(const elements::Entry&, const Line*, std::size_t, long)> keep) {
        keep_ = std::move(keep);
    }

    // Runs the stream, each computed body's lines handed to the writer. Returns false when
    // a second body in the one-body layout or the output stopped the run.
    bool go(run::Writer& writer) {
        return run::flow<Block>(
            request_.threads,
            [&](Block& block) { return in_pieces_ ? read_piece(block) : read(block); },
            [&](Block& block) { work(block); },
            [&](Block& block) { return take_in_order(block, writer); });
    }

    // At the end: what the run tells once (run::tell) and its status.
    int finish() { return account_.finish(reader_, written_); }

    long written() const { return written_; }

private:
    static constexpr long places_per_block = 1024;

    void clear(Block& block) {
        block.notes.clear();
        block.piece.reset();
        block.piece_first = block.piece_count = 0;
        block.unfinite.clear();
    }

    // The next lines of the file into the block (in order, one block at a time), copied one
    // after the other.
    bool read(Block& block) {
        clear(block);
        return run::read_lines(reader_, lines_per_block_, block.lines);
    }

    // Long tables: the next piece of the body under way, or the next line of the file,
    // parsed here (a line per thousand places); a line that is not a body to compute goes
    // alone in its block.
    bool read_piece(Block& block) {
        clear(block);
        if (!piece_line_ || piece_next_ >= request_.count) {
            piece_line_.reset();
            std::size_t number = 0;
            const std::optional<std::string_view> text = reader_.next_text(number);
            if (!text) return false;
            auto parsed = std::make_shared<const elements::Line>(
                elements::parse_line(*text, number));
            if (describe(block, *parsed) == nullptr) return true;
            piece_line_ = std::move(parsed);
            piece_next_ = 0;
        }
        block.piece = piece_line_;
        block.piece_first = piece_next_;
        block.piece_count = std::min(places_per_block, request_.count - piece_next_);
        piece_next_ += block.piece_count;
        return true;
    }

    // What the user is to hear of a parsed line, kept in the block's notes; the entry when
    // it is a body to compute, null otherwise.
    const elements::Entry* describe(Block& block, const elements::Line& parsed) const {
        const elements::Entry* entry = run::describe(block.notes, parsed, request_, asked_, program_);
        if (entry == nullptr) return nullptr;
        if (!computable(request_, *entry)) {
            run::not_computed(block.notes, *entry, why_not_computed(request_, *entry), program_);
            return nullptr;
        }
        run::note_age(block.notes, *entry, request_, program_);
        return entry;
    }

    // Parses the block's lines, chooses its bodies and computes and lays out their places,
    // a chunk of lines at a time.
    void work(Block& block) {
        block.text.clear();
        block.pending.clear();
        if (in_pieces_) {
            // A lone line was parsed and chosen as it was read.
            if (block.piece) {
                block.pending.push_back(
                    {&std::get<elements::Entry>(*block.piece), Pending::no_item});
                compute_pending(block, block.piece_first, block.piece_count);
            }
            return;
        }
        const std::size_t bodies_per_chunk = std::max<std::size_t>(
            1, places_per_chunk / static_cast<std::size_t>(request_.count));
        const auto take = [&](const elements::Line& parsed) {
            if (const elements::Entry* entry = describe(block, parsed)) {
                Pending& pending = block.pending.emplace_back();  // in place, as the item
                pending.entry = entry;
                pending.item = block.notes.items.size() - 1;
            }
        };
        block.parsed.reserve(lines_per_chunk);
        for (std::size_t k = 0; k < block.lines.size(); ++k) {
            const std::string_view text = block.lines.text(k);
            take(block.parsed.build(
                [&] { return elements::parse_line(text, block.lines.first_number + k); }));
            if (block.parsed.full() || block.pending.size() >= bodies_per_chunk) {
                compute_pending(block, 0, request_.count);
                block.parsed.clear();
            }
        }
        compute_pending(block, 0, request_.count);
        block.parsed.clear();
    }

    // Lines first .. first + count - 1 of each pending entry, through the block engine, laid
    // out into the block's text one entry after the other, each item given its text.
    void compute_pending(Block& block, long first, long count) {
        run::compute_lines(block.pending, first, count, request_, instants_, block.room,
                           [&](const Pending& pending, const Line* lines, std::size_t n) {
                               if (keep_) keep_(*pending.entry, lines, n, first);
                               const std::size_t begin = block.text.size();
                               if (const std::size_t bad = run::first_unfinite(lines, n);
                                   bad < n) {
                                   left_out(block, pending, lines[bad].jd, first, n);
                                   return;
                               }
                               layout_.lay(block.text, *pending.entry, lines, n,
                                           static_cast<std::size_t>(first));
                               if (pending.item != Pending::no_item) {
                                   Item& item = block.notes.items[pending.item];
                                   item.made_begin = begin;
                                   item.made_end = block.text.size();
                               }
                           });
        block.pending.clear();
    }

    // A body whose place at the instant jd is not a number (an orbit the model cannot
    // compute there) writes none of it: the body is not computed, said with the date; of a
    // long table, the piece of `n` lines from line `first` is left out, said when it is
    // taken.
    void left_out(Block& block, const Pending& pending, double jd, long first, std::size_t n) {
        const std::string why = "its place at " + output::date_second(jd) + " UT is not a number";
        if (pending.item != Pending::no_item) {
            Item& item = block.notes.items[pending.item];
            item.what = Item::What::no_body;
            block.notes.say_later(item, [&](std::string& said) {
                run::write_not_computed(said, program_, *pending.entry, why);
            });
            return;
        }
        block.unfinite = program_ + ": " + pending.entry->designation + ": " + why + ": lines " +
                         std::to_string(first + 1) + " to " +
                         std::to_string(first + static_cast<long>(n)) +
                         " of its table are left out";
    }

    // What the user hears about one item, in the file's order, and whether its body's lines
    // are to be written: false for a line that is not a body to write, and (with stop set)
    // when it stops the run.
    bool take_item(const Block& block, const Item& item, bool& stop) {
        stop = false;
        if (!account_.take(block.notes, item)) return false;
        if (layout_.one_body && written_ == 1) {
            account_.stop(run::one_body_message(request_, program_), status_usage);
            stop = true;
            return false;
        }
        account_.take_age(block.notes, item);
        return true;
    }

    // The block's lines in the file's order: what the user hears about each, and the text of
    // each computed body handed to the writer. False once a second body in the one-body
    // layout or the output stops the run.
    bool take_in_order(const Block& block, run::Writer& writer) {
        bool stop = false;
        if (block.piece) {
            if (block.piece_first == 0) {
                if (!take_item(block, block.notes.items.front(), stop)) return !stop;
                if (layout_.blank_line_between && written_ > 0 && !writer.put("\n")) {
                    return false;
                }
                ++written_;
            }
            if (!block.unfinite.empty()) account_.stop(block.unfinite, status_some_bodies_missing);
            return writer.put(block.text.view());
        }
        // The texts of consecutive bodies lie one after the other in the block: they go out
        // together.
        std::size_t run_begin = 0, run_end = 0;
        const auto flush = [&] {
            const bool ok =
                run_end == run_begin || writer.put(block.text.view(run_begin, run_end));
            run_begin = run_end = 0;
            return ok;
        };
        for (const Item& item : block.notes.items) {
            if (!take_item(block, item, stop)) {
                if (stop) return false;
                continue;
            }
            if (layout_.blank_line_between && written_ > 0) {
                if (!flush() || !writer.put("\n")) return false;
            }
            if (run_end != run_begin && item.made_begin == run_end) {
                run_end = item.made_end;
            } else {
                if (!flush()) return false;
                run_begin = item.made_begin;
                run_end = item.made_end;
            }
            ++written_;
        }
        return flush();
    }

    const Request& request_;
    const std::string& program_;
    run::Account account_;
    const Layout layout_;
    const elements::Identifiers asked_;
    elements::Reader reader_;
    std::size_t lines_per_block_ = 1;
    run::Instants instants_;
    const bool in_pieces_;
    std::shared_ptr<const elements::Line> piece_line_;  // the body whose long table is under way
    long piece_next_ = 0;                               // its next line
    long written_ = 0;
    std::function<void(const elements::Entry&, const Line*, std::size_t, long)> keep_;
};

// A run of the stream into the output `path` after `heading`, the checks before it done:
// the file opened, the output not the input (`mend` says what to change), the note on the
// Earth's years.
int write_places(Places& run, const Request& request, const std::string& path,
                 std::string_view mend, std::string_view heading, const std::string& program,
                 const Say& say) {
    if (console::Failed failed = run.open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    if (run::is_the_input(path, mend, request, program, say)) return status_usage;
    run::note_earth_fit(request, program, say);
    if (request.count <= shared_instants) run.share_instants(run::shared_instants_of(request));

    run::Writer writer(path, request.threads);
    if (writer.open()) return writer.failure(program, say);
    writer.put(heading);
    run.go(writer);
    if (writer.settle()) return writer.failure(program, say);
    return writer.close(run.finish(), run.written(), program, say);
}

}  // namespace

int run_table(const Request& request, const std::string& program, const Say& say) {
    if (request.format == Format::rez && request.objects.size() > 1) {
        say(program + ": the results-file format holds one body: ask for one --object, or "
                      "use --format csv");
        return status_usage;
    }
    Places run(request, program, say, run::table_layout(request));
    // The finder chart's catalogue is read before anything is computed.
    std::optional<chart::Chart> chart;
    if (!request.chart.empty()) {
        if (!chart.emplace(request).open(program, say)) return status_usage;
        run.keep_lines([&](const elements::Entry& entry, const Line* lines, std::size_t n,
                           long first) { chart->keep(entry, lines, n, first); });
    }
    const std::string heading = request.format == Format::csv ? csv_header_of(request) : "";
    const int status = write_places(run, request, request.output, "--output", heading, program, say);
    return chart ? chart->finish(status, program, say) : status;
}

int run_places(const Request& request, const std::string& program, const Say& say) {
    Request one = request;
    one.count = 1;
    // csv: the table's columns, one row a body.
    if (request.format == Format::csv) {
        Places run(one, program, say, run::table_layout(one));
        return write_places(run, one, "-", "standard output", csv_header_of(request), program,
                            say);
    }
    Places run(one, program, say, run::places_layout(request));
    Text heading;
    output::lay_places_heading(heading, request.start_jd, referred(request), columns_of(request));
    return write_places(run, one, "-", "standard output", heading.view(), program, say);
}

}  // namespace cli
