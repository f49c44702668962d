#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Vec2.h"
#include "platform/render/Texture.h"

namespace platform {

// A rectangle in pixels, origin top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A frame cut from a texture with a pivot, drawn at `pixelsPerUnit` texture pixels per world
// unit. An atlas may store only the visible part of a frame (trimmed) or share the pixels of a
// twin drawn mirrored; the frame keeps its whole size, so layout, pivots and colliders do not
// depend on how it is stored.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    int x = 0;  // the stored pixels in the texture, origin top left
    int y = 0;
    int width = 0;  // the whole frame, in pixels
    int height = 0;
    // Where the stored pixels lie in the frame as drawn (from its top left); a size of -1
    // means the whole frame is stored.
    int trimX = 0;
    int trimY = 0;
    int trimWidth = -1;
    int trimHeight = -1;
    bool mirrored = false;  // the stored pixels are drawn flipped left to right
    // Fractions of the frame: (0, 0) bottom left, (1, 1) top right.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Baked outlines, so nothing needs the texture's pixels at run time. The rectangle of the
    // visible pixels (alpha above 0) in frame pixels, zero-sized when none is; the convex hull of
    // the opaque ones (alpha above half) as fractions of the frame, counter-clockwise. Unset:
    // worked out from the texture's pixels (`SpriteOutline`).
    std::optional<PixelRect> visibleRect;
    std::optional<std::vector<Vec2>> hull;
    // Edges in frame pixels that keep their size when an interface image draws the sprite
    // sliced (a panel's corners and rim); all 0 for a sprite that only stretches whole.
    struct Border {
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;
        bool operator==(const Border&) const = default;
    };
    Border border;
    bool hasBorder() const { return border != Border{}; }

    Vec2 size() const {
        return {static_cast<float>(width) / pixelsPerUnit,
                static_cast<float>(height) / pixelsPerUnit};
    }
    int storedWidth() const { return trimWidth < 0 ? width : trimWidth; }
    int storedHeight() const { return trimHeight < 0 ? height : trimHeight; }
    bool isTrimmed() const {
        return trimX != 0 || trimY != 0 || storedWidth() != width || storedHeight() != height;
    }
    // The stored part within the frame as drawn, in frame pixels from the top left.
    PixelRect trimmedRect() const { return {trimX, trimY, storedWidth(), storedHeight()}; }

    // What a drawer needs: the part of the frame that has pixels, as fractions of the frame
    // ((0, 0) bottom left), and the texture coordinates of its edges (u of the left edge, v of
    // the top; u0 > u1 when mirrored).
    struct Part {
        float left = 0, bottom = 0, right = 1, top = 1;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    Part drawnPart() const {
        Part part;
        const float w = width > 0 ? static_cast<float>(width) : 1.0f;
        const float h = height > 0 ? static_cast<float>(height) : 1.0f;
        const auto sw = static_cast<float>(storedWidth());
        const auto sh = static_cast<float>(storedHeight());
        part.left = static_cast<float>(trimX) / w;
        part.right = (static_cast<float>(trimX) + sw) / w;
        part.top = 1.0f - static_cast<float>(trimY) / h;
        part.bottom = 1.0f - (static_cast<float>(trimY) + sh) / h;
        if (texture && texture->width() > 0 && texture->height() > 0) {
            const auto tw = static_cast<float>(texture->width());
            const auto th = static_cast<float>(texture->height());
            part.u0 = static_cast<float>(x) / tw;
            part.u1 = (static_cast<float>(x) + sw) / tw;
            part.v0 = static_cast<float>(y) / th;
            part.v1 = (static_cast<float>(y) + sh) / th;
        }
        if (mirrored) {
            std::swap(part.u0, part.u1);
        }
        return part;
    }
};

}  // namespace platform
