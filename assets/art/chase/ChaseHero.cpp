/*
 * Builds the hero's animation atlases from poses, with props and effects drawn around him. Helper
 * functions return lists of poses or frames, some set by hand and some spread between key poses by
 * PoseTimeline; drawHeroAtlas picks them by atlas name and passes them to addHeroFrame, which maps
 * the painter's space onto the shared canvas. Poses build on one another: the stumble is taken
 * from the run, and the fall and both accidents start from the stumble. A prop that must stay with
 * him is placed from the same pose values, so changing his lift or offset moves it too.
 */
#include "ChaseHero.h"

#include <cmath>
#include <stdexcept>

#include "ChaseToys.h"
#include "PemmoMoves.h"
#include "PemmoPainter.h"
#include "PoseTimeline.h"
#include "Shapes.h"
#include "Vehicles.h"

namespace chase_art {

using namespace art;
using namespace art::library;
using Ease = PoseTimeline::Ease;

namespace {

constexpr double kMid = 128;     // his middle in the painter's frame
constexpr double kGround = 288;  // his ground line there

// All the poses share the same decor; an empty Decor draws nothing. Animations whose props change
// from frame to frame call addHeroFrame themselves.
void addFrames(Frames& atlas, const std::vector<PemmoPose>& poses, const Decor& behind = {},
               const Decor& front = {}) {
    for (const PemmoPose& pose : poses) {
        addHeroFrame(atlas, {pose, behind, front});
    }
}

// --- Things drawn with him --------------------------------------------------------------------

// The toy car under him, its wheels turned by `wheelTurn`, `lift` pixels off the ground.
void toyCar(cairo_t* cr, double x, double lift, double wheelTurn) {
    cairo_save(cr);
    // The car's drawing reaches 69 units below its origin, so at scale 0.7 the origin sits 48.3
    // pixels above the ground line, at y = 239.7 when lift is 0. A negative lift presses the car
    // down.
    cairo_translate(cr, x, kGround - 69 * 0.7 - lift);
    cairo_scale(cr, 0.7, 0.7);
    car(cr);
    for (double wx : {-52.0, 54.0}) {
        const double a = wheelTurn * 2 * M_PI;
        // Two full diameters at right angles make four spokes, and the hub drawn afterwards covers
        // their crossing.
        for (int spoke = 0; spoke < 2; ++spoke) {
            const double s = a + spoke * M_PI / 2;
            line(cr, wx - 14 * std::cos(s), 40 - 14 * std::sin(s), wx + 14 * std::cos(s),
                 40 + 14 * std::sin(s), kInk, 4);
        }
        circle(cr, wx, 40, 7);
        shape(cr, kSilver);
    }
    cairo_restore(cr);
}

// The bucket upside down over his head (its rim round his snout), tipped by `tilt` degrees.
void bucketOnHead(cairo_t* cr, double headX, double headY, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, headX, headY - 34);
    // The half turn puts the opening downwards, and tilt rocks the bucket about its own origin, 34
    // pixels above the given head point.
    cairo_rotate(cr, rad(180 + tilt));
    cairo_scale(cr, 0.84, 0.84);
    sandBucket(cr);
    cairo_restore(cr);
}

void flyingBucket(cairo_t* cr, double x, double y, double degrees) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 0.62, 0.62);
    sandBucket(cr, degrees);
    cairo_restore(cr);
}

// Little stars circling over a dazed head.
void dizzyStars(cairo_t* cr, double x, double y, double phase) {
    for (int i = 0; i < 3; ++i) {
        // The phase counts whole turns, with the three stars a third of a turn apart. Radii of 40
        // across and 10 down flatten the circle so that it looks seen from the side.
        const double a = phase * 2 * M_PI + i * 2 * M_PI / 3;
        const double sx = x + 40 * std::cos(a), sy = y + 10 * std::sin(a);
        starPath(cr, sx, sy, 12 - 2 * std::sin(a), 5, a);
        fillOutlined(cr, kLemon, 3, kInk);
    }
}

void sparkles(cairo_t* cr, double x, double y, double spread, double size) {
    // Offsets in units of `spread`, so a larger spread opens the same pattern wider without
    // changing the size of the sparkles.
    const double spots[][2] = {{-1, -0.6}, {0.9, -0.8}, {-0.7, 0.7}, {1.1, 0.4}, {0.1, -1.2}};
    for (int i = 0; i < 5; ++i) {
        sparkle(cr, x + spots[i][0] * spread, y + spots[i][1] * spread,
                size * (i % 2 == 0 ? 1.0 : 0.7));
    }
}

