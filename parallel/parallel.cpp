// The blocks are handed out in their order; a thread takes the next block only when its slot
// is free, that is when the block as many places before it has been emitted. The calling
// thread emits each block in turn and computes blocks itself while it waits. One lock guards
// the little shared state: a block is hundreds of places, so the lock is taken a few
// thousand times a second at most. Nothing but that state is done under it: a take (the
// reading of a part of a file) runs outside it, one at a time, and a thread that takes a
// block takes a few more for the others before it computes its own, so that a thread done
// with its block finds the next one waiting instead of waiting for another's reading.

#include "parallel/parallel.hpp"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace parallel {

unsigned available_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t slots_for(unsigned threads) {
    return threads <= 1 ? 1 : 4 * std::size_t{std::min(threads, most_threads)};
}

namespace {

constexpr std::size_t unknown = static_cast<std::size_t>(-1);

class Pipeline {
public:
    Pipeline(std::size_t slots, std::size_t ahead, const Check& take, const Step& compute)
        : slots_(slots), ahead_(ahead), take_(take), compute_(compute) {}

    // A worker: computes blocks until none is left or the run is stopped.
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            slot_free_.wait(lock, [&] { return stopped_ || has_work(); });
            if (stopped_ || !compute_one(lock)) return;
        }
    }

    // The calling thread: each block emitted in order as soon as it is computed, and while
    // the next is not, a block of its own computed, so that `threads` threads compute in all
    // and none of them only waits.
    bool emit_all(const Check& emit) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (std::size_t block = 0;;) {
            block_done_.wait(lock, [&] {
                return block == count_ || (block < claimed_ && done_[block - first_kept_]) ||
                       has_work();
            });
            if (block == count_) return true;
            if (block < claimed_ && done_[block - first_kept_]) {
                lock.unlock();
                const bool go_on = emit(block, block % slots_);
                lock.lock();
                emitted_ = block + 1;
                // Forget the flags of emitted blocks, so that they take no room.
                done_.pop_front();
                ++first_kept_;
                if (!go_on) stopped_ = true;
                slot_free_.notify_all();
                if (!go_on) return false;
                ++block;
                continue;
            }
            // Nothing to emit yet: a block computed here.
            (void)compute_one(lock);
        }
    }

    // Ends the workers' waits when no thread is left to emit.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        slot_free_.notify_all();
    }

private:
    // Whether the next block may be taken now: nobody is taking one, the end has not been
    // seen, and its slot is free.
    bool can_take() const {
        return !taking_ && count_ == unknown && next_ < emitted_ + slots_;
    }
    // Whether a block waits to be computed, or one may be taken.
    bool has_work() const { return claimed_ < next_ || can_take(); }

    // Computes the next block (has_work() must hold), taking it first if none waits; then,
    // before computing, takes blocks for the threads to come while fewer than ahead_ wait,
    // so that a thread wanting work seldom waits for another's take. False at the end.
    bool compute_one(std::unique_lock<std::mutex>& lock) {
        if (claimed_ == next_ && !take(lock)) return false;
        const std::size_t block = claimed_++;
        while (next_ - claimed_ < ahead_ && can_take() && !stopped_) {
            if (!take(lock)) break;
        }
        lock.unlock();
        compute_(block, block % slots_);
        lock.lock();
        done_[block - first_kept_] = true;
        block_done_.notify_all();
        return true;
    }

    // Takes block next_ (can_take() must hold), with the lock released meanwhile: the take
    // reads a part of a file, say, and the other threads go on claiming the blocks that wait,
    // marking theirs computed and emitting them. False at the end, which it records.
    bool take(std::unique_lock<std::mutex>& lock) {
        const std::size_t block = next_;
        taking_ = true;
        lock.unlock();
        const bool taken = take_(block, block % slots_);
        lock.lock();
        taking_ = false;
        if (taken) {
            ++next_;
            done_.push_back(false);
        } else {
            count_ = block;
        }
        slot_free_.notify_all();
        block_done_.notify_all();
        return taken;
    }

    const std::size_t slots_;
    const std::size_t ahead_;
    const Check& take_;
    const Step& compute_;
    std::mutex mutex_;
    std::condition_variable slot_free_;
    std::condition_variable block_done_;
    std::deque<bool> done_;           // blocks first_kept_ .. next_-1: computed?
    std::size_t first_kept_ = 0;
    std::size_t claimed_ = 0;         // the next block to compute; claimed_ .. next_-1 wait
    std::size_t next_ = 0;            // the next block to take
    bool taking_ = false;             // a thread is taking block next_
    std::size_t emitted_ = 0;         // blocks emitted so far
    std::size_t count_ = unknown;     // the number of blocks, once take has said no
    bool stopped_ = false;
};

// Each computing thread on a processor of its own, when the threads are as many as the
// processors the process may run on. Left to itself, the system may start a new thread on
// its parent's processor and leave the two there for tens of milliseconds, taking turns,
// while another processor idles: a catalogue's whole run on two threads is a fifth of a
// second. With fewer threads than processors nothing is held: two runs that each held their
// threads to the first processors of the same set would share those and leave the rest idle.
class Pinning {
public:
    explicit Pinning(unsigned threads) {
        CPU_ZERO(&all_);
        if (sched_getaffinity(0, sizeof all_, &all_) != 0) return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all_)) cpus_.push_back(cpu);
        }
        if (cpus_.size() != threads) cpus_.clear();
        // The calling thread keeps the processor it is on.
        const int here = sched_getcpu();
        const auto at = std::find(cpus_.begin(), cpus_.end(), here);
        if (at != cpus_.end()) std::iter_swap(cpus_.begin(), at);
    }
    // Puts the calling thread, the k-th, on its processor.
    void hold(unsigned k) const {
        if (k >= cpus_.size()) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpus_[k], &one);
        (void)sched_setaffinity(0, sizeof one, &one);
    }
    // Gives the calling thread back every processor it had.
    void release() const {
        if (!cpus_.empty()) (void)sched_setaffinity(0, sizeof all_, &all_);
    }

private:
    cpu_set_t all_;
    std::vector<int> cpus_;
};

bool one_after_the_other(const Check& take, const Step& compute, const Check& emit) {
    for (std::size_t block = 0; take(block, 0); ++block) {
        compute(block, 0);
        if (!emit(block, 0)) return false;
    }
    return true;
}

}  // namespace

bool in_order(unsigned threads, const Check& take, const Step& compute, const Check& emit) {
    threads = std::min(threads, most_threads);
    if (threads <= 1) return one_after_the_other(take, compute, emit);
    // As many blocks taken ahead as there are threads to claim them.
    Pipeline pipeline(slots_for(threads), threads, take, compute);
    Pinning pinning(threads);
    // The calling thread is one of the computing threads.
    std::vector<std::thread> started;
    for (unsigned k = 1; k < threads; ++k) {
        try {
            started.emplace_back([&pipeline, &pinning, k] {
                pinning.hold(k);
                pipeline.work();
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones started do the work
        }
    }
    pinning.hold(0);
    const bool all = pipeline.emit_all(emit);
    pinning.release();
    pipeline.stop();
    for (std::thread& thread : started) thread.join();
    return all;
}

bool in_order(std::size_t count, unsigned threads, const Step& compute, const Check& emit) {
    const auto workers = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    return in_order(
        workers, [count](std::size_t block, std::size_t) { return block < count; }, compute,
        emit);
}

}  // namespace parallel
