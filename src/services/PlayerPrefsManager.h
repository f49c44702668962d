#pragma once

namespace services {

// The tutorial flags of the preference store. A flag is done only when it holds exactly 1;
// writing does not save the store (the next save, or closing the game, does).
class PlayerPrefsManager {
public:
    static bool IsTutorialDoneChasingFlyingObject();
    static void SetTutorialDoneChasingFlyingObject(bool done);
    static bool IsTutorialDoneHouseMoveObject();
    static void SetTutorialDoneHouseMoveObject(bool done);
    static bool IsTutorialDoneHouseOpenDoors();
    static void SetTutorialDoneHouseOpenDoors(bool done);
    // Shows the three tutorials again; the Book and Downhill tutorials keep their state.
    static void ResetAllTutorials();
};

}  // namespace services
