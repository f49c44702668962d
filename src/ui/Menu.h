#pragma once

#include <string>

#include "platform/Component.h"
#include "stickers/Minigame.h"

namespace ui {

// The handlers the menu screens bind their buttons to (and the games' pause screens): scene
// changes through the navigation service, the music and sound switches, the reset of all
// progress, the privacy page and the log viewer.
class Menu : public platform::Component {
public:
    static constexpr const char* kDefaultPrivacyPolicyUrl = "https://pemmo.example/privacy";

    // Configured per scene.
    std::string privacyPolicyUrl = kDefaultPrivacyPolicyUrl;
    bool isUpdatingButtons = false;

    // The handler that enters a game (what its card's play button is bound to).
    using Handler = void (Menu::*)();
    static Handler gameHandler(stickers::Minigame game);

    void OnObjectCollectingPressed();
    void OnRoadDrawingPressed();
    void OnFlyingWorkbookPressed();
    void OnDownhillDrivingPressed();
    void OnChasingFlyingObjectsPressed();
    void OnSettingsPressed();
    void OnCreditsPressed();
    void OnMenuPressed();
    void ShowMainMenu();
    void OnAlbumPressed();
    void ShowGameSelectMenu();
    void ExitFromGame();
    void Back();

    void ToggleMusic();
    void ToggleSFX();
    void UpdateToggleButtonStates();
    void ResetProgress();
    void ResetTutorials();
    void CompleteAllMinigames();
    void OpenPrivacyPolicyUrl();
    void ShowDebugMenu();

protected:
    void onStart() override;

private:
    void confirmedReset();
};

}  // namespace ui
