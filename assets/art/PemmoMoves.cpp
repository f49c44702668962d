#include "PemmoMoves.h"

#include "PemmoPainter.h"

namespace {

using Ease = PoseTimeline::Ease;

PemmoPose facing(double turn) {
    PemmoPose p;
    p.turn = turn;
    return p;
}

// Which way "forward" turns on screen: clockwise for a hero facing right.
double sideOf(double turn) {
    return turn < 0 ? -1 : 1;
}

// The moves are made facing right, where his left limbs are the near ones; facing left the
// right ones are, so the limbs change places and the left view mirrors the right one.
PemmoPose nearSide(PemmoPose p, double turn) {
    return turn < 0 ? p.swapped() : p;
}

struct Limbs {
    double leftHip, leftKnee, leftFoot, rightHip, rightKnee, rightFoot;
    double leftArm, rightArm;  // forward swing
};

PemmoPose with(PemmoPose p, double tailSwing) {
    p.tailSwing = tailSwing;
    return p;
}

PemmoPose posed(PemmoPose p, const Limbs& l, double lift, double squash) {
    p.leftHip = l.leftHip;
    p.leftKnee = l.leftKnee;
    p.leftFoot = l.leftFoot;
    p.rightHip = l.rightHip;
    p.rightKnee = l.rightKnee;
    p.rightFoot = l.rightFoot;
    p.leftArmForward = l.leftArm;
    p.rightArmForward = l.rightArm;
    p.squash = squash;
    p.bodyY = PemmoPainter::footing(p) + lift;
    return p;
}

// Four keys of one step (contact, down, passing, up) and the same with the legs exchanged make
// the whole cycle; every frame is a key or halfway between two.
PoseTimeline cycleOf(const PemmoPose (&step)[4], int frames, double turn) {
    const double quarter = frames / 8.0;
    PoseTimeline t;
    for (int i = 0; i < 8; ++i) {
        const PemmoPose& pose = i < 4 ? step[i] : step[i - 4].swapped();
        t.key(1 + i * quarter, nearSide(pose, turn), Ease::Linear);
    }
    t.loop(frames);
    return t;
}

}  // namespace

PoseTimeline PemmoMoves::walk(double turn, int frames) {
    PemmoPose base = facing(turn);
    base.legLength = 8;
    base.leftArmLength = base.rightArmLength = 42;
    base.lean = 5;
    const PemmoPose step[4] = {
        // Contact: heel down ahead with the toe up, the other foot pushing off behind.
        with(posed(base, {34, 2, 20, -30, 10, -20, -34, 34}, 0, 0.04), -6),
        // Down: the front leg bends to take his weight, the back foot lifts.
        with(posed(base, {16, 26, 0, -22, 52, -12, -16, 16}, -1, 0.1), -2),
        // Passing: tall on one straight leg, the other swinging through, knee up.
        with(posed(base, {0, 4, 0, 24, 70, -6, 0, 0}, 3, -0.04), 4),
        // Up: pushing off the toe behind, the free foot reaching ahead.
        with(posed(base, {-18, 8, -14, 32, 22, 10, 18, -18}, 5, -0.08), 8),
    };
    return cycleOf(step, frames, turn);
}

PoseTimeline PemmoMoves::run(double turn, int frames) {
    PemmoPose base = facing(turn);
    base.legLength = 16;
    base.leftArmLength = base.rightArmLength = 42;
    base.lean = 16;
    base.headTilt = -6 * sideOf(turn);
    base.mouthOpen = 0.5;
    const PemmoPose step[4] = {
        // Contact: reaching far ahead, the back leg kicked up behind with its sole showing, arms
        // pumping against the legs.
        with(posed(base, {52, 10, 14, -56, 72, 30, -56, 72}, 2, 0.06), -20),
        // Down: his weight on the bent front leg, the back knee swinging through.
        with(posed(base, {14, 48, 0, 6, 104, 24, -24, 34}, -2, 0.22), -12),
        // Push: driving off the toe behind, the free knee high in front.
        with(posed(base, {-30, 14, -26, 64, 96, 4, 34, -34}, 6, -0.1), -4),
        // Flight: both feet off the ground, stretched, the free foot reaching for the next step.
        with(posed(base, {-52, 44, 10, 56, 30, 10, 62, -54}, 16, -0.2), -14),
    };
    return cycleOf(step, frames, turn);
}

PemmoPose PemmoMoves::crouch(double turn) {
    PemmoPose p = facing(turn);
    p.squash = 0.55;
    p.leftHip = p.rightHip = 60;
    p.leftKnee = p.rightKnee = 110;
    p.leftFoot = p.rightFoot = 40;
    p.bodyY = -12;
    p.lean = 14;
    p.leftArmForward = p.rightArmForward = -45;
    p.eyeOpen = 0.7;
    p.tailSwing = 10;
    return nearSide(p, turn);
}

