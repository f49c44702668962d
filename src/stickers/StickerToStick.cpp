/*
 * Tracks whether an album sticker lies over its own place: trigger contacts set and clear the
 * target and the overlap flag together, and contacts before Init are ignored.
 */
#include "stickers/StickerToStick.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "stickers/StickerPictures.h"

namespace stickers {

void StickerToStick::Init(const stickers::Sticker& entry) {
    sticker = entry;
    if (platform::SpriteRenderer* image = StickerImage.get()) {
        image->setSprite(StickerPictures::of(engine(), entry));
    }
}

void StickerToStick::Move(platform::TweenHandle<> next) {
    // Must come first: overwriting the handle would lose the means of ending the old tween.
    Motion.kill();
    Motion = std::move(next);
}

void StickerToStick::onTriggerBegin(const platform::Contact& contact) {
    platform::SceneObject* other = contact.otherObject.get();
    if (other == nullptr || !sticker) {
        return;
    }
    if (other->name() == sticker->name && other->tag().find("sticker") != std::string::npos) {
        targetPlaceholder = *other;
        isOverlapping = true;
        platform::Log::info("Collision with target placeholder" + other->name());
    }
}

void StickerToStick::onTriggerEnd(const platform::Contact& contact) {
    platform::SceneObject* other = contact.otherObject.get();
    // Only leaving the remembered place clears it, so brushing past a neighbouring place keeps the
    // target.
    if (isOverlapping && other != nullptr && other == targetPlaceholder.get()) {
        targetPlaceholder = {};
        isOverlapping = false;
        platform::Log::info("Stopped collision with target" + other->name());
    }
}

}  // namespace stickers