// Speed strokes on his far side: he is carried backwards.
void rushing(cairo_t* cr, double x, double y) {
    for (int i = 0; i < 3; ++i) {
        const double yy = y + i * 22;
        // The ink stroke goes first and twice as wide, leaving a 3 pixel rim round the white one.
        // The strokes shorten downwards: 34, 28, 22.
        line(cr, x, yy, x + 34 - i * 6, yy, kInk, 12);
        line(cr, x, yy, x + 34 - i * 6, yy, kWhite, 6);
    }
}

// --- Poses ------------------------------------------------------------------------------------

std::vector<PemmoPose> runCycle() {
    // The running legs and arms are kept as PemmoMoves gives them; just the face is changed, the
    // same way in all eight frames.
    std::vector<PemmoPose> frames = PemmoMoves::run(1, 8).frames(8);
    for (PemmoPose& p : frames) {
        p.lookY = -0.45;  // up at the toy he is after
        p.lookX = 0.6;
        p.mouthOpen = 0.55;
    }
    return frames;
}

PemmoPose stumble() {
    // Taking the third frame of the run gives the legs a mid-stride position, so the trip grows
    // out of the run. Changing the run changes this pose and those built on it.
    PemmoPose p = runCycle()[2];
    p.lean = 30;
    p.leftArmForward = 120;
    p.rightArmForward = 150;
    p.leftArm = p.rightArm = 40;
    p.mouthOpen = 0.8;
    p.surprise = 1;
    p.lookY = 0.6;
    p.tailSwing = -40;
    return p;
}

PemmoPose lyingDown() {
    PemmoPose p = PemmoMoves::lying(1, false);
    p.leftArmForward = 168;
    p.rightArmForward = 150;
    return p;
}

std::vector<PemmoPose> fall() {
    PemmoPose tip = stumble();
    tip.spin = 36;
    tip.bodyY = 18;
    tip.leftHip = -40;
    tip.rightHip = -10;
    tip.leftKnee = tip.rightKnee = 40;
    tip.leftArmForward = 150;
    tip.rightArmForward = 170;
    // Copied from the tip, so the arms and bent knees carry over and only the values set below
    // differ.
    PemmoPose dive = tip;
    dive.spin = 72;
    dive.bodyY = 34;
    dive.leftHip = -50;
    dive.rightHip = -30;
    dive.legLength = 8;
    dive.squash = -0.3;
    PemmoPose flop = lyingDown();
    flop.squash = 0.45;
    flop.eyeOpen = 0;
    PemmoPose bounce = lyingDown();
    // Added to the lying pose's own height, so the bounce stays 14 above wherever that pose rests.
    bounce.bodyY += 14;
    bounce.spin = 84;
    bounce.leftHip = -30;
    bounce.rightHip = 10;
    bounce.tailSwing = -40;
    PemmoPose rest = lyingDown();
    PemmoPose dazed = lyingDown();
    dazed.eyeOpen = 0.35;
    dazed.headTilt = -8;
    dazed.tailSwing = 10;
    PoseTimeline t;
    // Keys are frame numbers from 1; frames 3 and 5 have no key and fall between their neighbours.
    // He speeds up into the flop at 6, slows at the top of the bounce at 7 and drops again at 8.
    t.key(1, stumble())
        .key(2, tip, Ease::Linear)
        .key(4, dive, Ease::Linear)
        .key(6, flop, Ease::In)
        .key(7, bounce, Ease::Out)
        .key(8, rest, Ease::In)
        .key(9, dazed);
    return t.frames(9);
}

// Riding the toy car's roof like a board, arms out to keep his balance, looking back where he
// is rolling.
constexpr double kCarRoof = 90;  // his lift standing on the roof

PemmoPose onCar(double armSwing) {
    PemmoPose p;
    p.turn = 0.6;
    p.bodyY = kCarRoof;
    p.leftHip = 26;
    p.rightHip = -14;
    p.leftKnee = 40;
    p.rightKnee = 30;
    // The footing is worked out from the pose, so the hips and knees must be set before this call.
    // Setting the legs later would leave his feet off the roof.
    p.bodyY += PemmoPainter::footing(p);
    // The arms tip in opposite directions: a swing of 20 gives 104 on the left and 76 on the
    // right.
    p.leftArm = 84 + armSwing;
    p.rightArm = 96 - armSwing;
    p.leftArmLength = p.rightArmLength = 82;
    p.mouthOpen = 0.9;
    p.surprise = 0.8;
    p.headTurn = -0.9;
    p.lookX = -1;
    p.tailSwing = -30 + armSwing;
    p.lean = -8;
    return p;
}

