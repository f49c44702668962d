/*
 * Holds what colliders of every shape share: their settings, and their entry into and exit from
 * the physics world as the component is enabled, disabled and destroyed. Setters store the value
 * first; trigger and material changes then go to the world if fixtures exist, while geometry
 * changes only leave a mark. Bounds come from the shape describing itself to a sink, so they need
 * no physics state.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

// Collects the shape's corners in world space.
class BoundsBuilder : public ShapeSink {
public:
    BoundsBuilder(const Transform& transform, Vec2 offset)
        : transform_(transform), offset_(offset) {
        // Subtracting the transformed origin removes the translation, leaving the lengths of the
        // two unit axes. With scales 2 and 3, `scale_` is 3 and a radius of 0.5 becomes 1.5.
        const Vec3 o = transform.transformPoint({0.0f, 0.0f, 0.0f});
        scale_ = std::max((transform.transformPoint({1.0f, 0.0f, 0.0f}) - o).xy().length(),
                          (transform.transformPoint({0.0f, 1.0f, 0.0f}) - o).xy().length());
    }

    void circle(Vec2 center, float radius) override {
        const Vec2 c = toWorld(center);
        const float r = radius * scale_;
        include(c - Vec2{r, r});
        include(c + Vec2{r, r});
    }
    void polygon(std::span<const Vec2> points) override {
        for (Vec2 p : points) {
            include(toWorld(p));
        }
    }
    void chain(std::span<const Vec2> points) override { polygon(points); }

    Bounds2D result() const {
        // A shape that described no points gets a zero-size rectangle at the object's position.
        if (empty_) {
            const Vec2 at = transform_.position().xy();
            return {at, at};
        }
        return bounds_;
    }

private:
    Vec2 toWorld(Vec2 local) const {
        const Vec2 p = local + offset_;
        return transform_.transformPoint({p.x, p.y, 0.0f}).xy();
    }
    void include(Vec2 p) {
        // The first point replaces the default rectangle, which would otherwise pull the origin
        // into the bounds.
        if (empty_) {
            bounds_ = {p, p};
            empty_ = false;
            return;
        }
        bounds_.min = {std::min(bounds_.min.x, p.x), std::min(bounds_.min.y, p.y)};
        bounds_.max = {std::max(bounds_.max.x, p.x), std::max(bounds_.max.y, p.y)};
    }

    const Transform& transform_;
    Vec2 offset_;
    float scale_ = 1.0f;
    Bounds2D bounds_;
    bool empty_ = true;
};

}  // namespace

// Copies the settings only. World pointer, fixtures and flags keep their defaults, so the copy
// does not share the original's physics state and enters the world through its own `onEnable`.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      material_(other.material_) {}

Collider2D::~Collider2D() {
    // Normally out of the world since its disable handler; this is the safety net.
    if (world_ != nullptr && inWorld_) {
        world_->removeCollider(*this, false);
    }
}

void Collider2D::setTrigger(bool trigger) {
    if (trigger == isTrigger_) {
        return;
    }
    isTrigger_ = trigger;
    // Without fixtures for the current owner there is nothing to update, and the stored value is
    // enough.
    if (world_ != nullptr && attached_) {
        world_->triggerChanged(*this);
    }
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (world_ != nullptr && attached_) {
        world_->materialChanged(*this);
    }
}

void Collider2D::shapeChanged() {
    // Nothing is rebuilt here, so several changes in a row set the same mark; `bounds` shows the
    // new geometry at once.
    shapeDirty_ = true;
}

PhysicsBody* Collider2D::attachedBody() const {
    if (world_ != nullptr && attached_) {
        return attachedBody_.get();
    }
    // `attachedBody_` counts only while attached. Otherwise the world is asked for the owner, or,
    // with no world set, the object and its parents are searched.
    return world_ != nullptr ? world_->ownerOf(*this)
                             : object().getComponentInParent<PhysicsBody>();
}

Bounds2D Collider2D::bounds() const {
    BoundsBuilder builder(transform(), offset_);
    describe(builder);
    return builder.result();
}

bool Collider2D::contains(Vec2 worldPoint) {
    // Looks the world up through the engine, so it does not depend on `world_` having been set by
    // `onEnable`.
    return PhysicsWorld::of(engine()).colliderContains(*this, worldPoint);
}

void Collider2D::onEnable() {
    world_ = &PhysicsWorld::of(engine());
    world_->addCollider(*this);
}

void Collider2D::onDisable() {
    if (world_ != nullptr) {
        world_->removeCollider(*this);
    }
}

void Collider2D::onDestroy() {
    // Null for a collider that was never enabled, which the world has nothing to forget about.
    if (world_ != nullptr) {
        world_->forgetCollider(*this);
    }
}

}  // namespace platform
