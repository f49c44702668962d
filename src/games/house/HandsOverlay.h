#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Text.h"
#include "services/SpriteAnimator.h"

namespace house {

// The hero covering his eyes while the things hide: his paws come up ("hands-over"), he counts
// 3, 2, 1, and his paws come down again ("hands-out"); then the game goes on.
class HandsOverlay : public platform::Component {
public:
    // Configured per scene.
    platform::Ref<services::SpriteAnimator> handsSpriteAnimator;
    platform::Ref<platform::Text> countDownText;
    // What the numbers sit on; shown and hidden with them (may be unset).
    platform::Ref<platform::SceneObject> countDownBubble;
    // The dusk that falls over the rooms while he counts, so nobody peeks (may be unset).
    platform::Ref<platform::Image> shade;
    float shadeAlpha = 0.9f;

    float initialCountdownTime = 4.0f;
    float currentCountDownTime = 4.0f;
    bool isCountinDown = false;
    std::function<void()> completionCallback;
    std::function<void()> afterHideCallback;

    static constexpr const char* kHandsOver = "hands-over";
    static constexpr const char* kHandsOut = "hands-out";

    void Show(std::function<void()> afterHide, std::function<void()> completion);

protected:
    void onStart() override;
    void onTick() override;

private:
    void registerAnimations();
    void handsOverEnded(bool completed);
    void handsOutEnded();
    void setHandsShown(bool shown);
    void setText(const char* text, bool shown);
    void fadeShade(float alpha, float seconds);

    bool registered_ = false;
    int shows_ = 0;  // a new Show makes the callbacks of the one before it stale
};

}  // namespace house
