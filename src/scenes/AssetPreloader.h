#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace scenes {

// Loads the pictures and music of the screens to come while this one is on show, one asset a
// frame from its second frame on, so the first frame comes at once and the next screen opens
// without waiting for them (music is decoded whole, which takes a while).
class AssetPreloader : public platform::Component {
public:
    std::vector<std::string> atlases;
    std::vector<std::string> music;  // names of music files

protected:
    void onTick() override;

private:
    std::size_t next_ = 0;
    bool firstFrameDone_ = false;
};

}  // namespace scenes
