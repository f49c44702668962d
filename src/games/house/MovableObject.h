#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/physics/PointerListener.h"

namespace house {

class TutorialHouse;

// Something that slides aside when dragged: only the finger's sideways motion moves it, the
// height follows the slope `Incline`, and it stays where it is let go.
class MovableObject : public platform::Component, public platform::PointerListener {
public:
    // Configured per object.
    int Incline = 0;
    float LeftMaxMovement = 1.0f;   // local units
    float RightMaxMovement = 1.0f;  // local units
    platform::Ref<house::TutorialHouse> TutorialHouse;

    // Set by the code.
    platform::Vec2 startPosition;
    platform::Vec2 mousePos;
    platform::Vec2 previousMousePos;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float deltaX = 0.0f;
    bool isGrabbing = false;

    void onPointerPress(platform::Vec2 screenPixels) override;
    void onPointerRelease(platform::Vec2 screenPixels) override;

protected:
    void onCreate() override;
    void onTick() override;
    void onDisable() override;
};

}  // namespace house
