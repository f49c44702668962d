#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/DraggableComponent.h"
#include "services/PausableInterface.h"
#include "services/SpriteAnimator.h"

namespace services {

// Replays a one-shot animation of the animator beside it at random intervals, showing nothing
// between plays; it waits while the animation plays or the object is dragged.
class RepeatableSpriteAnimator : public platform::Component, public PausableInterface {
public:
    static constexpr float kFps = 25.0f;

    // Configured per scene: the atlas, which also names the animation.
    std::string animationSpriteAtlasName;
    float loopRepeatMinTime = 3.0f;
    float loopRepeatMaxTime = 6.0f;

    float timeTillNextPlay() const { return timeTillNextPlay_; }

    // Pause and resume both this and the animator.
    void Pause() override;
    void Resume() override;

protected:
    void onStart() override;
    void onTick() override;

private:
    void play();
    static void onPlayEnded(const platform::Ref<RepeatableSpriteAnimator>& self);

    float timeTillNextPlay_ = 3.0f;
    platform::Ref<SpriteAnimator> animator;
    platform::Ref<DraggableComponent> dragComponent;
};

}  // namespace services
