#pragma once

#include <memory>
#include <string>

#include "platform/Vec2.h"
#include "platform/render/Texture.h"

namespace platform {

// A rectangle of a texture with a pivot, drawn at `pixelsPerUnit` texture pixels per world unit.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    int x = 0;  // pixels in the texture, origin top left
    int y = 0;
    int width = 0;
    int height = 0;
    // Fractions of the rectangle: (0, 0) bottom left, (1, 1) top right.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    Vec2 size() const {
        return {static_cast<float>(width) / pixelsPerUnit,
                static_cast<float>(height) / pixelsPerUnit};
    }
};

}  // namespace platform
