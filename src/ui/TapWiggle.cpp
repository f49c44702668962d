/*
 * Answers a press with an optional sound and a short tween sequence: three rocks of shrinking size
 * and a return to rest, the first two joined by a swell and a shrink. Later presses go back to the
 * pose stored at the first one, so quick taps cannot add up tilt or size.
 */
#include "ui/TapWiggle.h"

#include "platform/Engine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"

namespace ui {

void TapWiggle::onPointerPress(platform::Vec2 /*screenPixels*/) {
    using platform::Ease;
    using platform::Tweens;
    if (!soundEffectName.empty()) {
        services::SoundManager::Instance().PlaySFX(soundEffectName);
    }
    // A second tap starts the wiggle afresh from where it rests.
    wiggle_.kill();
    platform::Transform& t = object().transform();
    // Read once, before a tween has moved the object; a later read could take a half-tilted pose
    // for the rest.
    if (!rested_) {
        rested_ = true;
        restAngles_ = t.localEulerAngles();
        restScale_ = t.localScale();
    }
    t.setLocalEulerAngles(restAngles_);
    t.setLocalScale(restScale_);
    // With degrees at 12, the shares 1, -0.8, 0.45 and 0 give 12, -9.6, 5.4 and 0 degrees off the
    // rest angle.
    const auto rock = [this](float share, float seconds) {
        auto step = Tweens::localRotate(
            object(), restAngles_ + platform::Vec3{0, 0, degrees * share}, seconds);
        step->setEase(Ease::InOutSine);
        return step;
    };
    auto grow = Tweens::scale(object(), restScale_ * swell, 0.12f);
    grow->setEase(Ease::OutQuad);
    auto shrink = Tweens::scale(object(), restScale_, 0.3f);
    shrink->setEase(Ease::OutBack);
    auto wiggle = Tweens::sequence(engine());
    wiggle->append(rock(1.0f, 0.12f))
        .join(grow)
        .append(rock(-0.8f, 0.18f))
        .join(shrink)
        .append(rock(0.45f, 0.16f))
        .append(rock(0.0f, 0.14f));
    wiggle->linkTo(object());
    wiggle_ = wiggle;
}

}  // namespace ui
