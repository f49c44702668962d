#pragma once

#include <string>

// One pose of the hero, in the pixels of his frame (see PemmoPainter). Every number blends
// linearly, so an animation is a few key poses and the frames between them; the prop's name,
// hand, layer and mirroring switch halfway. Every field at its default gives the front view
// standing calmly, exactly as the first hero atlases were drawn.
//
// "Left" and "right" limbs are the ones on our left and right in the front view. Turned to face
// right, his left limbs are the near ones; facing left, his right ones.
struct PemmoPose {
    enum class PropLayer {
        Behind,  // behind his body and far limbs
        Hand,    // in his hand: over what lies behind that arm, under his fist
        Front,   // in front of everything
    };

    // --- Body and face ----------------------------------------------------------------------
    double bodyY = 0;         // lift off the ground (jumps); negative sinks him (seated in a cart)
    double squash = 0;        // +1 squashed wide and short, -1 stretched tall
    double headTilt = 0;      // degrees, positive tips the head to his left (our right)
    double eyeOpen = 1;       // 1 open, 0 shut
    double happyEyes = 0;     // 1 draws closed smiling eyes (^ ^)
    double lookX = 0;         // pupils -1 (left) .. 1 (right)
    double lookY = 0;         // pupils -1 (up) .. 1 (down)
    double mouthOpen = 0;     // 0 a small cat smile, 1 wide open with joy
    double surprise = 0;      // 1 rounds the open mouth into an "o"
    double trousersDrop = 0;  // how far the trousers slipped down
    double tailSwing = 0;     // degrees; negative lifts the tip
    double blush = 0.6;       // cheek colour strength

    // --- View and whole body ----------------------------------------------------------------
    double turn = 0;      // -1 side view facing left, 0 front, 1 side view facing right;
                          // ±0.5 is the three-quarter view
    double headTurn = 0;  // added to `turn` for the head alone (a look over the shoulder)
    double lean = 0;      // degrees the body above the hips leans towards where he faces
    double spin = 0;      // degrees clockwise, the whole body about (spinX, spinY)
    double spinX = 128;   // the centre of the spin in frame pixels of the standing pose; it rises
    double spinY = 172;   // with bodyY. The default, mid-height, keeps him inside the frame at
                          // every angle in the side views (tumbles in the air want more room)
    double offsetX = 0;   // frame pixels to the right, shadow and all
    double shadow = 1;    // strength of the shadow on the ground (0 when he is in a cart)

    // --- Arms -------------------------------------------------------------------------------
    double leftArm = 20;  // degrees from hanging straight down, positive away from the body
    double rightArm = 20;
    double leftArmLength = 40;
    double rightArmLength = 40;
    double leftArmForward = 0;   // degrees swung forward: 90 points ahead, 180 straight up,
    double rightArmForward = 0;  // negative behind him
    // Turned, a raised near arm goes over his face; this keeps it behind the head instead (hands
    // reaching up past the head on long arms).
    bool armsBehindHead = false;

    // --- Legs -------------------------------------------------------------------------------
    double leftHip = 0;  // degrees the thigh swings forward (negative behind)
    double rightHip = 0;
    double leftKnee = 0;  // degrees the shin folds back from the line of the thigh
    double rightKnee = 0;
    double leftFoot = 0;  // degrees the toe lifts from level (heel strike), negative points it
    double rightFoot = 0;
    double legLength = 0;  // pixels added to both legs (stretched in a leap)

    // --- A prop in one hand, drawn from the art library -------------------------------------
    std::string prop;  // the library drawing's name; empty holds nothing
    int propHand = 1;  // -1 the left hand, 1 the right
    PropLayer propLayer = PropLayer::Hand;
    bool propMirrored = false;  // flipped left to right (a toy facing left)
    double propAngle = 0;       // degrees clockwise about the hand
    double propScale = 0.4;     // frame pixels per library unit
    double propX = 0;  // the prop's grip point from the fist, in pixels turned by propAngle
    double propY = 0;

    // The same pose with left and right limbs (and the prop's hand) exchanged: the second half
    // of a walk or run cycle.
    PemmoPose swapped() const;

    bool operator==(const PemmoPose&) const = default;
};

PemmoPose blend(const PemmoPose& a, const PemmoPose& b, double t);
