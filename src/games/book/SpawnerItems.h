#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Vec2.h"

namespace book {

class FlyingbookGame;

// Puts stools, balls and baskets on free places of the track now and then; each obstacle on the
// ground makes the next wait longer.
class SpawnerItems : public platform::Component {
public:
    struct ItemsList {
        const platform::ObjectTemplate* item = nullptr;
        platform::Vec2 positionOffset;
        int difficulty = 0;  // the lowest obstacle level at which it may appear
    };

    // Configured per scene.
    int MinNumberOfItems = 0;
    int MaxNumberOfItems = 0;
    float MinSpawnTime = 4.0f;
    float MaxSpawnTIme = 8.0f;
    float FirstItemSpawnTime = -1.0f;  // negative for none
    float SpawnTimeDifficultyMultiplier = 0.0f;
    std::vector<ItemsList> Items;
    std::vector<platform::Ref<platform::SceneObject>> Positions;

    int Difficulty = 0;
    bool IsSpawning = false;

    void StartSpawningItems(bool destroyCurrentItems);
    void StopSpawningItems();
    void DestroyCurrentItems();
    void RemoveItemFromList(int index);
    void SpawnItem();

    int ItemsCount() const { return itemsCount; }
    const std::vector<bool>& PositionsTaken() const { return positionsTaken; }
    // The gap before the next obstacle, for a random base gap (seconds).
    float NextGap(float baseGap) const;

protected:
    void onCreate() override;
    void onDisable() override;

private:
    platform::Routine spawning();
    std::vector<bool> positionsTaken;
    int itemsCount = 0;
    platform::Ref<FlyingbookGame> flyingbookGame;
    platform::Routine routine;
};

}  // namespace book
