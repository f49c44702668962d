#pragma once

// One pose of the hero, in the pixels of his frame (see PemmoPainter). Every field blends linearly,
// so an animation is a few key poses and the frames between them.
struct PemmoPose {
    double bodyY = 0;     // lift off the ground (jumps)
    double squash = 0;    // +1 squashed wide and short, -1 stretched tall
    double headTilt = 0;  // degrees, positive tips the head to his left (our right)
    double leftArm = 20;  // degrees from hanging straight down, positive away from the body
    double rightArm = 20;
    double leftArmLength = 40;
    double rightArmLength = 40;
    double eyeOpen = 1;       // 1 open, 0 shut
    double happyEyes = 0;     // 1 draws closed smiling eyes (^ ^)
    double lookX = 0;         // pupils -1 (left) .. 1 (right)
    double lookY = 0;         // pupils -1 (up) .. 1 (down)
    double mouthOpen = 0;     // 0 a small cat smile, 1 wide open with joy
    double surprise = 0;      // 1 rounds the open mouth into an "o"
    double trousersDrop = 0;  // how far the trousers slipped down
    double tailSwing = 0;     // degrees
    double blush = 0.6;       // cheek colour strength
};

PemmoPose blend(const PemmoPose& a, const PemmoPose& b, double t);
