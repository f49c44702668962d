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
public:
    // Makes the shown picture fully transparent until the player has a new one, so a restarted
    // video never flashes the picture it stopped on.
    void clear();

protected:
    void onLateTick() override;

private:
    std::shared_ptr<platform::Texture> texture;
    std::uint64_t shownSerial = 0;
};

}  // namespace services
