#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/SpriteAnimator.h"

namespace ui {

// The House game's popup between rounds: the hero waves while the game prepares the next
// difficulty. Its own show and hide animations call the two operations below at their ends.
class NextLevelPopup : public platform::Component {
public:
    // The controller to notify; it implements NewDifficultyReceiver.
    platform::Ref<platform::Component> houseGame;
    platform::Ref<services::SpriteAnimator> spriteAnimator;
    std::string animationToPlay = "pemmo-hands-up";

    void OnFadeInCompeted();
    void OnFadeOutCompeted();

protected:
    void onCreate() override;
    void onEnable() override;
};

}  // namespace ui
