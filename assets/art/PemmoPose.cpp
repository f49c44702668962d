/*
 * Derives new poses from existing ones: one routine exchanges the two sides of a pose, the other
 * mixes two poses into an in-between one. Both start from a whole copy and overwrite chosen
 * fields, so a field not named here passes through from that copy; in a mix it jumps at the
 * halfway point.
 */
#include "PemmoPose.h"

#include <utility>

// Turn, lean and face stay as they are; swapping twice gives the first pose back.
PemmoPose PemmoPose::swapped() const {
    PemmoPose p = *this;
    std::swap(p.leftArm, p.rightArm);
    std::swap(p.leftArmLength, p.rightArmLength);
    std::swap(p.leftArmForward, p.rightArmForward);
    std::swap(p.leftHip, p.rightHip);
    std::swap(p.leftKnee, p.rightKnee);
    std::swap(p.leftFoot, p.rightFoot);
    p.propHand = -p.propHand;
    return p;
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate the numbers.
PemmoPose blend(const PemmoPose& a, const PemmoPose& b, double t) {
    auto l = [t](double x, double y) { return x + (y - x) * t; };
    PemmoPose p = t < 0.5 ? a : b;  // what does not blend switches halfway
    p.bodyY = l(a.bodyY, b.bodyY);
    p.squash = l(a.squash, b.squash);
    p.headTilt = l(a.headTilt, b.headTilt);
    p.eyeOpen = l(a.eyeOpen, b.eyeOpen);
    p.happyEyes = l(a.happyEyes, b.happyEyes);
    p.lookX = l(a.lookX, b.lookX);
    p.lookY = l(a.lookY, b.lookY);
    p.mouthOpen = l(a.mouthOpen, b.mouthOpen);
    p.surprise = l(a.surprise, b.surprise);
    p.trousersDrop = l(a.trousersDrop, b.trousersDrop);
    p.tailSwing = l(a.tailSwing, b.tailSwing);
    p.blush = l(a.blush, b.blush);

    p.turn = l(a.turn, b.turn);
    p.headTurn = l(a.headTurn, b.headTurn);
    p.lean = l(a.lean, b.lean);
    // Angles mix as plain numbers, not by the shorter way round: 0 to 360 is a full turn, with 180
    // at t = 0.5.
    p.spin = l(a.spin, b.spin);
    p.spinX = l(a.spinX, b.spinX);
    p.spinY = l(a.spinY, b.spinY);
    p.offsetX = l(a.offsetX, b.offsetX);
    p.shadow = l(a.shadow, b.shadow);

    p.leftArm = l(a.leftArm, b.leftArm);
    p.rightArm = l(a.rightArm, b.rightArm);
    p.leftArmLength = l(a.leftArmLength, b.leftArmLength);
    p.rightArmLength = l(a.rightArmLength, b.rightArmLength);
    p.leftArmForward = l(a.leftArmForward, b.leftArmForward);
    p.rightArmForward = l(a.rightArmForward, b.rightArmForward);

    p.leftHip = l(a.leftHip, b.leftHip);
    p.rightHip = l(a.rightHip, b.rightHip);
    p.leftKnee = l(a.leftKnee, b.leftKnee);
    p.rightKnee = l(a.rightKnee, b.rightKnee);
    p.leftFoot = l(a.leftFoot, b.leftFoot);
    p.rightFoot = l(a.rightFoot, b.rightFoot);
    p.legLength = l(a.legLength, b.legLength);

    // A prop that only one of the two holds keeps its placement while it shows.
    const PemmoPose& holder = a.prop.empty() ? b : b.prop.empty() ? a : p;
    if (!a.prop.empty() && !b.prop.empty()) {
        p.propAngle = l(a.propAngle, b.propAngle);
        p.propScale = l(a.propScale, b.propScale);
        p.propX = l(a.propX, b.propX);
        p.propY = l(a.propY, b.propY);
    } else {
        // Mixing in the empty-handed pose's unused values would make the prop drift: from no prop
        // at scale 0.4 to one at 0.8, t = 0.5 shows 0.8, not 0.6.
        p.propAngle = holder.propAngle;
        p.propScale = holder.propScale;
        p.propX = holder.propX;
        p.propY = holder.propY;
    }
    return p;
}
