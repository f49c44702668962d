#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// One decoded picture and the sound that comes with it.
struct DecodedPicture {
    // Y, then U and V at half width and height (rounded up), rows packed: `Texture::Format::
    // Yuv420`, so the planes become the shown texture without a copy.
    std::vector<std::uint8_t> planes;
    double seconds = 0.0;  // where in the clip the picture belongs
    // Where the next picture belongs, read from the file before that picture is decoded, so the
    // player knows when to ask for it; negative when this is the last picture.
    double nextSeconds = -1.0;
    // Interleaved float samples of audio track 0 read up to the next picture.
    std::vector<float> sound;
    int soundRate = 0;
    int soundChannels = 0;
};

// A video file being decoded, one picture at a time, on whichever thread calls it (one at a
// time). The decoding module implements it; the program sees only this.
class VideoSource {
public:
    VideoSource() = default;
    VideoSource(const VideoSource&) = delete;
    VideoSource& operator=(const VideoSource&) = delete;
    virtual ~VideoSource() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // How long one picture stays: one over the frame rate (1/30 s when the file does not say).
    virtual double frameDuration() const = 0;
    virtual bool hasAudio() const = 0;
    // The next picture into `picture` (its buffers reused); false at the end of the clip or when
    // nothing more can be decoded.
    virtual bool decode(DecodedPicture& picture) = 0;
    // Back to the start.
    virtual bool rewind() = 0;
    // Set where pictures never reach the CPU (the browser's own decoder): draws the current
    // picture, RGBA at the source's size, into the GPU texture bound when it is called, on the
    // drawing thread; `decode` then gives no planes. Empty for sources that give planes.
    virtual std::function<void()> gpuPicture() const { return {}; }
};

// The decoding module's one entry point, looked up by this name: a source for the file, or null
// with `error` set. Bump the number when `VideoSource` or `DecodedPicture` changes, so an old
// module beside a new program is refused instead of misread.
using OpenVideoSourceFunction = VideoSource* (*)(const char* path, std::string* error);
inline constexpr const char* kOpenVideoSourceSymbol = "pemmo_open_video_source_v2";

}  // namespace platform
