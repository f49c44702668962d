#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace house {

// Decodes the House game's sounds one a frame while the first icons line up, so that no level
// start or first tap on a door stops to decode its sound.
class HouseSoundPreloader : public platform::Component {
public:
    std::vector<std::string_view> sounds;

protected:
    void onTick() override;

private:
    std::size_t next_ = 0;
};

}  // namespace house
