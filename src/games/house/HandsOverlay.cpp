/*
 * Plays a covering animation, a countdown and an uncovering animation in turn, then reports back.
 * Show starts a run; the end of the first animation leads to handsOverEnded, which lets onTick
 * count after another 0.3 s, and the end of the second leads to handsOutEnded. A run takes its
 * number from shows_, and a delayed callback whose number is out of date does nothing.
 */
#include "games/house/HandsOverlay.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/tween/TweenTargets.h"
#include "services/Timing.h"

namespace house {

void HandsOverlay::onStart() {
    registerAnimations();
    // Unless a Show came first, nothing shows until one does.
    if (shows_ == 0) {
        setHandsShown(false);
        setText("", false);
    }
}

void HandsOverlay::registerAnimations() {
    // Both onStart and Show come here and either may be first; the flag keeps the two animations
    // from being added twice.
    if (registered_) {
        return;
    }
    registered_ = true;
    services::SpriteAnimator* animator = handsSpriteAnimator.get();
    if (animator == nullptr) {
        return;
    }
    const services::SpriteAnimation over =
        animator->AddAnimation(kHandsOver, kHandsOver, false, 12.5f);
    animator->AddAnimation(kHandsOut, over.ReversedAnimation());
}

void HandsOverlay::Show(std::function<void()> afterHide, std::function<void()> completion) {
    registerAnimations();
    // Raised before anything is started, so callbacks still pending from an earlier run no longer
    // match.
    const int show = ++shows_;
    setHandsShown(true);
    setText("", false);
    completionCallback = std::move(completion);
    isCountinDown = false;
    afterHideCallback = std::move(afterHide);
    fadeShade(shadeAlpha, 0.35f);
    services::SpriteAnimator* animator = handsSpriteAnimator.get();
    if (animator == nullptr) {
        // With no animation to wait for, the covering counts as ended and the countdown still
        // runs.
        handsOverEnded(true);
        return;
    }
    animator->Resume();
    animator->PlayAnimation(kHandsOver,
                            [self = platform::Ref<HandsOverlay>(*this), show](bool completed) {
                                if (self && self->shows_ == show) {
                                    self->handsOverEnded(completed);
                                }
                            });
}

void HandsOverlay::handsOverEnded(bool completed) {
    if (!completed) {
        return;  // cut off: no countdown
    }
    setText("", true);
    // The member is emptied before the call, so one Show runs its callback at most once.
    if (std::function<void()> done = std::exchange(afterHideCallback, nullptr)) {
        done();
    }
    const int show = shows_;
    services::Timing::Instance().CallAction(
        0.3f, [self = platform::Ref<HandsOverlay>(*this), show] {
            if (self && self->shows_ == show) {
                self->currentCountDownTime = self->initialCountdownTime;
                self->isCountinDown = true;
            }
        });
}

void HandsOverlay::onTick() {
    if (!isCountinDown) {
        return;
    }
    currentCountDownTime -= engine().time().deltaTime();
    // Seconds are shown rounded down: from 4.0 the first frame gives about 3.98 and shows 3, 2.5
    // shows 2, and anything below 1.0 ends the count, so no 0 appears. That makes about three
    // seconds in all.
    if (currentCountDownTime < 1.0f) {
        isCountinDown = false;
        setText("", false);
        fadeShade(0.0f, 0.6f);
        if (services::SpriteAnimator* animator = handsSpriteAnimator.get()) {
            const int show = shows_;
            animator->Resume();
            animator->PlayAnimation(kHandsOut,
                                    [self = platform::Ref<HandsOverlay>(*this), show](bool) {
                                        if (self && self->shows_ == show) {
                                            self->handsOutEnded();
                                        }
                                    });
        } else {
            // Without an animator the uncovering is over at once, so the completion callback still
            // comes.
            handsOutEnded();
        }
        return;
    }
    const int whole = static_cast<int>(std::floor(currentCountDownTime));
    if (platform::Text* text = countDownText.get()) {
        text->setText(std::to_string(whole));
    }
    if (platform::SceneObject* bubble = countDownBubble.get()) {
        bubble->setActive(true);
    }
}

void HandsOverlay::handsOutEnded() {
    setHandsShown(false);
    setText("", false);
    if (std::function<void()> done = std::exchange(completionCallback, nullptr)) {
        done();
    }
}

void HandsOverlay::setHandsShown(bool shown) {
    if (services::SpriteAnimator* animator = handsSpriteAnimator.get()) {
        animator->object().setActive(shown);
    }
    if (platform::Image* dusk = shade.get(); dusk && !shown) {
        dusk->object().setActive(false);
    } else if (dusk) {
        dusk->object().setActive(true);
    }
}

void HandsOverlay::setText(const char* text, bool shown) {
    if (platform::Text* t = countDownText.get()) {
        t->setText(text);
        t->object().setActive(shown);
    }
    // An empty bubble looks like something failed to load: it comes with the first number.
    if (platform::SceneObject* bubble = countDownBubble.get()) {
        // Shown with an empty text, the bubble stays hidden; handsOverEnded relies on this while
        // the first number is still to come.
        bubble->setActive(shown && text[0] != '\0');
    }
}

void HandsOverlay::fadeShade(float alpha, float seconds) {
    if (platform::Image* dusk = shade.get()) {
        platform::TweenTargets::fade(*dusk, alpha, seconds);
    }
}

}  // namespace house
