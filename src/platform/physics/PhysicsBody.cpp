/*
 * Holds a body's settings and motion while no Box2D body exists, and passes them on once one does.
 * Setters store or queue while body_ is null and write through afterwards; the velocity getters
 * choose the same way. Enabling only registers with the PhysicsWorld, whose next sync() creates
 * the Box2D body from the stored values. Disabling saves the velocities before that body is
 * destroyed. applyMass() must follow whatever makes Box2D recompute the mass from the shapes.
 */
#include "platform/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// Copies the settings and the current motion, but not the world registration, the colliders or the
// pending pushes. The velocities go into the pending fields, since the copy has no Box2D body yet.
PhysicsBody::PhysicsBody(const PhysicsBody& other)
    : CopyableComponent<PhysicsBody>(other),
      type_(other.type_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      linearDamping_(other.linearDamping_),
      angularDamping_(other.angularDamping_),
      constraints_(other.constraints_),
      sleepingAllowed_(other.sleepingAllowed_),
      pendingVelocity_(other.velocity()),
      pendingAngularVelocity_(other.angularVelocity()) {}

PhysicsBody::~PhysicsBody() {
    // Normally out of the world since its disable handler; this is the safety net.
    if (world_ != nullptr && inWorld_) {
        // Without notices, as the object is already being destroyed.
        world_->removeBody(*this, false);
    }
}

void PhysicsBody::setBodyType(BodyType type) {
    if (type == type_) {
        return;
    }
    type_ = type;
    // Counts as moved even when it becomes static, so PhysicsWorld::isFixed() does not take it for
    // scenery.
    moved_ = true;
    if (body_ != nullptr) {
        body_->SetType(toB2(type));
        // SetType() recomputes the mass from the shapes' density, so the set mass must be put
        // back.
        applyMass();
    }
}

Vec2 PhysicsBody::velocity() const {
    if (body_ != nullptr) {
        const b2Vec2 v = body_->GetLinearVelocity();
        return {v.x, v.y};
    }
    return pendingVelocity_;
}

void PhysicsBody::setVelocity(Vec2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        return;
    }
    if (body_ != nullptr) {
        body_->SetLinearVelocity({velocity.x, velocity.y});
    } else {
        pendingVelocity_ = velocity;
    }
}

float PhysicsBody::angularVelocity() const {
    return body_ != nullptr ? body_->GetAngularVelocity() * kDegreesPerRadian
                            : pendingAngularVelocity_;
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) || fixedRotation()) {
        return;
    }
    if (body_ != nullptr) {
        body_->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

void PhysicsBody::addForce(Vec2 force, ForceMode mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) {
        return;
    }
    // Forces and impulses are kept apart until sync() applies them, since a force acts over the
    // time of a step and an impulse at once.
    if (body_ == nullptr) {
        (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
        return;
    }
    if (mode == ForceMode::Force) {
        body_->ApplyForceToCenter({force.x, force.y}, true);
    } else {
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    }
}

void PhysicsBody::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) {
        body_->SetGravityScale(scale);
        // Gravity does not act on a sleeping body, so the new scale would go unnoticed until
        // something woke it.
        body_->SetAwake(true);
    }
}

void PhysicsBody::setMass(float mass) {
    // Zero, negative and NaN masses become 1.
    mass_ = mass > 0.0f ? mass : 1.0f;
    applyMass();
}

void PhysicsBody::setLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_ != nullptr) {
        body_->SetLinearDamping(damping);
    }
}

void PhysicsBody::setAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_ != nullptr) {
        body_->SetAngularDamping(damping);
    }
}

void PhysicsBody::setConstraints(unsigned constraints) {
    constraints_ = constraints & BodyConstraints::kFreezeAll;
    if (fixedRotation()) {
        pendingAngularVelocity_ = 0.0f;
    }
    if (body_ != nullptr) {
        body_->SetFixedRotation(fixedRotation());
        // Frozen axes are held from where the body is now, not from an older place.
        heldPosition_ = position();
        // SetFixedRotation() recomputes the mass from the shapes too.
        applyMass();
    }
}

void PhysicsBody::setFixedRotation(bool fixed) {
    setConstraints(fixed ? (constraints_ | BodyConstraints::kFreezeRotation)
                         : (constraints_ & ~BodyConstraints::kFreezeRotation));
}

void PhysicsBody::setSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_ != nullptr) {
        body_->SetSleepingAllowed(allowed);
    }
}

bool PhysicsBody::isAwake() const {
    return body_ != nullptr && body_->IsAwake();
}

void PhysicsBody::wakeUp() {
    if (body_ != nullptr) {
        body_->SetAwake(true);
    }
}

void PhysicsBody::sleep() {
    if (body_ != nullptr) {
        body_->SetAwake(false);
    }
}

Vec2 PhysicsBody::position() const {
    if (body_ != nullptr) {
        const b2Vec2 p = body_->GetPosition();
        return {p.x, p.y};
    }
    return transform().position().xy();
}

float PhysicsBody::rotation() const {
    if (body_ != nullptr) {
        return body_->GetAngle() * kDegreesPerRadian;
    }
    const Vec3 right = transform().right();
    // An angle read from the transform lies within -180..180, while the Box2D angle above can run
    // past a full turn.
    return std::atan2(right.y, right.x) * kDegreesPerRadian;
}

std::vector<Collider2D*> PhysicsBody::attachedColliders() const {
    std::vector<Collider2D*> found;
    for (const auto& ref : colliders_) {
        if (Collider2D* c = ref.get()) {
            found.push_back(c);
        }
    }
    return found;
}

void PhysicsBody::applyMass() {
    massDirty_ = false;
    if (body_ == nullptr || body_->GetType() != b2_dynamicBody) {
        return;
    }
    // Starts from the mass that Box2D derives from the shapes, then scales it. A shape mass of 4
    // centred at (2, 0) with I = 18 has 18 - 4 * 4 = 2 about its centre; for a target of 1 that
    // becomes 0.5, and 0.5 + 1 * 4 = 4.5 about the body's origin goes back.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    const float target = mass_ > 0.0f ? mass_ : 1.0f;
    const float offCentre = b2Dot(data.center, data.center);
    const float centralInertia =
        data.mass > 0.0f ? (data.I - data.mass * offCentre) * (target / data.mass) : 0.0f;
    // Box2D subtracts the off-centre part again and asserts on what is left: keep it well
    // above the rounding of that subtraction.
    if (centralInertia > 1e-5f * std::max(1.0f, target * offCentre)) {
        data.I = centralInertia + target * offCentre;
    } else {
        data.I = 0.0f;  // no shape to turn about: it cannot rotate
    }
    data.mass = target;
    body_->SetMassData(&data);
}

void PhysicsBody::onEnable() {
    world_ = &PhysicsWorld::of(engine());
    world_->addBody(*this);
}

void PhysicsBody::onDisable() {
    if (world_ != nullptr) {
        // Keeps the motion for when it is enabled again.
        pendingVelocity_ = velocity();
        pendingAngularVelocity_ = angularVelocity();
        world_->removeBody(*this);
    }
}

}  // namespace platform
