#include "platform/video/VideoDecoder.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/video/VideoModule.h"

namespace platform {

// Everything both threads touch, under `mutex`. The slot belongs to the decoding side while
// `wanted && !full` and to the caller while `full`.
struct VideoDecoder::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread worker;
    DecodedPicture slot;
    std::uint64_t run = 0;  // bumped by start and halt: a picture of an older run is dropped
    bool wanted = false;    // the run wants its next picture decoded
    bool full = false;      // the slot holds the run's next picture, or its end
    bool end = false;       // the slot holds the end of the clip
    bool atStart = true;    // the source has decoded nothing since it was opened or rewound
    bool rewindFirst = false;
    bool quit = false;
    std::uint64_t decoded = 0;
};

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& path,
                                                 std::string& error, Mode mode) {
    std::unique_ptr<VideoSource> source = VideoModule::open(path, error);
    if (!source) {
        return nullptr;
    }
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    decoder->width_ = source->width();
    decoder->height_ = source->height();
    decoder->frameDuration_ = source->frameDuration();
    decoder->hasAudio_ = source->hasAudio();
    decoder->gpuPicture_ = source->gpuPicture();
    decoder->source_ = std::move(source);
    decoder->shared_ = std::make_unique<Shared>();
    decoder->mode_ = mode;
    return decoder;
}

VideoDecoder::~VideoDecoder() {
    if (shared_ && shared_->worker.joinable()) {
        {
            const std::lock_guard lock(shared_->mutex);
            shared_->quit = true;
        }
        shared_->changed.notify_all();
        // The picture being decoded is finished first: the source goes only after the thread.
        shared_->worker.join();
    }
}

void VideoDecoder::start() {
    {
        const std::lock_guard lock(shared_->mutex);
        ++shared_->run;
        shared_->wanted = true;
        shared_->full = false;
        shared_->end = false;
        shared_->rewindFirst = shared_->rewindFirst || !shared_->atStart;
    }
    if (mode_ == Mode::Thread) {
        if (!shared_->worker.joinable()) {
            shared_->worker = std::thread([this] { work(); });
        }
        shared_->changed.notify_all();
    }
}

void VideoDecoder::halt() {
    const std::lock_guard lock(shared_->mutex);
    ++shared_->run;
    shared_->wanted = false;
    shared_->full = false;
    shared_->end = false;
}

bool VideoDecoder::fill(bool rewind) {
    if (rewind && !source_->rewind()) {
        return false;
    }
    return source_->decode(shared_->slot);
}

void VideoDecoder::work() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.changed.wait(lock, [&s] { return s.quit || (s.wanted && !s.full); });
        if (s.quit) {
            return;
        }
        const std::uint64_t run = s.run;
        const bool rewind = s.rewindFirst;
        s.rewindFirst = false;
        s.atStart = false;
        lock.unlock();
        const bool decoded = fill(rewind);
        lock.lock();
        ++s.decoded;
        // A picture of a run that was started again or halted meanwhile is dropped; the next
        // run rewinds (`start` saw that the source had left its start).
        if (run == s.run) {
            s.full = true;
            s.end = !decoded;
            s.wanted = decoded;
        }
        s.changed.notify_all();
    }
}

DecodedPicture* VideoDecoder::next() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    if (mode_ == Mode::Inline) {
        if (s.wanted && !s.full) {
            const bool rewind = s.rewindFirst;
            s.rewindFirst = false;
            s.atStart = false;
            const bool decoded = fill(rewind);
            ++s.decoded;
            s.full = true;
            s.end = !decoded;
            s.wanted = decoded;
        }
    } else {
        // Waits only when the picture is due and not decoded yet: the thread has had the whole
        // time the last one was shown for it.
        s.changed.wait(lock, [&s] { return s.full || !s.wanted; });
    }
    return s.full && !s.end ? &s.slot : nullptr;
}

void VideoDecoder::release() {
    {
        const std::lock_guard lock(shared_->mutex);
        if (!shared_->full || shared_->end) {
            return;
        }
        shared_->full = false;
    }
    shared_->changed.notify_all();
}

std::uint64_t VideoDecoder::decodedCount() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->decoded;
}

}  // namespace platform
