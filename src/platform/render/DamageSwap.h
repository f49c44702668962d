#pragma once

#include <array>

#include "platform/render/ScreenRect.h"

struct SDL_Renderer;

namespace platform {

// Shows a window's frame of which only a rectangle changed by swapping with that rectangle as
// its damage, where the window's EGL display offers it (EGL_KHR_swap_buffers_with_damage or
// EGL_EXT_swap_buffers_with_damage): the system then copies only the rectangle to the screen
// instead of the whole window, which a software GL driver pays for in full at every swap.
// Elsewhere (GLX, no such extension, no EGL at all, the web build) it is unavailable and the
// caller presents as usual. Only for a window whose swap keeps its picture: what lies outside
// the rectangle must already be on screen.
class DamageSwap {
public:
    // Interleaved x, y, width, height; EGL counts y from the bottom of the surface.
    using Rects = std::array<int, 4>;
    // The system's call: true when the frame went to the screen.
    using Swap = bool (*)(void* context, const Rects& rect);

    // Unavailable.
    DamageSwap() = default;
    // Looks for the extension on the EGL display current on this thread (the renderer's, which
    // has just drawn): unavailable when there is none.
    static DamageSwap find(SDL_Renderer* renderer);
    // With a swap call of one's own (tests).
    DamageSwap(Swap swap, void* context) : swap_(swap), context_(context) {}

    bool available() const { return swap_ != nullptr; }

    // Sends what the renderer has batched to GL, then swaps with `area` (pixels, counted from the
    // top left of a target of `width` × `height`) as the damage. False when it did not
    // (unavailable, nothing of the area on the target, the call failed): present as usual then.
    bool present(SDL_Renderer* renderer, const ScreenRect& area, int width, int height) const;

    // The rectangle EGL is given for `area`: whole pixels covering it, held to the target, rows
    // counted from the bottom. Empty (zero width or height) when nothing of it is on the target.
    static Rects eglRect(const ScreenRect& area, int width, int height);

private:
    Swap swap_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace platform
