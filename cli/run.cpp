// The runs of the command line: the element file streamed body by body, each chosen body
// computed for every instant, the text gathered in blocks and written to the output, and
// every problem said once, with the status it deserves. The orchestration: reading and
// choosing here, the computation, the layouts, the destination and the end's messages in
// the parts of cli/run.hpp.

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <span>

#include "cli/cli.hpp"
#include "cli/run.hpp"
#include "parallel/parallel.hpp"

namespace cli {

run::Instants run::shared_instants_of(const Request& request) {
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
        observers_of(request, shared.precise, shared);
    }
    return shared;
}

void run::observers_of(const Request& request, std::span<const astro::precise::Instant> at,
                       Instants& out) {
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
    for (std::size_t k = 0; k < at.size(); ++k) {
        out.moons.push_back(astro::moon(out.observers[k], at[k].moon));
    }
}

namespace {

using run::Built;
using run::Layout;
using run::line_jd;
using run::Pending;
using run::shared_instants;
using output::Text;

// Text is handed to the output in blocks of about this size.
constexpr std::size_t block_bytes = 1 << 16;
// What the emitting thread needs of one line of the file. The entries themselves live only
// while their lines are computed (see Block): what the user is to hear of one is written
// when the line is parsed, on the computing thread.
struct Item {
    enum class What : std::uint8_t { skipped, error, body, no_body };
    What what = What::skipped;
    bool age_from_epoch = true;  // a whole-file run's body with old elements: its age, in
    float age_years = 0;         // years from its epoch or perihelion (its designation said)
    std::uint32_t names_begin = 0, names_end = 0;  // in Block::names: the requested names
                                                   // the entry answers to
    std::uint32_t said_begin = 0, said_end = 0;    // in Block::said: the error, the reason
                                                   // it is not computed, or the age note
                                                   // (a whole-file run: the designation)
    std::size_t text_begin = 0, text_end = 0;      // its lines in Block::text
};

// Lines parsed before their places are computed together: enough places for the block
// engine's lanes, few enough that the entries, their prepared bodies and places stay in the
// processor's nearest caches.
constexpr std::size_t lines_per_chunk = 64;
constexpr std::size_t places_per_chunk = 64;

// A part of the file on its way: read in order, parsed and computed on any thread, then
// taken in order. Either whole lines of the file, or a piece of the lines of one body whose
// table is long (see Run).
struct Block {
    run::Lines lines;                    // the file's lines
    std::vector<Item> items;             // one per line
    std::vector<std::size_t> names;      // the items' names (indexes into Request::objects)
    std::string said;                    // the items' messages
    Text text;                           // the lines of the block's computed bodies
    // A piece of a long table: the body's lines first .. first + count - 1.
    std::shared_ptr<const elements::Line> piece;
    long piece_first = 0;
    long piece_count = 0;
    // The work's own room, kept from block to block.
    Built<elements::Line> parsed;
    std::vector<Pending> pending;
    run::Workspace room;
};

// A run over the file: the lines read in blocks, parsed, chosen and computed on the threads,
// then every body's lines written and every problem said in the file's order, once. Bodies
// of a thousand lines or fewer travel whole, many to a block; a longer table is cut into
// pieces of a thousand lines, each a block, so that memory stays bounded whatever --count.
class Run {
public:
    Run(const Request& request, const std::string& program, const Say& say, Layout layout)
        : request_(request), program_(program), say_(say), layout_(std::move(layout)),
          in_pieces_(request.count > places_per_block) {
        problems_.found.resize(request.objects.size());
        // Bodies per block: about a thousand lines of places, whole bodies.
        lines_per_block_ = static_cast<std::size_t>(std::clamp<long>(
            places_per_block / std::max(request.count, 1L), 1L, places_per_block));
    }

    console::Failed open() { return reader_.open(request_.elements); }

    void share_instants(run::Instants instants) { instants_ = std::move(instants); }

