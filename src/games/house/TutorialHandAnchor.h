#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace house {

// Carries the tutorial hand to what its gesture is about: the cushion to slide for moving
// things, the door to open for opening doors. The hand shows only while that thing is on
// screen (in another room it waits).
class TutorialHandAnchor : public platform::Component {
public:
    platform::Vec3 moveOffset{0.0f, -0.1f, 0.0f};  // from the middle of the thing to slide
    platform::Vec3 openOffset{0.5f, 0.0f, 0.0f};   // from the hinge of the door to open
    // The sliding gesture stops where it ends; after this pause it is shown again.
    float repeatAfterSeconds = 1.2f;

protected:
    void onLateTick() override;

private:
    float stopped_ = 0.0f;  // seconds the gesture has stood still
};

}  // namespace house
