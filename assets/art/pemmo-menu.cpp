// The menu hero's little moments between everything else, all from the calm stand his trousers
// moment ends in ("rest", so any of them starts and ends on that picture): half-shut and shut eyes
// for a blink, a look to either side (eyes first, then the head follows), and the last frames of a
// cheer settling from both hands up (the end of "pemmo-hands-up") back into the stand.
#include "PoseAtlas.h"

int main(int argc, char** argv) {
    PemmoPose stand;
    stand.blush = 0.8;  // as the trousers moment leaves him

    PemmoPose half = stand;
    half.eyeOpen = 0.45;
    PemmoPose shut = stand;
    shut.eyeOpen = 0.05;

    const auto look = [&stand](double side) {
        PemmoPose eyes = stand;
        eyes.lookX = side;
        PemmoPose head = eyes;
        head.headTilt = 7 * side;
        head.headTurn = 0.18 * side;
        head.tailSwing = 8 * side;
        return std::vector<PemmoPose>{eyes, head};
    };

    // The cheer's last pose, both hands up and waving, as "pemmo-hands-up" ends.
    PemmoPose up = stand;
    up.leftArm = 128;
    up.rightArm = 152;
    up.leftArmLength = 74;
    up.rightArmLength = 74;
    up.happyEyes = 1;
    up.mouthOpen = 0.8;
    up.headTilt = -5;
    up.blush = 1;
    PoseTimeline settle;
    settle.key(1, up).key(5, stand);

    std::vector<PemmoPose> settling;
    for (int k = 2; k <= 5; ++k) {
        settling.push_back(settle.at(k));
    }
    return PoseAtlas("pemmo-menu")
        .clip("rest", {stand})
        .clip("blink", {half, shut})
        .clip("look-left", look(-1))
        .clip("look-right", look(1))
        .clip("settle", settling)
        .bake(argc, argv);
}
