#pragma once

namespace ui {

// A game controller as the game screen's pause button, resume button and the application's
// pause notice see it. A controller that pauses more than time and music (a car, a book's
// controls) implements it and calls `GameScreen::ShowPauseMenu` / `HidePauseMenu` itself.
class PausableGame {
public:
    virtual ~PausableGame() = default;
    virtual void PauseGame() = 0;
    virtual void UnpauseGame() = 0;
};

}  // namespace ui
