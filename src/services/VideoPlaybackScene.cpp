/*
 * Plays a clip behind a held overlay and then loads the following scene. Start sets up the player
 * and waits for its first picture, which releases the overlay and later permits skipping. The tick
 * then watches for failure, the end of playback or a tap, and all of these lead to one completion
 * step that takes effect once. The scene to load is passed in through static fields.
 */
#include "services/VideoPlaybackScene.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/render/Atlases.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "services/SceneTransitionManager.h"
#include "services/SoundManager.h"

namespace services {

void VideoPlaybackScene::onStart() {
    if (SkipVideo) {
        releaseOverlay();
        OnComplete();
        return;
    }
    videoPlayer =
        platform::Ref<platform::VideoPlayer>(object().getComponent<platform::VideoPlayer>());
    if (!nextVideoToPlay) {
        platform::Log::warning("VideoPlaybackScene no video to play!");
        return;
    }
    platform::VideoPlayer* player = videoPlayer.get();
    if (player == nullptr) {
        platform::Log::error("VideoPlaybackScene needs a video player on \"" + object().name() +
                             "\"");
        releaseOverlay();
        OnComplete();
        return;
    }
    // A separate copy for the prefetch, since completion clears the static value.
    sceneToPrepare_ = sceneAfterVideoEnd.value_or("");
    player->setWaitForFirstFrame(true);
    if (!player->setClip(*nextVideoToPlay)) {
        // The player has logged why. Without a picture nothing would ever lift the overlay, so
        // the game is shown at once instead of a screen held blank.
        releaseOverlay();
        OnComplete();
        return;
    }
    // Placed after the clip is set because the layout needs the clip's width and height.
    coverScreen(*player);
    player->setAudioMute(0, !SoundManager::Instance().EnableMusic());
    player->setAudioVolume(0, videoVolume);
    player->setSendFrameReadyEvents(true);
    const platform::Ref<VideoPlaybackScene> self(*this);
    // The listener is added before playback begins so that the first picture is not missed. It
    // holds a Ref because the event may come after this component is gone.
    frameListener = player->frameReady().addListener([self](platform::VideoPlayer&, std::int64_t) {
        if (self) {
            self->firstFrameReady();
        }
    });
    player->play();
}

// Sizes the rectangle in canvas units so the clip fills the screen with its aspect kept. A
// 1024x768 screen at scale 1 with a 16:9 clip has aspect 1.33 below 1.78, so the height stays 768
// and the width becomes about 1365. Without a rectangle, a canvas or a positive clip size the
// layout stays as it was.
void VideoPlaybackScene::coverScreen(platform::VideoPlayer& player) {
    auto* rect = object().getComponent<platform::RectTransform>();
    auto* canvas = object().getComponentInParent<platform::Canvas>();
    if (rect == nullptr || canvas == nullptr || player.width() <= 0 || player.height() <= 0) {
        return;
    }
    const float scale = canvas->rootCanvas().scaleFactor();
    const float screenWidth = static_cast<float>(engine().screenWidth()) / scale;
    const float screenHeight = static_cast<float>(engine().screenHeight()) / scale;
    const float clipAspect =
        static_cast<float>(player.width()) / static_cast<float>(player.height());
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setAnchoredPosition({0.0f, 0.0f});
    if (screenWidth / screenHeight < clipAspect) {
        rect->setSizeDelta({screenHeight * clipAspect, screenHeight});  // the sides are cut off
    } else {
        rect->setSizeDelta({screenWidth, screenWidth / clipAspect});  // top and bottom cut off
    }
}

// Removes its own listener first, so the overlay is released once and not for each later picture.
// Skipping is allowed only from the transition's callback, so a tap during the reveal does
// nothing.
void VideoPlaybackScene::firstFrameReady() {
    if (platform::VideoPlayer* player = videoPlayer.get()) {
        player->frameReady().removeListener(frameListener);
        player->setSendFrameReadyEvents(false);
    }
    pictureFrame_ = engine().time().frameCount();
    const platform::Ref<VideoPlaybackScene> self(*this);
    SceneTransitionManager::Instance().ContinueTransition(platform::Color::black(), [self] {
        if (self) {
            self->canTransitionOut = true;
        }
    });
}

void VideoPlaybackScene::prepareNextScene() {
    if (!nextScenePrepared_) {
        nextScenePrepared_ = true;
        platform::Atlases::of(engine()).prefetch(
            engine().scenes().declaredAtlases(sceneToPrepare_));
    }
}

void VideoPlaybackScene::onTick() {
    // From the frame after the first picture, so that picture is not held up.
    if (pictureFrame_ && engine().time().frameCount() > *pictureFrame_ && !didTransitionOut) {
        prepareNextScene();
    }
    platform::VideoPlayer* player = videoPlayer.get();
    if (player != nullptr && player->failed() && !didTransitionOut) {
        // The clip did not open on the decoder's thread (logged): on to the game, as when it
        // does not open at once.
        releaseOverlay();
        OnComplete();
        return;
    }
    // Compares the playing state with the previous tick's. A player that has not started yet is
    // not playing either, so only a change from playing to stopped counts as the end.
    if (player != nullptr && player->isPlaying() && !wasPlaying) {
        wasPlaying = true;
    } else if (player != nullptr && !player->isPlaying() && wasPlaying) {
        wasPlaying = false;
        OnComplete();  // the video has ended
    }
    if (canTransitionOut && engine().input().pointerDown()) {
        if (player != nullptr) {
            player->pause();
        }
        OnComplete();
    }
}

// Several paths can arrive here, even within one tick, as when the video ends just as the player
// taps. The flag lets the first through and turns the rest away, so the scene is loaded once.
void VideoPlaybackScene::OnComplete() {
    if (didTransitionOut) {
        return;
    }
    didTransitionOut = true;
    if (!sceneAfterVideoEnd) {
        platform::Log::warning("VideoPlaybackScene no scene to enter after playback!");
        return;
    }
    engine().loadScene(*sceneAfterVideoEnd);
    sceneAfterVideoEnd.reset();
}

// Passes no callback, so skipping stays disabled on the paths that use it.
void VideoPlaybackScene::releaseOverlay() {
    SceneTransitionManager::Instance().ContinueTransition(platform::Color::black(), nullptr);
}

}  // namespace services
