// The lines of bodies a caller holds, through the runs' own parts (cli/run.hpp): the
// instants shared as a run shares them, the bodies in blocks of about a thousand places
// (a long table cut into pieces of a thousand lines), each block parsed and computed on one
// of the threads by run::compute_lines, its lines handed to the caller there.
// What a block gives does not depend on the thread or on the blocks beside it, so the lines
// are those of the runs for every thread count.

#include "cli/lines.hpp"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cli/places.hpp"
#include "parallel/parallel.hpp"

namespace cli {
namespace {

// Places per block and per chunk, as the runs take them (cli/run.cpp).
constexpr long places_per_block = 1024;
constexpr std::size_t places_per_chunk = 64;

struct Slot {
    std::vector<elements::Entry> entries;
    std::vector<run::Pending> pending;
    run::Workspace room;
};

}  // namespace

bool table_lines(const Request& request, std::size_t bodies, const EntryOf& entry_of,
                 const LinesDone& done, std::span<std::string> why_not, const GoOn& go_on) {
    if (bodies == 0 || request.count < 1) return true;
    const auto count = static_cast<std::size_t>(request.count);
    const run::Instants shared = request.count <= run::shared_instants
                                     ? run::shared_instants_of(request)
                                     : run::Instants{};
    // Whole bodies, many to a block, or pieces of one body's table.
    const bool in_pieces = request.count > places_per_block;
    const std::size_t pieces =
        in_pieces ? (count + places_per_block - 1) / places_per_block : 1;
    const std::size_t bodies_per_block =
        in_pieces ? 1
                  : static_cast<std::size_t>(std::clamp<long>(places_per_block / request.count,
                                                              1L, places_per_block));
    const std::size_t bodies_per_chunk = std::max<std::size_t>(1, places_per_chunk / count);
    const std::size_t blocks =
        in_pieces ? bodies * pieces : (bodies + bodies_per_block - 1) / bodies_per_block;
    const unsigned threads =
        request.threads == 0 ? parallel::available_cores() : request.threads;
    const std::unique_ptr<Slot[]> slots(new Slot[parallel::slots_for(threads)]);
    // A body with a line that is not a number (an orbit the model cannot compute at one of
    // the instants) is not computed, as the runs say it: the first such reason of each body,
    // kept apart while the threads run (the pieces of one table on several at once).
    std::mutex unfinite_mutex;
    std::vector<std::string> unfinite(bodies);

    const auto compute = [&](std::size_t block, std::size_t slot_index) {
        Slot& slot = slots[slot_index];
        std::size_t first_body = 0, end_body = 0;
        long first = 0, lines = request.count;
        if (in_pieces) {
            first_body = block / pieces;
            end_body = first_body + 1;
            first = static_cast<long>(block % pieces) * places_per_block;
            lines = std::min(places_per_block, request.count - first);
        } else {
            first_body = block * bodies_per_block;
            end_body = std::min(bodies, first_body + bodies_per_block);
        }
        slot.entries.clear();
        slot.entries.reserve(end_body - first_body);
        for (std::size_t b = first_body; b < end_body; ++b) slot.entries.push_back(entry_of(b));
        const auto flush = [&] {
            run::compute_lines(slot.pending, first, lines, request, shared, slot.room,
                               [&](const run::Pending& pending, const Line* computed,
                                   std::size_t n) {
                                   const std::size_t bad = run::first_unfinite(computed, n);
                                   if (bad < n) {
                                       const std::lock_guard lock(unfinite_mutex);
                                       std::string& why = unfinite[pending.item];
                                       if (why.empty()) {
                                           why = "its place at " +
                                                 output::date_second(computed[bad].jd) +
                                                 " UT is not a number";
                                       }
                                       return;
                                   }
                                   done(pending.item, static_cast<std::size_t>(first), computed,
                                        n);
                               });
            slot.pending.clear();
        };
        for (std::size_t b = first_body; b < end_body; ++b) {
            const elements::Entry& entry = slot.entries[b - first_body];
            if (!computable(request, entry)) {
                if (first == 0) why_not[b] = why_not_computed(request, entry);
                continue;
            }
            if (first == 0) why_not[b].clear();
            // The item is the body's index, where its lines go.
            slot.pending.push_back({&entry, b});
            if (slot.pending.size() >= bodies_per_chunk) flush();
        }
        flush();
    };
    const bool completed = parallel::in_order(
        blocks, threads, compute, [&](std::size_t, std::size_t) { return !go_on || go_on(); });
    for (std::size_t b = 0; b < bodies; ++b) {
        if (!unfinite[b].empty()) why_not[b] = std::move(unfinite[b]);
    }
    return completed;
}

}  // namespace cli
