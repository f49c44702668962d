#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/ShapeSink.h"

class b2Body;
class b2Fixture;

namespace platform {

class PhysicsBody;
class PhysicsWorld;

enum class ColliderShape { Box, Circle, Edge, Polygon };

// A 2D shape on a scene object, taking part in contacts and queries while it is active and
// enabled. It belongs to the nearest active, enabled PhysicsBody on its object or above it;
// without one it is a fixed collider of its own that follows its object's transform.
//
// Switching it off (or deactivating or destroying its object) takes it out of the world at
// once and ends its contacts; switching it on again puts it back, and an overlap that still
// exists begins again at the next step. Its identity is `instanceId()`.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    virtual ColliderShape shapeType() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Shifts the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);

    // The body this collider belongs to, or null for a collider of its own.
    PhysicsBody* attachedBody() const;
    // The world rectangle around the shape, from the object's current transform (also while
    // switched off).
    Bounds2D bounds() const;
    // Whether the world point lies inside the shape (never for an edge).
    bool contains(Vec2 worldPoint);

protected:
    // Describes the shape in the object's local space; offset() is the caller's to add.
    virtual void describe(ShapeSink& sink) const = 0;
    // Derived types call this when their geometry changes.
    void shapeChanged();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial material_;

    // Physics state, owned and kept by the world.
    PhysicsWorld* world_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;    // when it belongs to no PhysicsBody
    b2Body* frameBody_ = nullptr;  // the Box2D body its fixtures are on
    Ref<PhysicsBody> attachedBody_;
    bool inWorld_ = false;   // registered with the world
    bool attached_ = false;  // fixtures made for the current owner
    bool shapeDirty_ = false;
    bool moved_ = false;  // its own fixed body was moved by the transform
    int appliedLayer_ = 0;
    std::uint32_t generation_ = 0;
    float frame_[6] = {};  // local-to-body affine map the fixtures were built with
};

}  // namespace platform
