#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/WorkQueue.h"

using platform::WorkQueue;

namespace {

// What the jobs did, in order; jobs may run on the worker.
struct Trace {
    std::mutex mutex;
    std::vector<int> ran;
    void add(int n) {
        const std::lock_guard lock(mutex);
        ran.push_back(n);
    }
    std::vector<int> get() {
        const std::lock_guard lock(mutex);
        return ran;
    }
};

}  // namespace

// Whatever runs where, a finished ticket's work is done, and `finishAll` leaves none behind.
TEST(WorkQueueTest, FinishHasTheJobDoneInEitherMode) {
    for (const WorkQueue::Mode mode : {WorkQueue::Mode::Worker, WorkQueue::Mode::Inline}) {
        SCOPED_TRACE(mode == WorkQueue::Mode::Worker ? "worker" : "inline");
        auto trace = std::make_shared<Trace>();
        WorkQueue queue(mode);
        std::vector<WorkQueue::Ticket> tickets;
        for (int n = 0; n < 20; ++n) {
            tickets.push_back(queue.submit([trace, n] { trace->add(n); }));
        }
        queue.finish(tickets[7]);
        EXPECT_TRUE(queue.isDone(tickets[7]));
        const auto soFar = trace->get();
        EXPECT_NE(std::find(soFar.begin(), soFar.end(), 7), soFar.end());
        queue.finishAll();
        auto all = trace->get();
        ASSERT_EQ(all.size(), 20u);  // each once, none lost, none twice
        std::sort(all.begin(), all.end());
        for (int n = 0; n < 20; ++n) {
            EXPECT_EQ(all[static_cast<std::size_t>(n)], n);
        }
        for (const auto ticket : tickets) {
            EXPECT_TRUE(queue.isDone(ticket));
        }
    }
}

// The case of an asset asked for while its decode runs: `finish` must wait for the worker, not
// return early nor run the job a second time.
TEST(WorkQueueTest, FinishWaitsForAJobTheWorkerIsRunning) {
    WorkQueue queue(WorkQueue::Mode::Worker);
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> runs{0};
    std::atomic<bool> finished{false};
    const auto ticket = queue.submit([&started, gate, &runs, &finished] {
        ++runs;
        started.set_value();
        gate.wait();
        finished = true;
    });
    started.get_future().wait();
    EXPECT_FALSE(queue.isDone(ticket));
    std::thread opener([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        release.set_value();
    });
    queue.finish(ticket);
    EXPECT_TRUE(finished);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(queue.isDone(ticket));
    opener.join();
}

TEST(WorkQueueTest, InlineJobsRunOnlyWhenAskedOldestFirst) {
    WorkQueue queue(WorkQueue::Mode::Inline);
    auto trace = std::make_shared<Trace>();
    const auto first = queue.submit([trace] { trace->add(1); });
    const auto second = queue.submit([trace] { trace->add(2); });
    const auto third = queue.submit([trace] { trace->add(3); });
    EXPECT_TRUE(trace->get().empty());
    EXPECT_FALSE(queue.isDone(first));
    queue.finish(third);  // asked for out of turn: runs now, the others keep their place
    EXPECT_EQ(trace->get(), (std::vector<int>{3}));
    queue.cancel(second);
    EXPECT_TRUE(queue.isDone(second));
    EXPECT_TRUE(queue.runOne());
    EXPECT_FALSE(queue.runOne());
    EXPECT_EQ(trace->get(), (std::vector<int>{3, 1}));
}

// A queue going away drops what has not started and waits for what has; nothing a job holds
// outlives it (no leak), and nothing runs after it (no use after free).
TEST(WorkQueueTest, GoingAwayDropsWaitingJobsAndWaitsForTheRunningOne) {
    auto held = std::make_shared<int>(0);
    std::atomic<bool> runningEnded{false};
    std::atomic<int> ran{0};
    std::atomic<bool> allGiven{false};
    {
        WorkQueue queue(WorkQueue::Mode::Worker);
        std::promise<void> started;
        // Runs until the waiting jobs have been dropped (their copies of `held` gone), so the
        // worker cannot take another one first.
        queue.submit([&started, &runningEnded, &allGiven, held] {
            started.set_value();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while ((!allGiven || held.use_count() > 2) &&
                   std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            runningEnded = true;
        });
        started.get_future().wait();
        for (int n = 0; n < 50; ++n) {
            queue.submit([&ran, held] { ++ran; });
        }
        EXPECT_GT(held.use_count(), 2);
        allGiven = true;
    }
    EXPECT_TRUE(runningEnded);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(held.use_count(), 1);
}
