#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// One picture of a video: 8-bit RGBA, rows top to bottom, no padding between rows, straight
// alpha (always opaque). `serial` grows by one with every new picture, so a drawer uploads a
// texture only when it changed.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t serial = 0;
    double seconds = 0.0;  // where in the clip the picture belongs

    bool empty() const { return rgba.empty(); }
    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                                 4;
    }
};

}  // namespace platform
