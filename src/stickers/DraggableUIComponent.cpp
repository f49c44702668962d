/*
 * Drags an element by recording its state at the press and working out every later position from
 * that record. onPointerDown stores the scale, the pointer's id and screen point, and the
 * element's local position; onTick adds the pointer's movement since then to the stored position.
 * Nothing is accumulated from tick to tick, so rounding errors do not build up. Release ends the
 * drag and restores the stored scale, leaving the element where the last tick put it.
 */
#include "stickers/DraggableUIComponent.h"

#include <cstdio>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/InterfaceEvents.h"
#include "platform/toolkit/PointerData.h"
#include "platform/toolkit/RectTransform.h"
#include "services/OnScreenDebug.h"

namespace stickers {
namespace {

using platform::Vec2;
using platform::Vec3;

#ifdef NDEBUG
constexpr bool kDebugText = false;
#else
constexpr bool kDebugText = true;
#endif

// Called just from branches that are discarded when NDEBUG is defined, hence the attribute.
[[maybe_unused]] std::string text(Vec2 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
    return buffer;
}

}  // namespace

void DraggableUIComponent::onPointerDown(platform::PointerData& data) {
    // Read before enlarging, because onPointerUp writes this value back.
    defaultScale = transform().localScale();
    transform().setLocalScale(defaultScale * pressScale);
    platform::Log::info(object().name() + "Game Object Click in Progress");
    platform::InterfaceEvents::passToParent<platform::PointerDownHandler>(
        *this, data, &platform::PointerDownHandler::onPointerDown);
    isHolding = true;
    pointerId = data.pointerId;
    initialGrabPosition = {data.position.x, data.position.y, 0.0f};
    const Vec3 local = transform().localPosition();
    positionBeforeDrag = {local.x, local.y};
}

void DraggableUIComponent::onPointerUp(platform::PointerData& data) {
    isHolding = false;
    transform().setLocalScale(defaultScale);
    platform::Log::info(object().name() + "No longer being clicked");
    platform::InterfaceEvents::passToParent<platform::PointerUpHandler>(
        *this, data, &platform::PointerUpHandler::onPointerUp);
}

// While held, follows the pointer that made the press, so a second finger does not pull the
// element away. Falls back to the general pointer position when nothing is held or that pointer is
// no longer listed.
Vec2 DraggableUIComponent::pointerPosition() const {
    const platform::Input& input = engine().input();
    if (isHolding) {
        for (const platform::Pointer& p : input.pointers()) {
            if (p.id == pointerId) {
                return p.position;
            }
        }
    }
    return input.pointerPosition();
}

bool DraggableUIComponent::toParent(Vec2 screen, Vec2& local) const {
    const auto* canvas = object().getComponentInParent<platform::Canvas>();
    if (canvas == nullptr) {
        return false;
    }
    const Vec3 onPlane = canvas->screenToCanvasPlane(screen);
    const platform::SceneObject* parent = object().parent();
    // Without a parent, local space is the same as the space of the plane point, so it is used
    // unchanged.
    local =
        parent != nullptr ? parent->transform().inverseTransformPoint(onPlane).xy() : onPlane.xy();
    return true;
}

void DraggableUIComponent::onTick() {
    const Vec2 pointer = pointerPosition();
    if constexpr (kDebugText) {
        services::OnScreenDebug& debug = services::OnScreenDebug::Instance();
        debug.Clear();
        debug.Log(std::string("holding:") + (isHolding ? "true" : "false"));
        debug.Log("mouse pos:" + text(pointer));
    }
    if (!isHolding) {
        return;
    }
    Vec2 now;
    Vec2 then;
    // Both points go through the canvas and parent as they are on this tick, so their difference
    // is in one space. Without a canvas the element stays put.
    if (!toParent(pointer, now) || !toParent(initialGrabPosition.xy(), then)) {
        return;
    }
    // The movement in the parent's own units, so the element stays under the finger whatever
    // the canvas's scale.
    const Vec2 delta = now - then;
    if constexpr (kDebugText) {
        services::OnScreenDebug& debug = services::OnScreenDebug::Instance();
        debug.Log("wi:" + text(now));
        debug.Log("ii:" + text(then));
        debug.Log("Delta:" + text(delta));
    }
    // A press at (100, 50) now at (130, 40) gives a delta of (30, -10), so an element that began
    // at (5, 5) goes to (35, -5).
    const Vec2 at = positionBeforeDrag + delta;
    transform().setLocalPosition({at.x, at.y, 0.0f});
}

}  // namespace stickers
