/*
 * Hands the player's current picture to the image late in the tick, and only when its serial
 * differs from the last one shown. Clearing leaves that serial as it is, so the old picture is not
 * put back.
 */
#include "services/VideoFrameImage.h"

#include "platform/SceneObject.h"
#include "platform/toolkit/RawImage.h"
#include "platform/video/VideoPlayer.h"

namespace services {

void VideoFrameImage::clear() {
    if (auto* image = object().getComponent<platform::RawImage>()) {
        image->setTexture(nullptr);
    }
}

void VideoFrameImage::onLateTick() {
    const auto* player = object().getComponent<platform::VideoPlayer>();
    auto* image = object().getComponent<platform::RawImage>();
    if (player == nullptr || image == nullptr) {
        return;
    }
    const platform::VideoFrame& frame = player->frame();
    if (frame.empty() || frame.serial == shownSerial) {
        return;
    }
    image->setTexture(frame.picture);
    shownSerial = frame.serial;
}

}  // namespace services
