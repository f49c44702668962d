#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"

namespace platform {
class Texture;
}

namespace services {

// Shows the pictures of the VideoPlayer on its object in the RawImage beside it, copying each
// new picture once into a texture of the picture's size.
class VideoFrameImage : public platform::Component {
protected:
    void onLateTick() override;

private:
    std::shared_ptr<platform::Texture> texture;
    std::uint64_t shownSerial = 0;
};

}  // namespace services
