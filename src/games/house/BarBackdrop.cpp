/*
 * Fits a three-part band behind a bar of slots. Late in each tick it shows or hides the parts to
 * match the bar, then places them from the bar's current width and centre.
 */
#include "games/house/BarBackdrop.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/toolkit/RectTransform.h"

namespace house {

namespace {

void place(platform::SceneObject* part, float x, float width) {
    if (part == nullptr) {
        return;
    }
    if (auto* rect = part->getComponent<platform::RectTransform>()) {
        rect->setAnchoredPosition({x, rect->anchoredPosition().y});
        rect->setSize({width, rect->rect().height});
    }
}

}  // namespace

void BarBackdrop::onLateTick() {
    platform::SceneObject* slots = bar.get();
    const bool shown = slots != nullptr && slots->activeInHierarchy() && slots->childCount() > 0;
    for (const auto& part : {left, middle, right}) {
        if (platform::SceneObject* p = part.get(); p && p->activeSelf() != shown) {
            p->setActive(shown);
        }
    }
    if (!shown) {
        return;
    }
    const auto* rect = slots->getComponent<platform::RectTransform>();
    const float width = rect != nullptr ? rect->rect().width + 2.0f * padding : 0.0f;
    // Slots 400 wide make 452 with padding, leaving 292 for the middle; the caps then sit 186
    // either side of the centre. Below a total of 160 the middle stays at zero instead of going
    // negative.
    const float middleWidth = std::max(0.0f, width - 2.0f * capWidth);
    const float centre = rect != nullptr ? rect->anchoredPosition().x : 0.0f;
    place(left.get(), centre - middleWidth * 0.5f - capWidth * 0.5f, capWidth);
    place(middle.get(), centre, middleWidth + 2.0f);  // a hair wider: no seam at the caps
    place(right.get(), centre + middleWidth * 0.5f + capWidth * 0.5f, capWidth);
}

}  // namespace house