// Stumbling blind under the bucket, feeling about with both arms.
std::vector<PemmoPose> bucketStagger(int frames, double phase0) {
    std::vector<PemmoPose> out;
    // The legs come from a walk of exactly `frames` steps and the wave below spans one cycle over
    // the same count, so the last frame leads back to the first. phase0 shifts where the arms
    // begin in their swing.
    const std::vector<PemmoPose> walk = PemmoMoves::walk(1, frames).frames(frames);
    for (int i = 0; i < frames; ++i) {
        PemmoPose p = walk[static_cast<std::size_t>(i)];
        const double wave = std::sin(phase0 + i * 2 * M_PI / frames);
        p.leftArm = p.rightArm = 10;
        // The arms grope in turn: at the top of the wave the left is at 98 and the right at 82.
        p.leftArmForward = 84 + 14 * wave;
        p.rightArmForward = 96 - 14 * wave;
        p.leftArmLength = p.rightArmLength = 72;
        p.lean = -6;
        p.mouthOpen = 0.7;
        p.surprise = 1;
        p.tailSwing = 20 * wave;
        out.push_back(p);
    }
    return out;
}

// Where to hang the bucket, in the painter's frame space. Turning him fully moves the head 10
// pixels sideways; lean and spin do not enter here.
double headX(const PemmoPose& p) {
    return kMid + p.offsetX + 10 * p.turn;
}

double headY(const PemmoPose& p) {
    // y runs downwards while bodyY is a lift, hence the subtraction: a lift of 30 puts the head at
    // 122.
    return 152 - p.bodyY;
}

// Leaping for the flying toy: turning to us as he rises, the right arm stretched up and ahead
// (past his big head, where it shows), the left one out for balance, knees tucked.
PemmoPose reaching(double bodyY, double offsetX, double turn) {
    PemmoPose p;
    p.turn = turn;
    p.bodyY = bodyY;
    p.offsetX = offsetX;
    p.rightArm = 138;
    p.rightArmLength = 104;
    p.rightArmForward = 10;
    p.leftArm = 100;
    p.leftArmLength = 62;
    p.leftArmForward = -20;
    p.leftHip = 64;
    p.leftKnee = 96;
    p.rightHip = 30;
    p.rightKnee = 80;
    p.leftFoot = p.rightFoot = -10;
    p.lookY = -1;
    p.lookX = 0.7;
    p.headTilt = 8;
    p.mouthOpen = 0.9;
    p.squash = -0.25;
    p.tailSwing = -30;
    return p;
}

std::vector<PemmoPose> jump() {
    PemmoPose crouch = PemmoMoves::crouch(1);
    crouch.lookY = -0.9;
    crouch.lookX = 0.6;
    PemmoPose deep = crouch;
    // The deepest point of the crouch, with the body lowered and both arms swung back, ahead of
    // the take-off two frames later.
    deep.squash = 0.72;
    deep.bodyY = -16;
    deep.leftArmForward = deep.rightArmForward = -60;
    PemmoPose off = PemmoMoves::takeOff(0.8);
    off.lookY = -1;
    off.bodyY = 40;
    off.offsetX = 16;
    off.rightArmForward = 150;
    off.rightArmLength = 80;
    PoseTimeline t;
    t.key(1, crouch)
        .key(2, deep)
        .key(4, off, Ease::Linear)
        .key(6, reaching(130, 50, 0.55), Ease::Out)
        .key(9, reaching(196, 74, 0.45), Ease::Out);
    return t.frames(9);
}

struct Toy {
    const char* prop;
    double scale;  // as the flying toy is drawn
    double angle;
};

// Matches the grab atlas to the prop he holds. A name without its own case gets the ufo, so a new
// toy needs a case here or it will appear as one.
Toy toyOf(const std::string& atlas) {
    if (atlas == "pemmo-grab-helicopter") {
        return {"helicopter", 0.88, 0};
    }
    if (atlas == "pemmo-grab-plane") {
        return {"plane", 1.0, -8};
    }
    if (atlas == "pemmo-grab-plane-fast") {
        return {"fast-plane", 0.86, -6};
    }
    if (atlas == "pemmo-grab-rocket") {
        return {"rocket", 0.75, 70};
    }
    return {"ufo", 0.9, 0};
}

