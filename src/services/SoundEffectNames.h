/*
 * Gives the effect names as compile-time constants, so a misspelt constant stops the build,
 * whereas a misspelt string would only show as a logged error when the sound is asked for. A
 * constant goes to SoundManager's PlaySFX or CreateLoopableSFX, which look for exactly that text
 * among the catalogue's effects and take the asset and the volume from the entry found. The
 * catalogue is read at run time, so the compiler cannot tell whether a name has an entry there.
 * Each constant is listed a second time in an array for code that walks through them, and the two
 * lists are kept in step by hand.
 */
#pragma once

#include <array>
#include <string_view>

namespace services {

// The names of the sound effects that code plays. A constant's name is its value with every
// hyphen-separated word capitalised and the hyphens dropped ("car-f1-drive-loop" is
// CarF1DriveLoop). The catalogue may hold further names that only scene set-up refers to.
struct SoundEffectNames {
    // button
    static constexpr std::string_view Button = "button";
    // A lookup compares the whole name, so a shorter name is no fallback for a longer one: if the
    // catalogue lacks "button-tap-close", neither "button-tap" nor "button" is played in its
    // place.
    static constexpr std::string_view ButtonTap = "button-tap";
    static constexpr std::string_view ButtonTapClose = "button-tap-close";

    // bg
    static constexpr std::string_view BgLoop = "bg-loop";

    // book
    static constexpr std::string_view BookBallBounce01 = "book-ball-bounce-01";
    // Each constant is a view of a string literal, which lives as long as the program. A caller
    // may therefore keep the view, or capture it in a delayed action, without copying the text.
    static constexpr std::string_view BookBallBounce02 = "book-ball-bounce-02";
    // Only a hyphen starts a new capital. "cleanpants" is one word in the value, so the constant
    // ends in Cleanpants; CleanPants would stand for "clean-pants", which is a different key.
    static constexpr std::string_view BookBallCleanpants = "book-ball-cleanpants";
    static constexpr std::string_view BookBallFall = "book-ball-fall";
    static constexpr std::string_view BookBallFallVoice = "book-ball-fall-voice";
    static constexpr std::string_view BookBallStandup = "book-ball-standup";
    static constexpr std::string_view BookBallStep = "book-ball-step";
    // A separate key from "bg-loop" and "downhill-bg-loop". The ending "loop" has no effect on
    // playback: SoundManager repeats a sound because it was requested through CreateLoopableSFX,
    // while PlaySFX plays the same name once.
    static constexpr std::string_view BookBgLoop = "book-bg-loop";
    // The number is part of the key, with its leading zero. A name built at run time has to pad to
    // two digits: "book-bridge-step-1" would not find the entry "book-bridge-step-01".
    static constexpr std::string_view BookBridgeStep01 = "book-bridge-step-01";
    static constexpr std::string_view BookBridgeStep02 = "book-bridge-step-02";
    // Variants run from 01 to 05 and each is a catalogue entry of its own, with its own asset and
    // volume. SoundManager does not choose among them, so the caller picks one and has to keep its
    // number in that range.
    static constexpr std::string_view BookCollected01 = "book-collected-01";
    static constexpr std::string_view BookCollected02 = "book-collected-02";
    static constexpr std::string_view BookCollected03 = "book-collected-03";
    static constexpr std::string_view BookCollected04 = "book-collected-04";
    static constexpr std::string_view BookCollected05 = "book-collected-05";
    // There are four steps here but two for the bridge, so an index shared by both surfaces has to
    // be limited for each: 03 exists for dirt and has no bridge constant.
    static constexpr std::string_view BookDirtStep01 = "book-dirt-step-01";
    static constexpr std::string_view BookDirtStep02 = "book-dirt-step-02";
    static constexpr std::string_view BookDirtStep03 = "book-dirt-step-03";
    static constexpr std::string_view BookDirtStep04 = "book-dirt-step-04";
    static constexpr std::string_view BookIntro = "book-intro";
    static constexpr std::string_view BookLetterCatch = "book-letter-catch";
    static constexpr std::string_view BookLetterTaskComplete = "book-letter-task-complete";
    static constexpr std::string_view BookObstacleSpawn = "book-obstacle-spawn";

