/*
 * Each handler looks up the HouseGame and, while its own tutorial is not recorded as done, marks
 * it (1 for moving, 2 for opening) and starts the other if that is still open. Once
 * PlayerPrefsManager reports it done, a call changes nothing.
 */
#include "games/house/TutorialHouse.h"

#include "games/house/HouseGame.h"
#include "services/PlayerPrefsManager.h"

namespace house {

using services::PlayerPrefsManager;

void TutorialHouse::OnObjectMoved() {
    HouseGame* game = HouseGame::find(engine());
    if (game == nullptr) {
        return;
    }
    if (!PlayerPrefsManager::IsTutorialDoneHouseMoveObject()) {
        game->SetTutorialDone(1);
        if (!PlayerPrefsManager::IsTutorialDoneHouseOpenDoors()) {
            game->SetTutorialOpenDoors();
        }
    }
}

void TutorialHouse::OnObjectOpened() {
    HouseGame* game = HouseGame::find(engine());
    if (game == nullptr) {
        return;
    }
    if (!PlayerPrefsManager::IsTutorialDoneHouseOpenDoors()) {
        game->SetTutorialDone(2);
        if (!PlayerPrefsManager::IsTutorialDoneHouseMoveObject()) {
            game->SetTutorialMoveObject();
        }
    }
}

}  // namespace house
