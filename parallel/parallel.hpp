// parallel/parallel.hpp - blocks of work spread over threads, their results taken in order.
// The work of a block must not depend on which thread does it or when: then the results,
// taken one after the other in the blocks' order, are the same for every thread count.
#pragma once

#include <cstddef>
#include <functional>

namespace parallel {

// The processors this process may run on (its affinity mask), at least 1.
unsigned available_cores();

// How many result slots in_order uses for a thread count: the caller keeps that many
// buffers, so that at most this many blocks are held at once whatever the block count.
std::size_t slots_for(unsigned threads);

// Runs compute(block, slot) for blocks 0 .. count-1 on `threads` threads (1 or 0: all on the
// calling thread), and emit(block, slot) on the calling thread for every block in order,
// each once its block is computed. A slot (0 .. slots_for(threads)-1) holds one block's
// results from its compute until its emit has returned, and is then used again. When emit
// returns false nothing further is emitted, the computing stops after the blocks under way,
// and in_order returns false. Threads that the system refuses to start are done without.
bool in_order(std::size_t count, unsigned threads,
              const std::function<void(std::size_t block, std::size_t slot)>& compute,
              const std::function<bool(std::size_t block, std::size_t slot)>& emit);

}  // namespace parallel
