/*
 * Pages a slide view one step at a time and, in the late tick, sets the dots and arrows from the
 * view's current page, so the indicator keeps no page state of its own.
 */
#include "scenes/PageIndicator.h"

#include "platform/SceneObject.h"
#include "platform/toolkit/Image.h"
#include "ui/SlideView.h"

namespace scenes {
namespace {

constexpr float kShownScale = 1.35f;
constexpr float kOtherScale = 0.8f;
const platform::Color kShownColor{1.0f, 0.83f, 0.23f, 1.0f};

}  // namespace

void PageIndicator::PreviousPage() {
    step(-1);
}

void PageIndicator::NextPage() {
    step(+1);
}

void PageIndicator::step(int direction) {
    if (!slideView) {
        return;
    }
    // Pages run from 0 to pageCount inclusive: with pageCount 4, a step on from page 3 reaches 4,
    // and a step on from 4 is dropped.
    const int page = slideView->CurrentPage() + direction;
    if (page >= 0 && page <= slideView->pageCount) {
        slideView->ClearVideoTextures();
        slideView->GoToPage(page, true, false);
    }
}

void PageIndicator::onLateTick() {
    if (!slideView) {
        return;
    }
    const int page = slideView->CurrentPage();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // Dot i stands for page i; an empty reference is skipped but still takes up its index.
        if (platform::SceneObject* dot = dots[i].get()) {
            const bool shown = static_cast<int>(i) == page;
            const float s = shown ? kShownScale : kOtherScale;
            dot->transform().setLocalScale({s, s, 1.0f});
            if (auto* image = dot->getComponent<platform::Image>()) {
                image->setColor(shown ? kShownColor : platform::Color::white());
            }
        }
    }
    if (previousArrow) {
        previousArrow->setActive(page > 0);
    }
    if (nextArrow) {
        nextArrow->setActive(page < slideView->pageCount);
    }
}

}  // namespace scenes
