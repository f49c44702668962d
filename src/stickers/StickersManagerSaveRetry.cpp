/*
 * Checks at the end of a frame for unsaved progress and writes again once the clock has reached
 * nextTry_. A failure moves nextTry_ on by the current delay, while a success, or finding nothing
 * left to save, puts the delay back to its first value. The manager is looked up afresh through
 * existing, so none is created just to be asked.
 */
#include "stickers/StickersManagerSaveRetry.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "stickers/StickersManager.h"

namespace stickers {

StickersManagerSaveRetry::StickersManagerSaveRetry(platform::Engine& engine) : engine_(&engine) {}

StickersManagerSaveRetry::~StickersManagerSaveRetry() {
    StickersManager* manager = StickersManager::existing();
    if (manager != nullptr && manager->hasUnsavedProgress() && !manager->retrySave()) {
        platform::Log::error(
            "Sticker progress could not be saved before closing: stickers "
            "earned since the last good save are lost");
    }
}

StickersManagerSaveRetry& StickersManagerSaveRetry::of(platform::Engine& engine) {
    if (StickersManagerSaveRetry* existing = engine.module<StickersManagerSaveRetry>()) {
        return *existing;
    }
    return engine.addModule<StickersManagerSaveRetry>(engine);
}

double StickersManagerSaveRetry::now() const {
    // Unscaled, so retries go on while the pause screen holds the time scale at 0.
    return engine_->time().unscaledTime();
}

void StickersManagerSaveRetry::failed() {
    nextTry_ = now() + delay_;
    // Failures in a row wait 1, 2, 4, 8, 16 and then 30 seconds, as 32 is cut to the cap.
    delay_ = std::min(delay_ * 2.0, kLongestDelaySeconds);
}

void StickersManagerSaveRetry::endOfFrame() {
    StickersManager* manager = StickersManager::existing();
    if (manager == nullptr || !manager->hasUnsavedProgress()) {
        delay_ = kFirstDelaySeconds;  // saved meanwhile with a change
        return;
    }
    if (now() < nextTry_) {
        return;
    }
    if (manager->retrySave()) {
        delay_ = kFirstDelaySeconds;
    } else {
        failed();
    }
}

}  // namespace stickers
