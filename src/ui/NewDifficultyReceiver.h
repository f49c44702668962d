#pragma once

namespace ui {

// What the level-complete popup asks of its game: prepare the next difficulty while the popup
// covers the screen. The House game implements it.
class NewDifficultyReceiver {
public:
    virtual ~NewDifficultyReceiver() = default;
    virtual void SetNewDifficulty() = 0;
};

}  // namespace ui
