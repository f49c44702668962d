// The hero covers his eyes to count while the things hide: from a calm look his paws come up
// over his eyes (frame 8). The game plays it backwards to uncover them. 8 frames at 12.5 a
// second.
#include "PoseTimeline.h"

int main(int argc, char** argv) {
    PemmoPose look;
    look.blush = 0.7;
    look.mouthOpen = 0.3;
    PemmoPose rising = look;
    rising.leftArmForward = 70;
    rising.rightArmForward = 70;
    rising.leftArm = 18;
    rising.rightArm = 18;
    rising.leftArmLength = 62;
    rising.rightArmLength = 62;
    rising.eyeOpen = 0.6;
    rising.squash = 0.1;
    PemmoPose covered = look;
    covered.leftArmForward = 122;
    covered.rightArmForward = 122;
    covered.leftArm = 27;
    covered.rightArm = 27;
    covered.leftArmLength = 104;
    covered.rightArmLength = 104;
    covered.eyeOpen = 0;
    covered.mouthOpen = 0.15;
    covered.squash = 0.18;
    covered.headTilt = 4;
    covered.tailSwing = 10;
    covered.blush = 1;

    PoseTimeline timeline;
    timeline.key(1, look).key(4, rising).key(8, covered);
    return timeline.bake(argc, argv, "hands-over", 8);
}