PemmoPose PemmoMoves::takeOff(double turn) {
    PemmoPose p = facing(turn);
    p.squash = -0.55;
    p.bodyY = 22;
    p.leftHip = p.rightHip = -18;
    p.leftKnee = p.rightKnee = 10;
    p.leftFoot = p.rightFoot = -40;
    p.legLength = 8;
    p.lean = 6;
    // Reaching ahead rather than straight up: in profile his big head would hide raised arms.
    p.leftArmForward = 100;
    p.rightArmForward = 112;
    p.leftArmLength = p.rightArmLength = 60;
    p.mouthOpen = 0.7;
    p.tailSwing = -20;
    return nearSide(p, turn);
}

PemmoPose PemmoMoves::apex(double turn) {
    PemmoPose p = facing(turn);
    p.bodyY = 56;
    p.leftHip = 70;
    p.leftKnee = 110;
    p.rightHip = 40;
    p.rightKnee = 100;
    p.leftArmForward = 96;
    p.rightArmForward = 118;
    p.leftArmLength = p.rightArmLength = 62;
    p.happyEyes = 1;
    p.mouthOpen = 1;
    p.blush = 1;
    p.tailSwing = -24;
    return nearSide(p, turn);
}

PemmoPose PemmoMoves::falling(double turn) {
    PemmoPose p = facing(turn);
    p.bodyY = 28;
    p.squash = -0.25;
    p.leftHip = 24;
    p.leftKnee = 20;
    p.rightHip = 6;
    p.rightKnee = 10;
    p.leftFoot = p.rightFoot = 20;
    p.leftArm = p.rightArm = 70;
    p.leftArmForward = p.rightArmForward = 40;
    p.leftArmLength = p.rightArmLength = 48;
    p.mouthOpen = 0.6;
    p.surprise = 1;
    p.tailSwing = -30;
    return nearSide(p, turn);
}

PemmoPose PemmoMoves::landing(double turn) {
    PemmoPose p = facing(turn);
    p.squash = 0.6;
    p.bodyY = -6;
    p.leftHip = p.rightHip = 46;
    p.leftKnee = p.rightKnee = 84;
    p.leftFoot = p.rightFoot = 38;
    p.lean = 10;
    p.leftArm = p.rightArm = 50;
    p.leftArmForward = p.rightArmForward = 50;
    p.eyeOpen = 0.5;
    p.mouthOpen = 0.3;
    p.tailSwing = 14;
    return nearSide(p, turn);
}

PemmoPose PemmoMoves::seated(double turn, double seatY) {
    PemmoPose p = facing(turn);
    p.bodyY = 288 - seatY;
    p.shadow = 0;
    p.leftHip = p.rightHip = 84;
    p.leftKnee = p.rightKnee = 40;
    p.leftFoot = p.rightFoot = 20;
    p.leftArmForward = p.rightArmForward = 70;
    p.leftArmLength = p.rightArmLength = 36;
    p.lean = 4;
    return nearSide(p, turn);
}

PemmoPose PemmoMoves::leap(double turn) {
    PemmoPose p = facing(turn);
    p.bodyY = 40;
    p.squash = -0.4;
    p.lean = 24;
    p.legLength = 10;
    p.leftHip = 40;
    p.leftKnee = 30;
    p.rightHip = -46;
    p.rightKnee = 10;
    p.leftFoot = p.rightFoot = -20;
    p.leftArmForward = 98;
    p.rightArmForward = 110;
    p.leftArmLength = p.rightArmLength = 70;
    p.mouthOpen = 0.8;
    p.lookY = -1;
    p.tailSwing = -26;
    return nearSide(p, turn);
}

PemmoPose PemmoMoves::lying(double turn, bool onBack) {
    PemmoPose p = facing(turn);
    const double side = sideOf(turn);
    p.spin = (onBack ? -90 : 90) * side;
    // His big head, 71 pixels round the spin's centre, rests on the ground where his feet would.
    p.bodyY = p.spinY + 71 - 292;
    p.shadow = 0.8;
    p.leftArmForward = p.rightArmForward = onBack ? 20 : 160;
    p.leftArmLength = p.rightArmLength = 44;
    p.leftHip = 10;
    p.rightHip = -6;
    p.leftKnee = 10;
    p.rightKnee = 20;
    p.eyeOpen = onBack ? 0.9 : 0;
    p.tailSwing = onBack ? -80 : 30;
    return nearSide(p, turn);
}
