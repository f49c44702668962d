#pragma once

#include <vector>

#include "platform/CopyableComponent.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

class b2Body;

namespace platform {

class Collider2D;
class PhysicsWorld;

enum class BodyType {
    Dynamic,    // moved by gravity, forces and contacts
    Kinematic,  // moved by its velocity or its transform; pushes dynamic bodies, nothing pushes it
    Static,     // stays unless its transform is written
};

enum class ForceMode {
    Force,    // spread over the next physics step (newtons)
    Impulse,  // a change of momentum now
};

// Bit flags of PhysicsBody::constraints().
struct BodyConstraints {
    static constexpr unsigned kNone = 0;
    static constexpr unsigned kFreezePositionX = 1;
    static constexpr unsigned kFreezePositionY = 2;
    static constexpr unsigned kFreezeRotation = 4;
    static constexpr unsigned kFreezePosition = kFreezePositionX | kFreezePositionY;
    static constexpr unsigned kFreezeAll = kFreezePosition | kFreezeRotation;
};

// A 2D physics body on a scene object. Physics moves the object (its transform is written
// after each step); writing the transform, directly or by moving a parent, moves the body
// too, at the next step or query. The colliders on the object and on its children (down to
// the next body) are its shapes. Rotation is about the view axis, in degrees.
class PhysicsBody : public CopyableComponent<PhysicsBody> {
public:
    PhysicsBody() = default;
    explicit PhysicsBody(BodyType type) : type_(type) {}
    PhysicsBody(const PhysicsBody& other);
    ~PhysicsBody() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Forces add up until the next physics step, which uses and clears them. Only dynamic
    // bodies respond.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Mass in kilograms, whatever the shapes' sizes (1 by default).
    float mass() const { return mass_; }
    void setMass(float mass);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);

    // BodyConstraints flags. Frozen position axes are held where they were before each step.
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned constraints);
    bool fixedRotation() const { return (constraints_ & BodyConstraints::kFreezeRotation) != 0; }
    void setFixedRotation(bool fixed);

    // A body at rest falls asleep (costs nothing, keeps its contacts) unless this is off.
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void setSleepingAllowed(bool allowed);
    bool isAwake() const;
    void wakeUp();
    void sleep();

    // Where physics has the body: the object's world position and angle about the view axis.
    Vec2 position() const;
    float rotation() const;

    // The colliders that belong to this body right now.
    std::vector<Collider2D*> attachedColliders() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    void applyMass();

    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    unsigned constraints_ = BodyConstraints::kNone;
    bool sleepingAllowed_ = true;
    // Kept until the Box2D body exists.
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;
    Vec2 pendingForce_;
    Vec2 pendingImpulse_;

    // Physics state, owned and kept by the world.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Ref<Collider2D>> colliders_;
    bool inWorld_ = false;
    bool massDirty_ = false;
    bool moved_ = false;  // has moved or been anything but static: not part of the scenery
    // The object's pose as last written by or read into physics; a different pose means the
    // transform was written.
    Vec2 syncedPosition_;
    float syncedAngle_ = 0.0f;  // radians
    Vec2 physicsPosition_;      // Box2D's pose when last synced
    float physicsAngle_ = 0.0f;
    Vec2 heldPosition_;  // for frozen axes
};

}  // namespace platform
