#pragma once

namespace ui {

// How a game awards a sticker (`GameScreen::AwardSticker`).
enum class AwardRule {
    // Only while the child has none: the count goes to 1 and the popup shows. An owned sticker
    // is not awarded again (the House things, the Downhill levels).
    OnlyFirstTime,
    // The first award raises the count twice (it ends at 2) and shows the popup; a later award
    // of an owned sticker adds 1 and shows nothing (the Chase and Book games, the Downhill
    // special object).
    DoubleFirstTime,
};

}  // namespace ui
