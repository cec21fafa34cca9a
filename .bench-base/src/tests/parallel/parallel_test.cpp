// Blocks over threads, results in order: every block emitted once and in order whatever the
// thread count and however long each block takes, a slot never handed to a second block
// before its first has been emitted, a stop that ends the run, an end that take decides, an
// exception that reaches the caller, and threads neither held to processors nor taking the
// signals meant for the program.

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "parallel/parallel.hpp"

namespace {

// Blocks whose computing takes a random few microseconds, so that they finish out of order.
struct Blocks {
    explicit Blocks(unsigned threads) : slots(parallel::slots_for(threads)), in_slot(slots, -1) {}

    void compute(std::size_t block, std::size_t slot) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The slot must be free: its last block emitted.
            if (in_slot[slot] != -1) clash = true;
            in_slot[slot] = static_cast<long>(block);
        }
        std::this_thread::sleep_for(std::chrono::microseconds((block * 7919) % 50));
        result_of[slot] = block * block;
    }
    bool emit(std::size_t block, std::size_t slot) {
        emitted.push_back(block);
        if (result_of[slot] != block * block) wrong_result = true;
        std::lock_guard<std::mutex> lock(mutex);
        if (in_slot[slot] != static_cast<long>(block)) clash = true;
        in_slot[slot] = -1;
        return true;
    }

    std::size_t slots;
    std::mutex mutex;
    std::vector<long> in_slot;
    std::vector<std::size_t> result_of = std::vector<std::size_t>(slots);
    std::vector<std::size_t> emitted;
    bool clash = false;
    bool wrong_result = false;
};

TEST(InOrder, EveryBlockOnceAndInOrderForEveryThreadCount) {
    for (unsigned threads : {0u, 1u, 2u, 3u, 8u, 1000u}) {
        for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{5},
                                  std::size_t{333}}) {
            Blocks run(threads);
            const bool all = parallel::in_order(
                count, threads, [&](std::size_t b, std::size_t s) { run.compute(b, s); },
                [&](std::size_t b, std::size_t s) { return run.emit(b, s); });
            EXPECT_TRUE(all);
            ASSERT_EQ(run.emitted.size(), count) << threads << " threads";
            for (std::size_t k = 0; k < count; ++k) ASSERT_EQ(run.emitted[k], k);
            EXPECT_FALSE(run.clash) << threads << " threads, " << count << " blocks";
            EXPECT_FALSE(run.wrong_result);
        }
    }
}

// take is called block after block, never two at once, and its false ends the run.
TEST(InOrder, TakeInOrderDecidesTheEnd) {
    for (unsigned threads : {1u, 2u, 8u}) {
        std::atomic<int> taking{0};
        bool overlapped = false;
        std::vector<std::size_t> taken;
        std::vector<std::size_t> emitted;
        const bool all = parallel::in_order(
            threads,
            [&](std::size_t block, std::size_t) {
                if (taking.fetch_add(1) != 0) overlapped = true;
                taken.push_back(block);
                taking.fetch_sub(1);
                return block < 100;
            },
            [](std::size_t, std::size_t) {},
            [&](std::size_t block, std::size_t) {
                emitted.push_back(block);
                return true;
            });
        EXPECT_TRUE(all);
        EXPECT_FALSE(overlapped);
        ASSERT_EQ(taken.size(), 101u) << threads;
        for (std::size_t k = 0; k < taken.size(); ++k) EXPECT_EQ(taken[k], k);
        ASSERT_EQ(emitted.size(), 100u);
        for (std::size_t k = 0; k < emitted.size(); ++k) EXPECT_EQ(emitted[k], k);
    }
}

// An emit that says stop: nothing after it is emitted, and the run ends with false.
TEST(InOrder, AStopEndsTheRun) {
    for (unsigned threads : {1u, 2u, 8u}) {
        std::vector<std::size_t> emitted;
        std::atomic<std::size_t> computed{0};
        const bool all = parallel::in_order(
            1000, threads, [&](std::size_t, std::size_t) { ++computed; },
            [&](std::size_t block, std::size_t) {
                emitted.push_back(block);
                return block != 10;
            });
        EXPECT_FALSE(all);
        ASSERT_EQ(emitted.size(), 11u) << threads;
        // Only the blocks under way when it stopped were computed beyond it.
        EXPECT_LE(computed.load(), 11 + parallel::slots_for(threads)) << threads;
    }
}

// No thread is held to a processor: every computing thread may run on every processor the
// process may, whatever those are (all of them, or one only), and the calling thread keeps
// them. Every thread but the calling one blocks the signals that come from outside, even
// when the caller blocks none, so that the calling thread takes them.
TEST(InOrder, ThreadsFreeOnEveryProcessorAndDeafToOutsideSignals) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    sigset_t none;
    sigemptyset(&none);
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &none, nullptr), 0);
    const std::thread::id caller = std::this_thread::get_id();
    for (const cpu_set_t* mask : {&all, &one}) {
        ASSERT_EQ(sched_setaffinity(0, sizeof *mask, mask), 0);
        for (unsigned threads : {2u, 3u, parallel::available_cores(), 1000u}) {
            std::atomic<int> held{0}, hearing{0};
            EXPECT_TRUE(parallel::in_order(
                400, threads,
                [&](std::size_t, std::size_t) {
                    cpu_set_t here;
                    CPU_ZERO(&here);
                    if (sched_getaffinity(0, sizeof here, &here) != 0 ||
                        !CPU_EQUAL(&here, mask)) {
                        ++held;
                    }
                    if (std::this_thread::get_id() == caller) return;
                    sigset_t blocked;
                    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
                    for (int outside : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGALRM}) {
                        if (sigismember(&blocked, outside) != 1) ++hearing;
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                },
                [](std::size_t, std::size_t) { return true; }));
            EXPECT_EQ(held.load(), 0) << threads << " threads";
            EXPECT_EQ(hearing.load(), 0) << threads << " threads";
            cpu_set_t after;
            CPU_ZERO(&after);
            ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
            EXPECT_TRUE(CPU_EQUAL(mask, &after)) << threads << " threads";
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

// A step that throws (memory running out, say) stops the run, on whichever thread it
// happens and whichever step it is, and the exception reaches the caller once the threads
// are done.
TEST(InOrder, AnExceptionReachesTheCaller) {
    enum class Where { take, compute, emit };
    for (const Where where : {Where::take, Where::compute, Where::emit}) {
        for (unsigned threads : {1u, 2u, 8u}) {
            const auto thrower = [&](Where here, std::size_t block) {
                if (here == where && block == 37) throw std::bad_alloc();
            };
            EXPECT_THROW(parallel::in_order(
                             threads,
                             [&](std::size_t block, std::size_t) {
                                 thrower(Where::take, block);
                                 return block < 500;
                             },
                             [&](std::size_t block, std::size_t) {
                                 thrower(Where::compute, block);
                             },
                             [&](std::size_t block, std::size_t) {
                                 thrower(Where::emit, block);
                                 return true;
                             }),
                         std::bad_alloc)
                << threads << " threads";
        }
    }
}

}  // namespace
