#pragma once

#include "platform/Component.h"

namespace stickers {

// Keeps the album's whole spread in view at every screen shape: the orthographic camera beside
// it shows at least `minWidth` by `minHeight` world units, more of the world on the longer side.
class AlbumCameraFit : public platform::Component {
public:
    float minWidth = 16.0f;
    float minHeight = 10.0f;

    // The orthographic size (half the visible height) for a screen of this shape.
    float orthographicSizeFor(int screenWidth, int screenHeight) const;

protected:
    void onStart() override { fit(); }
    // Before the late ticks, so what covers the view (the meadow) sees the new size this frame.
    void onTick() override { fit(); }

private:
    void fit();
};

}  // namespace stickers
