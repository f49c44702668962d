#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/toolkit/DragHandler.h"
#include "platform/toolkit/PointerClickHandler.h"

namespace platform {

class RectTransform;

// Scrolls its content sideways inside a viewport by dragging. Past the content's ends the drag
// stretches less and less and springs back when let go (elasticity); a fling glides on and slows
// (inertia). Derive from it to hook the drag and click handlers; call the base first.
class ScrollView : public Component, public DragHandler, public PointerClickHandler {
public:
    void setViewport(RectTransform* viewport);
    void setContent(RectTransform* content);
    RectTransform* viewport() const;
    RectTransform* content() const;

    bool inertia = true;
    // Share of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    // Seconds the spring back takes (roughly).
    float elasticity = 0.1f;

    Vec2 velocity() const { return {velocityX_, 0.0f}; }
    void stopMovement() { velocityX_ = 0.0f; }
    bool dragging() const { return dragging_; }
    // How far the content lies beyond its allowed range (0 inside it), in viewport units.
    float overshoot() const;

    void onBeginDrag(PointerData& data) override;
    void onDrag(PointerData& data) override;
    void onEndDrag(PointerData& data) override;
    void onPointerClick(PointerData& data) override;

protected:
    void onLateTick() override;

private:
    bool pointerInViewport(const PointerData& data, float& x) const;
    float contentX() const;
    void setContentX(float x);

    Ref<RectTransform> viewport_;
    Ref<RectTransform> content_;
    bool dragging_ = false;
    float pointerStartX_ = 0.0f;
    float contentStartX_ = 0.0f;
    float previousX_ = 0.0f;
    float velocityX_ = 0.0f;
};

}  // namespace platform
