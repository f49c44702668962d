#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace stickers {

// Shades a page of the album as it turns: the more it stands up from the book (90 degrees
// about the spine), the less light falls on it, so a turning leaf reads as a leaf rather than a
// flat picture sliding over the spine. Resting pages keep their own colours.
class AlbumLeafShade : public platform::Component {
public:
    static constexpr float kDeepest = 0.22f;  // how much darker a page standing upright is

    platform::Ref<platform::SceneObject> PagesRoot;

    // The light on a page turned this far about the spine: 1 lying flat, less standing up.
    static float lightAt(float turnDegrees);

protected:
    void onLateTick() override;

private:
    std::vector<float> shown;  // the light each page was last drawn with
};

}  // namespace stickers
