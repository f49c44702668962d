/*
 * Fills a fixed set of places with random obstacles, one after each wait, for as long as its
 * routine runs. positionsTaken and itemsCount record which places are in use, and
 * RemoveItemFromList frees one again. The count feeds back into NextGap, so the more obstacles
 * stand, the slower new ones come. The waits follow the game's difficulty, while the choice of
 * item follows this spawner's own Difficulty.
 */
#include "games/book/SpawnerItems.h"

#include <algorithm>

#include "games/book/FlyingbookGame.h"
#include "games/book/Stool.h"
#include "games/book/TrippingObject.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"

namespace book {

void SpawnerItems::onCreate() {
    const int positions = static_cast<int>(Positions.size());
    MinNumberOfItems = std::clamp(MinNumberOfItems, 0, positions);
    MaxNumberOfItems = std::clamp(MaxNumberOfItems, 0, positions);
    IsSpawning = false;
    flyingbookGame = FlyingbookGame::find(engine());
}

void SpawnerItems::onDisable() {
    stopRoutine(routine);
    IsSpawning = false;
}

void SpawnerItems::StartSpawningItems(bool destroyCurrentItems) {
    // With false, existing obstacles and their places are kept, unless no places were recorded
    // yet. A routine already running is not restarted, so its current wait goes on.
    if (destroyCurrentItems || positionsTaken.empty()) {
        itemsCount = 0;
        positionsTaken.assign(Positions.size(), false);
        DestroyCurrentItems();
    }
    if (!IsSpawning) {
        IsSpawning = true;
        routine = startRoutine(spawning());
    }
}

// Obstacles already placed stay, and so do their marks.
void SpawnerItems::StopSpawningItems() {
    stopRoutine(routine);
    IsSpawning = false;
}

void SpawnerItems::DestroyCurrentItems() {
    for (const auto& position : Positions) {
        if (position && position->childCount() > 0) {
            platform::SceneObject& item = position->child(0);
            // Out of the way at once, so that a new obstacle may take the place this frame.
            item.setParent(nullptr);
            engine().destroy(item);
        }
    }
    itemsCount = 0;
}

void SpawnerItems::RemoveItemFromList(int index) {
    // A bad index or a place already free is ignored, so reporting an item twice does not lower
    // the count twice.
    if (index >= 0 && index < static_cast<int>(positionsTaken.size()) &&
        positionsTaken[static_cast<std::size_t>(index)]) {
        positionsTaken[static_cast<std::size_t>(index)] = false;
        --itemsCount;
    }
}

// A base gap of 4 with multiplier 0.5 at level 2 and 3 items gives 4 * 2 * 2.5 = 20 s. The lower
// clamp of 1 keeps the level from shortening the gap.
float SpawnerItems::NextGap(float baseGap) const {
    const int level = flyingbookGame ? flyingbookGame->Difficulty() : 0;
    const float difficultyFactor =
        std::clamp(SpawnTimeDifficultyMultiplier * static_cast<float>(level) + 1.0f, 1.0f, 9999.0f);
    return baseGap * difficultyFactor * (static_cast<float>(itemsCount) * 0.5f + 1.0f);
}

platform::Routine SpawnerItems::spawning() {
    while (true) {
        float gap = 0.0f;
        if (FirstItemSpawnTime >= 0.0f) {
            gap = FirstItemSpawnTime;
            // The first wait is used up once; stopping and starting again does not bring it back.
            FirstItemSpawnTime = -1.0f;
        } else {
            gap = NextGap(platform::Random::shared().range(MinSpawnTime, MaxSpawnTIme));
        }
        co_await platform::WaitSeconds{gap};
        SpawnItem();
    }
}

void SpawnerItems::SpawnItem() {
    if (Positions.empty() || Items.empty()) {
        return;
    }
    if (positionsTaken.size() != Positions.size()) {
        positionsTaken.assign(Positions.size(), false);
    }
    auto& random = platform::Random::shared();
    // The limit on tries ends the search without a spawn when every place is taken, where an open
    // loop would hang.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int index = random.range(0, static_cast<int>(Positions.size()));
        if (positionsTaken[static_cast<std::size_t>(index)]) {
            continue;
        }
        platform::SceneObject* place = Positions[static_cast<std::size_t>(index)].get();
        if (place == nullptr) {
            return;
        }
        positionsTaken[static_cast<std::size_t>(index)] = true;
        // Stands if 100 draws find no item within Difficulty, whatever the first entry's own
        // difficulty is.
        const ItemsList* chosen = &Items.front();
        for (int pick = 0; pick < 100; ++pick) {
            const ItemsList& candidate =
                Items[static_cast<std::size_t>(random.range(0, static_cast<int>(Items.size())))];
            if (candidate.difficulty <= Difficulty) {
                chosen = &candidate;
                break;
            }
        }
        if (chosen->item == nullptr) {
            return;
        }
        platform::SceneObject& item = engine().instantiate(
            *chosen->item, {.parent = place, .position = {}, .eulerAngles = {}});
        item.transform().setLocalPosition({chosen->positionOffset.x, chosen->positionOffset.y, 0});
        services::SoundManager::Instance().PlaySFX(services::SoundEffectNames::BookObstacleSpawn);
        // The index is what RemoveItemFromList needs to free this place.
        if (auto* trip = item.getComponent<TrippingObject>()) {
            trip->PositionIndex = index;
        }
        if (auto* stool = item.getComponent<Stool>()) {
            stool->PositionIndex = index;
        }
        ++itemsCount;
        return;
    }
}

}  // namespace book
