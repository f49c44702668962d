/*
 * Runs a routine that drops letters at random spawn points of the current level, one at once and
 * then one after each random gap. Each letter is made a child of its spawn point, which is how
 * RemoveAllPapers finds it again. Enabling clears old letters and restarts the routine and its
 * clock, so the speed-up over time starts afresh; disabling stops the routine but leaves the
 * letters in place.
 */
#include "games/book/PaperSpawner.h"

#include <algorithm>
#include <limits>

#include "games/book/FlyingbookGame.h"
#include "games/book/PaperObject.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Wait.h"

namespace book {

void PaperSpawner::onCreate() {
    flyingbookGame = FlyingbookGame::find(engine());
}

void PaperSpawner::onEnable() {
    RemoveAllPapers();
    routine = startRoutine(spawning());
}

void PaperSpawner::onDisable() {
    stopRoutine(routine);
}

platform::Routine PaperSpawner::spawning() {
    startSpawningTime = engine().time().time();
    // SpawnPaper rolls spawnFrequency anew before it returns false, so each wait uses a fresh gap.
    // Once it returns true the routine ends, and only the next onEnable starts another.
    while (!SpawnPaper()) {
        co_await platform::WaitSeconds{spawnFrequency};
    }
}

// A level outside the list leaves no spawn points: the routine then keeps waiting and rolling gaps
// without making letters, until a valid level is set.
void PaperSpawner::SetSpawnDifficulty(int difficulty) {
    PaperSpawnPositions.clear();
    if (difficulty < 0 || difficulty >= static_cast<int>(PaperSpawnDifficulties.size())) {
        return;
    }
    if (platform::SceneObject* level =
            PaperSpawnDifficulties[static_cast<std::size_t>(difficulty)].get()) {
        for (std::size_t i = 0; i < level->childCount(); ++i) {
            PaperSpawnPositions.emplace_back(level->child(i));
        }
    }
}

// Goes through all levels, not just the current one, because letters of an earlier level still
// hang under that level's points.
void PaperSpawner::RemoveAllPapers() {
    for (const auto& level : PaperSpawnDifficulties) {
        if (!level) {
            continue;
        }
        for (std::size_t i = 0; i < level->childCount(); ++i) {
            platform::SceneObject& point = level->child(i);
            for (std::size_t k = 0; k < point.childCount(); ++k) {
                engine().destroy(point.child(k));
            }
        }
    }
}

// The factor of 0.5 applies to the level's step too, so the gap loses 0.1 s per level: 2.0 s at
// level 0, 1.5 s at level 5, and the 0.4 s floor from level 16 on.
float PaperSpawner::MinGap(int difficulty) {
    const float designed = spawnFrequencyRandomizer *
                           (initialMaxSpawnFrequency - 0.2f * static_cast<float>(difficulty));
    return std::max(designed, kMinSpawnGap);
}

bool PaperSpawner::SpawnPaper() {
    auto& random = platform::Random::shared();
    if (!PaperSpawnPositions.empty() && PaperPrefab != nullptr) {
        const char letter = ChooseSymbol();
        if (letter == 0) {
            return true;
        }
        platform::SceneObject* point =
            PaperSpawnPositions[static_cast<std::size_t>(
                                    random.range(0, static_cast<int>(PaperSpawnPositions.size())))]
                .get();
        if (point != nullptr) {
            platform::SceneObject& paper = engine().instantiate(
                *PaperPrefab, {.parent = point, .position = {}, .eulerAngles = {}});
            if (auto* letterObject = paper.getComponent<PaperObject>()) {
                // Init comes first: it overwrites the speed that MultiplySpeed scales and rolls
                // the bob that EnterBelow limits.
                letterObject->Init(1.0f);
                if (const FlyingbookGame* game = flyingbookGame.get()) {
                    const platform::Vec2 hud = game->HudCornerWorld();
                    const auto [lowest, highest] = SpawnHeights();
                    letterObject->EnterBelow(
                        PaperObject::EntryHeight(letterObject->pos.y, lowest, highest, hud.y), hud);
                }
                const double since = engine().time().time() - startSpawningTime;
                // Later letters fly faster: twice the rolled speed 22 seconds after the routine
                // began, five times from 88 seconds on.
                letterObject->MultiplySpeed(
                    std::clamp(static_cast<float>(since) / 22.0f + 1.0f, 1.0f, 5.0f));
                letterObject->SetSymbol(letter);
            }
        }
    }
    const int level = flyingbookGame ? flyingbookGame->Difficulty() : 0;
    spawnFrequency = random.range(MinGap(level), initialMaxSpawnFrequency);
    return false;
}

// With no live point the result is +infinity and -infinity, which EntryHeight answers by returning
// the row unchanged.
std::pair<float, float> PaperSpawner::SpawnHeights() const {
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -lowest;
    for (const auto& point : PaperSpawnPositions) {
        if (const platform::SceneObject* p = point.get()) {
            lowest = std::min(lowest, p->transform().position().y);
            highest = std::max(highest, p->transform().position().y);
        }
    }
    return {lowest, highest};
}

// Each entry is equally likely, so repeats act as weights: a letter listed twice among four
// entries comes up half the time.
char PaperSpawner::ChooseSymbol() const {
    // Asked before the spawner's object was first switched on, it finds the controller itself.
    const FlyingbookGame* game =
        flyingbookGame ? flyingbookGame.get() : FlyingbookGame::find(engine());
    if (game == nullptr || game->AvailableSymbols.empty()) {
        return 0;
    }
    const auto& symbols = game->AvailableSymbols;
    return symbols[static_cast<std::size_t>(
        platform::Random::shared().range(0, static_cast<int>(symbols.size())))];
}

}  // namespace book