    // car
    static constexpr std::string_view CarBadtrack = "car-badtrack";
    // SoundManager does not tie the loop, start and stop names together. A caller that wants them
    // in sequence has to arrange it, for example by starting the loop from the completion of the
    // start effect.
    static constexpr std::string_view CarChalkLoop = "car-chalk-loop";
    static constexpr std::string_view CarChalkStart = "car-chalk-start";
    static constexpr std::string_view CarChalkStop = "car-chalk-stop";
    // Six variants, 01 to 06, numbered from one: a zero-based random index from 0 to 5 needs one
    // added before it matches a name.
    static constexpr std::string_view CarCornerskid01 = "car-cornerskid-01";
    static constexpr std::string_view CarCornerskid02 = "car-cornerskid-02";
    static constexpr std::string_view CarCornerskid03 = "car-cornerskid-03";
    static constexpr std::string_view CarCornerskid04 = "car-cornerskid-04";
    static constexpr std::string_view CarCornerskid05 = "car-cornerskid-05";
    static constexpr std::string_view CarCornerskid06 = "car-cornerskid-06";
    // The f1, green and red names share the same three endings: "drive-loop", "select" and "stop".
    // Code that maps a car to its sounds can thus fill the same three slots for each of them.
    static constexpr std::string_view CarF1DriveLoop = "car-f1-drive-loop";
    static constexpr std::string_view CarF1Select = "car-f1-select";
    static constexpr std::string_view CarF1Stop = "car-f1-stop";
    static constexpr std::string_view CarGreenDriveLoop = "car-green-drive-loop";
    static constexpr std::string_view CarGreenSelect = "car-green-select";
    static constexpr std::string_view CarGreenStop = "car-green-stop";
    static constexpr std::string_view CarIntro = "car-intro";
    static constexpr std::string_view CarRacefinish = "car-racefinish";
    static constexpr std::string_view CarRacestart = "car-racestart";
    static constexpr std::string_view CarRedDriveLoop = "car-red-drive-loop";
    static constexpr std::string_view CarRedSelect = "car-red-select";
    static constexpr std::string_view CarRedStop = "car-red-stop";

    // chase
    static constexpr std::string_view ChaseFootL1 = "chase-foot-l1";
    // Letter and digit form one word here, with no hyphen between them and no leading zero, unlike
    // the "-01" style of the book and car names. "chase-foot-l-2" or "chase-foot-l02" would be
    // another key.
    static constexpr std::string_view ChaseFootL2 = "chase-foot-l2";
    static constexpr std::string_view ChaseFootL3 = "chase-foot-l3";
    static constexpr std::string_view ChaseFootR1 = "chase-foot-r1";
    static constexpr std::string_view ChaseFootR2 = "chase-foot-r2";
    static constexpr std::string_view ChaseFootR3 = "chase-foot-r3";
    static constexpr std::string_view ChaseHeliLoop = "chase-heli-loop";
    static constexpr std::string_view ChaseIntro = "chase-intro";
    static constexpr std::string_view ChasePlaneLoop = "chase-plane-loop";
    static constexpr std::string_view ChaseRocketLoop = "chase-rocket-loop";

