/*
 * Schedules the change of scene on start; the delayed call captures nothing of this component.
 */
#include "services/LoadMainMenu.h"

#include "services/SceneTransitionManager.h"
#include "services/Timing.h"

namespace services {

void LoadMainMenu::onStart() {
    Timing::Instance().CallAction(
        delayInSeconds, [] { SceneTransitionManager::Instance().TransitionToScene("MainMenu"); });
}

}  // namespace services