    // Runs the blocks; write(text) takes each computed body's lines and says false when the
    // output failed. Returns false when a second body in the one-body layout or the output
    // stopped the run.
    bool go(const std::function<bool(std::string_view)>& write) {
        const std::size_t slots = parallel::slots_for(threads());
        const std::unique_ptr<Block[]> blocks(new Block[slots]);
        const auto take = [&](std::size_t, std::size_t slot) {
            return in_pieces_ ? read_piece(blocks[slot]) : read(blocks[slot]);
        };
        const auto compute = [&](std::size_t, std::size_t slot) { work(blocks[slot]); };
        const auto emit = [&](std::size_t, std::size_t slot) {
            return take_in_order(blocks[slot], write);
        };
        return parallel::in_order(threads(), take, compute, emit);
    }

    // At the end: what the run tells once (run::tell) and its status.
    int finish() {
        problems_.computed = written_;
        problems_.no_element_line = reader_.lines_in_format() == 0;
        return problems_.status = run::tell(problems_, reader_.failed(), request_, program_, say_);
    }

    long written() const { return written_; }

private:
    static constexpr long places_per_block = 1024;

    unsigned threads() const {
        return request_.threads == 0 ? parallel::available_cores() : request_.threads;
    }

    void clear(Block& block) {
        block.items.clear();
        block.names.clear();
        block.said.clear();
        block.piece.reset();
        block.piece_first = block.piece_count = 0;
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
            describe(block, *parsed);
            if (!computed(block.items.back())) return true;
            piece_line_ = std::move(parsed);
            piece_next_ = 0;
        }
        block.piece = piece_line_;
        block.piece_first = piece_next_;
        block.piece_count = std::min(places_per_block, request_.count - piece_next_);
        piece_next_ += block.piece_count;
        return true;
    }

    // What the user is to hear of a parsed line, kept in the block: its item, its names and
    // its message. The item is written in place, member by member: built apart and copied
    // in, it would be stored in pieces and loaded whole, which the processor cannot forward.
    void describe(Block& block, const elements::Line& parsed) const {
        Item& item = block.items.emplace_back();
        if (std::holds_alternative<elements::Skipped>(parsed)) return;
        if (const auto* error = std::get_if<elements::LineError>(&parsed)) {
            item.what = Item::What::error;
            say_later(block, item, [&](std::string& said) {
                run::write_line_error(said, request_, program_, *error);
            });
            return;
        }
        const auto& entry = std::get<elements::Entry>(parsed);
        item.names_begin = static_cast<std::uint32_t>(block.names.size());
        run::answered_names(entry, request_, block.names);
        item.names_end = static_cast<std::uint32_t>(block.names.size());
        if (!computable(request_, entry)) {
            item.what = Item::What::no_body;
            say_later(block, item, [&](std::string& said) {
                run::write_not_computed(said, program_, entry, why_not_computed(request_, entry));
            });
            return;
        }
        item.what = Item::What::body;
        if (!computed(item)) return;
        if (!request_.objects.empty()) {
            say_later(block, item, [&](std::string& said) {
                run::write_age_note(said, request_, program_, entry);
            });
            return;
        }
        // A whole file's old elements are told once, with the oldest.
        const double years = run::age_years(request_, entry);
        if (years == 0) return;
        item.age_years = static_cast<float>(years);
        item.age_from_epoch = entry.epoch_jd.has_value();
        say_later(block, item, [&](std::string& said) { said += entry.designation; });
    }

    // The message of an item, written by write(said), said when the item is taken in order.
    template <class Write>
    static void say_later(Block& block, Item& item, Write write) {
        item.said_begin = static_cast<std::uint32_t>(block.said.size());
        write(block.said);
        item.said_end = static_cast<std::uint32_t>(block.said.size());
    }

