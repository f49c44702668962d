#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

namespace platform {
class PhysicsBody;
}

namespace book {

// Steers the raven towards the book by a force, or to its nest while it carries the book.
class RavenChasingBookBehaviour : public platform::Component {
public:
    static constexpr platform::Vec3 nestPosition{-4.37f, 10, 0};
    static constexpr float kPull = 0.5f;

    // Configured per scene.
    platform::Ref<platform::SceneObject> flyingBook;  // the object tagged "Player" if not set
    platform::Ref<platform::PhysicsBody> rigidbody;
    float maxVelocity = 1.5f;
    float maxVelocityBookCaughtMultiplier = 2.0f;

    bool BookCaught = false;
    float maxVelocityDifficultyMultiplier = 1.0f;
    platform::Vec3 targetPosition;

    void Reset() {
        maxVelocityDifficultyMultiplier = 1.0f;
        BookCaught = false;
    }
    float SpeedLimit() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onTick() override;
    void onPhysicsTick() override;
};

}  // namespace book
