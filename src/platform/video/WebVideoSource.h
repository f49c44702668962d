#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/video/VideoSource.h"

namespace platform {

// The browser's decoder behind the same source the desktop's module gives: the page plays the
// clip in a <video> element, and each picture asked for is the element's current one, drawn
// straight from the element into the shown texture on the GPU (no pixels pass through the
// program). The element plays its own sound, so no samples reach the mixer; it pauses by itself
// once nobody asks for pictures.
class WebVideoSource : public VideoSource {
public:
    // Null with `error` set when the file cannot be read or holds no video track.
    static std::unique_ptr<WebVideoSource> open(const std::filesystem::path& path,
                                                std::string& error);
    ~WebVideoSource() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    double frameDuration() const override { return frameDuration_; }
    bool hasAudio() const override { return false; }
    bool decode(DecodedPicture& picture) override;
    bool rewind() override;
    std::function<void()> gpuPicture() const override;

private:
    WebVideoSource() = default;

    int element_ = 0;
    int width_ = 0;
    int height_ = 0;
    double frameDuration_ = 1.0 / 30.0;
    double nextSeconds_ = 0.0;  // where the next picture asked for belongs
    bool rewound_ = true;
};

}  // namespace platform
