#include "platform/video/VideoDecoder.h"

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/video/VideoModule.h"
#include "platform/video/WebmInfo.h"

namespace platform {

// Everything both threads touch, under `mutex`. The slot belongs to the decoding side while
// `wanted && !full` and to the caller while `full`.
struct VideoDecoder::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::thread worker;
    DecodedPicture slot;
    std::uint64_t run = 0;  // bumped by start and halt: a picture of an older run is dropped
    bool wanted = false;    // the run wants its next picture decoded
    bool full = false;      // the slot holds the run's next picture, or its end
    bool end = false;       // the slot holds the end of the clip
    bool atStart = true;    // the source has decoded nothing since it was opened or rewound
    bool rewindFirst = false;
    bool quit = false;
    bool opening = false;  // the thread is opening the file; `source_` is set once it is done
    std::string openError;
    std::uint64_t decoded = 0;
};

namespace {

// Enough of a WebM file's start for its tracks' header; the clips keep it in the first
// kilobytes.
constexpr std::streamsize kHeaderBytes = 64 * 1024;

// The picture size from the file's header, so that the file can be opened on the thread; none
// when the file does not read or is not WebM (opened at once then, for its own error).
std::optional<WebmInfo> headerInfo(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    std::string head(static_cast<std::size_t>(kHeaderBytes), '\0');
    in.read(head.data(), kHeaderBytes);
    head.resize(static_cast<std::size_t>(in.gcount()));
    return WebmInfo::read(head);
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& path,
                                                 std::string& error, Mode mode) {
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    decoder->shared_ = std::make_unique<Shared>();
    decoder->mode_ = mode;
    if (mode == Mode::Thread) {
        const std::optional<WebmInfo> info = headerInfo(path, error);
        if (!info && !error.empty()) {
            return nullptr;
        }
        if (info) {
            decoder->width_ = info->width;
            decoder->height_ = info->height;
            decoder->shared_->opening = true;
            decoder->shared_->worker =
                std::thread([raw = decoder.get(), path] { raw->work(path); });
            VideoModule::reportFailure();
            return decoder;
        }
    }
    std::unique_ptr<VideoSource> source = VideoModule::open(path, error);
    VideoModule::reportFailure();
    if (!source) {
        return nullptr;
    }
    decoder->width_ = source->width();
    decoder->height_ = source->height();
    decoder->source_ = std::move(source);
    return decoder;
}

void VideoDecoder::waitUntilOpened() const {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [this] { return !shared_->opening; });
}

double VideoDecoder::frameDuration() const {
    waitUntilOpened();
    return source_ ? source_->frameDuration() : 1.0 / 30.0;
}

bool VideoDecoder::hasAudio() const {
    waitUntilOpened();
    return source_ && source_->hasAudio();
}

std::function<void()> VideoDecoder::gpuPicture() const {
    waitUntilOpened();
    return source_ ? source_->gpuPicture() : std::function<void()>{};
}

std::string VideoDecoder::openError() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->openError;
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
            shared_->worker = std::thread([this] { work({}); });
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
    if (!source_ || (rewind && !source_->rewind())) {
        return false;
    }
    return source_->decode(shared_->slot);
}

void VideoDecoder::work(const std::filesystem::path& path) {
    Shared& s = *shared_;
    if (!path.empty()) {
        std::string error;
        std::unique_ptr<VideoSource> source = VideoModule::open(path, error);
        const std::lock_guard lock(s.mutex);
        source_ = std::move(source);
        if (!source_) {
            s.openError = error.empty() ? "cannot open the video" : error;
        }
        s.opening = false;
        s.changed.notify_all();
    }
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
        if (source_ && !s.opening) {
            width_ = source_->width();
            height_ = source_->height();
        }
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

bool VideoDecoder::ready() const {
    if (mode_ == Mode::Inline) {
        return true;
    }
    const std::lock_guard lock(shared_->mutex);
    return shared_->full || !shared_->wanted;
}

std::uint64_t VideoDecoder::decodedCount() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->decoded;
}

}  // namespace platform
