#include "services/VideoFrameImage.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/toolkit/RawImage.h"
#include "platform/video/VideoPlayer.h"

namespace services {

void VideoFrameImage::clear() {
    if (texture) {
        texture->clear(platform::Color::clear());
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
    if (!texture || texture->width() != frame.width || texture->height() != frame.height) {
        texture = std::make_shared<platform::Texture>(frame.width, frame.height);
        texture->setKeepsPixels(true);  // rewritten with every picture
        image->setTexture(texture);
    }
    std::vector<std::uint8_t>& pixels = texture->editPixels();
    std::copy_n(frame.rgba.begin(), std::min(pixels.size(), frame.rgba.size()), pixels.begin());
    shownSerial = frame.serial;
}

}  // namespace services
