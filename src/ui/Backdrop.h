#pragma once

#include "platform/Component.h"

namespace ui {

// Keeps the picture of the sprite renderer beside it covering the main camera's whole view,
// whatever the screen's shape, cutting off what does not fit rather than stretching it.
class Backdrop : public platform::Component {
protected:
    void onStart() override { cover(); }
    void onLateTick() override { cover(); }

private:
    void cover();
};

}  // namespace ui
