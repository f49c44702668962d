#pragma once

#include <optional>

#include "platform/CopyableComponent.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/physics/ContactListener.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenHandle.h"
#include "stickers/Sticker.h"

namespace stickers {

// One sticker of the album's pile. It knows whether it lies over its own place in the book: a
// place is named like its sticker and tagged with a tag containing "sticker"; other places it
// touches are ignored.
class StickerToStick : public platform::CopyableComponent<StickerToStick>,
                       public platform::ContactListener {
public:
    platform::Ref<platform::SpriteRenderer> StickerImage;  // configured per template

    // Shows the sticker's picture and stands for it from now on.
    void Init(const stickers::Sticker& sticker);
    // The catalogue entry it stands for; null before `Init`.
    const stickers::Sticker* Sticker() const { return sticker ? &*sticker : nullptr; }

    bool CanBeGlued() const { return targetPlaceholder.get() != nullptr; }
    platform::SceneObject* TargetPlaceholder() const { return targetPlaceholder.get(); }
    bool IsOverlapping() const { return isOverlapping; }

    // How the pile moves it: at most one tween at a time (a new one ends the last), and whether
    // that tween takes it out of view for a page turn or flies it into its place.
    platform::TweenHandle<> Motion;
    bool SlidingOut = false;
    bool Flying = false;
    // Ends the running motion and makes `next` the sticker's one tween.
    void Move(platform::TweenHandle<> next);

    void onTriggerBegin(const platform::Contact& contact) override;
    void onTriggerEnd(const platform::Contact& contact) override;

private:
    std::optional<stickers::Sticker> sticker;
    platform::Ref<platform::SceneObject> targetPlaceholder;
    bool isOverlapping = false;
};

}  // namespace stickers
