#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace house {

// The band behind the bar of slots: it shows while the bar shows and keeps its rounded ends
// round at whatever width the slots take (left cap, stretched middle, right cap).
class BarBackdrop : public platform::Component {
public:
    platform::Ref<platform::SceneObject> bar;
    platform::Ref<platform::SceneObject> left;
    platform::Ref<platform::SceneObject> middle;
    platform::Ref<platform::SceneObject> right;
    float padding = 26.0f;   // canvas units beyond the slots at each end
    float capWidth = 80.0f;  // canvas units

protected:
    void onLateTick() override;
};

}  // namespace house
