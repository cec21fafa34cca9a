// The blocks are handed out in their order; a worker takes the next block only when its slot
// is free, that is when the block as many places before it has been emitted. The emitting
// thread waits for each block in turn. One lock guards the little shared state: a block is
// hundreds of places, so the lock is taken a few thousand times a second at most.

#include "parallel/parallel.hpp"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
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

std::size_t slots_for(unsigned threads) { return threads <= 1 ? 1 : 4 * std::size_t{threads}; }

namespace {

class Pipeline {
public:
    Pipeline(std::size_t count, std::size_t slots,
             const std::function<void(std::size_t, std::size_t)>& compute)
        : count_(count), slots_(slots), compute_(compute), done_(count, false) {}

    // A worker: takes blocks until none is left or the run is stopped.
    void work() {
        for (;;) {
            std::size_t block;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                slot_free_.wait(lock, [&] {
                    return stopped_ || next_ >= count_ || next_ < emitted_ + slots_;
                });
                if (stopped_ || next_ >= count_) return;
                block = next_++;
            }
            compute_(block, block % slots_);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                done_[block] = true;
            }
            block_done_.notify_all();
        }
    }

    // The emitting thread: each block in order, as soon as it is computed.
    bool emit_all(const std::function<bool(std::size_t, std::size_t)>& emit) {
        for (std::size_t block = 0; block < count_; ++block) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                block_done_.wait(lock, [&] { return bool(done_[block]); });
            }
            const bool go_on = emit(block, block % slots_);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                emitted_ = block + 1;
                if (!go_on) stopped_ = true;
            }
            slot_free_.notify_all();
            if (!go_on) return false;
        }
        return true;
    }

private:
    const std::size_t count_;
    const std::size_t slots_;
    const std::function<void(std::size_t, std::size_t)>& compute_;
    std::mutex mutex_;
    std::condition_variable slot_free_;
    std::condition_variable block_done_;
    std::vector<bool> done_;
    std::size_t next_ = 0;     // the next block to hand out
    std::size_t emitted_ = 0;  // blocks emitted so far
    bool stopped_ = false;
};

}  // namespace

bool in_order(std::size_t count, unsigned threads,
              const std::function<void(std::size_t, std::size_t)>& compute,
              const std::function<bool(std::size_t, std::size_t)>& emit) {
    const auto workers = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    if (workers <= 1) {
        for (std::size_t block = 0; block < count; ++block) {
            compute(block, 0);
            if (!emit(block, 0)) return false;
        }
        return true;
    }
    Pipeline pipeline(count, slots_for(threads), compute);
    std::vector<std::thread> started;
    for (unsigned k = 0; k < workers; ++k) {
        try {
            started.emplace_back([&pipeline] { pipeline.work(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones started do the work
        }
    }
    // With no thread at all the calling thread computes each block before emitting it.
    if (started.empty()) {
        for (std::size_t block = 0; block < count; ++block) {
            compute(block, block % slots_for(threads));
            if (!emit(block, block % slots_for(threads))) return false;
        }
        return true;
    }
    const bool all = pipeline.emit_all(emit);
    for (std::thread& thread : started) thread.join();
    return all;
}

}  // namespace parallel
