/*
 * Looks up EGL's swap-with-damage call at run time and uses it to show one changed rectangle of a
 * frame. find pairs the swap function with the looked-up pointers as its context; present turns
 * the area into EGL's coordinates, flushes SDL and makes the call. Outside Linux, and on Android
 * and the web build, the lookup is compiled out and find answers unavailable. When present returns
 * false nothing has been shown by it, and the frame is still the caller's to present.
 */
#include "platform/render/DamageSwap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace platform {
namespace {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define PEMMO_DAMAGE_SWAP 1

// The few EGL calls needed, looked up at run time so that nothing links against EGL.
struct Egl {
    using Display = void*;
    using Surface = void*;
    using GetDisplay = Display (*)();
    using GetSurface = Surface (*)(int);
    using QueryString = const char* (*)(Display, int);
    using GetProcAddress = void* (*)(const char*);
    using SwapWithDamage = unsigned (*)(Display, Surface, int*, int);
    static constexpr int kDraw = 0x3059;        // EGL_DRAW
    static constexpr int kExtensions = 0x3055;  // EGL_EXTENSIONS

    GetDisplay getDisplay = nullptr;
    GetSurface getSurface = nullptr;
    SwapWithDamage swapWithDamage = nullptr;
};

// Compares whole space-separated words, since a plain substring search would also match a longer
// extension name that merely starts with this one. A null list counts as empty.
bool hasExtension(const char* extensions, const std::string& name) {
    std::istringstream words(extensions != nullptr ? extensions : "");
    std::string word;
    while (words >> word) {
        if (word == name) {
            return true;
        }
    }
    return false;
}

// The swap with damage of the display current now, or null. The library stays loaded: the
// renderer holds it anyway.
Egl* findEgl() {
    void* library = SDL_LoadObject("libEGL.so.1");
    if (library == nullptr) {
        return nullptr;
    }
    Egl egl;
    egl.getDisplay =
        reinterpret_cast<Egl::GetDisplay>(SDL_LoadFunction(library, "eglGetCurrentDisplay"));
    egl.getSurface =
        reinterpret_cast<Egl::GetSurface>(SDL_LoadFunction(library, "eglGetCurrentSurface"));
    const auto query =
        reinterpret_cast<Egl::QueryString>(SDL_LoadFunction(library, "eglQueryString"));
    const auto procAddress =
        reinterpret_cast<Egl::GetProcAddress>(SDL_LoadFunction(library, "eglGetProcAddress"));
    if (egl.getDisplay == nullptr || egl.getSurface == nullptr || query == nullptr ||
        procAddress == nullptr) {
        return nullptr;
    }
    Egl::Display display = egl.getDisplay();
    if (display == nullptr || egl.getSurface(Egl::kDraw) == nullptr) {
        return nullptr;  // this renderer draws through GLX or without GL
    }
    const char* extensions = query(display, Egl::kExtensions);
    // KHR is tried first. EXT follows when KHR is not listed, or is listed but its function
    // pointer comes back null.
    for (const char* name : {"KHR", "EXT"}) {
        const std::string suffix(name);
        if (hasExtension(extensions, "EGL_" + suffix + "_swap_buffers_with_damage")) {
            // Extension functions need not be exported by the library, so this one comes from
            // eglGetProcAddress and not from SDL_LoadFunction.
            egl.swapWithDamage = reinterpret_cast<Egl::SwapWithDamage>(
                procAddress(("eglSwapBuffersWithDamage" + suffix).c_str()));
            if (egl.swapWithDamage != nullptr) {
                break;
            }
        }
    }
    if (egl.swapWithDamage == nullptr) {
        return nullptr;
    }
    // Static because the returned pointer becomes the DamageSwap's context and has to outlive this
    // call. A later successful lookup overwrites the same object.
    static Egl found;
    found = egl;
    return &found;
}

bool swapWithDamage(void* context, const DamageSwap::Rects& rect) {
    const auto* egl = static_cast<const Egl*>(context);
    // Display and surface are asked for at every swap, so the call goes to whatever is current
    // then, not to what was current during the lookup.
    Egl::Display display = egl->getDisplay();
    Egl::Surface surface = egl->getSurface(Egl::kDraw);
    if (display == nullptr || surface == nullptr) {
        return false;
    }
    // EGL's parameter is a pointer to non-const int, hence the copy. The 1 counts rectangles, not
    // ints.
    DamageSwap::Rects rects = rect;
    return egl->swapWithDamage(display, surface, rects.data(), 1) != 0;
}
#endif

}  // namespace

DamageSwap DamageSwap::find(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return {};
    }
#ifdef PEMMO_DAMAGE_SWAP
    // The renderer's context is made current by its last draw; nothing is current otherwise.
    if (Egl* egl = findEgl()) {
        return {&swapWithDamage, egl};
    }
#endif
    return {};
}

// Edges round outwards, then are clamped to the target. With a 100 by 80 target, left 10.2, top
// 20.7, right 30.1, bottom 40 become 10, 20, 31, 40, giving {10, 40, 21, 20}: y is 80 - 40,
// because EGL measures up to the lower edge.
DamageSwap::Rects DamageSwap::eglRect(const ScreenRect& area, int width, int height) {
    const auto clampTo = [](float v, int limit) {
        return std::clamp(static_cast<int>(v), 0, std::max(limit, 0));
    };
    const int left = clampTo(std::floor(area.left), width);
    const int top = clampTo(std::floor(area.top), height);
    const int right = std::max(left, clampTo(std::ceil(area.right), width));
    const int bottom = std::max(top, clampTo(std::ceil(area.bottom), height));
    return {left, height - bottom, right - left, bottom - top};
}

bool DamageSwap::present(SDL_Renderer* renderer, const ScreenRect& area, int width,
                         int height) const {
    if (swap_ == nullptr) {
        return false;
    }
    const Rects rect = eglRect(area, width, height);
    // No rectangle at all would mean the whole surface to EGL.
    if (rect[2] <= 0 || rect[3] <= 0) {
        return false;
    }
    // The EGL swap bypasses SDL_RenderPresent, which would otherwise flush, so draws still queued
    // in SDL would be absent from the frame shown.
    SDL_RenderFlush(renderer);
    return swap_(context_, rect);
}

}  // namespace platform
