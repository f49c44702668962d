/*
 * Handles pausing, leaving and sticker awards for a running game. Pause and resume requests go to
 * the game's controller when there is one and otherwise straight to the pause menu, whose showing
 * and hiding also switch the pause button, the music and the time scale. The menu object's active
 * flag is the paused state; no separate variable holds it. An award is counted in the album first,
 * and the caller's continuation then either runs at once or is handed to the popup.
 */
#include "ui/GameScreen.h"

#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/toolkit/Canvas.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"
#include "stickers/StickerRewardPopupAnimationV2.h"
#include "stickers/StickersManager.h"
#include "ui/Menu.h"
#include "ui/PausableGame.h"

namespace ui {

void GameScreen::setController(platform::Component& controller) {
    // A component that is no PausableGame is refused, and a controller set earlier stays in place.
    if (dynamic_cast<PausableGame*>(&controller) == nullptr) {
        platform::Log::warning("\"" + controller.object().name() +
                               "\" cannot pause: it is not a game controller");
        return;
    }
    controller_ = controller;
}

PausableGame* GameScreen::controller() const {
    return dynamic_cast<PausableGame*>(controller_.get());
}

void GameScreen::PauseGame() {
    if (PausableGame* pausable = controller()) {
        // The controller takes over completely: the menu is not shown from here, so a controller
        // that wants it has to call ShowPauseMenu itself.
        pausable->PauseGame();
    } else {
        ShowPauseMenu();
    }
}

void GameScreen::UnpauseGame() {
    if (PausableGame* pausable = controller()) {
        pausable->UnpauseGame();
    } else {
        HidePauseMenu();
    }
}

void GameScreen::GoHome() {
    if (Menu* menu = Handlers.get()) {
        menu->ExitFromGame();
        return;
    }
    platform::Log::warning("The game screen has no menu to leave by");
}

bool GameScreen::ShowPauseMenu() {
    platform::SceneObject* pause = PauseMenu.get();
    // A false result means nothing was changed: time and music run on. An open reward popup blocks
    // the menu too.
    if (pause == nullptr || IsPauseMenuShowing() || IsRewardPopupShowing()) {
        return false;
    }
    pause->setActive(true);
    if (PauseButton) {
        PauseButton->setActive(false);
    }
    if (platform::SceneObject* panel = PausePanel.get()) {
        // Time stands still now, so the panel pops up on real time.
        panel->transform().setLocalScale({0.7f, 0.7f, 1});
        platform::Tweens::scale(*panel, {1, 1, 1}, 0.3f)
            ->setEase(platform::Ease::OutBack)
            .setIndependentOfTimeScale();
    }
    services::SoundManager::Instance().PauseMusic();
    engine().time().setTimeScale(0.0f);
    return true;
}

bool GameScreen::HidePauseMenu() {
    // Without this check a stray call would set the time scale to 1 and resume the music in a game
    // that is not paused.
    if (!IsPauseMenuShowing()) {
        return false;
    }
    // Sets exactly 1, not the scale that was in force before the pause.
    engine().time().setTimeScale(1.0f);
    services::SoundManager::Instance().ResumeMusic();
    PauseMenu->setActive(false);
    if (PauseButton) {
        PauseButton->setActive(true);
    }
    return true;
}

bool GameScreen::IsPauseMenuShowing() const {
    const platform::SceneObject* pause = PauseMenu.get();
    return pause != nullptr && pause->activeSelf();
}

bool GameScreen::IsRewardPopupShowing() const {
    const platform::SceneObject* popup = RewardPopup.get();
    return popup != nullptr && popup->activeSelf();
}

bool GameScreen::IsOnPauseButton(platform::Vec2 screenPixels) const {
    platform::Canvas* canvas = PauseButtonCanvas.get();
    const platform::SceneObject* button = PauseButton.get();
    // Looks at the whole hierarchy, so a button hidden through a parent does not count either.
    if (canvas == nullptr || button == nullptr || !button->activeInHierarchy()) {
        return false;
    }
    for (const platform::Canvas::Hit& hit : canvas->raycast(screenPixels)) {
        // The ray may hit a child of the button, so the walk goes up through the parents until it
        // meets the button or runs out.
        for (const platform::SceneObject* o = hit.object.get(); o != nullptr; o = o->parent()) {
            if (o == button) {
                return true;
            }
        }
    }
    return false;
}

bool GameScreen::AwardSticker(const stickers::Sticker& sticker, AwardRule rule,
                              std::function<void()> then, bool fadeOutToBlack) {
    auto& album = stickers::StickersManager::Instance();
    // Used on the paths that show no popup. It refers to the parameter itself, so it must not be
    // called after then has been moved into the popup below.
    auto goOn = [&then] {
        if (then) {
            then();
        }
    };
    if (album.GetSticker(sticker.name) == nullptr) {
        platform::Log::warning("Cannot award \"" + sticker.name + "\": not in the catalogue");
        goOn();
        return false;
    }
    // Has to be read before the increase, after which even a first sticker would look owned.
    const bool owned = album.GetStickerAmount(sticker.name) > 0;
    if (owned && rule == AwardRule::OnlyFirstTime) {
        goOn();
        return false;
    }
    // The count is saved before anything is shown, so no way out of the popup loses it.
    album.IncreaseStickerAmount(sticker.name);
    if (owned) {
        goOn();
        return false;
    }
    // Only a first award gets here: the amount went from 0 to 1 above and becomes 2 now.
    if (rule == AwardRule::DoubleFirstTime) {
        album.IncreaseStickerAmount(sticker.name);
    }

    platform::SceneObject* popup = RewardPopup.get();
    auto* show =
        popup != nullptr ? popup->getComponent<stickers::StickerRewardPopupAnimationV2>() : nullptr;
    // The sticker is already counted at this point, so false tells the caller that no popup was
    // shown, not that nothing was awarded.
    if (show == nullptr || IsRewardPopupShowing()) {
        platform::Log::warning("No reward popup to show \"" + sticker.name + "\"");
        goOn();
        return false;
    }
    show->Init(sticker);
    popup->setActive(true);
    if (fadeOutToBlack) {
        show->SetFadeOutAnimationType(true);
    }
    show->OnPopupHide(std::move(then));
    return true;
}

void GameScreen::onApplicationPause(bool paused) {
    // Coming back leaves the pause screen up: the child resumes by pressing play.
    if (paused) {
        PauseGame();
    }
}

}  // namespace ui
