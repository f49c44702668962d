#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace scenes {

// Loads the pictures and music of the screen to come while this one is on show, one asset a
// frame from its second frame on, so the first frame comes at once and the next screen opens
// without waiting for them (music is opened for streaming, ready to play). The atlases are held
// until the next scene has been built, so they outlive this screen's objects.
class AssetPreloader : public platform::Component {
public:
    std::vector<std::string> atlases;
    std::vector<std::string> music;  // names of music files
    // A scene whose declared atlases are loaded too (after `atlases`).
    std::string scene;

protected:
    void onTick() override;

private:
    std::size_t next_ = 0;
    bool firstFrameDone_ = false;
    std::vector<std::string> queue_;
};

}  // namespace scenes
