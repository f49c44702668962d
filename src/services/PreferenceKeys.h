#pragma once

#include <string_view>

namespace services {

// The keys the game keeps in the preference store; all values are whole numbers, and a missing
// key reads as the default noted beside it.
struct PreferenceKeys {
    static constexpr std::string_view EnableMusic = "EnableMusic";  // 1: on when above 0
    static constexpr std::string_view EnableSFX = "EnableSFX";      // 1: on when above 0
    // 0 for the game selection, -1 for the album: the game selection page last shown.
    static constexpr std::string_view GameSelectionLastPage = "GameSelectionMenu.LastPage";
    // 0: done only when exactly 1.
    static constexpr std::string_view TutorialChasingFlyingObject = "TutorialChasingFlyingObject";
    static constexpr std::string_view TutorialHouseMoveObject = "TutorialHouseMoveObject";
    static constexpr std::string_view TutorialHouseOpenDoors = "TutorialHouseOpenDoors";
    // 0: done when above 0.
    static constexpr std::string_view DownhillTutorialJump = "downhill-tutorial-jump";
    static constexpr std::string_view DownhillTutorialDoubleJump = "downhill-tutorial-double-jump";
};

}  // namespace services
