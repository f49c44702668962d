#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/toolkit/Image.h"

namespace ui {

// Progress towards the next sticker: the sticker's grey picture behind, its coloured picture in
// front revealed by the fill, a bounce and a white flash on every item collected, and a
// change-over when the next sticker becomes the target.
class ProgressIndicator : public platform::Component {
public:
    static constexpr const char* kFlashAmount = "_FlashAmount";

    platform::Ref<platform::Image> fullImage;
    platform::Ref<platform::Image> emptyImage;
    std::shared_ptr<platform::Material> fullImageMaterial;
    platform::Ref<platform::AnimationController> animator;
    std::shared_ptr<const platform::Sprite> newSticker;

    void Init(float defaultValue);
    void SetValue(float filledValue, bool playAnimation);
    void SetNewSticker(std::shared_ptr<const platform::Sprite> newStickerSprite,
                       bool playAnimation);
    // Called by the change-over animation at the moment the picture changes.
    void SetSticker();
    void ResetCurrentSticker();

protected:
    void onCreate() override;

private:
    platform::Routine flash();
    void setTrigger(const char* name);

    platform::Routine flashRoutine;
};

}  // namespace ui
