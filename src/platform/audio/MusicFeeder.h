#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace platform {

class MusicStream;

// Keeps every open music stream decoded ahead of the mixer. Until `startThread` it does so only
// when `feed` is called (the game thread, between the silent output's blocks: deterministic);
// after it, on a thread of its own that sleeps until a stream runs low, so the game thread does
// no decoding at all. Where there are no threads (the web build) `startThread` changes nothing
// and `feed` goes on doing the work.
class MusicFeeder {
public:
    MusicFeeder() = default;
    ~MusicFeeder();
    MusicFeeder(const MusicFeeder&) = delete;
    MusicFeeder& operator=(const MusicFeeder&) = delete;

    // Held weakly: a stream nobody else holds is dropped.
    void add(const std::shared_ptr<MusicStream>& stream);
    // Tops every stream up now; with the thread running it only wakes it.
    void feed();
    void startThread();
    bool hasThread() const;
    // "name: error" for each stream that met one since the last call.
    std::vector<std::string> takeErrors();

private:
    std::vector<std::shared_ptr<MusicStream>> live();
    void run();

    mutable std::mutex mutex_;
    std::vector<std::weak_ptr<MusicStream>> streams_;
#ifndef __EMSCRIPTEN__
    std::condition_variable wake_;
    bool woken_ = false;
    bool quit_ = false;
    std::thread thread_;
#endif
};

}  // namespace platform
