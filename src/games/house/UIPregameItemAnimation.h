#pragma once

#include <functional>

#include "games/house/UIItemAnimation.h"

namespace house {

// A thing's icon before a level: it bobs in the row of things about to hide, then flies into
// its slot of the bar, flashes it and is gone.
class UIPregameItemAnimation : public UIItemAnimation {
public:
    bool isFloatAnimationPlaying = false;

    void StartFloatingAnimation();
    void Init(platform::Vec3 targetPosition, std::function<void()> onFlyingFinished,
              std::function<void()> onFinished);

private:
    platform::Routine bob();
    platform::Routine fly(std::function<void()> onFlyingFinished, std::function<void()> onFinished);
};

}  // namespace house
