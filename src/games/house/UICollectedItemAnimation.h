#pragma once

#include <functional>

#include "games/house/UIItemAnimation.h"

namespace house {

// The icon of a thing just found: it pops up at the finger, flies into its slot of the bar,
// flashes it and stays parked there, invisible.
class UICollectedItemAnimation : public UIItemAnimation {
public:
    void Init(platform::Vec2 mousePos, std::function<void()> onSpriteFlash,
              std::function<void()> onFinished);

private:
    platform::Routine run(std::function<void()> onSpriteFlash, std::function<void()> onFinished);
};

}  // namespace house
