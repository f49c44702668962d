/*
 * Decides for each draw list whether to skip it, redraw the changed rectangle or draw everything,
 * then shows the result. present compares the list with last_, measures the damage and picks a
 * path; keep fills an off-screen copy once the screen has stood still, for windows that lose their
 * picture. last_, hasLast_ and keptHoldsLast_ have to stay true to what is really on screen and in
 * the copy, since a partial redraw builds on those pixels.
 */
#include "platform/render/FramePresenter.h"

#include <SDL.h>

#include "platform/WindowDriver.h"
#include "platform/render/SdlBackend.h"

namespace platform {

FramePresenter::FramePresenter(SDL_Renderer* renderer, bool releasePixels,
                               std::optional<bool> keepsPicture)
    : renderer_(renderer),
      backend_(std::make_unique<SdlBackend>(renderer,
                                            SdlBackend::Options{.releasePixels = releasePixels})),
      keepsPicture_(keepsPicture.value_or(WindowDriver::keepsPicture(renderer))) {}

// Has to run while the renderer exists, because SDL destroys a renderer's textures along with it.
FramePresenter::~FramePresenter() {
    if (kept_ != nullptr) {
        SDL_DestroyTexture(kept_);
    }
}

std::size_t FramePresenter::uploadedBytes() const {
    return backend_->uploadedBytes();
}

bool FramePresenter::keep(const DrawList& list) {
    if (list.width <= 0 || list.height <= 0 || SDL_RenderTargetSupported(renderer_) != SDL_TRUE) {
        return false;
    }
    if (kept_ == nullptr || keptWidth_ != list.width || keptHeight_ != list.height) {
        if (kept_ != nullptr) {
            SDL_DestroyTexture(kept_);
        }
        SDL_RendererInfo info;
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        // The renderer's first listed format is preferred; ARGB8888 stands in when none is
        // reported.
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) {
            format = info.texture_formats[0];
        }
        kept_ =
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
        if (kept_ == nullptr) {
            return false;
        }
        // Copied to the window as it is, pixel for pixel.
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
        keptWidth_ = list.width;
        keptHeight_ = list.height;
    }
    if (SDL_SetRenderTarget(renderer_, kept_) != 0) {
        return false;
    }
    backend_->draw(list);
    // Drawing goes back to the window, or the next frame would land in the texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

bool FramePresenter::present(const DrawList& list) {
    if (hasLast_ && list == last_) {
        // Testing for equality makes this fire once per still stretch: a failed keep is not
        // retried until the screen has changed and settled again.
        if (++stillFrames_ == kStillFramesBeforeKeeping && !keptHoldsLast_ && !keepsPicture_) {
            keptHoldsLast_ = keep(list);
        }
        return false;
    }
    stillFrames_ = 0;
    const ScreenRect damage = hasLast_ ? list.damageSince(last_)
                                       : ScreenRect{0.0f, 0.0f, static_cast<float>(list.width),
                                                    static_cast<float>(list.height)};
    const double screen = static_cast<double>(list.width) * static_cast<double>(list.height);
    const double changed = static_cast<double>(damage.right - damage.left) *
                           static_cast<double>(damage.bottom - damage.top);
    // On an 800 by 600 screen the limit is 240000 pixels, so a 400 by 600 change still counts as
    // small.
    const bool small = hasLast_ && changed <= kMostOfTheScreen * screen;
    // Switching the render target is a side effect and therefore comes last, after every other
    // condition for the partial path holds. If it fails, the frame is drawn whole.
    const bool partial = small && !keepsPicture_ && keptHoldsLast_ && list.width == keptWidth_ &&
                         list.height == keptHeight_ && SDL_SetRenderTarget(renderer_, kept_) == 0;
    // The last list has told what changed; its pictures must not outlive their scene through it
    // while this one's go up.
    last_ = DrawList{};
    if (small && keepsPicture_) {
        // The window still shows the last list.
        if (!damage.empty()) {
            backend_->drawInside(list, damage);
        }
        ++partialFrames_;
        // Looked for after drawing, because the lookup needs the renderer's context to be current.
        if (!damageSwapFound_) {
            damageSwap_ = DamageSwap::find(renderer_);
            damageSwapFound_ = true;
        }
        // The swap has already shown the frame, so this returns before SDL_RenderPresent would
        // swap a second time. hasLast_ needs no setting here, as small requires it.
        if (damageSwap_.present(renderer_, damage, list.width, list.height)) {
            ++damageSwaps_;
            last_ = list;
            return true;
        }
    } else if (partial) {
        if (!damage.empty()) {
            backend_->drawInside(list, damage);
        }
        // The redrawn texture is copied over the entire window, whose own contents cannot be
        // relied on. keptHoldsLast_ stays true, so the next small change can build on it.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
        ++partialFrames_;
    } else {
        backend_->draw(list);
        // This frame bypassed the texture, which is now out of date until keep fills it again.
        keptHoldsLast_ = false;
        ++wholeFrames_;
    }
    SDL_RenderPresent(renderer_);
    last_ = list;
    hasLast_ = true;
    return true;
}

}  // namespace platform