// Holding the caught toy up high like a cup, then it twinkles away into a sticker.
std::vector<HeroFrame> grab(const std::string& atlas) {
    const Toy toy = toyOf(atlas);
    std::vector<HeroFrame> out;
    const double lifts[] = {198, 188, 166};
    // A size of zero means no prop at all: the toy is slightly enlarged in the first frame, about
    // half size in the second and gone in the third.
    const double sizes[] = {1.02, 0.5, 0.0};
    for (int i = 0; i < 3; ++i) {
        // The offsets run 74, 66, 58, and grabEnd starts at 50, which keeps the same 8 pixel step.
        PemmoPose p = reaching(lifts[i], 74 - 8 * i, 0.35);
        p.leftArm = 128 + 4 * i;
        p.leftArmLength = 96;
        p.leftArmForward = 0;
        p.rightArm = 134;
        p.happyEyes = 1;
        p.mouthOpen = 1;
        p.blush = 1;
        p.lookY = -0.6;
        p.lookX = 0;
        p.tailSwing = -30 + 6 * i;
        const double size = sizes[i];
        if (size > 0) {
            p.prop = toy.prop;
            p.propHand = 1;
            p.propLayer = PemmoPose::PropLayer::Hand;
            p.propScale = toy.scale * size;
            p.propAngle = toy.angle;
            p.propY = -6;  // up in his raised hand, clear of his head
        }
        Decor front;
        if (i >= 1) {
            const double bodyY = p.bodyY, offsetX = p.offsetX;
            front = [i, bodyY, offsetX](cairo_t* cr) {
                // Subtracting bodyY keeps the twinkle beside the raised hand as he sinks. At i = 1
                // the centre is y = 10 - 188 = -178, which is about 59 pixels below the canvas's
                // top edge. The burst grows from spread 30 and size 10 to spread 50 and size 14.
                sparkles(cr, kMid + offsetX + 60, 10 - bodyY, 30 + 20 * (i - 1), 10 + 4 * (i - 1));
            };
        }
        out.push_back({p, {}, front});
    }
    return out;
}

std::vector<HeroFrame> grabEnd() {
    // The face and raised arms shared by the whole landing; the key poses below add their own
    // legs, and the landing lowers the arms.
    const auto cheering = [](double bodyY, double offsetX, double squash) {
        PemmoPose p;
        p.turn = 0.35;
        p.bodyY = bodyY;
        p.offsetX = offsetX;
        p.squash = squash;
        p.leftArm = p.rightArm = 142;
        p.leftArmLength = p.rightArmLength = 78;
        p.happyEyes = 1;
        p.mouthOpen = 1;
        p.blush = 1;
        p.tailSwing = -24;
        return p;
    };
    PemmoPose high = cheering(136, 50, -0.2);
    high.leftHip = high.rightHip = 40;
    high.leftKnee = high.rightKnee = 70;
    PemmoPose low = cheering(40, 20, -0.3);
    low.leftHip = 20;
    low.rightHip = 10;
    PemmoPose land = cheering(-8, 6, 0.6);
    land.leftHip = land.rightHip = 40;
    land.leftKnee = land.rightKnee = 70;
    land.leftArm = land.rightArm = 100;
    PemmoPose up = cheering(8, 0, -0.15);
    PoseTimeline t;
    // Frame 4 has no key and lies between the squashed landing and the stretch upwards. Easing in
    // makes the drop gather speed until the landing on 3.
    t.key(1, high).key(2, low, Ease::In).key(3, land, Ease::In).key(5, up, Ease::Out);
    std::vector<HeroFrame> out;
    const std::vector<PemmoPose> poses = t.frames(5);
    for (int i = 0; i < 5; ++i) {
        Decor front;
        if (i < 2) {
            const double bodyY = poses[static_cast<std::size_t>(i)].bodyY;
            front = [i, bodyY](cairo_t* cr) {
                // The last of the catch's sparkles, still following his height: wider and smaller
                // in the second frame, then none.
                sparkles(cr, kMid + 30, 0 - bodyY, 60 + 12 * i, 11 - 3 * i);
            };
        }
        out.push_back({poses[static_cast<std::size_t>(i)], {}, front});
    }
    return out;
}

