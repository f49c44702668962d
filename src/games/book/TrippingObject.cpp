/*
 * Turns the hero's first contact after the appearing time into the game's ball or basket
 * procedure. The game and spawner are looked up in onStart, and disabling returns the place to
 * that spawner.
 */
#include "games/book/TrippingObject.h"

#include "games/book/FlyingbookGame.h"
#include "games/book/SpawnerItems.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Wait.h"

namespace book {

void TrippingObject::onEnable() {
    // Raised before onStart starts the timer, so a contact in between is already ignored.
    IsSpawnAnimationPlaying = true;
}

void TrippingObject::onStart() {
    flyingbookGame = FlyingbookGame::find(engine());
    if (flyingbookGame) {
        spawnerItems = flyingbookGame->SpawnerItems;
    }
    appearing = startRoutine(appear());
}

void TrippingObject::onDisable() {
    if (spawnerItems) {
        spawnerItems->RemoveItemFromList(PositionIndex);
    }
    stopRoutine(appearing);
}

platform::Routine TrippingObject::appear() {
    co_await platform::WaitSeconds{kAppearSeconds};
    IsSpawnAnimationPlaying = false;
}

void TrippingObject::onTriggerBegin(const platform::Contact& contact) {
    platform::SceneObject* other = contact.otherObject.get();
    FlyingbookGame* game = flyingbookGame.get();
    if (tripped || other == nullptr || game == nullptr || other->name() != "Pemmo" ||
        IsSpawnAnimationPlaying || game->CurrentState() == FlyingbookState::BasketTrippedFinal) {
        return;
    }
    // Set before the game is called, so a further contact returns at the check above.
    tripped = true;
    if (ObjectType == ObjectTypeEnum::Ball) {
        game->StartBallProcedure(object());
    } else {
        game->StartBasketProcedure(object());
    }
    // The argument is the component, not object(), which the game's procedure has just been given.
    engine().destroy(*this);
}

}  // namespace book
