#include "workers/ProcessorClaims.h"
#include "workers/StepWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

// What a job saw of its calls: how often each item was done, and by which threads.
struct Calls {
    std::int32_t first = 0;
    std::unique_ptr<std::atomic<int>[]> done;
    std::mutex mutex;
    std::vector<int> threads;
    int callerCalls = 0;
    std::int32_t callerLastEnd = 0;  // the end of the caller's last call
};

void Record(const void* context, std::int32_t begin, std::int32_t end, int thread) {
    auto& calls = *static_cast<Calls*>(const_cast<void*>(context));
    for (std::int32_t i = begin; i < end; ++i) ++calls.done[i - calls.first];
    const std::lock_guard lock(calls.mutex);
    calls.threads.push_back(thread);
    if (thread == 0) {
        ++calls.callerCalls;
        calls.callerLastEnd = end;
    }
}

}  // namespace

// Every item is done once, on one of the threads the job may use, however the range and
// the threads compare; a caller that ends the job does the range's end last.
TEST(StepWorkers, DoEveryItemOnceOnTheThreadsGiven) {
    struct Row {
        std::int32_t first, last;
        int helpers, threads;
        bool callerEndsIt;
    };
    const Row rows[] = {
        {0, 0, 2, 0, false},    {5, 6, 2, 0, true},      {0, 2, 1, 0, false},      {1, 8, 3, 0, true},
        {-3, 1000, 3, 2, true}, {1, 100001, 1, 0, true}, {0, 100000, 5, 4, false}, {0, 7, 0, 0, true},
    };
    for (const Row& row : rows) {
        StepWorkers workers(row.helpers);
        // The helpers serve job after job, and new ones come for the job after those let go.
        for (int round = 0; round < 3; ++round) {
            if (round == 1) workers.LetHelpersGo();
            Calls calls;
            calls.first = row.first;
            const std::int32_t items = row.last - row.first;
            calls.done = std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(items));
            workers.Run(Record, &calls, row.first, row.last, {row.threads, row.callerEndsIt});
            const std::string name = std::to_string(row.first) + ".." + std::to_string(row.last) + " on " +
                                     std::to_string(row.helpers) + " helpers";
            std::int32_t wrong = 0;
            for (std::int32_t i = 0; i < items; ++i) wrong += calls.done[i] != 1;
            EXPECT_EQ(wrong, 0) << name;
            const int allowed = row.threads == 0 ? row.helpers + 1 : row.threads;
            for (const int thread : calls.threads) {
                EXPECT_TRUE(thread >= 0 && thread < allowed) << name;
            }
            if (row.callerEndsIt) {
                EXPECT_EQ(calls.callerLastEnd, row.last) << name;
            }
        }
    }
}

// A helper held back in its first piece leaves the rest to the caller: the job is cut
// into more pieces than threads and the free thread takes the next.
TEST(StepWorkers, AThreadHeldBackLeavesItsShareToTheOthers) {
    struct Held {
        Calls calls;
        std::atomic<bool> callerAtTheEnd{false};
    } held;
    held.calls.done = std::make_unique<std::atomic<int>[]>(1000);
    StepWorkers workers(1);
    workers.Run(
        [](const void* context, std::int32_t begin, std::int32_t end, int thread) {
            auto& h = *static_cast<Held*>(const_cast<void*>(context));
            if (thread == 0 && end == 1000) h.callerAtTheEnd = true;
            // The helper waits until the caller has taken every other piece.
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (thread != 0 && !h.callerAtTheEnd && std::chrono::steady_clock::now() < limit)
                std::this_thread::yield();
            Record(&h.calls, begin, end, thread);
        },
        &held, 0, 1000, {0, true});
    int helperCalls = 0;
    for (const int thread : held.calls.threads) helperCalls += thread != 0;
    EXPECT_LE(helperCalls, 1);
    EXPECT_GE(held.calls.callerCalls, static_cast<int>(held.calls.threads.size()) - 1);
    EXPECT_GT(held.calls.threads.size(), 2U);
}

#ifdef __linux__
// A thread that finds its processor claimed moves to one that is not, and may run on
// every processor it could before; one on a processor of its own stays there. On a busy
// machine the kernel may move the thread itself at any moment: a try in which it moved
// the thread before the claim, or after the move, is tried again.
TEST(ProcessorClaims, AThreadOnAClaimedProcessorMovesOffIt) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int two[2] = {-1, -1};
    for (int cpu = 0, found = 0; cpu < CPU_SETSIZE && found < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) two[found++] = cpu;
    if (two[1] < 0) GTEST_SKIP() << "one processor";
    cpu_set_t first;
    CPU_ZERO(&first);
    CPU_SET(two[0], &first);
    cpu_set_t both = first;
    CPU_SET(two[1], &both);

    int tries = 0;
    int claimedTries = 0;
    bool moved = false;
    for (; tries < 100 && !moved; ++tries) {
        ProcessorClaims claims;
        ASSERT_EQ(sched_setaffinity(0, sizeof first, &first), 0);
        claims.Restart();  // claims the first
        int before = -1;
        int after = -1;
        int stayed = -1;
        cpu_set_t mask{};
        std::thread([&] {
            // On the claimed processor, free to use both: moving there moves the thread,
            // widening the mask again does not.
            sched_setaffinity(0, sizeof first, &first);
            sched_setaffinity(0, sizeof both, &both);
            before = sched_getcpu();
            if (before != two[0]) return;
            claims.Claim().Make();
            after = sched_getcpu();
            sched_getaffinity(0, sizeof mask, &mask);
            claims.Claim().Make();  // its new processor is its own
            stayed = sched_getcpu();
        }).join();
        if (before != two[0]) continue;
        ++claimedTries;
        EXPECT_TRUE(CPU_EQUAL(&mask, &both));
        moved = after == two[1] && stayed == two[1];
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    ASSERT_GT(claimedTries, 0) << "the kernel never left the thread on the processor it was moved to";
    EXPECT_TRUE(moved) << "in " << claimedTries << " tries of " << tries;
}
#endif
