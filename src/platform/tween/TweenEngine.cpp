#include "platform/tween/TweenEngine.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

TweenEngine& TweenEngine::of(Engine& engine) {
    if (auto* existing = engine.module<TweenEngine>()) {
        return *existing;
    }
    return engine.addModule<TweenEngine>(engine);
}

std::size_t TweenEngine::runningCount() const {
    const auto running = [](const std::shared_ptr<Tween>& t) {
        return !t->nested_ && t->isRunning();
    };
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), running) +
                                    std::count_if(pending_.begin(), pending_.end(), running));
}

void TweenEngine::afterTick(float deltaSeconds) {
    for (auto& tween : pending_) {
        if (!tween->nested_ && tween->isRunning()) {
            active_.push_back(std::move(tween));
        }
    }
    pending_.clear();

    const double scaled = deltaSeconds;
    const double unscaled = engine_->time().unscaledDeltaTime();
    // Tweens made by callbacks during this loop go to pending_, so active_ does not grow here.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = active_[i];
        if (!tween->isRunning()) {
            continue;
        }
        tween->advanced_ = true;
        tween->elapsed_ += tween->independentOfTimeScale() ? unscaled : scaled;
        tween->goTo(tween->elapsed_);
    }
    std::erase_if(active_, [](const std::shared_ptr<Tween>& t) { return !t->isRunning(); });
}

void TweenEngine::endOfFrame() {
    // Also tweens made after this frame's advance: the loop must not sleep through them.
    if (!active_.empty() || !pending_.empty()) {
        engine_->wakeNextFrame();
    }
}

}  // namespace platform
