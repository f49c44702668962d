/*
 * Moves one paper letter across the sky and settles what happens when something touches it. The
 * resting point pos only drifts along the letter's right; each tick builds the shown position from
 * it by adding the climb from under the interface and the bob, so neither accumulates. onCreate
 * must have set pos first, then Init rolls speed and bob, and only after that can EnterBelow limit
 * the bob and MultiplySpeed scale the speed.
 */
#include "games/book/PaperObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/book/FlyingbookGame.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/TextRenderer.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"

namespace book {

void PaperObject::onCreate() {
    flyingbookGame = FlyingbookGame::find(engine());
    // A small depth offset keeps overlapping letters from flickering over each other.
    transform().setLocalPosition({0, 0, platform::Random::shared().range(-0.1f, 0.1f)});
    // Read after the depth offset is set, so the positions later built from pos keep that depth.
    pos = transform().position();
    axis = {0, 1, 0};
    engine().destroy(object(), destroyAfterSeconds);
}

void PaperObject::Init(float /*maxMoveSpeedMultiplier*/) {
    auto& random = platform::Random::shared();
    moveSpeed = random.range(maxMoveSpeed * moveSpeedRandomizer, maxMoveSpeed);
    frequency = random.range(maxFrequency * frequencyRandomizer, maxFrequency);
    magnitude = random.range(maxMagnitude * magnitudeRandomizer, maxMagnitude);
    // Letters high up bob less, and not at all from y = 3 on, so they stay in the sky.
    const float y = transform().position().y;
    if (y > 1.9f) {
        // The cap is 1 up to y = 2, then falls one for one with height: at y = 2.5 a rolled bob of
        // 1.2 becomes 0.5.
        magnitude = std::clamp(magnitude, 0.0f, std::clamp(1.1f - (y - 1.9f), 0.0f, 1.0f));
    }
}

void PaperObject::EnterBelow(float entry, platform::Vec2 hud) {
    hudCorner = hud;
    entering = true;
    entryY = std::min(entry, pos.y);
    // Keeps the sheet's top edge under the interface at the peak of the bob: with hud.y at 3.85
    // and entryY at 3, at most 0.3 is left. No room means no bob.
    entryMagnitude = std::clamp(magnitude, 0.0f, std::max(hud.y - kHalfHeight - entryY, 0.0f));
    transform().setPosition({pos.x, entryY, pos.z});
}

// With rows from 0 to 4 and a ceiling of 3.85, top is 3 and a row at 2 enters at 1.5. Rows that
// already fit are left alone; if the span cannot be squeezed, the row is just cut off at top.
float PaperObject::EntryHeight(float row, float lowest, float highest, float ceiling) {
    const float top = ceiling - kHalfHeight - kLeastMagnitude;
    if (highest <= top) {
        return row;
    }
    if (top <= lowest || highest <= lowest) {
        return std::min(row, top);
    }
    return lowest + (row - lowest) * (top - lowest) / (highest - lowest);
}

void PaperObject::SetSymbol(char symbol) {
    Symbol = symbol;
    if (symbolText) {
        symbolText->setText(std::string(1, symbol));
    }
}

void PaperObject::onTick() {
    const float dt = engine().time().deltaTime();
    pos = pos + transform().right() * (dt * moveSpeed);
    const float t = static_cast<float>(engine().time().time());
    float height = pos.y;
    float bob = magnitude;
    if (entering) {
        // Below the interface until its left edge is past it, then up to the row, smoothly.
        const float past = pos.x - kHalfWidth - hudCorner.x;
        // At 0.8 past the corner k and lift are both 0.5, so half the climb is done. The default
        // corner, far to the left, gives 1 on the first tick.
        const float k = std::clamp(past / kClimbDistance, 0.0f, 1.0f);
        const float lift = k * k * (3.0f - 2.0f * k);
        height = entryY + (pos.y - entryY) * lift;
        bob = entryMagnitude + (magnitude - entryMagnitude) * lift;
        entering = lift < 1.0f;
    }
    transform().setPosition(platform::Vec3{pos.x, height, pos.z} +
                            axis * (std::sin(t * frequency) * bob));
}

void PaperObject::onTriggerBegin(const platform::Contact& contact) {
    platform::SceneObject* other = contact.otherObject.get();
    if (other == nullptr) {
        return;
    }
    if (other->name() == "RightWall") {
        engine().destroy(object(), 1.0f);
        return;
    }
    FlyingbookGame* game = flyingbookGame.get();
    if (!other->compareTag("Player") || alreadyCollected || game == nullptr ||
        game->isCollectingDisabled) {
        return;
    }
    // Set before the controller is told, so a further contact cannot count the same letter twice.
    // A wrong letter is used up as well, with a lower-pitched sound.
    alreadyCollected = true;
    auto& random = platform::Random::shared();
    const platform::Vec3 at = transform().position();
    if (game->SymbolCollected(Symbol)) {
        services::SoundManager::Instance().PlaySFX(services::SoundEffectNames::BookLetterCatch,
                                                   random.range(0.9f, 1.1f));
        game->SpawnParticleEffectPaperCollected(at);
        game->SpawnParticleEffectBookMagic();
    } else {
        services::SoundManager::Instance().PlaySFX(services::SoundEffectNames::BookLetterCatch,
                                                   random.range(0.65f, 0.75f));
        game->SpawnParticleEffectWrongPaperCollected(at);
    }
    engine().destroy(object());
}

}  // namespace book
