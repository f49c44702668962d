#pragma once

#include "platform/Component.h"

namespace ui {

// Keeps the picture of the sprite renderer beside it on the main camera's whole view, whatever
// the screen's shape:
// - `Cover`: the whole view, cutting off what does not fit rather than stretching it;
// - `Stretch`: the whole view, stretched to it (a sky of flat bands, which stretching leaves
//   as it is);
// - `Ground`: the view's whole width, standing on its bottom edge (the sprite's pivot at the
//   bottom), never smaller than drawn.
class Backdrop : public platform::Component {
public:
    enum class Fit { Cover, Stretch, Ground };
    Fit fit = Fit::Cover;

protected:
    void onStart() override { cover(); }
    void onLateTick() override { cover(); }

private:
    void cover();
};

}  // namespace ui