    // downhill
    static constexpr std::string_view DownhillBallFloorbounce = "downhill-ball-floorbounce";
    static constexpr std::string_view DownhillBallPemmobounce = "downhill-ball-pemmobounce";
    // Not a variant of "downhill-ball-floorbounce" but a key of its own, so a change to the volume
    // of one entry leaves the other as it was.
    static constexpr std::string_view DownhillBasketballFloorbounce =
        "downhill-basketball-floorbounce";
    static constexpr std::string_view DownhillBasketballPemmobounce =
        "downhill-basketball-pemmobounce";
    static constexpr std::string_view DownhillBgLoop = "downhill-bg-loop";
    static constexpr std::string_view DownhillCartCollect = "downhill-cart-collect";
    static constexpr std::string_view DownhillCartOllieJump = "downhill-cart-ollie-jump";
    static constexpr std::string_view DownhillCartOllieLand = "downhill-cart-ollie-land";
    static constexpr std::string_view DownhillCartgroundLoop = "downhill-cartground-loop";
    static constexpr std::string_view DownhillIntro = "downhill-intro";
    static constexpr std::string_view DownhillRampDragonCollect = "downhill-ramp-dragon-collect";
    static constexpr std::string_view DownhillRampJump = "downhill-ramp-jump";
    static constexpr std::string_view DownhillRampLand = "downhill-ramp-land";
    static constexpr std::string_view DownhillRampOpenLid = "downhill-ramp-open-lid";
    // The "v" numbers are unpadded and their count differs by group: jump has three,
    // collect-object-land, fall and land have two, and onefootnose has one. A random choice needs
    // the count of its own group.
    static constexpr std::string_view DownhillVoCollectObjectLandV1 =
        "downhill-vo-collect-object-land-v1";
    static constexpr std::string_view DownhillVoCollectObjectLandV2 =
        "downhill-vo-collect-object-land-v2";
    static constexpr std::string_view DownhillVoFallV1 = "downhill-vo-fall-v1";
    static constexpr std::string_view DownhillVoFallV2 = "downhill-vo-fall-v2";
    static constexpr std::string_view DownhillVoJumpV1 = "downhill-vo-jump-v1";
    static constexpr std::string_view DownhillVoJumpV2 = "downhill-vo-jump-v2";
    static constexpr std::string_view DownhillVoJumpV3 = "downhill-vo-jump-v3";
    static constexpr std::string_view DownhillVoLandV1 = "downhill-vo-land-v1";
    static constexpr std::string_view DownhillVoLandV2 = "downhill-vo-land-v2";
    static constexpr std::string_view DownhillVoOnefootnoseV1 = "downhill-vo-onefootnose-v1";
    // The four ramp names exist both with and without "vo". Playing one does not bring in the
    // other; a caller that wants both makes two PlaySFX calls, and each takes its own source.
    static constexpr std::string_view DownhillVoRampDragonCollect =
        "downhill-vo-ramp-dragon-collect";
    static constexpr std::string_view DownhillVoRampJump = "downhill-vo-ramp-jump";
    static constexpr std::string_view DownhillVoRampLand = "downhill-vo-ramp-land";
    static constexpr std::string_view DownhillVoRampOpenLid = "downhill-vo-ramp-open-lid";
    // The number is a plain digit, so the key is "downhill-fail-1", neither "downhill-fail-01" nor
    // "downhill-fail-v1".
    static constexpr std::string_view DownhillFail1 = "downhill-fail-1";
    static constexpr std::string_view DownhillFail2 = "downhill-fail-2";

    // house
    static constexpr std::string_view HouseBathroomDrawerClose = "house-bathroom-drawer-close";
    // The house names use two word orders: the action comes last in "house-bathroom-drawer-open"
    // but before the object in "house-open-drawer". Both are valid, separate keys, so the order
    // has to be taken from the value and not assumed.
    static constexpr std::string_view HouseBathroomDrawerOpen = "house-bathroom-drawer-open";
    static constexpr std::string_view HouseBgClockLoop = "house-bg-clock-loop";
    static constexpr std::string_view HouseBgFireplaceLoop = "house-bg-fireplace-loop";
    // Differs from "house-shower-loop" below only by the "bg" part. The two are separate entries,
    // and swapping the constants compiles without any warning.
    static constexpr std::string_view HouseBgShowerLoop = "house-bg-shower-loop";
    static constexpr std::string_view HouseCloseCurtain = "house-close-curtain";
    static constexpr std::string_view HouseCloseDoor = "house-close-door";
    static constexpr std::string_view HouseCloseDrawer = "house-close-drawer";
    static constexpr std::string_view HouseCloseGlassdoor = "house-close-glassdoor";
    static constexpr std::string_view HouseCloseSmalldrawer = "house-close-smalldrawer";
    static constexpr std::string_view HouseEntranceDoorClose = "house-entrance-door-close";
    static constexpr std::string_view HouseEntranceDoorOpen = "house-entrance-door-open";
    static constexpr std::string_view HouseFridgeClose = "house-fridge-close";
    static constexpr std::string_view HouseFridgeOpen = "house-fridge-open";
    static constexpr std::string_view HouseIntro = "house-intro";
    static constexpr std::string_view HouseKettleLoop = "house-kettle-loop";
    static constexpr std::string_view HouseKitchenCabinetClose = "house-kitchen-cabinet-close";
    static constexpr std::string_view HouseKitchenCabinetOpen = "house-kitchen-cabinet-open";
    static constexpr std::string_view HouseOpenCurtain = "house-open-curtain";
    static constexpr std::string_view HouseOpenDoor = "house-open-door";
    static constexpr std::string_view HouseOpenDrawer = "house-open-drawer";
    static constexpr std::string_view HouseOpenGlassdoor = "house-open-glassdoor";
    static constexpr std::string_view HouseOpenSmalldrawer = "house-open-smalldrawer";
    static constexpr std::string_view HouseShowerLoop = "house-shower-loop";
    static constexpr std::string_view HouseWaterLoop = "house-water-loop";
    static constexpr std::string_view HouseWaterStart = "house-water-start";
    static constexpr std::string_view HouseWaterStop = "house-water-stop";