// The happy aeroplane: arms out like wings, banking side to side with little hops on the spot.
std::vector<PemmoPose> aeroplane() {
    // One bank value drives the whole tilt: at -12 the body spins by -12, the arms go to 86 and
    // 98, the head tilts by -7.2 and the tail swings 24 the other way. leftStep chooses which leg
    // is lifted.
    const auto wing = [](double bank, double hop, bool leftStep) {
        PemmoPose p;
        p.turn = 0.3;
        p.happyEyes = 1;
        p.mouthOpen = 0.9;
        p.blush = 1;
        p.leftArm = 92 + bank * 0.5;
        p.rightArm = 92 - bank * 0.5;
        p.leftArmLength = p.rightArmLength = 74;
        p.spin = bank;
        p.spinY = 230;
        p.bodyY = hop;
        p.leftHip = leftStep ? 34 : -6;
        p.leftKnee = leftStep ? 60 : 10;
        p.rightHip = leftStep ? -6 : 34;
        p.rightKnee = leftStep ? 10 : 60;
        p.tailSwing = -bank * 2;
        p.headTilt = bank * 0.6;
        return p;
    };
    PoseTimeline t;
    // Keys 4 and 5 mirror 1 and 2 with the opposite bank and leg, three frames later. The loop
    // length of 6 makes the last frame lead back to key 1.
    t.key(1, wing(-12, 0, true))
        .key(2, wing(-6, 14, true))
        .key(4, wing(12, 0, false))
        .key(5, wing(6, 14, false))
        .loop(6);
    return t.frames(6);
}

}  // namespace

void addHeroFrame(Frames& atlas, const HeroFrame& frame) {
    atlas.addFrame(kHeroCanvasW, kHeroCanvasH, [frame](cairo_t* cr) {
        // The painter's ground line under his middle onto the canvas's.
        cairo_translate(cr, kHeroCanvasW / 2.0, kHeroCanvasH - kHeroGround);
        cairo_scale(cr, kHeroScale, kHeroScale);
        cairo_translate(cr, -kMid, -kGround);
        if (frame.behind) {
            // Saving around the decor stops its transforms and line settings from reaching the
            // hero drawn next.
            cairo_save(cr);
            frame.behind(cr);
            cairo_restore(cr);
        }
        PemmoPainter::draw(cr, frame.pose);
        if (frame.front) {
            cairo_save(cr);
            frame.front(cr);
            cairo_restore(cr);
        }
    });
}

std::vector<std::string> heroAtlases() {
    // These names must agree with the branches of drawHeroAtlas and, for the grabs, with toyOf.
    return {"pemmo-run",         "pemmo-fall",
            "pemmo-bucket-fall", "pemmo-bucket-walking",
            "pemmo-car-fall",    "pemmo-car-drive",
            "pemmo-jump",        "pemmo-grab-helicopter",
            "pemmo-grab-plane",  "pemmo-grab-plane-fast",
            "pemmo-grab-rocket", "pemmo-grab-ufo",
            "pemmo-grab-end",    "pemmo-run-fast-plane"};
}

