/*
 * Moves a running x across the active children, placing each before adding its width, then passes
 * the total to fitTo().
 */
#include "platform/toolkit/RowLayoutGroup.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {

void RowLayoutGroup::arrange() {
    auto* self = object().getComponent<RectTransform>();
    const float height = self != nullptr ? self->rect().height : 0.0f;
    float x = paddingLeft;
    bool first = true;
    for (RectTransform* child : children()) {
        if (!first) {
            x += spacingX;
        }
        first = false;
        const auto size = child->rect().size();
        // A child taller than the row starts at the top edge instead of above it.
        placeTopLeft(*child, x, std::max(0.0f, (height - size.y) * 0.5f));
        x += size.x;
    }
    // The left padding is also used on the right: padding 10, widths 50 and 30 and spacing 5 give
    // 105.
    fitTo(x + paddingLeft);
}

}  // namespace platform
