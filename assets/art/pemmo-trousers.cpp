// The menu's hero moment: his trousers slip, he grabs them, hitches them up with a hop and
// grins. 24 frames at 12.5 frames per second, almost two seconds.
#include "PoseTimeline.h"

// Each pose is a copy of an earlier one, so fields not set again carry over: grab keeps slipped's
// trousersDrop of 20, and hop keeps grab's arms at -8.
int main(int argc, char** argv) {
    PemmoPose stand;
    PemmoPose slipped = stand;
    slipped.trousersDrop = 20;
    slipped.mouthOpen = 0.6;
    slipped.surprise = 1;
    slipped.lookY = 1;
    slipped.headTilt = -4;
    slipped.leftArm = 45;
    slipped.rightArm = 45;
    PemmoPose grab = slipped;
    grab.leftArm = -8;
    grab.rightArm = -8;
    grab.leftArmLength = 36;
    grab.rightArmLength = 36;
    grab.squash = 0.5;
    grab.mouthOpen = 0.2;
    grab.surprise = 0;
    PemmoPose hop = grab;
    hop.trousersDrop = -2;
    hop.bodyY = 26;
    hop.squash = -0.5;
    hop.lookY = -0.3;
    hop.headTilt = 4;
    hop.mouthOpen = 0.5;
    hop.tailSwing = -14;
    PemmoPose land = hop;
    land.trousersDrop = 0;
    land.bodyY = 0;
    land.squash = 0.45;
    land.happyEyes = 1;
    land.mouthOpen = 0.8;
    land.tailSwing = 6;
    // Starting again from stand drops everything the fall and hop changed, such as tailSwing and
    // the arm lengths, without resetting each field.
    PemmoPose proud = stand;
    proud.happyEyes = 1;
    proud.mouthOpen = 0.7;
    proud.leftArm = 60;
    proud.rightArm = 60;
    proud.headTilt = 6;
    proud.blush = 0.9;
    PemmoPose done = stand;
    done.blush = 0.8;

    PoseTimeline timeline;
    // The keys are frame numbers in rising order, and the last, 24, equals the frame count given
    // to bake below, so lengthening the move means changing both.
    timeline.key(1, stand)
        .key(4, slipped)
        .key(8, grab)
        .key(12, hop)
        .key(15, land)
        .key(19, proud)
        .key(24, done);
    return timeline.bake(argc, argv, "pemmo-trousers", 24);
}
