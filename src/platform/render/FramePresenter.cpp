#include "platform/render/FramePresenter.h"

#include <SDL.h>

#include "platform/render/SdlBackend.h"

namespace platform {

FramePresenter::FramePresenter(SDL_Renderer* renderer, bool releasePixels)
    : renderer_(renderer),
      backend_(std::make_unique<SdlBackend>(renderer,
                                            SdlBackend::Options{.releasePixels = releasePixels})) {}

FramePresenter::~FramePresenter() = default;

bool FramePresenter::present(const DrawList& list) {
    if (hasLast_ && list == last_) {
        return false;
    }
    backend_->draw(list);
    SDL_RenderPresent(renderer_);
    last_ = list;
    hasLast_ = true;
    return true;
}

}  // namespace platform
