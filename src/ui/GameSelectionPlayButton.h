#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/toolkit/PointerDownHandler.h"
#include "platform/toolkit/PointerUpHandler.h"

namespace platform {
class AnimationController;
}

namespace ui {

// Squashes a card's play button while the finger is on it.
class GameSelectionPlayButton : public platform::Component,
                                public platform::PointerDownHandler,
                                public platform::PointerUpHandler {
public:
    // The animator on the same object, found at creation when not configured.
    platform::Ref<platform::AnimationController> animator;

    void onPointerDown(platform::PointerData& data) override;
    void onPointerUp(platform::PointerData& data) override;

protected:
    void onCreate() override;

private:
    void setPressed(bool pressed);
};

}  // namespace ui
