#pragma once

#include "PemmoPose.h"
#include "PoseTimeline.h"

// Ready key poses and cycles of the hero, for the games' atlas programs to start from: take one,
// change what the moment needs, key it. Each is given for a view (`turn` as in PemmoPose; the
// side views are where they read best) and leaves the face calm unless the move has a face of
// its own. Facing left, the limbs trade places, so that a move facing left is the mirror image
// of the same move facing right, frame for frame.
class PemmoMoves {
public:
    // Cycles of `frames` frames that loop without a seam (8 reads well for both at 25 frames a
    // second; at 12.5 use 6 for the run). Frame 1 is the contact of the near foot.
    static PoseTimeline walk(double turn = 1, int frames = 8);
    static PoseTimeline run(double turn = 1, int frames = 8);

    // A jump, in order: gathering, pushing off, at the top (knees tucked), coming down, landing.
    static PemmoPose crouch(double turn = 1);
    static PemmoPose takeOff(double turn = 1);
    static PemmoPose apex(double turn = 1);
    static PemmoPose falling(double turn = 1);
    static PemmoPose landing(double turn = 1);

    // Sitting with his legs out ahead, as in a cart: his seat is `seatY` frame pixels down (the
    // standing ground is 288). Arms rest forward on a rim.
    static PemmoPose seated(double turn = 1, double seatY = 288);
    // Flying forward to catch something, stretched long, both arms reaching ahead and up.
    static PemmoPose leap(double turn = 1);
    // Flat on the ground after a fall: face down (tripped forward) or on his back.
    static PemmoPose lying(double turn = 1, bool onBack = false);
};
