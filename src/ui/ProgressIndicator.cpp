/*
 * Shows progress as the fill of the coloured picture, flashes it through a material value and
 * changes both pictures to the next sticker. SetValue() sets the fill and may restart the flash,
 * while SetNewSticker() stores the sprite that SetSticker() puts in place, either at once or when
 * the animation calls it.
 */
#include "ui/ProgressIndicator.h"

#include "platform/Wait.h"

namespace ui {

void ProgressIndicator::onCreate() {
    if (platform::Image* full = fullImage.get()) {
        fullImageMaterial = full->material();
        if (!fullImageMaterial) {
            // The flash needs a material of the coloured picture's own.
            fullImageMaterial = std::make_shared<platform::Material>();
            full->setMaterial(fullImageMaterial);
        }
    }
    if (platform::AnimationController* controller = animator.get()) {
        // The animation reaches the method by this name, so a rename has to be made on both sides.
        controller->addOperation("SetSticker", *this, &ProgressIndicator::SetSticker);
    }
    Init(0.0f);
}

void ProgressIndicator::Init(float /*defaultValue*/) {
    if (fullImageMaterial) {
        fullImageMaterial->setFloat(kFlashAmount, 0.0f);
    }
}

void ProgressIndicator::setTrigger(const char* name) {
    if (platform::AnimationController* controller = animator.get()) {
        controller->setTrigger(name);
    }
}

void ProgressIndicator::SetValue(float filledValue, bool playAnimation) {
    if (platform::Image* full = fullImage.get()) {
        full->setFillAmount(filledValue);
    }
    if (playAnimation) {
        setTrigger("collected");
        // A flash still running is stopped first, or two routines would write different amounts in
        // turn.
        stopRoutine(flashRoutine);
        flashRoutine = startRoutine(flash());
    }
}

platform::Routine ProgressIndicator::flash() {
    // 0.99, 0.87, ... 0.03, then 0: nine steps of 0.05 s.
    float amount = 0.99f;
    while (amount > 0.0f) {
        if (fullImageMaterial) {
            fullImageMaterial->setFloat(kFlashAmount, amount);
        }
        co_await platform::WaitSeconds{0.05f};
        amount -= 0.12f;
    }
    // The last step leaves amount near 0.03 - 0.12 = -0.09, which ends the loop unwritten; the
    // flash finishes on exactly 0.
    if (fullImageMaterial) {
        fullImageMaterial->setFloat(kFlashAmount, 0.0f);
    }
}

void ProgressIndicator::SetNewSticker(std::shared_ptr<const platform::Sprite> newStickerSprite,
                                      bool playAnimation) {
    newSticker = std::move(newStickerSprite);
    if (!playAnimation) {
        SetSticker();
        return;
    }
    setTrigger("newSticker");
    if (platform::Image* full = fullImage.get()) {
        full->setFillAmount(1.0f);  // the finished sticker shows whole before the change-over
    }
}

// Both pictures get the same sprite, and the fill goes back to empty, which also undoes the full
// fill SetNewSticker() set for the change-over.
void ProgressIndicator::SetSticker() {
    for (const auto& image : {fullImage, emptyImage}) {
        if (platform::Image* i = image.get()) {
            i->setSprite(newSticker);
        }
    }
    if (platform::Image* full = fullImage.get()) {
        full->setFillAmount(0.0f);
    }
}

void ProgressIndicator::ResetCurrentSticker() {
    setTrigger("reset");
}

}  // namespace ui
