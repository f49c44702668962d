/*
 * Maps each tutorial to its key in the preference store and turns whole numbers into yes or no.
 * The public methods go through `isDone` and `setDone`, so the rule for what counts as done lives
 * in one place.
 */
#include "services/PlayerPrefsManager.h"

#include <stdexcept>
#include <string_view>

#include "platform/Engine.h"
#include "platform/system/PreferenceStore.h"
#include "services/PreferenceKeys.h"

namespace services {
namespace {

// Fetched anew on each call, so no reference to the store is kept beyond the engine it belongs to.
platform::PreferenceStore& store() {
    platform::Engine* engine = platform::Engine::current();
    if (engine == nullptr) {
        throw std::logic_error("preferences need a running engine");
    }
    return platform::PreferenceStore::of(*engine);
}

bool isDone(std::string_view key) {
    // A missing key reads as 0 and so as not done; so does any other number, such as 2.
    return store().getInt(key, 0) == 1;
}
void setDone(std::string_view key, bool done) {
    // Undoing a tutorial writes 0 and leaves the key in the store.
    store().setInt(key, done ? 1 : 0);
}

}  // namespace

bool PlayerPrefsManager::IsTutorialDoneChasingFlyingObject() {
    return isDone(PreferenceKeys::TutorialChasingFlyingObject);
}
void PlayerPrefsManager::SetTutorialDoneChasingFlyingObject(bool done) {
    setDone(PreferenceKeys::TutorialChasingFlyingObject, done);
}
bool PlayerPrefsManager::IsTutorialDoneHouseMoveObject() {
    return isDone(PreferenceKeys::TutorialHouseMoveObject);
}
void PlayerPrefsManager::SetTutorialDoneHouseMoveObject(bool done) {
    setDone(PreferenceKeys::TutorialHouseMoveObject, done);
}
bool PlayerPrefsManager::IsTutorialDoneHouseOpenDoors() {
    return isDone(PreferenceKeys::TutorialHouseOpenDoors);
}
void PlayerPrefsManager::SetTutorialDoneHouseOpenDoors(bool done) {
    setDone(PreferenceKeys::TutorialHouseOpenDoors, done);
}

void PlayerPrefsManager::ResetAllTutorials() {
    SetTutorialDoneChasingFlyingObject(false);
    SetTutorialDoneHouseMoveObject(false);
    SetTutorialDoneHouseOpenDoors(false);
}

}  // namespace services
