// cli/stream.hpp - the one stream of an element file through a run (the table, the places,
// the night's list), in three stages kept apart: the file's lines read in order into blocks,
// one reader at a time; each block parsed, chosen and computed on any thread; then the blocks
// taken in the file's order on the calling thread: what the user hears of each line
// (Account), and what a block made handed to the run's output (Writer). The runs differ only
// in what a block computes and what its taking does with it (stream.cpp).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cli/destination.hpp"
#include "cli/problems.hpp"
#include "cli/read.hpp"
#include "console/console.hpp"
#include "elements/elements.hpp"
#include "parallel/parallel.hpp"

namespace cli::run {

// What the taking needs of one line of the file. The entries themselves live only while
// their block is computed: what the user is to hear of one is written when the line is
// parsed, on the computing thread.
struct Item {
    // unranked: a body without the figures of its magnitude, which a list by magnitude
    // cannot hold
    enum class What : std::uint8_t { skipped, error, body, no_body, unranked };
    What what = What::skipped;
    bool age_from_epoch = true;  // a whole-file run's body with old elements: its age, in
    float age_years = 0;         // years from its epoch or perihelion (its designation said)
    std::uint32_t names_begin = 0, names_end = 0;  // in Notes::names: the requested names
                                                   // the entry answers to
    std::uint32_t said_begin = 0, said_end = 0;    // in Notes::said: the error, the reason
                                                   // it is not computed, or the age note
                                                   // (a whole-file run: the designation)
    std::size_t made_begin = 0, made_end = 0;      // what its body made in the block: its
                                                   // lines' text, or its row of a list
};

// A block's lines as the taking hears them: an item for each line, the names asked for
// that they answer to, their messages.
struct Notes {
    std::vector<Item> items;
    std::vector<std::size_t> names;  // indexes into Request::objects
    std::string said;

    void clear() {
        items.clear();
        names.clear();
        said.clear();
    }
    std::string_view said_of(const Item& item) const {
        return std::string_view(said.data() + item.said_begin, item.said_end - item.said_begin);
    }
    // The message of an item, written by write(said).
    template <class Write>
    void say_later(Item& item, Write write) {
        item.said_begin = static_cast<std::uint32_t>(said.size());
        write(said);
        item.said_end = static_cast<std::uint32_t>(said.size());
    }
};

// A parsed line's item appended to the notes (written in place, member by member: built
// apart and copied in, it would be stored in pieces and loaded whole, which the processor
// cannot forward), with the names it answers to (of those asked, request.objects, looked
// up in `asked`) and the message of a line that cannot be
// read. Returns the entry when it is a body the run wants, its item then a body, which the
// run may still find it cannot compute (not_computed) or rank (unranked); null otherwise.
const elements::Entry* describe(Notes& notes, const elements::Line& parsed,
                                const Request& request, const elements::Identifiers& asked,
                                const std::string& program);
// The last item, a wanted body, made one the run cannot compute, for the reason why_not.
void not_computed(Notes& notes, const elements::Entry& entry, std::string_view why_not,
                  const std::string& program);
// The last item, a computed body: what the user is to hear of its elements' age at the
// request's dates: the note said with the body when bodies are named; in a whole-file run
// its age, counted for the one note at the end.
void note_age(Notes& notes, const elements::Entry& entry, const Request& request,
              const std::string& program);

// What the user hears of the lines taken in the file's order, and at the end of the run.
class Account {
public:
    Account(const Request& request, const std::string& program, const Say& say);

    // Takes an item: a line that cannot be read kept for the end, the names it answers to
    // found, a body not computed or not ranked said or counted. True when it is a computed
    // body, whose output is to be taken; its age then with take_age.
    bool take(const Notes& notes, const Item& item);
    // The note on the elements' age of a body taken: said now, or counted for the end.
    void take_age(const Notes& notes, const Item& item);
    // The run stopped by a refusal said now, with its status.
    void stop(std::string_view message, int status);

