/*
 * Assembles the intro-video scene in one call: a black camera, a canvas, and on it a single object
 * carrying the player, the image and the two services components for frames and playback. Music is
 * stopped by a component on a separate object outside the canvas.
 */
#include "scenes/VideoScene.h"

#include <optional>

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/toolkit/RawImage.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "services/MusicComponent.h"
#include "services/VideoFrameImage.h"
#include "services/VideoPlaybackScene.h"
#include "ui/ScreenKit.h"

namespace scenes {

using ui::ScreenKit;

void VideoScene::build(platform::Engine& engine) {
    const ScreenKit kit(engine);
    kit.camera(platform::Color::black());
    platform::SceneObject& canvas = kit.screen(std::nullopt);

    platform::SceneObject& video = engine.createObject("Video", &canvas);
    video.addComponent<platform::RectTransform>();
    // Not a raycast target, so the picture does not take presses.
    video.addComponent<platform::RawImage>().setRaycastTarget(false);
    video.addComponent<platform::VideoPlayer>();
    video.addComponent<services::VideoFrameImage>();
    video.addComponent<services::VideoPlaybackScene>();

    engine.createObject("Music").addComponent<services::MusicComponent>().stopMusic = true;
}

}  // namespace scenes
