/*
 * Holds weak references to the music streams and tops them up, on the caller's thread until a
 * feeding thread is started and on that one afterwards. The mutex guards the list and the flags
 * but is released before any decoding, so a slow decode does not hold up adding a stream. Errors
 * stay in the streams until `takeErrors` collects them.
 */
#include "platform/audio/MusicFeeder.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/MusicStream.h"

namespace platform {

MusicFeeder::~MusicFeeder() {
#ifndef __EMSCRIPTEN__
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            // Set under the mutex, so it cannot slip in between the thread's check of the flag and
            // its wait.
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
#endif
}

void MusicFeeder::add(const std::shared_ptr<MusicStream>& stream) {
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(streams_, [](const auto& s) { return s.expired(); });
        streams_.push_back(stream);
    }
    feed();
}

std::vector<std::shared_ptr<MusicStream>> MusicFeeder::live() {
    const std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<MusicStream>> streams;
    for (const auto& weak : streams_) {
        if (auto stream = weak.lock()) {
            streams.push_back(std::move(stream));
        }
    }
    return streams;
}

void MusicFeeder::feed() {
#ifndef __EMSCRIPTEN__
    if (hasThread()) {
        {
            const std::lock_guard lock(mutex_);
            // Remembers a wake that arrives while the thread is decoding; a notify alone would be
            // lost then, and the thread would sleep its full time.
            woken_ = true;
        }
        wake_.notify_one();
        return;
    }
#endif
    for (const auto& stream : live()) {
        stream->topUp();
    }
}

bool MusicFeeder::hasThread() const {
#ifndef __EMSCRIPTEN__
    return thread_.joinable();
#else
    return false;
#endif
}

void MusicFeeder::startThread() {
#ifndef __EMSCRIPTEN__
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
#endif
}

void MusicFeeder::run() {
#ifndef __EMSCRIPTEN__
    std::unique_lock lock(mutex_);
    while (!quit_) {
        lock.unlock();
        double wait = MusicStream::kHighSeconds;
        {
            // The last hold of a stream may go here; its voice then fades out as anywhere.
            const auto streams = live();
            for (const auto& stream : streams) {
                // The shortest answer wins: streams that can wait 1.5 s and 0.2 s give a sleep of
                // 0.2 s.
                wait = std::min(wait, stream->topUp());
            }
        }
        lock.lock();
        if (!quit_ && !woken_) {
            wake_.wait_for(lock, std::chrono::duration<double>(wait));
        }
        woken_ = false;
    }
#endif
}

std::vector<std::string> MusicFeeder::takeErrors() {
    std::vector<std::shared_ptr<MusicStream>> failed;
    {
        // Asked every frame: nothing is made unless a stream did fail.
        const std::lock_guard lock(mutex_);
        for (const auto& weak : streams_) {
            if (auto stream = weak.lock(); stream && stream->hasError()) {
                // Only collected here: `takeError` needs the stream's own mutex, which `topUp`
                // holds while it decodes, so it is called after this lock is gone.
                failed.push_back(std::move(stream));
            }
        }
    }
    std::vector<std::string> errors;
    for (const auto& stream : failed) {
        if (auto error = stream->takeError()) {
            errors.push_back("\"" + stream->name() + "\": " + *error);
        }
    }
    return errors;
}

}  // namespace platform
