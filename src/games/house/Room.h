#pragma once

#include <functional>
#include <vector>

#include "games/house/HouseItem.h"
#include "games/house/HouseRoom.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/audio/AudioSource.h"

namespace house {

class HouseGame;
class ObjectToFind;

// One room of the house, at the root of its template: the candidate hiding places for each kind
// of thing, the places reserved for this level, the things made in them, and the room's
// background sounds, which play only while the room is on screen.
class Room : public platform::Component {
public:
    struct AnimatedObjects {
        HouseItem ItemsType = HouseItem::None;
        std::vector<platform::Ref<ObjectToFind>> Objects;
    };

    // Configured per template.
    HouseRoom RoomType = HouseRoom::Fireplace;
    std::vector<AnimatedObjects> ObjectsToFind;
    platform::Ref<platform::SceneObject> ObjectsToFindContainer;
    platform::Ref<platform::SceneObject> ObjectsInteractableContainer;
    platform::Ref<platform::SceneObject> GhostSpawnPositionsContainer;

    // Set by the code.
    std::vector<platform::Ref<ObjectToFind>> ItemsToSpawn;
    std::vector<int> locationsTaken;
    std::vector<platform::Ref<ObjectToFind>> AnimatedObjectsSpawned;
    bool InteractiveObjectsInitialized = false;
    platform::Event<> OnObjectAdded;
    platform::Ref<HouseGame> houseGame;
    std::vector<platform::Ref<platform::AudioSource>> backgroundLoopSounds;

    // Reserves a place for the thing; `deactivate` has no effect. With `putObjectAnywhere` a
    // place another thing took may be shared.
    bool AddObjectToFind(HouseItem houseItem, bool deactivate, bool putObjectAnywhere);
    void SpawnObjectsToFind(const std::function<void()>& completed);
    ObjectToFind* InstantiateObject(ObjectToFind& objectToSpawn, bool enabledOnStart);
    void ItemCollected(ObjectToFind& itemCollected, platform::Vec2 mousePos);
    void InitInteractableObjects();
    void SetActiveSpawnedObjects(const std::vector<platform::Ref<ObjectToFind>>& objectsToActivate,
                                 bool setActive);
    void SetCollidersActiveSpawnedObjects(
        const std::vector<platform::Ref<ObjectToFind>>& objectsToShow, bool setActive);
    bool IsItemAvailableInRoom(HouseItem houseItemType) const;
    bool IsObjectSpawned(int groupIndex, int itemIndex) const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The things made from any of these candidates, by their places' animation names.
    std::vector<ObjectToFind*> spawnedMatching(
        const std::vector<platform::Ref<ObjectToFind>>& candidates) const;
};

}  // namespace house
