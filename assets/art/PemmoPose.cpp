#include "PemmoPose.h"

PemmoPose blend(const PemmoPose& a, const PemmoPose& b, double t) {
    auto l = [t](double x, double y) { return x + (y - x) * t; };
    PemmoPose p;
    p.bodyY = l(a.bodyY, b.bodyY);
    p.squash = l(a.squash, b.squash);
    p.headTilt = l(a.headTilt, b.headTilt);
    p.leftArm = l(a.leftArm, b.leftArm);
    p.rightArm = l(a.rightArm, b.rightArm);
    p.leftArmLength = l(a.leftArmLength, b.leftArmLength);
    p.rightArmLength = l(a.rightArmLength, b.rightArmLength);
    p.eyeOpen = l(a.eyeOpen, b.eyeOpen);
    p.happyEyes = l(a.happyEyes, b.happyEyes);
    p.lookX = l(a.lookX, b.lookX);
    p.lookY = l(a.lookY, b.lookY);
    p.mouthOpen = l(a.mouthOpen, b.mouthOpen);
    p.surprise = l(a.surprise, b.surprise);
    p.trousersDrop = l(a.trousersDrop, b.trousersDrop);
    p.tailSwing = l(a.tailSwing, b.tailSwing);
    p.blush = l(a.blush, b.blush);
    return p;
}
