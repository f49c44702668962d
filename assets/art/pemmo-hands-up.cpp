// The reward cheer: from a calm stand (frame 1 is also the still picture) he crouches, jumps
// with both hands in the air and lands waving. 20 frames at 12.5 frames per second.
#include "PoseTimeline.h"

int main(int argc, char** argv) {
    PemmoPose stand;
    stand.blush = 0.7;
    PemmoPose crouch = stand;
    crouch.squash = 0.7;
    crouch.leftArm = 35;
    crouch.rightArm = 35;
    crouch.eyeOpen = 0.6;
    crouch.mouthOpen = 0.2;
    PemmoPose jump = stand;
    jump.bodyY = 34;
    jump.squash = -0.6;
    jump.leftArm = 140;
    jump.rightArm = 140;
    jump.leftArmLength = 74;
    jump.rightArmLength = 74;
    jump.happyEyes = 1;
    jump.mouthOpen = 1;
    jump.tailSwing = -18;
    jump.blush = 1;
    // On the way up the arms swing close to the body before they open wide.
    PemmoPose rise = jump;
    rise.bodyY = 18;
    rise.squash = -0.3;
    rise.leftArm = 115;
    rise.rightArm = 115;
    rise.leftArmLength = 50;
    rise.rightArmLength = 50;
    PemmoPose land = jump;
    land.bodyY = 0;
    land.squash = 0.4;
    land.tailSwing = 8;
    PemmoPose waveA = land;
    waveA.squash = 0;
    waveA.leftArm = 128;
    waveA.rightArm = 152;
    waveA.headTilt = -5;
    waveA.mouthOpen = 0.8;
    PemmoPose waveB = waveA;
    waveB.leftArm = 152;
    waveB.rightArm = 128;
    waveB.headTilt = 5;

    PoseTimeline timeline;
    timeline.key(1, stand)
        .key(4, crouch)
        .key(6, rise)
        .key(8, jump)
        .key(11, land)
        .key(14, waveA)
        .key(17, waveB)
        .key(20, waveA);
    return timeline.bake(argc, argv, "pemmo-hands-up", 20);
}
