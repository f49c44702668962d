/*
 * Carries out what the menu buttons ask for. Scene changes go through the transition manager,
 * while the sound switches are kept in step with the sound manager, whose settings they show
 * inverted. Resetting progress, opening the privacy page and showing the log first go through
 * `ParentCheck::ask`, and the action itself runs in the callback given to it. `isUpdatingButtons`
 * is shared by the switch handlers and the code that sets the switches, to keep the two from
 * triggering each other.
 */
#include "ui/Menu.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/ConfirmDialog.h"
#include "platform/system/PreferenceStore.h"
#include "platform/system/SystemLanguage.h"
#include "platform/system/UrlOpener.h"
#include "platform/toolkit/Toggle.h"
#include "services/LogViewerOverlay.h"
#include "services/PlayerPrefsManager.h"
#include "services/SceneTransitionManager.h"
#include "services/SoundManager.h"
#include "stickers/GamesTable.h"
#include "stickers/StickersManager.h"
#include "ui/ParentCheck.h"

namespace ui {
namespace {

using services::SceneTransitionManager;

// The games table supplies both the scene and its intro video, so a new game needs an entry there
// as well as a case in `gameHandler` and a handler of its own.
void toGame(stickers::Minigame game) {
    const stickers::GamesTable::Entry& entry = stickers::GamesTable::of(game);
    SceneTransitionManager::Instance().TransitionToScene(std::string(entry.scene),
                                                         std::string(entry.introVideo), false);
}

void toScene(const char* scene) {
    SceneTransitionManager::Instance().TransitionToScene(scene);
}

}  // namespace

// Returns a pointer to a member function, so the caller still needs a `Menu` to call it on.
Menu::Handler Menu::gameHandler(stickers::Minigame game) {
    switch (game) {
        case stickers::Minigame::House:
            return &Menu::OnObjectCollectingPressed;
        case stickers::Minigame::Car:
            return &Menu::OnRoadDrawingPressed;
        case stickers::Minigame::Book:
            return &Menu::OnFlyingWorkbookPressed;
        case stickers::Minigame::Downhill:
            return &Menu::OnDownhillDrivingPressed;
        case stickers::Minigame::Chase:
            return &Menu::OnChasingFlyingObjectsPressed;
    }
    // Reached only by a value outside the listed games; it falls back to the House handler instead
    // of returning a null pointer.
    return &Menu::OnObjectCollectingPressed;
}

void Menu::OnObjectCollectingPressed() {
    toGame(stickers::Minigame::House);
}
void Menu::OnRoadDrawingPressed() {
    toGame(stickers::Minigame::Car);
}
void Menu::OnFlyingWorkbookPressed() {
    toGame(stickers::Minigame::Book);
}
void Menu::OnDownhillDrivingPressed() {
    toGame(stickers::Minigame::Downhill);
}
void Menu::OnChasingFlyingObjectsPressed() {
    toGame(stickers::Minigame::Chase);
}
void Menu::OnSettingsPressed() {
    toScene("SettingsMenu");
}
void Menu::OnCreditsPressed() {
    toScene("CreditsMenu");
}
void Menu::OnMenuPressed() {
    toScene("MainMenu");
}
void Menu::ShowMainMenu() {
    toScene("MainMenu");
}
void Menu::OnAlbumPressed() {
    toScene("Album");
}
void Menu::ShowGameSelectMenu() {
    toScene("GameSelectionMenu");
}

void Menu::ExitFromGame() {
    // A pause screen may have stopped time (or a hurried game sped it up).
    engine().time().setTimeScale(1.0f);
    toScene("GameSelectionMenu");
}

void Menu::Back() {
    SceneTransitionManager::Instance().GoBack();
}

// Turns off the log viewer's opening gesture when a menu starts, leaving `ShowDebugMenu` with its
// parent check as this class's way to the log. The switches are then set to match the current
// sound settings.
void Menu::onStart() {
    if (auto* viewer = engine().findObjectOfType<services::LogViewerOverlay>()) {
        viewer->setOpeningGestureEnabled(false);
    }
    UpdateToggleButtonStates();
}

// Flips the stored setting rather than reading the switch, so a call that does not come from a
// press would turn the music the wrong way. The flag shuts out calls made while
// `UpdateToggleButtonStates` is setting the switches.
void Menu::ToggleMusic() {
    if (!isUpdatingButtons) {
        auto& sound = services::SoundManager::Instance();
        sound.SetEnableMusic(!sound.EnableMusic());
    }
}

void Menu::ToggleSFX() {
    if (!isUpdatingButtons) {
        auto& sound = services::SoundManager::Instance();
        sound.SetEnableSFX(!sound.EnableSFX());
    }
}

void Menu::UpdateToggleButtonStates() {
    if (isUpdatingButtons) {
        return;
    }
    // Raised before any `setIsOn`, so that a switch reporting its change to `ToggleMusic` or
    // `ToggleSFX` does not flip the setting it is meant to show. It must be lowered again on the
    // way out, or both switches stay dead.
    isUpdatingButtons = true;
    auto& sound = services::SoundManager::Instance();
    // A switch that is on shows its sound as off.
    if (platform::SceneObject* sfx = engine().find("SoundOnOff")) {
        platform::Log::info("updating sound button");
        if (auto* toggle = sfx->getComponent<platform::Toggle>()) {
            // With sound effects enabled the switch is set to off; with them disabled, to on.
            toggle->setIsOn(!sound.EnableSFX());
        }
    }
    if (platform::SceneObject* music = engine().find("MusicOnOff")) {
        platform::Log::info("updating music button");
        if (auto* toggle = music->getComponent<platform::Toggle>()) {
            toggle->setIsOn(!sound.EnableMusic());
        }
    }
    isUpdatingButtons = false;
}

void Menu::ResetProgress() {
    // Slovenian for the language code "sl", English for every other.
    const bool slovenian = platform::SystemLanguage::code() == "sl";
    platform::ConfirmDialog::Request request;
    request.title = slovenian ? "Ponastavi igro" : "Reset progress";
    request.message = slovenian ? "Ali ste prepričani da želite ponastaviti igro?"
                                : "Are you sure you want to reset progress?";
    request.confirmText = slovenian ? "Da" : "OK";
    request.cancelText = slovenian ? "Prekliči" : "Cancel";
    // The answer comes through a callback, by which time the menu may be gone; the `Ref` is tested
    // before the reset is run.
    ParentCheck::ask(engine(), request, [self = platform::Ref<Menu>(*this)] {
        if (self) {
            self->confirmedReset();
        }
    });
}

// The order matters. The store is emptied after the tutorials and stickers are reset, so whatever
// those resets left in it goes too. The sound settings are read and set again only after that, and
// `save` follows them so that anything they put in the store is written as well. The switches are
// refreshed last, from the final settings.
void Menu::confirmedReset() {
    services::PlayerPrefsManager::ResetAllTutorials();
    stickers::StickersManager::Instance().ResetData();
    auto& store = platform::PreferenceStore::of(engine());
    store.deleteAll();
    // The switches read as on again: the mixer, the saved store and the switches on the screen
    // must all say so, or the next press would store the opposite of what the child sees.
    auto& sound = services::SoundManager::Instance();
    sound.SetEnableMusic(sound.EnableMusic());
    sound.SetEnableSFX(sound.EnableSFX());
    store.save();
    UpdateToggleButtonStates();
}

// Unlike `ResetProgress`, this asks nothing and leaves stickers and sound settings as they are.
void Menu::ResetTutorials() {
    services::PlayerPrefsManager::ResetAllTutorials();
}

void Menu::CompleteAllMinigames() {
    stickers::StickersManager::Instance().CompleteAllProgress();
}

// The callback takes its own copy of the address, so it does not depend on this menu still
// existing when the answer comes.
void Menu::OpenPrivacyPolicyUrl() {
    const bool slovenian = platform::SystemLanguage::code() == "sl";
    platform::ConfirmDialog::Request request;
    request.title = slovenian ? "Politika zasebnosti" : "Privacy policy";
    request.message = slovenian ? "Ali želite odpreti politiko zasebnosti v brskalniku?"
                                : "Open the privacy policy in the web browser?";
    request.confirmText = slovenian ? "Da" : "OK";
    request.cancelText = slovenian ? "Prekliči" : "Cancel";
    // A child must not find the way out to a browser.
    ParentCheck::ask(engine(), request,
                     [url = privacyPolicyUrl] { platform::UrlOpener::open(url); });
}

void Menu::ShowDebugMenu() {
    // Checked before asking, so that no parent is questioned about a log that cannot be shown.
    if (engine().findObjectOfType<services::LogViewerOverlay>() == nullptr) {
        return;
    }
    const bool slovenian = platform::SystemLanguage::code() == "sl";
    platform::ConfirmDialog::Request request;
    request.title = slovenian ? "Dnevnik programa" : "Program log";
    request.message =
        slovenian ? "Ali želite prikazati dnevnik programa?" : "Show the program's log?";
    request.confirmText = slovenian ? "Da" : "OK";
    request.cancelText = slovenian ? "Prekliči" : "Cancel";
    ParentCheck::ask(engine(), request, [self = platform::Ref<Menu>(*this)] {
        if (!self) {
            return;
        }
        // Looked up again rather than carried over from the first check, since the viewer may have
        // gone while the question was open.
        if (auto* viewer = self->engine().findObjectOfType<services::LogViewerOverlay>()) {
            viewer->Show();
        }
    });
}

}  // namespace ui
