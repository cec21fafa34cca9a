// The blocks are handed out in their order; a thread takes the next block only when its slot
// is free, that is when the block as many places before it has been emitted. The calling
// thread emits each block in turn and computes blocks itself while it waits. One lock guards
// the little shared state: a block is hundreds of places, so the lock is taken a few
// thousand times a second at most. Nothing but that state is done under it: a take (the
// reading of a part of a file) runs outside it, one at a time, and a thread that takes a
// block takes a few more for the others before it computes its own, so that a thread done
// with its block finds the next one waiting instead of waiting for another's reading.

#include "parallel/parallel.hpp"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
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

namespace {

constexpr std::size_t address_space_per_thread = std::size_t{4} << 20;
// What a program takes before its threads: its code, its libraries, its first buffers.
constexpr std::size_t address_space_before_threads = std::size_t{16} << 20;

// The threads in_order starts when asked for `threads`. It depends on the limit alone, not
// on what the process has taken at the moment: slots_for must give the caller the same
// count as in_order uses afterwards.
unsigned started_threads(unsigned threads) {
    threads = std::min(threads, most_threads);
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const std::size_t left = limit.rlim_cur > address_space_before_threads
                                     ? limit.rlim_cur - address_space_before_threads
                                     : 0;
        const std::size_t room = left / address_space_per_thread;
        threads = static_cast<unsigned>(
            std::min<std::size_t>(threads, std::max<std::size_t>(room, 1)));
    }
    return threads;
}

}  // namespace

std::size_t slots_for(unsigned threads) {
    threads = started_threads(threads);
    return threads <= 1 ? 1 : 4 * std::size_t{threads};
}

namespace {

constexpr std::size_t unknown = static_cast<std::size_t>(-1);

class Pipeline {
public:
    Pipeline(std::size_t slots, std::size_t ahead, const Check& take, const Step& compute)
        : slots_(slots), ahead_(ahead), take_(take), compute_(compute) {}

    // A worker: computes blocks until none is left or the run is stopped. Never throws: what
    // a step throws is kept for the calling thread (see rethrow).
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
                return failure_ || block == count_ ||
                       (block < claimed_ && done_[block - first_kept_]) || has_work();
            });
            if (failure_) return false;
            if (block == count_) return true;
            if (block < claimed_ && done_[block - first_kept_]) {
                lock.unlock();
                const bool go_on = guarded([&] { return emit(block, block % slots_); });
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

    // What a step threw (an allocation that failed, say), thrown again on the calling thread
    // once the workers are joined.
    void rethrow() const {
        if (failure_) std::rethrow_exception(failure_);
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

    // A step run with the lock released; when it throws, the exception is kept, the run
    // stopped and false returned.
    template <class F>
    bool guarded(F step) {
        try {
            return step();
        } catch (...) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!failure_) failure_ = std::current_exception();
                stopped_ = true;
            }
            slot_free_.notify_all();
            block_done_.notify_all();
            return false;
        }
    }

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
        const bool computed = guarded([&] {
            compute_(block, block % slots_);
            return true;
        });
        lock.lock();
        if (!computed) return false;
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
        const bool taken = guarded([&] { return take_(block, block % slots_); });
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
    std::exception_ptr failure_;      // what a step threw, if one did
};

// The signals that come from outside (a key, a terminal, another process, a timer) rather
// than from what a thread itself does: the workers block them all, so that they are taken
// by the calling thread, whose handlers (a temporary file removed, the terminal restored)
// may then act at once.
sigset_t asynchronous_signals() {
    sigset_t set;
    sigfillset(&set);
    for (int own : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGPIPE,
                    SIGXFSZ, SIGXCPU}) {
        sigdelset(&set, own);
    }
    return set;
}

// A worker's stack: a block's instants and places take some 25 KB, far below this; the
// default, the stack limit (usually 8 MB), is reserved address space for nothing, which
// under an address-space limit costs threads.
constexpr std::size_t worker_stack = std::size_t{2} << 20;

void* run_worker(void* pipeline) {
    static_cast<Pipeline*>(pipeline)->work();
    return nullptr;
}

// Starts up to `count` workers on the pipeline, with the asynchronous signals blocked in
// each whatever the caller's mask; those the system refuses to start are done without.
std::vector<pthread_t> start_workers(Pipeline& pipeline, unsigned count) {
    std::vector<pthread_t> started;
    started.reserve(count);
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) return started;
    (void)::pthread_attr_setstacksize(&attributes, worker_stack);
    const sigset_t blocked = asynchronous_signals();
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);  // inherited by each new thread
    for (unsigned k = 0; k < count; ++k) {
        pthread_t thread;
        if (::pthread_create(&thread, &attributes, run_worker, &pipeline) != 0) break;
        started.push_back(thread);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace

Thread::Thread(std::function<void()> work) : work_(std::move(work)) {
    static_assert(sizeof(pthread_t) == sizeof handle_);
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) return;
    (void)::pthread_attr_setstacksize(&attributes, worker_stack);
    const sigset_t blocked = asynchronous_signals();
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    pthread_t thread;
    started_ = ::pthread_create(&thread, &attributes, run, this) == 0;
    if (started_) handle_ = thread;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::pthread_attr_destroy(&attributes);
}

Thread::~Thread() { join(); }

void Thread::join() {
    if (!started_) return;
    ::pthread_join(static_cast<pthread_t>(handle_), nullptr);
    started_ = false;
}

void* Thread::run(void* self) {
    static_cast<Thread*>(self)->work_();
    return nullptr;
}

namespace {

bool one_after_the_other(const Check& take, const Step& compute, const Check& emit) {
    for (std::size_t block = 0; take(block, 0); ++block) {
        compute(block, 0);
        if (!emit(block, 0)) return false;
    }
    return true;
}

}  // namespace

bool in_order(unsigned threads, const Check& take, const Step& compute, const Check& emit) {
    threads = started_threads(threads);
    if (threads <= 1) return one_after_the_other(take, compute, emit);
    // As many blocks taken ahead as there are threads to claim them.
    Pipeline pipeline(slots_for(threads), threads, take, compute);
    // The calling thread is one of the computing threads.
    const std::vector<pthread_t> started = start_workers(pipeline, threads - 1);
    const bool all = pipeline.emit_all(emit);
    pipeline.stop();
    for (pthread_t thread : started) ::pthread_join(thread, nullptr);
    pipeline.rethrow();
    return all;
}

bool in_order(std::size_t count, unsigned threads, const Step& compute, const Check& emit) {
    const auto workers = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    return in_order(
        workers, [count](std::size_t block, std::size_t) { return block < count; }, compute,
        emit);
}

}  // namespace parallel
