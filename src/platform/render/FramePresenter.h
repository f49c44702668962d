#pragma once

#include <memory>

#include "platform/render/DrawList.h"

struct SDL_Renderer;

namespace platform {

class SdlBackend;

// Presents draw lists in a window, skipping any frame that would show the same as the last one
// presented: a still screen costs no drawing and no presenting.
class FramePresenter {
public:
    // The presenter's back end gives textures' CPU pixels back once uploaded unless told to
    // keep them (for a software screenshot of a frame after the window has shown it).
    explicit FramePresenter(SDL_Renderer* renderer, bool releasePixels = true);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // False when the list equals the last presented one (nothing was drawn).
    bool present(const DrawList& list);
    // The window lost what it showed: the next list is drawn whatever it holds.
    void invalidate() { hasLast_ = false; }

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlBackend> backend_;
    DrawList last_;
    bool hasLast_ = false;
};

}  // namespace platform
