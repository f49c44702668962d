#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace scenes {

// Gets the pictures and music of the screen to come ready while this one is on show. The atlases
// are handed to the decoder away from the frame at the start (`Atlases::prefetch`) and wait there
// until the next scene takes them up; music is opened for streaming, one track a frame from the
// second frame on, so the first frame comes at once.
class AssetPreloader : public platform::Component {
public:
    std::vector<std::string> atlases;
    std::vector<std::string> music;  // names of music files
    // A scene whose declared atlases are loaded too (after `atlases`).
    std::string scene;

protected:
    void onStart() override;
    void onTick() override;

private:
    std::size_t nextMusic_ = 0;
    bool firstFrameDone_ = false;
};

}  // namespace scenes
