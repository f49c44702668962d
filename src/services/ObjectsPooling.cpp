/*
 * Keeps a list of copies per template, keyed by the template's instance id, and a cursor per list
 * that marks where the next search begins. The static calls find the scene's pool through
 * `current` and pass the work to the private methods. `preload` fills a list, `next` hands copies
 * out and moves the cursor, and `unload` drops both. A template must be preloaded, even with a
 * count of 0, before `next` accepts it.
 */
#include "services/ObjectsPooling.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/AutoDisableParticle.h"

namespace services {
namespace {

// The id is what the pool looks copies up by, so messages carry it beside the name.
std::string describe(const platform::ObjectTemplate& t) {
    return t.name() + " (ID:" + std::to_string(t.instanceId()) + ")";
}

// Shared by the static calls that need a pool: they do nothing, or return null, after this
// message.
ObjectsPooling* requirePool() {
    ObjectsPooling* pool = ObjectsPooling::instance();
    if (pool == nullptr) {
        platform::Log::error("[ObjectsPooling] This scene has no pool\n");
    }
    return pool;
}

}  // namespace

platform::Ref<ObjectsPooling> ObjectsPooling::current;

ObjectsPooling* ObjectsPooling::instance() {
    return current.get();
}

void ObjectsPooling::onCreate() {
    // A second pool only draws the warning. The newest one takes over regardless, and from then on
    // the static calls no longer reach the older pool's copies.
    if (current && current.get() != this) {
        platform::Log::warning(
            "ObjectsPooling: There should only be one instance of ObjectsPooling per Scene!\n");
    }
    current = platform::Ref<ObjectsPooling>(*this);
}

void ObjectsPooling::onStart() {
    allObjectsLoaded = false;
    for (std::size_t i = 0; i < objectsToPreload.size(); ++i) {
        const platform::ObjectTemplate* t = objectsToPreload[i].get();
        // The two lists are matched by index, and a template without a count gets 0. With three
        // templates and counts {5, 2}, the third receives an empty list but is still known to the
        // pool.
        const int times = i < objectsToPreloadTimes.size() ? objectsToPreloadTimes[i] : 0;
        if (t != nullptr) {
            preload(*t, times);
        }
    }
    allObjectsLoaded = true;
}

void ObjectsPooling::PreloadObject(const platform::ObjectTemplate& sourceObj, int poolSize) {
    if (ObjectsPooling* pool = requirePool()) {
        pool->preload(sourceObj, poolSize);
    }
}

platform::SceneObject* ObjectsPooling::GetNextObject(const platform::ObjectTemplate& sourceObj,
                                                     bool activateObject) {
    ObjectsPooling* pool = requirePool();
    return pool != nullptr ? pool->next(sourceObj, activateObject) : nullptr;
}

void ObjectsPooling::UnloadObjects(const platform::ObjectTemplate& sourceObj) {
    if (ObjectsPooling* pool = requirePool()) {
        pool->unload(sourceObj);
    }
}

// Can be asked at any time: without a pool the answer is false and nothing is logged. It turns
// true once the whole configured list has been worked through.
bool ObjectsPooling::AllObjectsLoaded() {
    const ObjectsPooling* pool = instance();
    return pool != nullptr && pool->allObjectsLoaded;
}

void ObjectsPooling::preload(const platform::ObjectTemplate& sourceObj, int poolSize) {
    // Looking the list up creates it when missing, even for a `poolSize` of 0. Repeated calls add
    // to the existing copies, and `try_emplace` leaves a cursor already in use where it is.
    auto& copies = instantiatedObjects[sourceObj.instanceId()];
    poolCursors.try_emplace(sourceObj.instanceId(), 0);
    for (int i = 0; i < poolSize; ++i) {
        platform::SceneObject& copy = engine().instantiate(sourceObj);
        // Inactive is what marks a copy as free, so it must not enter the list active.
        copy.setActive(false);
        // A pooled effect goes back to the pool when it dies out, instead of being destroyed.
        for (AutoDisableParticle* cleanup :
             copy.getComponentsInChildren<AutoDisableParticle>(true)) {
            cleanup->OnlyDeactivate = true;
        }
        copies.emplace_back(copy);
        if (spawnAsChildren) {
            copy.setParent(&object());
        }
    }
}

// Moves the cursor one place on and wraps at the end: with 3 copies, 1 becomes 2 and 2 becomes 0.
// The empty case is split off because a remainder by 0 is undefined.
void ObjectsPooling::advance(int id) {
    const auto count = static_cast<int>(instantiatedObjects[id].size());
    int& cursor = poolCursors[id];
    cursor = count > 0 ? (cursor + 1) % count : 0;
}

platform::SceneObject* ObjectsPooling::next(const platform::ObjectTemplate& sourceObj,
                                            bool activateObject) {
    const int id = sourceObj.instanceId();
    const auto found = instantiatedObjects.find(id);
    if (found == instantiatedObjects.end()) {
        platform::Log::error("[ObjectsPooling.GetNextObject()] Object hasn't been preloaded: " +
                             describe(sourceObj) + "\n");
        return nullptr;
    }
    const std::vector<platform::Ref<platform::SceneObject>>& copies = found->second;
    const int start = poolCursors[id];
    platform::SceneObject* result = nullptr;

    // Plain rotation: the copy whose turn it is gets handed out whether or not it is still active,
    // so a small pool reuses effects that are still running.
    if (!copies.empty() && !onlyGetInactiveObjects) {
        result = copies[static_cast<std::size_t>(start)].get();
        advance(id);
    } else if (!copies.empty()) {
        // Looks for a free copy, at most once round the list. The cursor moves before the check,
        // so after a hit it already points past the copy handed out. With 3 copies and a start at
        // 1, the order is 1, 2, 0, and the loop ends when the cursor is back at 1.
        do {
            platform::SceneObject* candidate =
                copies[static_cast<std::size_t>(poolCursors[id])].get();
            advance(id);
            if (candidate != nullptr && !candidate->activeSelf()) {
                result = candidate;
                break;
            }
        } while (poolCursors[id] != start);
    }

    // In inactive-only mode this means that no free copy was found; in rotation it is reached only
    // with an empty list.
    if (result == nullptr && (onlyGetInactiveObjects || copies.empty())) {
        if (!instantiateIfNeeded) {
            platform::Log::warning(
                "[ObjectsPooling.GetNextObject()] There are no active instances available in the "
                "pool for \"" +
                sourceObj.name() +
                "\"\nYou may need to increase the preloaded object count for this prefab?");
            return nullptr;
        }
        platform::Log::info(
            "[ObjectsPooling.GetNextObject()] A new instance has been created for \"" +
            sourceObj.name() + "\" because no active instance were found in the pool.\n");
        // The new copy joins the list for good, so the pool grows to the highest number needed at
        // once. `preload` appends, which is why the copy is read from the back.
        preload(sourceObj, 1);
        result = instantiatedObjects[id].back().get();
    }
    // A copy handed out without activation still counts as free in inactive-only mode until the
    // caller activates it.
    if (activateObject && result != nullptr) {
        result->setActive(true);
    }
    return result;
}

void ObjectsPooling::unload(const platform::ObjectTemplate& sourceObj) {
    const int id = sourceObj.instanceId();
    const auto found = instantiatedObjects.find(id);
    if (found == instantiatedObjects.end()) {
        platform::Log::warning(
            "[ObjectsPooling.removeObjectsFromPool()] There aren't any preloaded object for: " +
            describe(sourceObj) + "\n");
        return;
    }
    // Copies still in use are destroyed as well; an entry whose object is already gone is skipped.
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        if (platform::SceneObject* copy = it->get()) {
            engine().destroy(*copy);
        }
    }
    // With both entries gone the template counts as never preloaded, and `next` refuses it until
    // it is preloaded again.
    instantiatedObjects.erase(found);
    poolCursors.erase(id);
}

}  // namespace services
