#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vec3.h"
#include "platform/physics/PointerListener.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace ui {

// A piece of scenery that answers a tap (on a collider of its object) with a sound and a
// wiggle, then rests again exactly as it was. Costs nothing while nobody taps it.
class TapWiggle : public platform::Component, public platform::PointerListener {
public:
    std::string soundEffectName;
    float degrees = 12.0f;  // how far it rocks either way
    float swell = 1.12f;    // how much it grows at the first rock

    void onPointerPress(platform::Vec2 screenPixels) override;

    bool isWiggling() const { return wiggle_.isRunning(); }

private:
    platform::TweenHandle<platform::Tween> wiggle_;
    bool rested_ = false;
    platform::Vec3 restAngles_;
    platform::Vec3 restScale_;
};

}  // namespace ui
