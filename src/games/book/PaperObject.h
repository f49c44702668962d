#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "platform/physics/ContactListener.h"

namespace platform {
class TextRenderer;
}

namespace book {

class FlyingbookGame;

// A paper letter drifting across the sky and bobbing up and down; the book collects it by
// touching it. The letter is world text on a paper sheet.
class PaperObject : public platform::Component, public platform::ContactListener {
public:
    static constexpr float maxMoveSpeed = 1.3f;
    static constexpr float maxFrequency = 2.0f;
    static constexpr float maxMagnitude = 1.5f;
    static constexpr float moveSpeedRandomizer = 0.1f;
    static constexpr float frequencyRandomizer = 0.2f;
    static constexpr float magnitudeRandomizer = 0.1f;
    static constexpr float destroyAfterSeconds = 45.0f;

    platform::Ref<platform::TextRenderer> symbolText;  // configured per template
    char Symbol = 0;

    float moveSpeed = 0.0f;
    float frequency = 0.0f;
    float magnitude = 0.0f;
    platform::Vec3 axis{0, 1, 0};
    platform::Vec3 pos;
    bool alreadyCollected = false;

    void Init(float maxMoveSpeedMultiplier);
    void SetSymbol(char symbol);
    void MultiplySpeed(float multiply) { moveSpeed *= multiply; }

protected:
    void onCreate() override;
    void onTick() override;
    void onTriggerBegin(const platform::Contact& contact) override;

private:
    platform::Ref<FlyingbookGame> flyingbookGame;
};

}  // namespace book
