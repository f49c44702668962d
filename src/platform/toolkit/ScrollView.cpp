/*
 * Moves the content's anchored x, either straight from the pointer or once per late tick. The drag
 * handlers record where pointer and content started and set the position from those. onLateTick()
 * measures velocity while dragging_ is set, and afterwards uses that velocity to spring back or
 * glide. overshoot() decides between the two and always measures the content where it currently
 * stands.
 */
#include "platform/toolkit/ScrollView.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/PointerData.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {
namespace {

// Beyond the end, each further unit of drag moves the content less, never more than the
// viewport's width in all.
float rubber(float over, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // For a view 200 wide, an overshoot of 100 becomes about 43.
    const float stretched = (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
    return over < 0.0f ? -stretched : stretched;
}

// Critically damped approach of `current` to `target` over about `smoothTime` seconds.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never pass the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

}  // namespace

void ScrollView::setViewport(RectTransform* viewport) {
    viewport_ = viewport;
}
void ScrollView::setContent(RectTransform* content) {
    content_ = content;
}
RectTransform* ScrollView::viewport() const {
    return viewport_ ? viewport_.get() : object().getComponent<RectTransform>();
}
RectTransform* ScrollView::content() const {
    return content_.get();
}

float ScrollView::contentX() const {
    return content_ ? content_->anchoredPosition().x : 0.0f;
}

void ScrollView::setContentX(float x) {
    if (content_ && std::isfinite(x)) {
        content_->setAnchoredPosition({x, content_->anchoredPosition().y});
    }
}

float ScrollView::overshoot() const {
    const RectTransform* view = viewport();
    if (!content_ || view == nullptr) {
        return 0.0f;
    }
    // Both rectangles' horizontal extents in the viewport's space.
    const RectTransform::Rect v = view->rect();
    const RectTransform::Rect c = content_->rect();
    const Transform& vt = view->transform();
    const Transform& ct = content_->transform();
    // Both edges pass through world space, so a scale between content and viewport is accounted
    // for.
    const float left = vt.inverseTransformPoint(ct.transformPoint({c.x, 0, 0})).x;
    const float right = vt.inverseTransformPoint(ct.transformPoint({c.x + c.width, 0, 0})).x;
    const float viewLeft = v.x;
    const float viewRight = v.x + v.width;
    if (right - left <= v.width) {
        return left - viewLeft;  // shorter than the view: it rests at the left edge
    }
    // The sign gives the direction, and subtracting the result from the content's x closes the
    // gap. In a view from 0 to 200, content 300 wide gives 30 with its left edge at 30, and -50
    // with its right edge at 150.
    if (left > viewLeft) {
        return left - viewLeft;
    }
    if (right < viewRight) {
        return right - viewRight;
    }
    return 0.0f;
}

bool ScrollView::pointerInViewport(const PointerData& data, float& x) const {
    const RectTransform* view = viewport();
    Vec2 local;
    if (view == nullptr || !Canvas::screenToLocalPoint(*view, data.position, local)) {
        return false;
    }
    // A pointer that maps to no number (a NaN touch, a canvas scaled to nothing) moves nothing.
    if (!std::isfinite(local.x)) {
        return false;
    }
    x = local.x;
    return true;
}

void ScrollView::onBeginDrag(PointerData& data) {
    // If the pointer maps to no point, the drag is not started and velocity keeps its value.
    if (!content_ || !pointerInViewport(data, pointerStartX_)) {
        return;
    }
    dragging_ = true;
    velocityX_ = 0.0f;
    contentStartX_ = contentX();
    previousX_ = contentStartX_;
}

void ScrollView::onDrag(PointerData& data) {
    float x = 0.0f;
    if (!dragging_ || !pointerInViewport(data, x)) {
        return;
    }
    // Measured from the start of the drag, so the stretching of earlier events does not build up.
    float target = contentStartX_ + (x - pointerStartX_);
    // The content goes to the unstretched position first because overshoot() reads its actual
    // placement; the excess is then swapped for its stretched value.
    setContentX(target);
    const float over = overshoot();
    if (over != 0.0f) {
        const RectTransform* view = viewport();
        target = target - over + rubber(over, view != nullptr ? view->rect().width : 0.0f);
        setContentX(target);
    }
}

void ScrollView::onEndDrag(PointerData& /*data*/) {
    dragging_ = false;
}

// Empty, yet it matters: as a click handler, this view ends the upward search, so taps its content
// does not answer go no further up.
void ScrollView::onPointerClick(PointerData& /*data*/) {}

void ScrollView::onLateTick() {
    if (!content_) {
        return;
    }
    const float dt = engine().time().unscaledDeltaTime();
    // The velocity measurement below divides by dt.
    if (dt <= 0.0f) {
        return;
    }
    if (!std::isfinite(velocityX_)) {
        velocityX_ = 0.0f;
    }
    if (dragging_) {
        if (inertia) {
            const float measured = (contentX() - previousX_) / dt;
            // Smooths the measured speed: a 0.02 s frame takes over 20% of the difference, and
            // frames of 0.1 s or longer take all of it.
            velocityX_ += (measured - velocityX_) * std::min(1.0f, dt * 10.0f);
        }
        previousX_ = contentX();
        return;
    }
    const float over = overshoot();
    if (over != 0.0f) {
        const float x = contentX();
        float speed = velocityX_;
        setContentX(smoothDamp(x, x - over, speed, elasticity, dt));
        // Speeds under one unit per second count as rest, here and in the glide.
        velocityX_ = std::abs(speed) < 1.0f ? 0.0f : speed;
    } else if (inertia && velocityX_ != 0.0f) {
        // The power makes the slowdown independent of frame rate: at 0.135, one second leaves
        // 13.5% however many frames it spans.
        velocityX_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocityX_) < 1.0f) {
            velocityX_ = 0.0f;
        }
        setContentX(contentX() + velocityX_ * dt);
    } else {
        velocityX_ = 0.0f;
    }
    previousX_ = contentX();
}

}  // namespace platform
