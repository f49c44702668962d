#pragma once

#include "platform/CopyableComponent.h"
#include "platform/Vec2.h"

namespace platform {

// A rectangle of the interface, placed in its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle ((0, 0) bottom left, (1, 1) top right); the
// pivot is a fraction of this rectangle; the anchored position is the pivot's offset from the
// anchor point (the anchors' rectangle at the pivot's fraction); the size delta is what the size
// adds to the anchors' span. The rectangle drives its object's local x and y; a direct write of
// those moves the anchored position with it.
class RectTransform : public CopyableComponent<RectTransform> {
public:
    struct Rect {
        float x = 0.0f;  // left, relative to the pivot
        float y = 0.0f;  // bottom, relative to the pivot
        float width = 0.0f;
        float height = 0.0f;
        Vec2 min() const { return {x, y}; }
        Vec2 max() const { return {x + width, y + height}; }
        Vec2 size() const { return {width, height}; }
        Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
        bool contains(Vec2 p) const {
            return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
        }
    };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s);
    // Sets the size delta so that the rectangle has this size.
    void setSize(Vec2 size);

    // This rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // Brings this rectangle and those below it up to date with their parents and layouts.
    void settle();
    // The parent's rectangle, or nothing at the root.
    RectTransform* parentRect() const;

    // The rectangle of the canvas root; set by its canvas.
    void setRootSize(Vec2 size) { rootSize_ = size; }

private:
    Vec2 anchorReference() const;
    void place();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 written_;  // the local x, y last written, to notice direct writes
    bool placed_ = false;
    Vec2 rootSize_{-1.0f, -1.0f};
};

}  // namespace platform
