#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace platform {
class VideoPlayer;
}

namespace services {

// The intro-video scene: plays the video it was sent to, lifts the overlay held by the menu's
// fade once the first picture is ready, lets a tap skip the rest once that reveal is done, and
// then loads the game scene directly (its history entry and analytics notice were made when
// this scene was entered). From the frame after the first picture the atlases the game scene
// declares are decoded away from the frame (`Atlases::prefetch`) and wait for the game, so its
// build decodes none (or waits for the rest). Needs a VideoPlayer on the same object.
class VideoPlaybackScene : public platform::Component {
public:
    // Set by the scene change that leads here; empty when it had no video.
    static inline std::optional<std::string> nextVideoToPlay;
    // Loaded when the video is over; cleared once loaded.
    static inline std::optional<std::string> sceneAfterVideoEnd;

    float videoVolume = 0.5f;
    bool SkipVideo = false;

    bool wasPlaying = false;
    bool didTransitionOut = false;
    bool canTransitionOut = false;

protected:
    void onStart() override;
    void onTick() override;

private:
    void firstFrameReady();
    void OnComplete();
    // Shows the game when no video reveals it.
    void releaseOverlay();
    void coverScreen(platform::VideoPlayer& player);
    void prepareNextScene();

    platform::Ref<platform::VideoPlayer> videoPlayer;
    platform::ListenerId frameListener{};
    std::string sceneToPrepare_;
    std::optional<std::uint64_t> pictureFrame_;  // the frame the first picture came in
    bool nextScenePrepared_ = false;
};

}  // namespace services
