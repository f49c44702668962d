/*
 * Keeps one turned-over flag per page and changes it only through turn(), so flag and card side
 * move together, whether a tap or the late tick asks.
 */
#include "scenes/CardFlipper.h"

#include "ui/FlipView.h"
#include "ui/SlideView.h"

namespace scenes {

bool CardFlipper::isTurnedOver(int page) const {
    // Before the first turn the list is empty, so every page counts as front side up.
    return page >= 0 && page < static_cast<int>(turnedOver_.size()) && turnedOver_[page];
}

void CardFlipper::Toggle() {
    if (slideView) {
        const int page = slideView->CurrentPage();
        turn(page, !isTurnedOver(page));
    }
}

void CardFlipper::turn(int page, bool over) {
    if (page < 0 || page >= static_cast<int>(cards.size()) || !cards[page]) {
        return;
    }
    // Sized to `cards` before indexing; added pages start front side up.
    turnedOver_.resize(cards.size(), false);
    if (turnedOver_[page] == over) {
        return;
    }
    turnedOver_[page] = over;
    over ? cards[page]->FlipToBackSide() : cards[page]->FlipToFrontSide();
}

void CardFlipper::onLateTick() {
    if (!slideView) {
        return;
    }
    const int shown = slideView->CurrentPage();
    for (int page = 0; page < static_cast<int>(turnedOver_.size()); ++page) {
        if (page != shown && turnedOver_[page]) {
            turn(page, false);
        }
    }
}

}  // namespace scenes
