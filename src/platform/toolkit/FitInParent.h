#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace platform {

// Scales its object down, keeping its shape, until its rectangle fits inside its parent's with
// `margin` canvas units clear at every side; never up. A layout drawn for a wide screen so stays
// whole on a squarer one, every part where the others expect it.
class FitInParent : public Component {
public:
    Vec2 margin{0.0f, 0.0f};

    void fit();

protected:
    void onEnable() override { fit(); }
    void onLateTick() override { fit(); }
};

}  // namespace platform
