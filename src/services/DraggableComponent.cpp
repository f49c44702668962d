/*
 * Each tick moves a held object or looks for a new press to grab it. A grab remembers the press
 * and the offset between object and finger; following adds that offset to the touch point and
 * drives either the body or the transform. The object's layer, scale, speed limiter and drawing
 * order are changed on grabbing and set again on release. Event handlers may destroy the object,
 * so code that goes on after raising an event first checks a reference to itself.
 */
#include "services/DraggableComponent.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/WorldView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "services/VelocityLimitComponent.h"

namespace services {

using platform::Vec2;
using platform::Vec3;

void DraggableComponent::onStart() {
    // Either may be absent: without a renderer the drawing order is left alone, and without a body
    // the object is moved by position.
    spriteRenderer = object().getComponent<platform::SpriteRenderer>();
    rigidbody2dComponent = object().getComponent<platform::PhysicsBody>();
    setDrawingOrder(defaultZIndex);
}

void DraggableComponent::onTick() {
    const platform::Input& input = engine().input();
    if (isGrabbing) {
        // A press lost without its lift lets go just as a lift does.
        const platform::Pointer* held = input.findPress(grabPress_);
        if (held != nullptr && held->held) {
            follow(held->position);
        } else {
            // `release()` raises OnLetGo, whose handler may destroy this component; nothing of it
            // may be touched afterwards without this check.
            const platform::Ref<DraggableComponent> self(this);
            release();
            if (!self) {
                return;
            }
        }
    }
    const platform::Pointer* primary = input.primary();
    // A press the interface took is not for the objects behind it.
    if (!isGrabbing && primary != nullptr && primary->wentDown && !primary->claimed) {
        tryGrab(*primary);
    }
}

// The touch in the object's depth plane.
bool DraggableComponent::touchPoint(Vec2 screen, Vec3& point) const {
    const platform::WorldView* view = platform::WorldView::main(engine());
    if (view == nullptr) {
        return false;
    }
    // Cameras look straight along the depth axis: x and y are the same in every plane.
    point = view->screenToWorldPoint({screen.x, screen.y, 0.0f});
    point.z = transform().position().z;
    return true;
}

void DraggableComponent::tryGrab(platform::Pointer pointer) {
    Vec3 point;
    if (!touchPoint(pointer.position, point)) {
        return;
    }
    lastGrabPosition_ = point;
    // The camera looks straight along the depth axis, so the ray along it is a point query.
    platform::Collider2D* hit = platform::PhysicsWorld::of(engine()).colliderAt({point.x, point.y});
    if (hit == nullptr || &hit->object() != &object()) {
        return;
    }
    isGrabbing = true;
    grabPress_ = pointer.press;
    const Vec3 position = transform().position();
    // Keeps the object from jumping under the finger: an object at (2, 3) touched at (1.5, 3.2)
    // stores (0.5, -0.2).
    initialGrabDelta_ = {position.x - point.x, position.y - point.y, 0.0f};
    if (!grabLayer.empty()) {
        // Saved before the layer name is looked up, so release restores the right layer even when
        // the name is unknown and nothing was switched.
        initialLayer = object().layer();
        if (const int layer = platform::Layers::byName(grabLayer); layer >= 0) {
            object().setLayer(layer);
        }
    }
    if (disableVelocityLimitOnDrag) {
        setVelocityLimit(false);
    }
    const platform::Ref<DraggableComponent> self(this);
    OnGrab.invoke(object());
    if (!self) {
        return;
    }
    // Drawing order and scale follow the event, so handlers of OnGrab still see the object at its
    // old size.
    setDrawingOrder(grabZIndex);
    if (scaleOnGrab) {
        transform().setLocalScale(transform().localScale() * scaleMultiplier);
    }
}

void DraggableComponent::follow(Vec2 screen) {
    Vec3 point;
    if (!touchPoint(screen, point)) {
        return;
    }
    const Vec3 position = transform().position();
    const Vec3 target = Vec3{point.x, point.y, position.z} + initialGrabDelta_;
    platform::PhysicsBody* body = rigidbody2dComponent.get();
    if (moveWithVelocity && body != nullptr) {
        // A gap of 0.3 units gives a speed of 3 units a second; it is worked out anew each tick,
        // so the object slows as it nears the finger.
        body->setVelocity(Vec2{target.x - position.x, target.y - position.y} * kFollowRate);
    } else {
        transform().setPosition(target);
    }
}

// Ends a drag after the finger lifts or its press is lost. Unlike `LetGo()` it leaves the body
// type alone.
void DraggableComponent::release() {
    initialGrabDelta_ = {};
    isGrabbing = false;
    grabPress_ = 0;
    if (!grabLayer.empty()) {
        object().setLayer(initialLayer);
    }
    if (disableVelocityLimitOnDrag) {
        setVelocityLimit(true);
    }
    setDrawingOrder(dropZIndex);
    if (scaleOnGrab) {
        // Undoes the enlargement by division, so `scaleMultiplier` must be non-zero and must not
        // change during a drag.
        transform().setLocalScale(transform().localScale() / scaleMultiplier);
    }
    // Raised last, as a handler may destroy this object.
    OnLetGo.invoke(object());
}

void DraggableComponent::LetGo() {
    initialGrabDelta_ = {};
    isGrabbing = false;
    grabPress_ = 0;
    if (platform::PhysicsBody* body = rigidbody2dComponent.get()) {
        body->setBodyType(dropRigidBodyType);
    }
    const platform::Ref<DraggableComponent> self(this);
    OnLetGo.invoke(object());
    if (self) {
        setDrawingOrder(dropZIndex);
    }
}

// With the offset cleared, a held object heads for the touch point itself on the next follow.
void DraggableComponent::ResetGrabPosition(Vec3 position) {
    lastGrabPosition_ = position;
    initialGrabDelta_ = {};
}

void DraggableComponent::Pause() {
    setEnabled(false);
}

void DraggableComponent::Resume() {
    // Resuming puts back the default order, even if the object was last drawn at its drop or
    // collision order.
    setDrawingOrder(defaultZIndex);
    setEnabled(true);
}

void DraggableComponent::onCollisionBegin(const platform::Contact& /*contact*/) {
    if (changeZIndexOnCollision) {
        setDrawingOrder(collisionZIndex);
    }
}

void DraggableComponent::setDrawingOrder(int order) {
    if (platform::SpriteRenderer* renderer = spriteRenderer.get()) {
        renderer->setSortingOrder(order);
    }
}

void DraggableComponent::setVelocityLimit(bool enabled) {
    if (auto* limit = object().getComponent<VelocityLimitComponent>()) {
        limit->setEnabled(enabled);
    }
}

}  // namespace services
