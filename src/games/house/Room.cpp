/*
 * Turns a room's candidate hiding places into the things a level hides there, and drops each thing
 * from the books once it is collected. Reservations come first: AddObjectToFind fills ItemsToSpawn
 * and locationsTaken, then SpawnObjectsToFind makes one thing for each reserved place. Creation
 * clears both lists, so places have to be reserved after it. Doors and other openers hold
 * candidates, not things, and reach what was really made through a match on animation names.
 */
#include "games/house/Room.h"

#include <algorithm>
#include <string_view>

#include "games/house/HouseGame.h"
#include "games/house/ObjectToFind.h"
#include "games/house/ObjectToOpen.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"

namespace house {

using services::SoundEffectNames;

namespace {

// A room type without a case gets an empty list and so no background loops.
std::vector<std::string_view> loopsOf(HouseRoom room) {
    switch (room) {
        case HouseRoom::Fireplace:
            return {SoundEffectNames::HouseBgClockLoop, SoundEffectNames::HouseBgFireplaceLoop};
        case HouseRoom::DiningRoom:
        case HouseRoom::Bedroom:
        case HouseRoom::Kitchen:
            return {SoundEffectNames::HouseBgClockLoop};
        case HouseRoom::Bathroom:
            return {SoundEffectNames::HouseBgShowerLoop};
    }
    return {};
}

}  // namespace

void Room::onCreate() {
    // Without a game in the scene the reference stays empty, which SpawnObjectsToFind and
    // ItemCollected both allow for.
    if (HouseGame* game = HouseGame::find(engine())) {
        houseGame = *game;
    }
    ItemsToSpawn.clear();
    locationsTaken.clear();
    InteractiveObjectsInitialized = false;
    // Each candidate knows its group and place in it, and so does every thing made from it.
    for (std::size_t g = 0; g < ObjectsToFind.size(); ++g) {
        for (std::size_t i = 0; i < ObjectsToFind[g].Objects.size(); ++i) {
            // An empty slot is skipped but still counts, so with slot 1 empty the next candidate
            // gets {g, 2} and the pair still indexes ObjectsToFind directly.
            if (ObjectToFind* candidate = ObjectsToFind[g].Objects[i].get()) {
                candidate->ObjectIndex = {static_cast<int>(g), static_cast<int>(i)};
            }
        }
    }
    for (std::string_view name : loopsOf(RoomType)) {
        // A name the catalogue lacks gives no loop (the sound manager says so).
        if (platform::AudioSource* loop =
                services::SoundManager::Instance().CreateLoopableSFX(name, -1.0f, false)) {
            // Only a reference is kept, so onDestroy has to destroy the source explicitly.
            backgroundLoopSounds.emplace_back(*loop);
            loop->play();
        }
    }
}

void Room::onEnable() {
    for (const auto& loop : backgroundLoopSounds) {
        if (platform::AudioSource* source = loop.get()) {
            source->play();
        }
    }
}

void Room::onDisable() {
    for (const auto& loop : backgroundLoopSounds) {
        if (platform::AudioSource* source = loop.get(); source && source->isPlaying()) {
            source->stop();
        }
    }
}

void Room::onDestroy() {
    // The loops live on the sound manager, which outlives every room: they go with the room.
    for (const auto& loop : backgroundLoopSounds) {
        if (platform::AudioSource* source = loop.get()) {
            source->stop();
            engine().destroy(*source);
        }
    }
    // Leaves no references behind for a later onEnable or onDisable to walk.
    backgroundLoopSounds.clear();
}

// Makes one random draw in each group of the wanted kind and takes the first draw that is usable.
// False therefore means that no draw succeeded, not that every candidate's place is taken.
bool Room::AddObjectToFind(HouseItem houseItem, bool /*deactivate*/, bool putObjectAnywhere) {
    for (const AnimatedObjects& group : ObjectsToFind) {
        if (group.ItemsType != houseItem || group.Objects.empty()) {
            continue;
        }
        // The group is known to hold something here, so the range has at least one value: three
        // candidates give range(0, 3).
        const int pick =
            platform::Random::shared().range(0, static_cast<int>(group.Objects.size()));
        ObjectToFind* candidate = group.Objects[static_cast<std::size_t>(pick)].get();
        if (candidate == nullptr) {
            continue;
        }
        // Locations are compared across kinds: a frog reserved at location 4 also blocks the socks
        // that could hide at 4.
        const bool taken = std::find(locationsTaken.begin(), locationsTaken.end(),
                                     candidate->LocationInRoom) != locationsTaken.end();
        if (!taken || putObjectAnywhere) {
            ItemsToSpawn.emplace_back(*candidate);
            // A shared place is listed again; the lookup above asks only whether it is present, so
            // repeats do not matter.
            locationsTaken.push_back(candidate->LocationInRoom);
            return true;
        }
    }
    return false;
}

void Room::SpawnObjectsToFind(const std::function<void()>& completed) {
    AnimatedObjectsSpawned.clear();
    // Each reserved place is made once, however many groups share its kind.
    const std::vector<platform::Ref<ObjectToFind>> reserved = ItemsToSpawn;
    // Walks the copy because InstantiateObject raises OnObjectAdded, and a handler that reserved
    // another place would grow ItemsToSpawn during the loop.
    for (const auto& candidate : reserved) {
        if (ObjectToFind* place = candidate.get()) {
            InstantiateObject(*place, true);
        }
    }
    if (HouseGame* game = houseGame.get()) {
        game->DebugScreenInit();
    }
    // Runs before this method returns, after the last thing is made, and also when nothing was
    // reserved.
    if (completed) {
        completed();
    }
}

// Returns null when there is no container or template, or when the template builds an object
// without an ObjectToFind.
ObjectToFind* Room::InstantiateObject(ObjectToFind& objectToSpawn, bool enabledOnStart) {
    platform::SceneObject* container = ObjectsToFindContainer.get();
    if (container == nullptr || !objectToSpawn.Template) {
        return nullptr;
    }
    const platform::Transform& place = objectToSpawn.transform();
    platform::InstantiateOptions options;
    options.parent = container;
    options.position = place.position();
    platform::SceneObject& thing = engine().instantiate(*objectToSpawn.Template, options);
    // The local pose is copied as it stands, which puts the thing on its candidate only while the
    // candidate's parent and the container share the same frame. The scale matters too: templates
    // build at full size and the candidate carries the place's scale.
    thing.transform().setLocalPosition(place.localPosition());
    thing.transform().setLocalEulerAngles(place.localEulerAngles());
    thing.transform().setLocalScale(place.localScale());
    auto* made = thing.getComponent<ObjectToFind>();
    if (made == nullptr) {
        // An object that cannot be found or collected would be of no use to the room, so it is not
        // left in the container.
        engine().destroy(thing);
        return nullptr;
    }
    // IsObjectSpawned compares these numbers, so the thing must carry those of its candidate.
    made->ObjectIndex = objectToSpawn.ObjectIndex;
    AnimatedObjectsSpawned.emplace_back(*made);
    // Also marks the place for a thing made without a reservation; a reserved one is simply listed
    // twice.
    locationsTaken.push_back(made->LocationInRoom);
    // This can switch the thing off but not on: one that its template left inactive stays so.
    thing.setActive(enabledOnStart && thing.activeSelf());
    // Raised after the thing is listed and placed, so handlers already find it among the spawned
    // ones.
    OnObjectAdded.invoke();
    return made;
}

void Room::ItemCollected(ObjectToFind& itemCollected, platform::Vec2 mousePos) {
    // Taken before the game is told, because the comparison below must not depend on the thing
    // outliving that call.
    const platform::Ref<ObjectToFind> found(itemCollected);
    if (HouseGame* game = houseGame.get()) {
        game->ItemCollected(itemCollected, mousePos);
    }
    // Until this point the thing still counts as spawned, even while the game handles it.
    // References whose object has gone are swept out as well.
    std::erase_if(AnimatedObjectsSpawned, [&found](const platform::Ref<ObjectToFind>& spawned) {
        return spawned == found || !spawned;
    });
}

void Room::InitInteractableObjects() {
    if (platform::SceneObject* container = ObjectsInteractableContainer.get()) {
        // Looks at direct children only; an ObjectToOpen nested deeper is not reached.
        for (std::size_t i = 0; i < container->childCount(); ++i) {
            if (auto* door = container->child(i).getComponent<ObjectToOpen>()) {
                door->ProcessHiddenObjects();
            }
        }
    }
    InteractiveObjectsInitialized = true;
}

// Each thing appears at most once, in the order it was made, however often its name is listed. The
// plain pointers hold only until something destroys a thing.
std::vector<ObjectToFind*> Room::spawnedMatching(
    const std::vector<platform::Ref<ObjectToFind>>& candidates) const {
    std::vector<ObjectToFind*> matching;
    for (const auto& spawned : AnimatedObjectsSpawned) {
        ObjectToFind* thing = spawned.get();
        if (thing == nullptr) {
            continue;
        }
        const bool listed =
            std::any_of(candidates.begin(), candidates.end(), [thing](const auto& candidate) {
                // A candidate and its thing are different objects, so they are matched by the name
                // both were configured with, such as "kitchen-3-frog".
                return candidate && candidate->animationName == thing->animationName;
            });
        if (listed) {
            matching.push_back(thing);
        }
    }
    return matching;
}

void Room::SetActiveSpawnedObjects(
    const std::vector<platform::Ref<ObjectToFind>>& objectsToActivate, bool setActive) {
    // Refs first: activating one thing may run handlers that change the list.
    std::vector<platform::Ref<ObjectToFind>> things;
    for (ObjectToFind* thing : spawnedMatching(objectsToActivate)) {
        things.emplace_back(*thing);
    }
    for (const auto& thing : things) {
        // Checked again because a handler run for an earlier thing may have destroyed this one.
        if (ObjectToFind* t = thing.get()) {
            t->object().setActive(setActive);
        }
    }
}

void Room::SetCollidersActiveSpawnedObjects(
    const std::vector<platform::Ref<ObjectToFind>>& objectsToShow, bool setActive) {
    for (ObjectToFind* thing : spawnedMatching(objectsToShow)) {
        thing->SetCollidersActive(setActive);
    }
}

// Tells whether the room has a group for the kind, not whether a place is free or the group holds
// any candidates.
bool Room::IsItemAvailableInRoom(HouseItem houseItemType) const {
    return std::any_of(
        ObjectsToFind.begin(), ObjectsToFind.end(),
        [houseItemType](const AnimatedObjects& group) { return group.ItemsType == houseItemType; });
}

// Takes the group and place numbers given in onCreate, and turns false once that thing is
// collected.
bool Room::IsObjectSpawned(int groupIndex, int itemIndex) const {
    return std::any_of(AnimatedObjectsSpawned.begin(), AnimatedObjectsSpawned.end(),
                       [groupIndex, itemIndex](const platform::Ref<ObjectToFind>& spawned) {
                           return spawned && spawned->DoesItemMatch(groupIndex, itemIndex);
                       });
}

}  // namespace house
