#include "services/DraggableComponent.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "services/VelocityLimitComponent.h"

namespace services {

using platform::Vec2;
using platform::Vec3;

void DraggableComponent::onStart() {
    spriteRenderer = object().getComponent<platform::SpriteRenderer>();
    rigidbody2dComponent = object().getComponent<platform::PhysicsBody>();
    setDrawingOrder(defaultZIndex);
}

void DraggableComponent::onTick() {
    const platform::Input& input = engine().input();
    if (input.pointerDown() && !isGrabbing) {
        tryGrab();
    } else if (input.pointerHeld() && isGrabbing) {
        follow();
    } else if (!input.pointerHeld() && isGrabbing) {
        release();
    }
}

// The touch in the object's depth plane.
bool DraggableComponent::touchPoint(Vec3& point) const {
    platform::Camera* camera = platform::Camera::main(engine());
    if (camera == nullptr) {
        camera = platform::Camera::first(engine());
    }
    if (camera == nullptr) {
        return false;
    }
    const Vec2 screen = engine().input().pointerPosition();
    const float depth = transform().position().z - camera->transform().position().z;
    point = camera->screenToWorldPoint({screen.x, screen.y, depth});
    return true;
}

void DraggableComponent::tryGrab() {
    Vec3 point;
    if (!touchPoint(point)) {
        return;
    }
    lastGrabPosition_ = point;
    // The camera looks straight along the depth axis, so the ray along it is a point query.
    platform::Collider2D* hit = platform::PhysicsWorld::of(engine()).colliderAt({point.x, point.y});
    if (hit == nullptr || &hit->object() != &object()) {
        return;
    }
    isGrabbing = true;
    const Vec3 position = transform().position();
    initialGrabDelta_ = {position.x - point.x, position.y - point.y, 0.0f};
    if (!grabLayer.empty()) {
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
    setDrawingOrder(grabZIndex);
    if (scaleOnGrab) {
        transform().setLocalScale(transform().localScale() * scaleMultiplier);
    }
}

void DraggableComponent::follow() {
    Vec3 point;
    if (!touchPoint(point)) {
        return;
    }
    const Vec3 position = transform().position();
    const Vec3 target = Vec3{point.x, point.y, position.z} + initialGrabDelta_;
    platform::PhysicsBody* body = rigidbody2dComponent.get();
    if (moveWithVelocity && body != nullptr) {
        body->setVelocity(Vec2{target.x - position.x, target.y - position.y} * kFollowRate);
    } else {
        transform().setPosition(target);
    }
}

void DraggableComponent::release() {
    initialGrabDelta_ = {};
    isGrabbing = false;
    if (!grabLayer.empty()) {
        object().setLayer(initialLayer);
    }
    if (disableVelocityLimitOnDrag) {
        setVelocityLimit(true);
    }
    setDrawingOrder(dropZIndex);
    if (scaleOnGrab) {
        transform().setLocalScale(transform().localScale() / scaleMultiplier);
    }
    OnLetGo.invoke(object());
}

void DraggableComponent::LetGo() {
    initialGrabDelta_ = {};
    isGrabbing = false;
    if (platform::PhysicsBody* body = rigidbody2dComponent.get()) {
        body->setBodyType(dropRigidBodyType);
    }
    const platform::Ref<DraggableComponent> self(this);
    OnLetGo.invoke(object());
    if (self) {
        setDrawingOrder(dropZIndex);
    }
}

void DraggableComponent::ResetGrabPosition(Vec3 position) {
    lastGrabPosition_ = position;
    initialGrabDelta_ = {};
}

void DraggableComponent::Pause() {
    setEnabled(false);
}

void DraggableComponent::Resume() {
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
