/*
 * Asks the shared transition manager for the "MainMenu" scene.
 */
#include "ui/CreditsMenu.h"

#include "services/SceneTransitionManager.h"

namespace ui {

void CreditsMenu::OnBackPressed() {
    services::SceneTransitionManager::Instance().TransitionToScene("MainMenu");
}

}  // namespace ui
