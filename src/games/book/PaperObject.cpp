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
        magnitude = std::clamp(magnitude, 0.0f, std::clamp(1.1f - (y - 1.9f), 0.0f, 1.0f));
    }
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
    transform().setPosition(pos + axis * (std::sin(t * frequency) * magnitude));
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
