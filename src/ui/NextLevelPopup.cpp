/*
 * Drives the popup's hero picture and the change of difficulty behind it: creation registers the
 * animation, enabling shows a still picture, and the end of the fade-in prepares the difficulty
 * before the wave starts.
 */
#include "ui/NextLevelPopup.h"

#include "platform/SceneObject.h"
#include "ui/NewDifficultyReceiver.h"

namespace ui {

void NextLevelPopup::onCreate() {
    if (services::SpriteAnimator* animator = spriteAnimator.get()) {
        animator->AddAnimation(animationToPlay, animationToPlay, false, 12.5f);
    }
}

void NextLevelPopup::onEnable() {
    if (services::SpriteAnimator* animator = spriteAnimator.get()) {
        // The popup is switched off, not destroyed, so without this the next showing would begin
        // where the last wave stopped.
        animator->StopAnimation();
        animator->SetSprite(animationToPlay, 1);
    }
}

void NextLevelPopup::OnFadeInCompeted() {
    if (auto* receiver = dynamic_cast<NewDifficultyReceiver*>(houseGame.get())) {
        receiver->SetNewDifficulty();
    }
    if (services::SpriteAnimator* animator = spriteAnimator.get()) {
        animator->PlayAnimation(animationToPlay);
    }
}

void NextLevelPopup::OnFadeOutCompeted() {
    object().setActive(false);
}

}  // namespace ui
