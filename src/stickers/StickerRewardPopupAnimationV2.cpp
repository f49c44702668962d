/*
 * Runs the showing of one award, from filling the popup to closing it. Init puts the big sticker
 * back in its starting place, rebuilds the grid for CurrentMinigame and sets the album counter, so
 * it has to come before the operations that onCreate registers on the timeline.
 * MoveFloatingStickerToSticker flies the big sticker to the entry Init remembered in
 * collectedStickerOnList, and landed() reveals that entry on arrival. CallCallback and
 * CallCallbackWithDelayedDeactivation end the show by running the completion stored by OnPopupHide
 * and then hiding the popup.
 */
#include "stickers/StickerRewardPopupAnimationV2.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/Engine.h"
#include "platform/toolkit/GridLayoutGroup.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"
#include "services/Timing.h"
#include "stickers/FloatingStickerAnimation.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickersManager.h"

namespace stickers {
namespace {

// The size test comes first because std::equal reads as many characters of the text as the prefix
// has. An empty prefix matches any text.
bool hasPrefixIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Entries are addressed by child position: 0 is the unearned look, 1 the earned picture and 2 the
// white icon that flashes on landing. A template with fewer children gives null here.
platform::Image* imageOf(platform::SceneObject& entry, std::size_t child) {
    return child < entry.childCount() ? entry.child(child).getComponent<platform::Image>()
                                      : nullptr;
}

void setActive(platform::SceneObject& entry, std::size_t child, bool active) {
    if (child < entry.childCount()) {
        entry.child(child).setActive(active);
    }
}

}  // namespace

// Called from both onCreate and Init, and the first call wins. It has to run before the first
// flight, which gives the sticker another parent and position; taken later, those would become the
// defaults.
void StickerRewardPopupAnimationV2::takeDefaultPositions() {
    // A popup kept inactive until its first award is created after that first Init.
    if (defaultPositionsTaken) {
        return;
    }
    defaultPositionsTaken = true;
    if (platform::SceneObject* sticker = FloatingSticker.get()) {
        floatingStickerDefaultPosition = sticker->transform().localPosition();
        // A sticker without a parent gets the popup itself as its home.
        floatingStickerDefaultParent = platform::Ref<platform::SceneObject>(
            sticker->parent() != nullptr ? *sticker->parent() : object());
    }
    if (platform::Image* image = FloatingStickerImage.get()) {
        floatingStickerImageDefaultPosition = image->transform().localPosition();
    }
}

void StickerRewardPopupAnimationV2::onCreate() {
    takeDefaultPositions();
    // A freshly placed popup waits hidden for its first award.
    const bool awardPending = !collectedStickerName.empty();
    if (platform::SceneObject* particles = RewardParticleEffect.get()) {
        particles->setActive(false);
    }
    if (platform::AnimationController* timeline = animator.get()) {
        using Popup = StickerRewardPopupAnimationV2;
        // Each string is the key the timeline calls the method by, so renaming a method does not
        // change the key.
        timeline->addOperation("PlayPemmoAnimation", *this, &Popup::PlayPemmoAnimation);
        timeline->addOperation("MoveFloatingStickerToSticker", *this,
                               &Popup::MoveFloatingStickerToSticker);
        timeline->addOperation("AlbumIncreaseAmount", *this, &Popup::AlbumIncreaseAmount);
        timeline->addOperation("CallCallback", *this, &Popup::CallCallback);
        timeline->addOperation("CallCallbackWithDelayedDeactivation", *this,
                               &Popup::CallCallbackWithDelayedDeactivation);
        timeline->addOperation("ShowParticleEffect", *this, &Popup::ShowParticleEffect);
    }
    // If Init has already run, the name is set and the popup stays visible for that award.
    if (!awardPending) {
        object().setActive(false);
    }
}

void StickerRewardPopupAnimationV2::Init(const Sticker& sticker) {
    platform::Engine& e = engine();
    takeDefaultPositions();
    collectedSticker = sticker;
    collectedStickerName = sticker.name;
    const auto picture = StickerPictures::of(e, sticker);

    if (services::SpriteAnimator* hero = pemmoSpriteAnimator.get()) {
        hero->AddAnimation(kHeroAnimation, kHeroAnimation, false, 12.5f);
        hero->StopAnimation();
        // Holds the hero on a still picture until PlayPemmoAnimation starts the animation.
        hero->SetSprite(kHeroAnimation, 1);
    }

    if (platform::SceneObject* big = FloatingSticker.get()) {
        platform::SceneObject* home = floatingStickerDefaultParent.get();
        // Undoes the last flight, which left the sticker under another parent. The parent is set
        // first because the local position below is relative to it.
        big->setParent(home != nullptr ? home : &object(), false);
        big->transform().setLocalPosition(floatingStickerDefaultPosition);
        big->transform().setLocalScale({1, 1, 1});
        if (platform::Image* image = FloatingStickerImage.get()) {
            image->transform().setLocalPosition(floatingStickerImageDefaultPosition);
            image->setSprite(picture);
            image->setPreserveAspect(true);
        }
        big->setActive(true);
        // MoveFloatingStickerToSticker switches this controller off, so each new award has to
        // switch it on again.
        if (auto* entrance = big->getComponent<platform::AnimationController>()) {
            entrance->setEnabled(true);
        }
    }

    collectedStickerOnList.reset();
    platform::SceneObject* container = StickersContainer.get();
    // Without a container the big sticker is ready, but there is no grid entry to fly to and the
    // counter keeps its text.
    if (container == nullptr) {
        return;
    }
    // Gone at once, so that the grid holds only this award's entries.
    while (container->childCount() > 0) {
        // The loop ends because the child leaves the container at once; with a deferred destroy
        // the count would not fall. Removing from the end leaves the other indices alone.
        e.destroyImmediate(container->child(container->childCount() - 1));
    }
    // A tighter layout for many rows: three of them take 3 * 120 + 2 * 10 = 380 units in height,
    // besides any padding.
    if (NumberOfRows >= 3) {
        if (auto* grid = container->getComponent<platform::GridLayoutGroup>()) {
            grid->spacingX = 55.0f;
            grid->spacingY = 10.0f;
            grid->cellSize = {120.0f, 120.0f};
        }
    }

    StickersManager& store = StickersManager::Instance();
    const std::string_view prefix = lowercaseName(CurrentMinigame);
    const platform::ObjectTemplate* entryTemplate = PopupStickerPrefab.get();
    // Entries appear in the order of the saved records. For the Car game the prefix is "car", so a
    // record named "car-car" is listed.
    for (const StickerCollectionData& record : store.StickersData) {
        if (entryTemplate == nullptr || !hasPrefixIgnoringCase(record.stickerName, prefix)) {
            continue;
        }
        platform::InstantiateOptions inGrid;
        inGrid.parent = container;
        platform::SceneObject& entry = e.instantiate(*entryTemplate, inGrid);
        const Sticker* catalogue = store.GetSticker(record.stickerName);
        const auto sprite = catalogue != nullptr ? StickerPictures::of(e, *catalogue) : nullptr;
        if (platform::Image* unearned = imageOf(entry, 0)) {
            unearned->setSprite(sprite);
        }
        // An unearned entry keeps child 0 in view and is never the flight's target. The award's
        // sticker must therefore already be counted, with an amount of at least 1, for the flight
        // to take place.
        if (record.amount == 0) {
            setActive(entry, 1, false);
            continue;
        }
        if (record.stickerName == collectedStickerName) {
            // Looks unearned until the flying sticker lands on it.
            collectedStickerOnList = platform::Ref<platform::SceneObject>(entry);
            setActive(entry, 1, false);
        } else {
            setActive(entry, 0, false);
            setActive(entry, 1, true);
        }
        // The awarded entry gets its pictures now as well, although child 1 is hidden, so landed()
        // just has to switch children.
        for (std::size_t child : {1u, 2u}) {
            if (platform::Image* image = imageOf(entry, child)) {
                image->setSprite(sprite);
            }
        }
    }

    // Those waiting besides this one; never below none, even for a sticker shown without being
    // counted first.
    stickersAmountStart = std::max(0, store.GetNewStickers() - 1);
    // With 3 new stickers the counter starts at 2, and AlbumIncreaseAmount later shows 3.
    if (platform::Text* counter = AlbumNumberText.get()) {
        counter->setText(std::to_string(stickersAmountStart));
    }
}

// Holds one completion at a time: a later call replaces the earlier one, and running it clears it.
void StickerRewardPopupAnimationV2::OnPopupHide(std::function<void()> callback) {
    onAnimationEndedCallback = std::move(callback);
}

void StickerRewardPopupAnimationV2::SetFadeOutAnimationType(bool fadeToBlack) {
    if (platform::AnimationController* timeline = animator.get()) {
        timeline->setBool("fadeOutToBlack", fadeToBlack);
    }
}

void StickerRewardPopupAnimationV2::PlayPemmoAnimation() {
    if (services::SpriteAnimator* hero = pemmoSpriteAnimator.get()) {
        hero->PlayAnimation(kHeroAnimation);
    }
    services::SoundManager::Instance().PlaySFX("pwin-handsup");
}

void StickerRewardPopupAnimationV2::MoveFloatingStickerToSticker() {
    platform::SceneObject* big = FloatingSticker.get();
    if (big == nullptr) {
        return;
    }
    if (auto* entrance = big->getComponent<platform::AnimationController>()) {
        // Switched off so that the entrance animation and the flight do not both drive the
        // sticker.
        entrance->setEnabled(false);
    }
    platform::SceneObject* entry = collectedStickerOnList.get();
    auto* flight = big->getComponent<FloatingStickerAnimation>();
    // With no target entry or no flight component the sticker stays where it is, and landed() is
    // not called.
    if (entry == nullptr || flight == nullptr) {
        return;
    }
    // The target is read once, at take-off, so the grid must already be laid out and stay still
    // during the flight.
    flight->Init(entry->transform().position(),
                 [self = platform::Ref<StickerRewardPopupAnimationV2>(*this)] {
                     // The flight may outlast the popup, so the callback holds a Ref and tests it
                     // instead of keeping a bare pointer.
                     if (self) {
                         self->landed();
                     }
                 });
}

void StickerRewardPopupAnimationV2::landed() {
    // Swaps the unearned look for the earned picture. The sound, particles and album pop below
    // follow even if the entry is gone.
    if (platform::SceneObject* entry = collectedStickerOnList.get()) {
        setActive(*entry, 0, false);
        setActive(*entry, 1, true);
        if (entry->childCount() > 2) {
            FlashIcon(entry->child(2));
        }
    }
    ShowParticleEffect();
    if (platform::AnimationController* timeline = animator.get()) {
        timeline->setTrigger("albumPop");
    }
}

void StickerRewardPopupAnimationV2::FlashIcon(platform::SceneObject& whiteIcon) {
    if (auto* icon = whiteIcon.getComponent<platform::Image>()) {
        // Reset to opaque white first, because the fade runs from the current colour down to an
        // alpha of 0.
        icon->setColor(platform::Color::white());
        platform::TweenTargets::fade(*icon, 0.0f, 0.7f);
    }
    if (platform::SceneObject* entry = whiteIcon.parent()) {
        // Scaling the parent makes the whole entry jump to 1.5 times its size and shrink back, not
        // just the white icon. The shrinking takes 0.2 against 0.7 for the fade, so the flash
        // outlasts it.
        entry->transform().setLocalScale({1.5f, 1.5f, 1.5f});
        platform::Tweens::scale(*entry, {1, 1, 1}, 0.2f);
    }
}

// Reached both from landed() and as an operation of the timeline; each call plays the sound again.
void StickerRewardPopupAnimationV2::ShowParticleEffect() {
    services::SoundManager::Instance().PlaySFX("downhill-cart-collect");
    if (platform::SceneObject* particles = RewardParticleEffect.get()) {
        particles->setActive(true);
    }
}

void StickerRewardPopupAnimationV2::AlbumIncreaseAmount() {
    if (platform::Text* counter = AlbumNumberText.get()) {
        // Counts from the number stored by Init, so a repeated call shows the same value instead
        // of adding another one.
        counter->setText(std::to_string(stickersAmountStart + 1));
    }
}

void StickerRewardPopupAnimationV2::runCompletion() {
    // Taken out first: the completion may show this popup again with a new one.
    if (std::function<void()> done = std::exchange(onAnimationEndedCallback, nullptr)) {
        done();
    }
}

void StickerRewardPopupAnimationV2::CallCallback() {
    runCompletion();
    object().setActive(false);
}

// Runs the completion at once but leaves the popup in view for a while, so what the completion
// starts can begin behind it.
void StickerRewardPopupAnimationV2::CallCallbackWithDelayedDeactivation() {
    runCompletion();
    services::Timing::Instance().CallAction(
        0.8f, [popup = platform::Ref<platform::SceneObject>(object())] {
            // The popup may be destroyed during the delay, in which case there is nothing left to
            // hide.
            if (platform::SceneObject* o = popup.get()) {
                o->setActive(false);
            }
        });
}

}  // namespace stickers
