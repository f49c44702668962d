#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace services {

// Shows the pictures of the VideoPlayer on its object in the RawImage beside it: the image draws
// the player's picture texture itself, so a new picture costs no copy here.
class VideoFrameImage : public platform::Component {
public:
    // Shows nothing until the player has a new picture, so a restarted video never flashes the
    // picture it stopped on.
    void clear();

protected:
    void onLateTick() override;

private:
    std::uint64_t shownSerial = 0;
};

}  // namespace services
