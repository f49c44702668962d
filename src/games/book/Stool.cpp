/*
 * Runs the life of a stool from enabling to disabling. Each enabling looks up the game's spawner
 * and raises a flag that a routine lowers after kAppearSeconds; disabling gives the stool's place
 * back to that spawner. The image and collider methods work separately on references that may be
 * unset.
 */
#include "games/book/Stool.h"

#include "games/book/FlyingbookGame.h"
#include "games/book/SpawnerItems.h"
#include "platform/SceneObject.h"
#include "platform/Wait.h"
#include "platform/physics/Collider2D.h"

namespace book {

void Stool::onEnable() {
    flyingbookGame = FlyingbookGame::find(engine());
    if (flyingbookGame) {
        spawnerItems = flyingbookGame->SpawnerItems;
    }
    IsSpawnAnimationPlaying = true;
    appearing = startRoutine(appear());
}

// PositionIndex must still hold the place the stool stands on, since it tells the spawner which
// one to release. Stopping the routine keeps an old wait from clearing the flag after a new
// enabling.
void Stool::onDisable() {
    if (spawnerItems) {
        spawnerItems->RemoveItemFromList(PositionIndex);
    }
    stopRoutine(appearing);
}

platform::Routine Stool::appear() {
    co_await platform::WaitSeconds{kAppearSeconds};
    IsSpawnAnimationPlaying = false;
}

void Stool::Reset() {
    ShowStandingImage();
    if (Collider) {
        Collider->setEnabled(true);
    }
}

void Stool::ShowStandingImage() {
    if (StandingImageObject) {
        StandingImageObject->setActive(true);
    }
    if (FlippedImageObject) {
        FlippedImageObject->setActive(false);
    }
}

void Stool::ShowFlippedImage() {
    if (StandingImageObject) {
        StandingImageObject->setActive(false);
    }
    if (FlippedImageObject) {
        FlippedImageObject->setActive(true);
    }
}

void Stool::HideImages() {
    if (StandingImageObject) {
        StandingImageObject->setActive(false);
    }
    if (FlippedImageObject) {
        FlippedImageObject->setActive(false);
    }
}

void Stool::DisableColliders() {
    if (Collider) {
        Collider->setEnabled(false);
    }
}

}  // namespace book
