#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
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
    // Half the sheet's size, and the least bob a letter keeps on its way in.
    static constexpr float kHalfWidth = 0.45f;
    static constexpr float kHalfHeight = 0.55f;
    static constexpr float kLeastMagnitude = 0.3f;
    // How far past the progress picture a letter that came in under it climbs to its row.
    static constexpr float kClimbDistance = 1.6f;

    platform::Ref<platform::TextRenderer> symbolText;  // configured per template
    char Symbol = 0;

    float moveSpeed = 0.0f;
    float frequency = 0.0f;
    float magnitude = 0.0f;
    platform::Vec3 axis{0, 1, 0};
    platform::Vec3 pos;  // on its row, before the bob
    bool alreadyCollected = false;
    bool entering = false;  // came in below the interface and has yet to climb to its row
    float entryY = 0.0f;
    float entryMagnitude = 0.0f;
    platform::Vec2 hudCorner{-1e9f, 1e9f};

    void Init(float maxMoveSpeedMultiplier);
    // Brings the letter in at world height `entry` and lets it climb to its own row once clear
    // of the interface whose lower right corner (world units) is `hud` (after Init): wide screens
    // lower the sky, and the top rows would pass hidden under the progress picture.
    void EnterBelow(float entry, platform::Vec2 hud);
    // Where a letter of the row at `row` comes in, on a level whose rows span `lowest`..`highest`,
    // so that it passes below `ceiling` bobbing a little: the rows squeezed under it, in order.
    static float EntryHeight(float row, float lowest, float highest, float ceiling);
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
