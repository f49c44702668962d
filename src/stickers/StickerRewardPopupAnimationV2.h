#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "platform/animation/AnimationController.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Text.h"
#include "services/SpriteAnimator.h"
#include "stickers/Minigame.h"
#include "stickers/Sticker.h"

namespace stickers {

// The popup every game shows when it awards a sticker: the hero cheers, the sticker flies onto
// its place among all the stickers of the game, lands with a flash and a sound, and the count of
// stickers waiting in the album goes up. Its timeline (an animation controller on the popup)
// calls the steps below.
//
// Callers: raise the sticker's amount first, then Init, activate the popup's object, optionally
// SetFadeOutAnimationType, then OnPopupHide with what to do when the show is over.
class StickerRewardPopupAnimationV2 : public platform::Component {
public:
    Minigame CurrentMinigame = Minigame::Car;
    int NumberOfRows = -1;
    platform::Ref<const platform::ObjectTemplate> PopupStickerPrefab;
    platform::Ref<platform::SceneObject> StickersContainer;
    platform::Ref<platform::Text> AlbumNumberText;
    platform::Ref<services::SpriteAnimator> pemmoSpriteAnimator;
    platform::Ref<platform::SceneObject> RewardParticleEffect;
    platform::Ref<platform::SceneObject> FloatingSticker;
    platform::Ref<platform::Image> FloatingStickerImage;
    platform::Ref<const platform::ObjectTemplate> FloatingStickerPrefab;  // not used by the steps
    int stickersAmountStart = 0;
    std::function<void()> onAnimationEndedCallback;
    platform::Ref<platform::AnimationController> animator;
    Sticker collectedSticker;
    std::string collectedStickerName;
    platform::Ref<platform::SceneObject> collectedStickerOnList;
    platform::Ref<platform::SceneObject> floatingStickerDefaultParent;
    platform::Vec3 floatingStickerDefaultPosition;
    platform::Vec3 floatingStickerImageDefaultPosition;
    bool defaultPositionsTaken = false;

    static constexpr const char* kHeroAnimation = "pemmo-hands-up";

    // Created after the popup's own pieces (the hero's animator among them), so that hiding
    // itself at creation leaves them ready for the first Init.
    int executionOrder() const override { return 100; }

    void Init(const Sticker& sticker);
    void OnPopupHide(std::function<void()> callback);
    void SetFadeOutAnimationType(bool fadeToBlack);

    // Steps of the timeline.
    void PlayPemmoAnimation();
    void MoveFloatingStickerToSticker();
    void AlbumIncreaseAmount();
    void CallCallback();
    void CallCallbackWithDelayedDeactivation();
    void ShowParticleEffect();

protected:
    void onCreate() override;

private:
    void takeDefaultPositions();
    void landed();
    void FlashIcon(platform::SceneObject& whiteIcon);
    void runCompletion();
};

}  // namespace stickers