    // Is the item a body to compute?
    bool computed(const Item& item) const {
        return item.what == Item::What::body &&
               run::wanted(request_, item.names_end - item.names_begin);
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
            describe(block, parsed);
            if (computed(block.items.back())) {
                Pending& pending = block.pending.emplace_back();  // in place, as the item
                pending.entry = &std::get<elements::Entry>(parsed);
                pending.item = block.items.size() - 1;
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
                               const std::size_t begin = block.text.size();
                               layout_.lay(block.text, *pending.entry, lines, n,
                                           static_cast<std::size_t>(first));
                               if (pending.item != Pending::no_item) {
                                   Item& item = block.items[pending.item];
                                   item.text_begin = begin;
                                   item.text_end = block.text.size();
                               }
                           });
        block.pending.clear();
    }

    // What the user hears about one item, in the file's order, and whether its body's lines
    // are to be written: false for a line that is not a body to write, and (with stop set)
    // when it stops the run.
    bool take_item(const Block& block, const Item& item, bool& stop) {
        stop = false;
        const std::string_view said(block.said.data() + item.said_begin,
                                    item.said_end - item.said_begin);
        switch (item.what) {
        case Item::What::skipped: return false;
        case Item::What::error: problems_.bad_lines.add(said); return false;
        case Item::What::body:
        case Item::What::no_body: break;
        }
        if (!run::wanted(request_, item.names_end - item.names_begin)) return false;
        for (std::uint32_t i = item.names_begin; i < item.names_end; ++i) {
            problems_.found[block.names[i]] = true;
        }
        if (item.what == Item::What::no_body) {
            if (request_.objects.empty()) {
                problems_.not_computed.add(said);
            } else {
                say_(said);
                problems_.status = status_some_bodies_missing;
            }
            return false;
        }
        if (layout_.one_body && written_ == 1) {
            say_(run::one_body_message(request_, program_));
            problems_.status = status_usage;
            stop = true;
            return false;
        }
        if (item.age_years > 0) {
            problems_.add_old(item.age_years, said, item.age_from_epoch);
        } else if (!said.empty()) {
            say_(said);
        }
        return true;
    }

    // The block's lines in the file's order: what the user hears about each, and the text of
    // each computed body. False once a second body in the one-body layout or the output
    // stops the run.
    bool take_in_order(const Block& block, const std::function<bool(std::string_view)>& write) {
        bool stop = false;
        if (block.piece) {
            if (block.piece_first == 0) {
                if (!take_item(block, block.items.front(), stop)) return !stop;
                if (layout_.blank_line_between && written_ > 0 && !write("\n")) return false;
                ++written_;
            }
            return write(block.text.view());
        }
        // The texts of consecutive bodies lie one after the other in the block: they go out
        // together.
        std::size_t run_begin = 0, run_end = 0;
        const auto flush = [&] {
            const bool ok = run_end == run_begin || write(block.text.view(run_begin, run_end));
            run_begin = run_end = 0;
            return ok;
        };
        for (const Item& item : block.items) {
            if (!take_item(block, item, stop)) {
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
    const Layout layout_;
    elements::Reader reader_;
    std::size_t lines_per_block_ = 1;
    run::Instants instants_;
    const bool in_pieces_;
    std::shared_ptr<const elements::Line> piece_line_;  // the body whose long table is under way
    long piece_next_ = 0;                               // its next line
    long written_ = 0;
    run::Problems problems_;
};

}  // namespace

namespace run {

// Says an output's failure, unless the reader of standard output has gone away (nothing
// is said then), and gives the status it ends the run with.
int output_failure(const run::Output& output, const console::Failure& failed,
                   const std::string& program, const Say& say) {
    if (output.reader_gone()) return status_reader_gone;
    say(program + ": " + failed.where);
    return status_output_failed;
}

// Checked before anything is written or computed: the output must not replace the element
// file, nor add to it while it is read. Says so when it would, `mend` what to change.
bool is_the_input(const std::string& output, std::string_view mend, const Request& request,
                  const std::string& program, const Say& say) {
    if (!run::is_element_file(output, request.elements)) return false;
    say(program + ": the output " + (output == "-" ? std::string("- (standard output)") : output) +
        " is the element file " +
        (request.elements == "-" ? std::string("- (standard input)") : request.elements) +
        ": give another " + std::string(mend));
    return true;
}

// The precise model's Earth (ERFA's eraEpv00) is a fit to the planetary theory made for the
// years 1900 to 2100; outside them its error grows. Said once, before the run, when a line's
// date lies outside them; the places are computed all the same.
constexpr double earth_fit_first_jd = 2415020.5;  // 1900 January 1, 0 h
constexpr double earth_fit_end_jd = 2488069.5;    // 2100 January 1, 0 h
void note_earth_fit(const Request& request, const std::string& program, const Say& say) {
    if (request.model == Model::classic) return;
    const double first = line_jd(request, 0), last = line_jd(request, request.count - 1);
    if (std::fmin(first, last) >= earth_fit_first_jd && std::fmax(first, last) < earth_fit_end_jd) {
        return;
    }
    say(program + ": note: dates outside the years 1900 to 2100, for which the Earth's "
                  "ephemeris is made: its error grows with the years outside them");
}

}  // namespace run

int run_table(const Request& request, const std::string& program, const Say& say) {
    if (request.format == Format::rez && request.objects.size() > 1) {
        say(program + ": the results-file format holds one body: ask for one --object, or "
                      "use --format csv");
        return status_usage;
    }
    Run run(request, program, say, run::table_layout(request));
    if (console::Failed failed = run.open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    if (run::is_the_input(request.output, "--output", request, program, say)) return status_usage;
    run::note_earth_fit(request, program, say);
    if (request.count <= shared_instants) run.share_instants(run::shared_instants_of(request));

    const std::unique_ptr<run::Output> output = run::make_output(request.output);
    if (console::Failed failed = output->open()) {
        return run::output_failure(*output, *failed, program, say);
    }
    std::string text;
    if (request.format == Format::csv) text += output::csv_header(columns_of(request));
    console::Failed output_failed;
    const auto put = [&](std::string_view part) {
        output_failed = output->write(part);
        return !output_failed;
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
    if (output_failed) return run::output_failure(*output, *output_failed, program, say);
    const int status = run.finish();
    // A bad option or file leaves the previous output as it was; so does a run that found
    // nothing to write.
    if (status == status_usage || run.written() == 0) return status;
    if (console::Failed failed = output->write(text)) {
        return run::output_failure(*output, *failed, program, say);
    }
    if (console::Failed failed = output->finish()) {
        return run::output_failure(*output, *failed, program, say);
    }
    return status;
}

int run_places(const Request& request, const std::string& program, const Say& say) {
    Request one = request;
    one.count = 1;
    Run run(one, program, say, run::places_layout(request));
    if (console::Failed failed = run.open()) {
        say(program + ": " + failed->where);
        return status_usage;
    }
    if (run::is_the_input("-", "standard output", request, program, say)) return status_usage;
    run::note_earth_fit(one, program, say);
    run.share_instants(run::shared_instants_of(one));
    Text heading;
    output::lay_places_heading(heading, request.start_jd, referred(request), columns_of(request));
    std::string text(heading.view());
    const std::unique_ptr<run::Output> output = run::make_output("-");
    console::Failed output_failed;
    run.go([&](std::string_view part) {
        text += part;
        if (text.size() >= block_bytes) {
            output_failed = output->write(text);
            text.clear();
        }
        return !output_failed;
    });
    if (output_failed) return run::output_failure(*output, *output_failed, program, say);
    const int status = run.finish();
    if (status == status_usage || run.written() == 0) return status;
    if (console::Failed failed = output->write(text)) {
        return run::output_failure(*output, *failed, program, say);
    }
    if (console::Failed failed = output->finish()) {
        return run::output_failure(*output, *failed, program, say);
    }
    return status;
}

}  // namespace cli
