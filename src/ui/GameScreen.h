#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "stickers/Minigame.h"
#include "stickers/Sticker.h"
#include "ui/AwardRule.h"

namespace platform {
class Canvas;
}

namespace ui {

class Menu;
class PausableGame;
class ProgressIndicator;

// What every game screen has around the game itself, built by `GameKit`: the pause button and
// the pause screen, the progress widget and the reward popup. The game's controller reaches it
// to pause, to show progress and to award stickers; the pause button, the pause screen's
// buttons and the application's pause notice go through the controller when there is one.
class GameScreen : public platform::Component {
public:
    stickers::Minigame game = stickers::Minigame::Car;
    platform::Ref<platform::SceneObject> PauseMenu;     // the pause screen, hidden at start
    platform::Ref<platform::SceneObject> PausePanel;    // what pops up on it
    platform::Ref<platform::SceneObject> PauseButton;   // the element the child presses
    platform::Ref<platform::Canvas> PauseButtonCanvas;  // the pause button's own canvas
    platform::Ref<platform::SceneObject> RewardPopup;   // the game's sticker popup
    platform::Ref<ProgressIndicator> Progress;          // null when the game shows none
    platform::Ref<platform::SceneObject> Hud;           // the canvas of the game's interface
    platform::Ref<Menu> Handlers;                       // the way home

    // The controller that pauses the game (a component that is a `PausableGame`); without one
    // the screen pauses time and music itself.
    void setController(platform::Component& controller);
    PausableGame* controller() const;

    // The pause button's and the resume button's handlers: through the controller if any.
    void PauseGame();
    void UnpauseGame();
    // Leaves the game for the game selection (time runs again first).
    void GoHome();

    // Shows the pause screen (the pause button goes while it shows), pauses the music and stops
    // time; false (and nothing done) while the pause screen or the reward popup is showing.
    bool ShowPauseMenu();
    // Hides the pause screen, lets time run and resumes the music; false if it was not showing.
    bool HidePauseMenu();
    bool IsPauseMenuShowing() const;
    bool IsRewardPopupShowing() const;
    // Whether a screen point lies on the pause button (a tap there is not a tap on the game).
    bool IsOnPauseButton(platform::Vec2 screenPixels) const;

    // Awards `sticker` by `rule`: the count is raised (and saved) first, then the popup is given
    // the sticker and shown. `then` runs once the game may go on: when the popup has hidden, or
    // at once when no popup shows. Returns whether the popup shows.
    bool AwardSticker(const stickers::Sticker& sticker, AwardRule rule,
                      std::function<void()> then = {}, bool fadeOutToBlack = false);

protected:
    void onApplicationPause(bool paused) override;

private:
    platform::Ref<platform::Component> controller_;
};

}  // namespace ui
