/*
 * Plays a flip as one sequence of two rotations, first to 90 degrees and then on to 180 or 0, and
 * switches BackSideView between them. The back starts hidden, and turn_ keeps the current sequence
 * so that a new flip can end it.
 */
#include "ui/FlipView.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

namespace ui {
namespace {

// The time for each of the two rotations, so a whole flip takes 0.5 s.
constexpr float kHalfTurnSeconds = 0.25f;

}  // namespace

void FlipView::onStart() {
    if (BackSideView) {
        BackSideView->setActive(false);
    }
}

void FlipView::FlipToBackSide() {
    flip(true);
}

void FlipView::FlipToFrontSide() {
    flip(false);
}

void FlipView::flip(bool toBack) {
    using platform::Ease;
    using platform::Tweens;
    // Otherwise an unfinished flip and the new one would both rotate the card.
    turn_.kill();
    const platform::Ref<FlipView> self(*this);
    auto edgeOn = Tweens::localRotate(object(), {0, 90, 0}, kHalfTurnSeconds);
    edgeOn->setEase(Ease::InSine);
    auto rest = Tweens::localRotate(object(), {0, toBack ? 180.0f : 0.0f, 0}, kHalfTurnSeconds);
    rest->setEase(Ease::OutSine);
    auto turn = Tweens::sequence(engine());
    turn->append(edgeOn)
        .appendCallback([self, toBack] {
            if (self && self->BackSideView) {
                self->BackSideView->setActive(toBack);
            }
        })
        .append(rest);
    turn->linkTo(object());
    turn_ = turn;
}

}  // namespace ui
