#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

// Runs slow work (decoding pictures, writing files) away from the frame. Where there are threads
// one worker takes the jobs in the order given; without them (the web build, or `Mode::Inline`)
// jobs wait for `runOne`, which the owner calls once a frame. Either way `finish` has a job done
// when it returns, running it right there if it has not started, so a frame never sees a result
// that depends on thread timing: only when it became ready does.
//
// A job owns what it works on (captures shared pointers, never its submitter), so its submitter
// may go first; jobs not started when the queue goes are dropped, a running one is waited for.
// Jobs must not throw, and must not log: the log belongs to the main thread.
class WorkQueue {
public:
    enum class Mode { Worker, Inline };
    using Job = std::function<void()>;
    using Ticket = std::uint64_t;

    // Inline where the build has no threads.
    static Mode defaultMode();

    explicit WorkQueue(Mode mode = defaultMode());
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;
    ~WorkQueue();

    Mode mode() const { return mode_; }
    // The worker starts with the first job, so a queue never used costs no thread.
    Ticket submit(Job job);
    // Done, dropped, or never given (0 is never a job's).
    bool isDone(Ticket ticket) const;
    // Returns once the job is done: runs it here if not started, else waits for the worker.
    void finish(Ticket ticket);
    // Drops the job if it has not started; a running one is left to end.
    void cancel(Ticket ticket);
    // Inline: runs the oldest waiting job here; false when there was none. Worker: false.
    bool runOne();
    // Every job given so far is done when this returns.
    void finishAll();

private:
    void work();
    // Takes the job out of the queue if it is still waiting there.
    bool takeWaiting(Ticket ticket, Job& job);

    Mode mode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::pair<Ticket, Job>> waiting_;
    Ticket running_ = 0;  // the worker's job, 0 when idle
    Ticket next_ = 1;
    bool stopping_ = false;
#ifndef __EMSCRIPTEN__
    std::thread worker_;
#endif
};

}  // namespace platform
