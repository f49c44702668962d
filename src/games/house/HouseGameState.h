#pragma once

namespace house {

// The steps of a level, from the icons lining up to the search; stored as integers.
enum class HouseGameState {
    PregameItemsStage1 = 0,
    PregameItemsStage2 = 1,
    PregameItemsStage3 = 2,
    PregameBeforeHands = 3,
    EyesCoveringIn = 4,
    EyesCovered = 5,
    EyesCoveringOut = 6,
    FindObjects = 7,
};

}  // namespace house
