#pragma once

#include "platform/Ref.h"
#include "services/SpriteAnimator.h"

namespace downhill {

// The flying sheet of paper: it glides calmly ("loop") while far from the cart and flutters
// ("fly") once it is near.
class PaperFlyingObject : public services::SpriteAnimator {
public:
    static constexpr const char* kAtlas = "paper-flying";
    static constexpr float kFps = 12.5f;

    float minDistance = 7.0f;  // units from the cart
    platform::Ref<platform::SceneObject> targetObject;
    bool playNewAnimation = true;

protected:
    void onCreate() override;
    void onTick() override;
};

}  // namespace downhill
