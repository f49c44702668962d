#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class SceneObject;
}

namespace ui {

// Turns a card over about its vertical axis; the back appears at the edge-on moment.
class FlipView : public platform::Component {
public:
    // Configured per scene; may be none.
    platform::Ref<platform::SceneObject> BackSideView;

    void FlipToBackSide();
    void FlipToFrontSide();

protected:
    void onStart() override;

private:
    void flip(bool toBack);

    platform::TweenHandle<> turn_;
};

}  // namespace ui
