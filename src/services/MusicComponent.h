#pragma once

#include <string>

#include "platform/Component.h"

namespace services {

// Picks the music of its scene when the scene starts. With `stopMusic` as well, the track is
// loaded stopped; the next ResumeMusic starts it from the beginning.
class MusicComponent : public platform::Component {
public:
    std::string musicName;  // empty: keep whatever plays
    bool stopMusic = false;

protected:
    void onStart() override;
};

}  // namespace services
