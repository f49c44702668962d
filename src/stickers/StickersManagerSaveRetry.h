#pragma once

#include "platform/EngineModule.h"

namespace platform {
class Engine;
}

namespace stickers {

// Keeps trying to save the sticker progress after a save failed (the disk full, the folder
// unwritable for a moment), so that stickers earned meanwhile reach the disk once it works again
// even if nothing else changes: after 1 s of real time, then after twice as long each time up to
// 30 s, and one last time when the engine shuts down (the program quits). Added to the engine by
// the first failed save.
class StickersManagerSaveRetry : public platform::EngineModule {
public:
    explicit StickersManagerSaveRetry(platform::Engine& engine);
    StickersManagerSaveRetry(const StickersManagerSaveRetry&) = delete;
    StickersManagerSaveRetry& operator=(const StickersManagerSaveRetry&) = delete;
    ~StickersManagerSaveRetry() override;

    static StickersManagerSaveRetry& of(platform::Engine& engine);

    // A save failed just now: the next try waits the current back-off.
    void failed();
    void endOfFrame() override;

    static constexpr double kFirstDelaySeconds = 1.0;
    static constexpr double kLongestDelaySeconds = 30.0;

private:
    double now() const;

    platform::Engine* engine_;
    double delay_ = kFirstDelaySeconds;
    double nextTry_ = 0.0;
};

}  // namespace stickers
