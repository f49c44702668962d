#pragma once

#include <string>

#include "games/chase/FlyingPlaneType.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PointerListener.h"
#include "services/SpriteAnimator.h"

namespace chase {

// The flying toy the hero chases. Setting its kind dresses it (frames, size, engine sound and
// trick); a press on it, or a toy thrown into it, makes it do its trick.
class FlyingPlane : public platform::Component,
                    public platform::PointerListener,
                    public platform::ContactListener {
public:
    static constexpr float kFps = 25.0f;
    static constexpr float kLoopFadeIn = 4.0f;  // seconds for the engine sound to come up

    // Configured per scene.
    platform::Ref<platform::SceneObject> ExtraObject;  // the fast plane's smoke puff

    FlyingPlaneType flyingPlaneType() const { return flyingPlaneType_; }
    void setFlyingPlaneType(FlyingPlaneType type);

    // Sets the animator trigger "FlyIn" (the fly-in is a clip of the toy's animator).
    void PlayFlyInAnimation();
    void PlaySpecialAnimation();
    void StopSound();

    const std::string& specialAnimationName() const { return specialAnimationName_; }
    bool specialAnimationIsPlaying() const { return specialAnimationIsPlaying_; }
    platform::AudioSource* planeLoopSound() const { return planeLoopSound_.get(); }
    services::SpriteAnimator* spriteAnimator() const { return spriteAnimator_.get(); }

    void onPointerPress(platform::Vec2 screenPixels) override;
    void onTriggerBegin(const platform::Contact& contact) override;

    // Created before the controller that dresses it.
    int executionOrder() const override { return -10; }

protected:
    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void SetSpecialAnimation(FlyingPlaneType type);
    void startLoop(std::string_view soundName);
    void destroyLoop();
    void setAnimatorTrigger(const std::string& name);
    void specialAnimationEnded(bool completed);

    FlyingPlaneType flyingPlaneType_ = FlyingPlaneType::Helicopter;
    std::string specialAnimationName_;
    bool specialAnimationIsPlaying_ = false;
    platform::Ref<services::SpriteAnimator> spriteAnimator_;
    platform::Ref<platform::AudioSource> planeLoopSound_;
};

}  // namespace chase