    // At the end: the bodies not ranked, then what the run tells once (run::tell), given
    // the bodies computed, and its status.
    int finish(const elements::Reader& reader, long computed);

private:
    const Request& request_;
    const std::string& program_;
    const Say& say_;
    Problems problems_;
    long unranked_ = 0;  // bodies of a whole-file run not ranked
};

// The stream over blocks of type Block with `threads` threads (0: the cores available):
// read(block) fills the next block from the file, in the file's order and one at a time,
// false at its end; compute(block) works on it on any thread; take(block) takes it in the
// file's order on the calling thread, false to stop the run. A block's room is kept from one
// block to the next. False when take stopped the run.
template <class Block, class Read, class Compute, class Take>
bool flow(unsigned threads, Read read, Compute compute, Take take) {
    if (threads == 0) threads = parallel::available_cores();
    const std::unique_ptr<Block[]> blocks(new Block[parallel::slots_for(threads)]);
    return parallel::in_order(
        threads, [&](std::size_t, std::size_t slot) { return read(blocks[slot]); },
        [&](std::size_t, std::size_t slot) { compute(blocks[slot]); },
        [&](std::size_t, std::size_t slot) { return take(blocks[slot]); });
}

// A run's text on its way to the output, written by a thread of its own, so that neither
// the reading of the file nor the taking of its blocks waits for the writes and the disk:
// the text is gathered into parts and handed over, a few parts waiting at the most (the
// taking waits beyond them, so that memory stays bounded), and every few megabytes a third
// thread puts what is written on the disk, waiting for it beside the writes, so that the
// flush at the end (the file's fsync, some 20 ms however little is left to write unless
// what was written is on the disk already) finds only the last writes.
// Text short of a part is written at the end by the calling thread with no thread started;
// so is everything when the run has one thread (`threads`, 0 for the cores available: one
// thread does all the work then, as one is asked) or the system refuses the thread.
class Writer {
public:
    explicit Writer(const std::string& path, unsigned threads = 0);
    // A run stopped before close() writes nothing more.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    console::Failed open() { return failed_ = output_->open(); }
    // The text handed on; false once the output has failed.
    bool put(std::string_view text);
    // Waits for the parts handed over to be written: the output's failure, if it failed.
    const console::Failed& settle();

    // The end of a run whose status is `status`, having written `written` bodies: a bad
    // option or file leaves the previous output as it was, and so does a run that found
    // nothing to write; otherwise what is gathered is written and the output completed.
    // Returns the run's status, or the output's failure's.
    int close(int status, long written, const std::string& program, const Say& say);
    // The status of a run stopped by the output's failure, that failure said
    // (output_failure).
    int failure(const std::string& program, const Say& say) const;

private:
    // Text is handed over in parts of about this size, at most parts_waiting of them
    // waiting; the file is started on its way to the disk every writeback_bytes.
    static constexpr std::size_t part_bytes = 1 << 18;
    static constexpr std::size_t parts_waiting = 8;
    static constexpr std::size_t writeback_bytes = std::size_t{8} << 20;

    // The gathered part handed to the writing thread (started with the first), or written
    // here without one; false once the output has failed.
    bool hand_over();
    // The writing thread: the parts in their order, until closing_ and none is left.
    void write_parts();
    // The flushing thread: what is written put on the disk every writeback_bytes, waited
    // for beside the writing, so that the flush at the end finds only the last writes.
    void flush_parts();
    // Ends the writing thread, once what it holds is written (or, `abandon`, at once).
    void stop(bool abandon);

    std::unique_ptr<Output> output_;
    std::string gathered_;
    console::Failed failed_;  // the output's failure (the writing thread's, once joined)
    std::unique_ptr<parallel::Thread> thread_;
    std::unique_ptr<parallel::Thread> flusher_;
    bool without_thread_;  // one thread asked, or the system refused it: all written here
    std::atomic<bool> failing_ = false;  // the writing thread's failure, for put()
    // Between the calling thread and the writing thread, under mutex_:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;  // parts handed over, in order
    std::vector<std::string> spare_;   // parts written, their room kept for the next
    bool busy_ = false;                // a part is being written
    bool closing_ = false;
    std::exception_ptr thrown_;        // what the writing thread threw (memory ran out)
    std::size_t since_writeback_ = 0;  // bytes written since the last flush or its start
};

}  // namespace cli::run
