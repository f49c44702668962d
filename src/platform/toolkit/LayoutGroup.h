#pragma once

#include <vector>

#include "platform/Component.h"

namespace platform {

class RectTransform;

// Arranges its object's active child rectangles. Runs whenever its rectangle settles: when the
// canvas draws, when a hit test needs the layout, and at the end of every frame.
class LayoutGroup : public Component {
public:
    float paddingLeft = 0.0f;
    float paddingTop = 0.0f;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    // Grow (or shrink) this rectangle's width to hold the children, as a scroll view's content
    // wants.
    bool fitWidth = false;

    virtual void arrange() = 0;

protected:
    std::vector<RectTransform*> children() const;
    // Puts a child's top-left corner at (x, -y) from this rectangle's top-left corner.
    void placeTopLeft(RectTransform& child, float x, float y) const;
    void fitTo(float contentWidth) const;
};

}  // namespace platform