    // pwin
    static constexpr std::string_view PwinBlinkup = "pwin-blinkup";
    static constexpr std::string_view PwinClapping = "pwin-clapping";
    // Spelt with one "t" in the value and in the constant. The catalogue entry has to carry the
    // same spelling, so correcting it here alone would make the lookup fail.
    static constexpr std::string_view PwinConfeti = "pwin-confeti";
    static constexpr std::string_view PwinHandsup = "pwin-handsup";
    static constexpr std::string_view PwinTrousers = "pwin-trousers";

    // The element type and the size are deduced from the list, at present 121 views, so adding a
    // line needs no count to be changed. The compiler does not notice a constant that is declared
    // above but left out here, nor one listed twice; a new effect needs both its declaration and
    // its line in this list. The order follows the declarations.
    static constexpr std::array All = {
        Button,
        ButtonTap,
        ButtonTapClose,
        BgLoop,
        BookBallBounce01,
        BookBallBounce02,
        BookBallCleanpants,
        BookBallFall,
        BookBallFallVoice,
        BookBallStandup,
        BookBallStep,
        BookBgLoop,
        BookBridgeStep01,
        BookBridgeStep02,
        BookCollected01,
        BookCollected02,
        BookCollected03,
        BookCollected04,
        BookCollected05,
        BookDirtStep01,
        BookDirtStep02,
        BookDirtStep03,
        BookDirtStep04,
        BookIntro,
        BookLetterCatch,
        BookLetterTaskComplete,
        BookObstacleSpawn,
        CarBadtrack,
        CarChalkLoop,
        CarChalkStart,
        CarChalkStop,
        CarCornerskid01,
        CarCornerskid02,
        CarCornerskid03,
        CarCornerskid04,
        CarCornerskid05,
        CarCornerskid06,
        CarF1DriveLoop,
        CarF1Select,
        CarF1Stop,
        CarGreenDriveLoop,
        CarGreenSelect,
        CarGreenStop,
        CarIntro,
        CarRacefinish,
        CarRacestart,
        CarRedDriveLoop,
        CarRedSelect,
        CarRedStop,
        ChaseFootL1,
        ChaseFootL2,
        ChaseFootL3,
        ChaseFootR1,
        ChaseFootR2,
        ChaseFootR3,
        ChaseHeliLoop,
        ChaseIntro,
        ChasePlaneLoop,
        ChaseRocketLoop,
        DownhillBallFloorbounce,
        DownhillBallPemmobounce,
        DownhillBasketballFloorbounce,
        DownhillBasketballPemmobounce,
        DownhillBgLoop,
        DownhillCartCollect,
        DownhillCartOllieJump,
        DownhillCartOllieLand,
        DownhillCartgroundLoop,
        DownhillIntro,
        DownhillRampDragonCollect,
        DownhillRampJump,
        DownhillRampLand,
        DownhillRampOpenLid,
        DownhillVoCollectObjectLandV1,
        DownhillVoCollectObjectLandV2,
        DownhillVoFallV1,
        DownhillVoFallV2,
        DownhillVoJumpV1,
        DownhillVoJumpV2,
        DownhillVoJumpV3,
        DownhillVoLandV1,
        DownhillVoLandV2,
        DownhillVoOnefootnoseV1,
        DownhillVoRampDragonCollect,
        DownhillVoRampJump,
        DownhillVoRampLand,
        DownhillVoRampOpenLid,
        DownhillFail1,
        DownhillFail2,
        HouseBathroomDrawerClose,
        HouseBathroomDrawerOpen,
        HouseBgClockLoop,
        HouseBgFireplaceLoop,
        HouseBgShowerLoop,
        HouseCloseCurtain,
        HouseCloseDoor,
        HouseCloseDrawer,
        HouseCloseGlassdoor,
        HouseCloseSmalldrawer,
        HouseEntranceDoorClose,
        HouseEntranceDoorOpen,
        HouseFridgeClose,
        HouseFridgeOpen,
        HouseIntro,
        HouseKettleLoop,
        HouseKitchenCabinetClose,
        HouseKitchenCabinetOpen,
        HouseOpenCurtain,
        HouseOpenDoor,
        HouseOpenDrawer,
        HouseOpenGlassdoor,
        HouseOpenSmalldrawer,
        HouseShowerLoop,
        HouseWaterLoop,
        HouseWaterStart,
        HouseWaterStop,
        PwinBlinkup,
        PwinClapping,
        PwinConfeti,
        PwinHandsup,
        PwinTrousers,
    };
};

}  // namespace services
