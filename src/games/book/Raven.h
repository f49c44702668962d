#pragma once

#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/physics/ContactListener.h"
#include "services/SpriteAnimator.h"

namespace platform {
class AnimationController;
class PhysicsBody;
}  // namespace platform

namespace book {

class FlyingbookGame;

// The raven that snatches the book from level 3 on: along a fixed path at level 3, after the
// book from level 4. A catch takes the book up to its nest and drops it 1.5 s later.
class Raven : public services::SpriteAnimator, public platform::ContactListener {
public:
    enum class RavenBehaviour {
        None = 0,
        FlyingHorizontally = 1,
        PredefinedPath = 2,
        ChasingBook = 3,
        CaughtBook = 4
    };
    enum class RavenAnimation { None = 0, Fly = 1, FlyDown = 2, Catch = 3 };

    static constexpr platform::Vec3 defaultPosition{-8.83f, 3.28f, 0};
    static constexpr float kTooHigh = 5.5f;
    static constexpr float kReleaseSeconds = 1.5f;

    // Configured per scene.
    platform::Ref<platform::PhysicsBody> Rigidbody;
    platform::Ref<platform::SceneObject> RavenAnimationObject;
    platform::Ref<platform::AnimationController> Animator;

    bool preventBookCatching = false;

    RavenBehaviour CurrentBehaviour() const { return currentBehaviour; }
    RavenAnimation CurrentRavenAnimation() const { return currentRavenAnimation; }
    int CurrentDifficulty() const { return currentDifficulty; }

    void Reset();
    void SetBehaviourBasedOnDifficulty(int difficulty);
    void SetDifficultyPredefinedPath();
    void SetDifficultyChasingBook();
    void SetDifficultyFlyingHorizontally();
    void ResetPosition();
    void TurnRight();
    void TurnLeft();
    void PlayAnimationFly();
    void PlayAnimationFlyDown();
    void PlayAnimationCatch();
    void FlyUp();

protected:
    void onCreate() override;
    void onTick() override;
    void onTriggerBegin(const platform::Contact& contact) override;

private:
    void setChasing(bool on, bool bookCaught);
    void setHorizontal(bool on);
    void setAnimator(bool on);
    void releaseBook();
    void allowCatching();

    int currentDifficulty = 0;
    bool releasing = false;  // from a catch until 3 s later
    platform::Ref<FlyingbookGame> flyingbookGame;
    platform::Vec3 scale{1, 1, 1};
    RavenBehaviour currentBehaviour = RavenBehaviour::None;
    RavenAnimation currentRavenAnimation = RavenAnimation::None;
};

}  // namespace book
