#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/video/VideoSource.h"

namespace platform {

// Decodes a video one picture ahead of the one shown: a thread of its own opens the file (and
// waits for the decoding module, when it is still loading) and decodes the next picture while
// the current one is on screen, so the caller only ever takes a finished picture. Where there
// are no threads (the web build) the same calls open and decode on the caller's thread. Which
// picture comes next never depends on the thread's timing: asking for it waits until it is
// decoded.
class VideoDecoder {
public:
    enum class Mode { Thread, Inline };
    static constexpr Mode kDefaultMode =
#if defined(__EMSCRIPTEN__)
        Mode::Inline;
#else
        Mode::Thread;
#endif

    // Null with `error` set when the file cannot be read or holds no video track (or, opened
    // on the caller's thread, cannot be decoded or the decoding module is not there). With a
    // thread, a WebM file whose header gives the picture size is opened on the thread; what
    // fails there ends the clip before its first picture (`openError`).
    static std::unique_ptr<VideoDecoder> open(const std::filesystem::path& path, std::string& error,
                                              Mode mode = kDefaultMode);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // From the file's header until the file is opened, then the decoder's.
    int width() const {
        return width_;
    }
    int height() const {
        return height_;
    }
    // These wait for the file to be opened.
    double frameDuration() const;
    bool hasAudio() const;
    // The source's `gpuPicture`: set when its pictures are drawn on the GPU, not given as planes.
    std::function<void()> gpuPicture() const;
    // Why the file could not be opened on the thread; empty while it is opening or opened.
    std::string openError() const;

    // Starts a run through the clip from its first picture, dropping whatever an earlier run had
    // decoded; returns at once.
    void start();
    // Ends the run: nothing more is decoded until the next `start`.
    void halt();
    // The next picture of the run, waiting until it is decoded; null before `start`, after
    // `halt` and at the end of the clip. It stays the caller's to read and to take buffers from
    // (`planes` may be swapped for a buffer of any size; it is reused) until `release`.
    DecodedPicture* next();
    // Done with the picture `next` gave; decoding of the one after it begins.
    void release();
    // Whether `next` would return without waiting (always, decoding on the caller's thread).
    bool ready() const;

    // Pictures decoded since opened (for tests: hidden players decode none).
    std::uint64_t decodedCount() const;

private:
    struct Shared;
    VideoDecoder() = default;
    // Decodes into the slot, rewinding first if asked; false at the end of the clip.
    bool fill(bool rewind);
    void work(const std::filesystem::path& path);
    void waitUntilOpened() const;

    std::unique_ptr<VideoSource> source_;
    std::unique_ptr<Shared> shared_;
    Mode mode_ = kDefaultMode;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
