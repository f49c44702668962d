/*
 * Keeps jobs in arrival order under one mutex and runs them on a worker thread or on the calling
 * one. The worker takes jobs from the front, while finish can pull a given job out of the queue
 * and run it itself. A ticket's state is read from waiting_ and running_, which change only under
 * the lock; the jobs themselves run with it released.
 */
#include "platform/WorkQueue.h"

#include <algorithm>

namespace platform {

WorkQueue::Mode WorkQueue::defaultMode() {
#ifdef __EMSCRIPTEN__
    return Mode::Inline;
#else
    return Mode::Worker;
#endif
}

WorkQueue::WorkQueue(Mode mode) : mode_(mode) {
#ifdef __EMSCRIPTEN__
    mode_ = Mode::Inline;
#endif
}

WorkQueue::~WorkQueue() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep. The join below then waits for a job already running.
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
#ifndef __EMSCRIPTEN__
    if (worker_.joinable()) {
        worker_.join();
    }
#endif
}

WorkQueue::Ticket WorkQueue::submit(Job job) {
    Ticket ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        ticket = next_++;
        waiting_.emplace_back(ticket, std::move(job));
#ifndef __EMSCRIPTEN__
        // Tested under the lock, so two first submitters cannot both start a thread; the new
        // worker blocks on the mutex until this block ends.
        if (mode_ == Mode::Worker && !worker_.joinable()) {
            worker_ = std::thread([this] { work(); });
        }
#endif
    }
    wake_.notify_one();
    return ticket;
}

bool WorkQueue::isDone(Ticket ticket) const {
    if (ticket == 0) {
        return true;
    }
    const std::lock_guard lock(mutex_);
    return running_ != ticket &&
           std::none_of(waiting_.begin(), waiting_.end(),
                        [ticket](const auto& w) { return w.first == ticket; });
}

bool WorkQueue::takeWaiting(Ticket ticket, Job& job) {
    const auto found = std::find_if(waiting_.begin(), waiting_.end(),
                                    [ticket](const auto& w) { return w.first == ticket; });
    if (found == waiting_.end()) {
        return false;
    }
    job = std::move(found->second);
    waiting_.erase(found);
    return true;
}

void WorkQueue::finish(Ticket ticket) {
    if (ticket == 0) {
        return;  // 0 is no job: the worker's "idle"
    }
    Job job;
    {
        std::unique_lock lock(mutex_);
        if (!takeWaiting(ticket, job)) {
            // Returns at once unless the worker is on this very job.
            done_.wait(lock, [this, ticket] { return running_ != ticket; });
            return;
        }
    }
    job();
}

void WorkQueue::cancel(Ticket ticket) {
    // Declared before the lock, so the job's captures are destroyed after the mutex is released.
    Job dropped;
    const std::lock_guard lock(mutex_);
    takeWaiting(ticket, dropped);
}

bool WorkQueue::runOne() {
    if (mode_ != Mode::Inline) {
        return false;
    }
    Job job;
    {
        const std::lock_guard lock(mutex_);
        if (waiting_.empty()) {
            return false;
        }
        job = std::move(waiting_.front().second);
        waiting_.pop_front();
    }
    job();
    return true;
}

void WorkQueue::finishAll() {
    for (;;) {
        Ticket last = 0;
        {
            const std::lock_guard lock(mutex_);
            if (!waiting_.empty()) {
                last = waiting_.back().first;
            } else if (running_ != 0) {
                last = running_;
            }
        }
        if (last == 0) {
            return;
        }
        // With 1 running and 2 and 3 waiting, a worker-mode caller runs 3, then 2 unless the
        // worker has taken it, then waits for what still runs.
        finish(last);
        if (mode_ == Mode::Inline) {
            while (runOne()) {
            }
        }
    }
}

void WorkQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) {
            return;
        }
        auto [ticket, job] = std::move(waiting_.front());
        waiting_.pop_front();
        running_ = ticket;
        lock.unlock();
        job();
        // The job's captures go before the submitter hears it is done.
        job = nullptr;
        lock.lock();
        running_ = 0;
        done_.notify_all();
    }
}

}  // namespace platform
