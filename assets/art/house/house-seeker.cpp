// The hero beside the row of things about to hide, looking from one to the next with a curious
// tilt of his head; the game plays it forwards and back in a loop. 6 frames.
#include "PoseTimeline.h"

int main(int argc, char** argv) {
    PemmoPose left;
    left.turn = 0.25;
    left.lookX = -0.9;
    left.lookY = -0.2;
    left.headTilt = -7;
    left.rightArm = 150;
    left.rightArmLength = 60;
    left.mouthOpen = 0.35;
    left.tailSwing = -12;
    PemmoPose right = left;
    right.lookX = 0.9;
    right.headTilt = 7;
    right.rightArm = 160;
    right.mouthOpen = 0.6;
    right.tailSwing = 12;
    right.bodyY = 6;

    PoseTimeline timeline;
    timeline.key(1, left).key(6, right);
    return timeline.bake(argc, argv, "house-seeker", 6);
}
