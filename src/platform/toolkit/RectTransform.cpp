/*
 * Works out a rectangle's size and place from its anchors, pivot, size delta and offset. Sizes are
 * not cached: rect() climbs through the parents each time. Setters that change the shape call
 * settle(), which places this rectangle, runs its layout groups and then descends to the children.
 * anchored_, written_ and placed_ together tell an offset set here from a direct write to the
 * transform.
 */
#include "platform/toolkit/RectTransform.h"

#include "platform/SceneObject.h"
#include "platform/toolkit/LayoutGroup.h"

namespace platform {

void RectTransform::setAnchorMin(Vec2 a) {
    anchorMin_ = a;
    settle();
}
void RectTransform::setAnchorMax(Vec2 a) {
    anchorMax_ = a;
    settle();
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    settle();
}
void RectTransform::setPivot(Vec2 p) {
    pivot_ = p;
    settle();
}
void RectTransform::setSizeDelta(Vec2 s) {
    sizeDelta_ = s;
    settle();
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec2 local = transform().localPosition().xy();
    // With an offset of 10 and a written x of 50, an object moved directly to 53 reports 13.
    return placed_ ? anchored_ + (local - written_) : anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    anchored_ = p;
    // Taking the current position as written makes place() see no difference; otherwise an earlier
    // direct write would be added to p.
    written_ = transform().localPosition().xy();
    placed_ = true;
    place();
}

void RectTransform::setSize(Vec2 size) {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent != nullptr ? parent->rect().size() : Vec2{};
    // The inverse of rect(): with anchors 0 to 1 in a parent 400 wide, a wanted width of 300 gives
    // a delta of -100.
    setSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * parentSize.x,
                  size.y - (anchorMax_.y - anchorMin_.y) * parentSize.y});
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* parent = object().parent();
    return parent != nullptr ? parent->getComponent<RectTransform>() : nullptr;
}

RectTransform::Rect RectTransform::rect() const {
    Vec2 size = sizeDelta_;
    // A negative root width means this is no canvas root; otherwise the root size replaces anchors
    // and delta.
    if (rootSize_.x >= 0.0f) {
        size = rootSize_;
    } else if (const RectTransform* parent = parentRect()) {
        const Vec2 parentSize = parent->rect().size();
        size.x += (anchorMax_.x - anchorMin_.x) * parentSize.x;
        size.y += (anchorMax_.y - anchorMin_.y) * parentSize.y;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        return {};
    }
    const Rect p = parent->rect();
    const Vec2 lo{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
    const Vec2 hi{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::place() {
    if (rootSize_.x >= 0.0f || parentRect() == nullptr) {
        return;  // a root keeps the placement its canvas or scene gives it
    }
    Transform& t = transform();
    if (!placed_) {
        // The first placement takes the object's local position as written so far as the offset.
        anchored_ = t.localPosition().xy();
        placed_ = true;
    } else {
        anchored_ = anchoredPosition();
    }
    const Vec2 at = anchorReference() + anchored_;
    t.setLocalPosition({at.x, at.y, t.localPosition().z});
    written_ = at;
}

void RectTransform::settle() {
    place();
    SceneObject& self = object();
    // Layouts run after place() and before the descent, so the children settle against the anchors
    // and offsets that arrange() gave them.
    for (LayoutGroup* layout : self.getComponents<LayoutGroup>()) {
        if (layout->enabled()) {
            layout->arrange();
        }
    }
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        if (auto* child = self.child(i).getComponent<RectTransform>()) {
            child->settle();
        }
    }
}

}  // namespace platform
