// parallel/parallel.hpp - blocks of work spread over threads, their results taken in order.
// The work of a block must not depend on which thread does it or when: then the results,
// taken one after the other in the blocks' order, are the same for every thread count.
#pragma once

#include <cstddef>
#include <functional>

namespace parallel {

// The processors this process may run on (its affinity mask), at least 1.
unsigned available_cores();

// The most threads in_order starts, whatever it is asked for: beyond this, threads only
// cost memory and switches. Under a limit of the address space (ulimit -v) fewer still: one
// thread for every 4 MB of the limit beyond the program's first 16 MB, room for its stack
// (2 MB) and for as much again of the blocks it holds, so that a thread count that suits the
// processors does not run the program out of memory.
inline constexpr unsigned most_threads = 256;

// How many result slots in_order uses for a thread count: the caller keeps that many
// buffers, so that at most this many blocks are held at once whatever the block count.
std::size_t slots_for(unsigned threads);

using Step = std::function<void(std::size_t block, std::size_t slot)>;
using Check = std::function<bool(std::size_t block, std::size_t slot)>;

// Blocks 0, 1, 2 ... for as long as take(block, slot) gives true: take is called for one
// block after the other in their order, never two at once, and fills the slot with what the
// block needs (a part of a file read in order, say). Then compute(block, slot) on one of
// `threads` threads (1 or 0: all on the calling thread; at most most_threads), and emit(block, slot) on the
// calling thread for every block in order, each once its block is computed. A slot
// (0 .. slots_for(threads)-1) belongs to one block from its take until its emit has
// returned. When emit returns false nothing further is taken or emitted, the computing stops
// after the blocks under way, and in_order returns false. Threads that the system refuses to
// start are done without. The threads started block every asynchronous signal (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGALRM, ...), whatever the caller's mask, so that the
// calling thread takes them. When take, compute or emit throws (std::bad_alloc, say), the run
// stops as for an emit that returns false, and the first exception is thrown again on the
// calling thread once every thread has ended.
bool in_order(unsigned threads, const Check& take, const Step& compute, const Check& emit);

// The same for `count` blocks that need nothing taken.
bool in_order(std::size_t count, unsigned threads, const Step& compute, const Check& emit);

// A thread of its own for `work` (a writer, say), started at once with the asynchronous
// signals blocked as in_order's threads have them, so that the calling thread takes them;
// joined by join() or the destructor. started() is false when the system refused the thread:
// work is not run then, and the caller does it itself.
class Thread {
public:
    explicit Thread(std::function<void()> work);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    bool started() const { return started_; }
    void join();

private:
    static void* run(void* self);
    std::function<void()> work_;
    unsigned long handle_ = 0;  // the pthread_t
    bool started_ = false;
};

}  // namespace parallel
