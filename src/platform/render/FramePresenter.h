#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/render/DamageSwap.h"
#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlBackend;

// Presents draw lists in a window, skipping any frame that would show the same as the last one
// presented: a still screen costs no drawing and no presenting.
//
// A frame that changes a small part of the screen (a blink) redraws only that part. Where the
// window keeps its picture across a present (WindowDriver::keepsPicture), straight into it.
// Elsewhere a back buffer holds nothing dependable after a present: a screen that has stood still
// for a while is kept in a texture, the part is redrawn there and the texture copied to the
// window. A frame that changes most of the screen, its size, or comes while nothing is kept, is
// drawn whole, straight into the window (a busy scene pays no copy). A part redrawn straight
// into the window is shown by a swap with that part as its damage where the system offers one
// (DamageSwap), so that only the part is copied to the screen.
class FramePresenter {
public:
    // Unchanged frames in a row after which the screen is kept (drawn once more, unseen).
    static constexpr int kStillFramesBeforeKeeping = 30;
    // A change larger than this share of the screen is drawn whole.
    static constexpr double kMostOfTheScreen = 0.5;

    // The presenter's back end gives textures' CPU pixels back once uploaded unless told to
    // keep them (for a software screenshot of a frame after the window has shown it).
    // `keepsPicture` says whether the renderer's target keeps its pixels across a present; by
    // default the window driver's answer.
    explicit FramePresenter(SDL_Renderer* renderer, bool releasePixels = true,
                            std::optional<bool> keepsPicture = std::nullopt);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // False when the list equals the last presented one (nothing was drawn).
    bool present(const DrawList& list);
    // The window lost what it showed: the next list is drawn whatever it holds.
    void invalidate() { hasLast_ = false; }

    // Bytes of pixels the GL driver holds for the pictures uploaded.
    std::size_t uploadedBytes() const;

    // Frames drawn in part, and whole, so far.
    std::uint64_t partialFrames() const { return partialFrames_; }
    std::uint64_t wholeFrames() const { return wholeFrames_; }
    // Frames of those drawn in part that were shown by a swap with damage.
    std::uint64_t damageSwaps() const { return damageSwaps_; }

    // How a part redrawn straight into the window is shown; by default looked for at the first
    // present (DamageSwap::find), when the renderer's context is current.
    void setDamageSwap(const DamageSwap& swap) {
        damageSwap_ = swap;
        damageSwapFound_ = true;
    }

private:
    // Draws the list whole into the kept texture (made or remade at its size).
    bool keep(const DrawList& list);

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlBackend> backend_;
    DrawList last_;
    bool hasLast_ = false;
    bool keepsPicture_ = false;
    int stillFrames_ = 0;
    SDL_Texture* kept_ = nullptr;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    bool keptHoldsLast_ = false;  // the kept texture shows the last list presented
    std::uint64_t partialFrames_ = 0;
    std::uint64_t wholeFrames_ = 0;
    std::uint64_t damageSwaps_ = 0;
    DamageSwap damageSwap_;
    bool damageSwapFound_ = false;
};

}  // namespace platform
