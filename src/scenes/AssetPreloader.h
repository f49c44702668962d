#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace scenes {

// Gets the pictures and music of the screen to come ready while this one is on show. From the
// second frame on, once the first one is shown: the atlases are handed to the decoder away from
// the frame (`Atlases::prefetch`) and wait there until the next scene takes them up, and music is
// opened for streaming, one track a frame, so the first frame comes at once and its set-up (the
// window's GL context) has the cores to itself.
class AssetPreloader : public platform::Component {
public:
    std::vector<std::string> atlases;
    std::vector<std::string> music;  // names of music files
    // A scene whose declared atlases are loaded too (after `atlases`).
    std::string scene;

protected:
    void onTick() override;

private:
    std::size_t nextMusic_ = 0;
    bool firstFrameDone_ = false;
    bool atlasesAskedFor_ = false;
};

}  // namespace scenes