void drawHeroAtlas(const std::string& name, Frames& atlas) {
    if (name == "pemmo-run") {
        addFrames(atlas, runCycle());
    } else if (name == "pemmo-fall") {
        const std::vector<PemmoPose> poses = fall();
        for (std::size_t i = 0; i < poses.size(); ++i) {
            Decor front;
            // The stars appear from index 5, the flop onto the ground, and move on a fifth of a
            // turn per frame.
            if (i >= 5) {
                front = [i](cairo_t* cr) { dizzyStars(cr, kMid + 104, 206, i * 0.2); };
            }
            addHeroFrame(atlas, {poses[i], {}, front});
        }
    } else if (name == "pemmo-bucket-fall") {
        // The game starts on frame 3: the bucket flips up off his foot and comes down over his
        // head; he reels back, arms out.
        atlas.aliasFrame(3);
        // The two calls take up frames 1 and 2, so they must come before the drawn frames for the
        // first of those to be number 3.
        atlas.aliasFrame(3);
        const double bx[] = {196, 180, 160};
        const double by[] = {196, 100, 44};
        const double spins[] = {-60, -130, -170};
        const std::vector<PemmoPose> stagger = bucketStagger(7, 0.5);
        for (int i = 0; i < 7; ++i) {
            // The stagger is indexed by the same i, so it is joined at its fourth step. The lean
            // set below runs 10, 2, -6 and meets the stagger's own -6 there.
            PemmoPose p = i < 3 ? stumble() : stagger[static_cast<std::size_t>(i)];
            Decor front;
            if (i < 3) {
                p.lean = 10 - 8 * i;
                p.lookY = -1;
                p.leftArmForward = 120;
                p.rightArmForward = 100;
                p.bodyY = 4 * i;
                const double x = bx[i], y = by[i], spin = spins[i];
                front = [x, y, spin](cairo_t* cr) { flyingBucket(cr, x, y, spin); };
            } else {
                // Taken from this frame's pose, so the bucket stays on his head as he moves.
                const double hx = headX(p), hy = headY(p), tilt = 10 * std::sin(i * 1.3);
                front = [hx, hy, tilt](cairo_t* cr) { bucketOnHead(cr, hx, hy, tilt); };
            }
            addHeroFrame(atlas, {p, {}, front});
        }
    } else if (name == "pemmo-bucket-walking") {
        const std::vector<PemmoPose> stagger = bucketStagger(4, 2.0);
        for (int i = 0; i < 4; ++i) {
            const PemmoPose& p = stagger[static_cast<std::size_t>(i)];
            // The tilt goes 0, 8, 0, -8 over the four frames, and the next would be 0 again, so
            // the walk can repeat.
            const double hx = headX(p), hy = headY(p), tilt = 8 * std::sin(i * M_PI / 2);
            addHeroFrame(atlas,
                         {p, {}, [hx, hy, tilt](cairo_t* cr) { bucketOnHead(cr, hx, hy, tilt); }});
        }
    } else if (name == "pemmo-car-fall") {
        // The game starts on frame 3: one foot on the toy car, a lurch, and he lands on its
        // roof, riding it.
        atlas.aliasFrame(3);
        atlas.aliasFrame(3);
        PemmoPose lurch = stumble();
        lurch.bodyY = 30;
        lurch.spin = 16;
        PemmoPose up = stumble();
        up.bodyY = 110;
        up.spin = -6;
        up.lean = -10;
        up.leftHip = up.rightHip = 60;
        up.leftKnee = up.rightKnee = 70;
        up.turn = 0.8;
        PoseTimeline t;
        t.key(1, stumble())
            .key(2, lurch)
            .key(4, up, Ease::Out)
            .key(6, onCar(-20), Ease::In)
            .key(7, onCar(20));
        const std::vector<PemmoPose> poses = t.frames(7);
        // The car rolls in under him and stops at 136, the x used by "pemmo-car-drive", so it
        // stays put when that animation takes over.
        const double carX[] = {180, 164, 150, 142, 138, 136, 136};
        for (int i = 0; i < 7; ++i) {
            const double x = carX[i];
            // Index 5 is key 6, his landing on the roof. Passed on as a negative lift, it pushes
            // the car down 6 pixels for that one frame.
            const double bump = i == 5 ? 6 : 0;
            addHeroFrame(atlas, {poses[static_cast<std::size_t>(i)],
                                 [x, bump](cairo_t* cr) { toyCar(cr, x, -bump, 0); },
                                 {}});
        }
    } else if (name == "pemmo-car-drive") {
        for (int i = 0; i < 4; ++i) {
            PemmoPose p = onCar(20 * std::sin(i * M_PI / 2));
            const double bob = i % 2 == 0 ? 0 : 3;
            // The same bob lifts him and the car, so his feet keep to the roof.
            p.bodyY += bob;
            p.tailSwing = -20 - 10 * std::sin(i * M_PI / 2);
            addHeroFrame(atlas, {p,
                                 [i, bob](cairo_t* cr) {
                                     toyCar(cr, 136, bob, -i / 4.0);
                                     rushing(cr, 216, 226);
                                 },
                                 {}});
        }
    } else if (name == "pemmo-jump") {
        addFrames(atlas, jump());
    } else if (name.rfind("pemmo-grab-", 0) == 0 && name != "pemmo-grab-end") {
        // The test above accepts names that begin with the grab prefix; "pemmo-grab-end" is kept
        // out because it has its own branch and no toy.
        for (const HeroFrame& f : grab(name)) {
            addHeroFrame(atlas, f);
        }
    } else if (name == "pemmo-grab-end") {
        for (const HeroFrame& f : grabEnd()) {
            addHeroFrame(atlas, f);
        }
    } else if (name == "pemmo-run-fast-plane") {
        addFrames(atlas, aeroplane());
    } else {
        // A name listed in heroAtlases without a branch here stops the bake with this error.
        throw std::invalid_argument("no hero atlas \"" + name + "\"");
    }
}

}  // namespace chase_art
