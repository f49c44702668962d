#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/Texture.h"

namespace platform {

// The picture a video player shows: a texture (a Yuv420 one from the decoder, or one the GPU
// fills where the source never hands pictures to the CPU) that is drawn as it is; the player
// writes each new picture into the same texture. `serial` grows by one with every new picture,
// so a drawer knows when it changed.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::shared_ptr<const Texture> picture;
    std::uint64_t serial = 0;
    double seconds = 0.0;  // where in the clip the picture belongs

    bool empty() const { return picture == nullptr; }
};

}  // namespace platform
