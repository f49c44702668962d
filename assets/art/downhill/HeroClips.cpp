// The hero's animations in his cart, as key poses and the frames between them. Frame counts and
// the moments that matter follow the game: a hop rises over frames 1-7, hangs at its top until
// frame 22 (the box is where the masks and curves expect it then) and is down by frame 24; a
// double hop hangs higher and is down by frame 23; "pemmo-sjump-u" launches in frames 1-7 and
// loops 11-13; "pemmo-rampa-ff" tips over the ramp's lip in frames 3-5.
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "CartRider.h"
#include "PemmoMoves.h"

namespace downhill_art {
namespace {

constexpr double kTurn = 0.2;  // facing us, turned a little towards where he goes

// Eases 0 to 1 with no speed at either end, so motion between two keys starts and stops softly. At
// t = 0.25 it gives 0.0625 * 2.5 = 0.156, and at 0.5 exactly 0.5.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

// Mixes two cart poses, t running from 0 (a) to 1 (b). The two flags, withCart and heroBehindBody,
// cannot be mixed, so they come from the nearer pose and flip at t = 0.5.
CartPose blendCart(const CartPose& a, const CartPose& b, double t) {
    // This copy is only there to pick the flags. Each numeric field is overwritten below, so a
    // number added to CartPose needs its own mixd line or it will jump halfway instead of gliding.
    CartPose c = t < 0.5 ? a : b;
    const auto mixd = [t](double x, double y) { return x + (y - x) * t; };
    c.lift = mixd(a.lift, b.lift);
    c.tilt = mixd(a.tilt, b.tilt);
    c.squash = mixd(a.squash, b.squash);
    c.lid = mixd(a.lid, b.lid);
    c.wheelTurn = mixd(a.wheelTurn, b.wheelTurn);
    c.dust = mixd(a.dust, b.dust);
    c.heroX = mixd(a.heroX, b.heroX);
    c.heroY = mixd(a.heroY, b.heroY);
    c.heroScale = mixd(a.heroScale, b.heroScale);
    return c;
}

RiderFrame blendFrame(const RiderFrame& a, const RiderFrame& b, double t) {
    return {blend(a.hero, b.hero, t), blendCart(a.cart, b.cart, t)};
}

// One key pose of a clip. keyed() needs at least one key, listed in ascending frame order.
struct Key {
    double frame;  // 0-based
    RiderFrame pose;
};

// Frames 0 .. count-1 eased between the keys (held before the first and after the last).
std::vector<RiderFrame> keyed(const std::vector<Key>& keys, int count) {
    std::vector<RiderFrame> out;
    for (int f = 0; f < count; ++f) {
        // Finds the last key at or before f. With keys at 0, 3 and 7, frame 5 stops at k = 1, the
        // key at 3.
        std::size_t k = 0;
        while (k + 1 < keys.size() && keys[k + 1].frame <= f) {
            ++k;
        }
        // Takes the pose as it is when f lies on a key, before the first or past the last. What
        // remains lies strictly between two keys, so the division below can never be by zero.
        if (k + 1 >= keys.size() || f <= keys[k].frame) {
            out.push_back(keys[k].pose);
            continue;
        }
        // For keys at 3 and 7, frame 4 gives t = 0.25, which smooth() turns into a weight of 0.156
        // for the later pose.
        const double t = (f - keys[k].frame) / (keys[k + 1].frame - keys[k].frame);
        out.push_back(blendFrame(keys[k].pose, keys[k + 1].pose, smooth(t)));
    }
    return out;
}

// --- Poses ----------------------------------------------------------------------------------

PemmoPose seatedCalm() {
    PemmoPose p = PemmoMoves::seated(kTurn, 288);
    p.shadow = 0;
    // Hands on the rim in front of him.
    p.leftArmForward = p.rightArmForward = 55;
    p.leftArmLength = p.rightArmLength = 40;
    p.leftArm = p.rightArm = 34;
    p.lean = 4;
    p.mouthOpen = 0.15;
    p.blush = 0.75;
    p.tailSwing = -10;
    return p;
}

// Works on its own copy of the pose and changes only the arms. The forward swing is cleared
// because seatedCalm() holds the hands at 55 in front, and that would otherwise carry over into
// the raised arms.
PemmoPose armsUp(PemmoPose p, double left, double right, double length) {
    p.leftArmForward = p.rightArmForward = 0;
    p.leftArm = left;
    p.rightArm = right;
    p.leftArmLength = p.rightArmLength = length;
    return p;
}

PemmoPose seatedEager() {
    // Look, no hands! Both arms up in the wind, grinning.
    PemmoPose p = armsUp(seatedCalm(), 138, 138, 66);
    p.lean = 10;
    p.headTilt = -5;
    p.mouthOpen = 0.8;
    p.happyEyes = 0.5;
    p.blush = 1;
    p.tailSwing = -26;
    return p;
}

PemmoPose crouched() {
    PemmoPose p = seatedCalm();
    p.bodyY = -46;
    p.squash = 0.25;
    p.leftArmForward = p.rightArmForward = 40;
    p.leftArm = p.rightArm = 60;
    p.leftArmLength = p.rightArmLength = 36;
    p.eyeOpen = 0.85;
    p.mouthOpen = 0;
    p.tailSwing = 16;
    return p;
}

// Sets the face, body and arms but keeps the rest of the base, such as its lean and headTilt, so
// reaching from the calm and from the eager pose gives two different results.
PemmoPose reaching(const PemmoPose& base) {
    PemmoPose p = armsUp(base, 124, 128, 72);
    p.bodyY = 18;
    p.squash = -0.25;
    p.lookY = -1;
    p.lookX = 0.4;
    p.mouthOpen = 0.9;
    p.happyEyes = 0;
    p.blush = 1;
    p.tailSwing = -30;
    return p;
}

// The wind-up before a jump and the give after a landing. It leaves arm angles, mouth and gaze as
// the base has them, so the clip keeps its mood through the crouch.
PemmoPose gathered(const PemmoPose& base) {
    PemmoPose p = base;
    p.squash = 0.35;
    p.bodyY = -10;
    p.eyeOpen = 0.6;
    p.leftArmForward = p.rightArmForward = 40;
    p.tailSwing = 20;
    return p;
}

PemmoPose tucked() {
    PemmoPose p = seatedCalm();
    p.bodyY = -24;
    p.squash = 0.3;
    p.eyeOpen = 0.1;
    p.mouthOpen = 0.3;
    p.leftArm = p.rightArm = 50;
    p.tailSwing = 30;
    return p;
}

// Goes one step beyond reaching(): it starts from that pose and then replaces the arms, height,
// stretch and face. lookY returns to 0 because reaching() had turned it to -1.
PemmoPose standingUp(const PemmoPose& base) {
    PemmoPose p = armsUp(reaching(base), 150, 146, 76);
    p.bodyY = 44;
    p.squash = -0.35;
    p.happyEyes = 1;
    p.mouthOpen = 1;
    p.lookY = 0;
    return p;
}

// The caller supplies the spin. The fall clips step it by 45 a frame, so eight frames make one
// whole turn of 360.
PemmoPose tumbling(double spin) {
    PemmoPose p = PemmoMoves::falling(kTurn);
    p.shadow = 0;
    p.spin = spin;
    p.leftArm = p.rightArm = 110;
    p.leftArmForward = 30;
    p.rightArmForward = -20;
    p.leftArmLength = p.rightArmLength = 50;
    p.leftHip = 40;
    p.rightHip = -30;
    p.leftKnee = 30;
    p.rightKnee = 40;
    p.surprise = 1;
    p.mouthOpen = 0.7;
    return p;
}

// Takes no base, so it is the same calm-based pose wherever it is used. Clips that must join up,
// such as the launch, the miss and the special collection, can therefore start from it without a
// jump.
PemmoPose flying() {
    PemmoPose p = armsUp(standingUp(seatedCalm()), 100, 100, 70);
    p.bodyY = 26;
    p.lookX = 1;
    return p;
}

RiderFrame at(PemmoPose hero, CartPose cart = {}) {
    return {std::move(hero), cart};
}

// A cart off the ground with its lid partly open and everything else at rest. hop() recomputes
// both values for every frame, while doubleRise() and doubleLand() still take the lid from here.
CartPose lifted(double lift, double lid = 0) {
    CartPose c;
    c.lift = lift;
    c.lid = lid;
    return c;
}

// The wheels turn a third of their spoke pattern a frame while rolling (their spokes repeat
// every sixth of a turn, so a cycle of frames loops without a jump).
void rolling(std::vector<RiderFrame>& frames, double perFrame = 1.0 / 18.0) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].cart.wheelTurn = perFrame * static_cast<double>(i);
    }
}

// The bumps of the road in a driving loop: the springs and the hero bob together.
void bumpy(std::vector<RiderFrame>& frames, double depth) {
    const double n = static_cast<double>(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double a = 2 * M_PI * static_cast<double>(i) / n;
        frames[i].cart.squash += depth * std::sin(a);
        // The hero moves against the springs, down as they are pressed: a depth of 0.12 gives a
        // bob of 3.6 either way. The different phase offsets keep body, tail and head from peaking
        // together.
        frames[i].hero.bodyY += -3 * depth * 10 * std::sin(a + 0.6);
        frames[i].hero.tailSwing += 8 * std::sin(a + 1.2);
        frames[i].hero.headTilt += 2 * std::sin(a + 0.3);
    }
}

// A hop: the lift of the cart over its frames (in units), rising over the first seven,
// floating at the top until frame 22 and back on the ground by frame 24.
double hopLift(int f, double top) {
    if (f <= 0) {
        return 0;
    }
    if (f < 7) {
        const double t = f / 7.0;
        // Fast at first and slowing towards the top. At f = 6 it reaches 0.94 of the height, close
        // to the 0.93 where the hang begins.
        return top * (1 - (1 - t) * (1 - t)) * 0.96;
    }
    if (f <= 21) {
        // A half sine over f = 7 to 21: 0.93 of the height at both ends and the full height at f =
        // 14. For a top of 1.5 that is 1.395 up to 1.5 units.
        return top * (0.93 + 0.07 * std::sin(M_PI * (f - 7) / 14.0));
    }
    const double down[] = {0.62, 0.26, 0.0, 0.0};
    // The drop takes f = 22 and 23 at 0.62 and 0.26 of the height and is on the ground from 24.
    // The clamp keeps later frames on the last entry.
    return top * down[std::min(f - 22, 3)];
}

// Hanging at the top of a hop he moves slowly: its frames come in threes (each shown three
// times), a third of the pixels for a float that still reads smooth.
void pairHang(std::vector<RiderFrame>& frames, int from, int to) {
    for (int f = from; f <= to; ++f) {
        // Integer division rounds down to the first frame of each group of three: from 7, frames 7
        // to 9 show 7 and 10 to 12 show 10. That first frame copies itself, so working in place
        // loses nothing.
        const int held = from + (f - from) / 3 * 3;
        frames[static_cast<std::size_t>(f)] = frames[static_cast<std::size_t>(held)];
    }
}

// Over an obstacle he keeps his head down and holds tight: the top of the hop is one pose,
// the tucked one for its first half, the happy one after.
void holdStill(std::vector<RiderFrame>& frames, int from, int to) {
    const int middle = (from + to) / 2;
    for (int f = from; f <= to; ++f) {
        // For 7 to 21 the middle is 14, so frames 7 to 14 repeat frame 7 and 15 to 21 repeat frame
        // 21. The two source frames only ever copy themselves. The whole frame is copied, so the
        // cart's lift and wheels stand still too.
        frames[static_cast<std::size_t>(f)] =
            frames[static_cast<std::size_t>(f <= middle ? from : to)];
    }
}

// The second half of a rise at half the frame rate: each pose shown twice.
void holdHalfway(std::vector<RiderFrame>& frames, int from, int to) {
    // For 3 to 6 this copies 3 over 4 and 5 over 6. Copies are equal in every field, which is what
    // lets addFrames() store them as aliases without new pixels.
    for (int f = from + 1; f <= to; f += 2) {
        frames[static_cast<std::size_t>(f)] = frames[static_cast<std::size_t>(f - 1)];
    }
}

// Builds a 26-frame hop in two layers: keyed() eases the hero between poses, then the loop sets
// the cart frame by frame from formulas. The lift and lid given in the keys do not survive that
// loop.
std::vector<RiderFrame> hop(const PemmoPose& base, const PemmoPose& top, double lid,
                            bool withLandingSquash = true) {
    const int n = 26;
    std::vector<RiderFrame> frames = keyed(
        {
            {0, at(gathered(base))},
            {3, at(blend(base, top, 0.7))},
            {7, at(top, lifted(0, lid))},
            {15, at(blend(top, base, 0.15), lifted(0, lid))},
            {21, at(blend(top, base, 0.25), lifted(0, lid))},
            {23, at(gathered(base))},
            {25, at(base)},
        },
        n);
    for (int f = 0; f < n; ++f) {
        auto& c = frames[static_cast<std::size_t>(f)].cart;
        c.lift = hopLift(f, kJumpLift);
        // The lid opens in quarters over frames 3 to 6 and closes in thirds over 22 to 24. A lid
        // of 0.8 gives 0.2, 0.4, 0.6, 0.8, then after the hang 0.53, 0.27 and 0.
        c.lid = f < 3     ? 0
                : f < 7   ? lid * (f - 2) / 4.0
                : f <= 21 ? lid
                          : lid * std::max(0, 24 - f) / 3.0;
        c.squash = f == 0 ? 0.6 : (withLandingSquash && f == 23) ? 0.8 : f == 24 ? 0.3 : 0;
        c.tilt = f >= 1 && f <= 6 ? 4 : f >= 20 && f <= 22 ? -3 : 0;
        c.wheelTurn = f * (1.0 / 18.0);
    }
    // Holding frames has to come after the cart loop. Done earlier, the loop would give each copy
    // its own lift and wheel turn, and the frames would no longer be equal.
    holdHalfway(frames, 3, 6);
    pairHang(frames, 7, 21);
    return frames;
}

// Picks up in the air at the height of a single hop, 1.5 units, and climbs to 2.9. Up to frame 4
// the lift is the eased one from the keys; from 5 on a formula takes over.
std::vector<RiderFrame> doubleRise(const PemmoPose& base, const PemmoPose& top) {
    const int n = 16;
    std::vector<RiderFrame> frames = keyed(
        {
            {0, at(reaching(base), lifted(kJumpLift, 0.8))},
            {1, at(gathered(reaching(base)), lifted(kJumpLift, 0.9))},
            {5, at(top, lifted(kDoubleJumpLift, 1))},
            {10, at(blend(top, reaching(base), 0.1), lifted(kDoubleJumpLift, 1))},
            {15, at(blend(top, reaching(base), 0.3), lifted(kDoubleJumpLift, 1))},
        },
        n);
    for (int f = 0; f < n; ++f) {
        auto& c = frames[static_cast<std::size_t>(f)].cart;
        if (f >= 5) {
            // A slow float between 0.96 and 1 of the height: 2.784 units at frame 5, 2.9 at frame
            // 10 and 2.784 again at 15. doubleLand() starts at the same 0.96, so the cart does not
            // jump between the clips.
            c.lift = kDoubleJumpLift * (0.96 + 0.04 * std::sin(M_PI * (f - 5) / 10.0));
        }
        c.tilt = f >= 1 && f <= 4 ? 5 : 0;
        c.wheelTurn = f * (1.0 / 18.0);
    }
    // Frame 3 repeats 2 and frame 5 repeats 4, so the climb is shown at 1.72, 1.72, 2.68 and 2.68
    // units before the float starts at frame 6.
    holdHalfway(frames, 2, 5);
    pairHang(frames, 6, 15);
    return frames;
}

std::vector<RiderFrame> doubleLand() {
    const PemmoPose base = seatedCalm();
    const int n = 10;
    std::vector<RiderFrame> frames = keyed(
        {
            {0, at(blend(standingUp(base), base, 0.3), lifted(kDoubleJumpLift, 1))},
            {5, at(gathered(base), lifted(0.2, 0.3))},
            {7, at(gathered(base))},
            {9, at(base)},
        },
        n);
    // Fractions of the double hop's height, one for each of the n frames, so the table must grow
    // with n. The wheels touch down at index 6, where the springs are pressed hardest below.
    const double lift[] = {0.96, 0.86, 0.68, 0.45, 0.2, 0.04, 0, 0, 0, 0};
    for (int f = 0; f < n; ++f) {
        auto& c = frames[static_cast<std::size_t>(f)].cart;
        c.lift = kDoubleJumpLift * lift[f];
        c.squash = f == 6 ? 0.9 : f == 7 ? 0.4 : 0;
        c.tilt = f >= 2 && f <= 5 ? -4 : 0;
        c.wheelTurn = f * (1.0 / 18.0);
    }
    return frames;
}

std::vector<RiderFrame> driveLoop(const PemmoPose& base, double depth, double dustAmount) {
    // Six frames turn the wheels by a third of a turn, two steps of the spoke pattern. The dust
    // takes its phase from the same turn and its three puffs are a third apart, so both loop
    // without a seam.
    std::vector<RiderFrame> frames(6, at(base));
    bumpy(frames, depth);
    rolling(frames);
    for (auto& f : frames) {
        f.cart.dust = dustAmount;
    }
    return frames;
}

std::vector<RiderFrame> between(const PemmoPose& from, const PemmoPose& to, int n,
                                double overshoot) {
    std::vector<RiderFrame> frames;
    for (int f = 0; f < n; ++f) {
        // n must be at least 2, or this divides zero by zero. The first frame is exactly the old
        // pose and the last the new one.
        const double t = static_cast<double>(f) / (n - 1);
        // A little past the new pose and back: a lively settle.
        const double k = smooth(t) + overshoot * std::sin(M_PI * t) * t;
        frames.push_back(at(blend(from, to, k)));
    }
    rolling(frames);
    return frames;
}

using Maker = std::function<std::vector<RiderFrame>()>;

// The one table of clips: clipFrames() looks names up in it and heroAtlases() lists its keys, so a
// new entry is both drawable and baked. It is built on first use; the frames themselves are made
// only when a maker is called.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> all = {
        {"pemmo-entering",
         [] {
             std::vector<RiderFrame> frames;
             for (int f = 0; f < 6; ++f) {
                 PemmoPose p = crouched();
                 const double a = 2 * M_PI * f / 6.0;
                 p.lookX = std::sin(a);
                 // The doubled angle makes him bob twice while his gaze and head swing from side
                 // to side once.
                 p.bodyY += 4 * std::sin(2 * a);
                 p.headTilt = 6 * std::sin(a);
                 p.tailSwing = 16 + 14 * std::sin(a);
                 frames.push_back(at(p));
             }
             rolling(frames);
             return frames;
         }},
        {"pemmo-standing", [] { return between(crouched(), seatedCalm(), 8, 0.25); }},
        {"pemmo-drive-ff", [] { return driveLoop(seatedCalm(), 0.12, 0); }},
        {"pemmo-drive-fc",
         [] {
             std::vector<RiderFrame> frames = driveLoop(seatedEager(), 0.18, 1);
             for (std::size_t i = 0; i < frames.size(); ++i) {
                 const double a = 2 * M_PI * static_cast<double>(i) / 6.0;
                 // The arms sway in opposite directions. The period of 6 has to match the number
                 // of frames driveLoop() returns, or the loop will jump.
                 frames[i].hero.leftArm += 12 * std::sin(a);
                 frames[i].hero.rightArm -= 12 * std::sin(a);
             }
             return frames;
         }},
        {"pemmo-turn-standing-1", [] { return between(seatedCalm(), seatedEager(), 6, 0.3); }},
        {"pemmo-turn-standing-2", [] { return between(seatedEager(), seatedCalm(), 6, 0.1); }},
        {"pemmo-jump-ff", [] { return hop(seatedCalm(), reaching(seatedCalm()), 0.8); }},
        {"pemmo-jump-fc",
         [] {
             PemmoPose top = reaching(seatedEager());
             top.happyEyes = 0.6;
             top.happyEyes = 1;
             return hop(seatedEager(), top, 0.8);
         }},
        {"pemmo-jump-ffnob",
         [] {
             PemmoPose top = tucked();
             top.eyeOpen = 1;
             top.happyEyes = 0.8;
             top.mouthOpen = 0.9;
             std::vector<RiderFrame> frames = hop(seatedCalm(), top, 0);
             // Replaces only the hero, so the cart keeps its hop. It must come before holdStill(),
             // which copies frame 7 and so carries the tucked pose on to frame 14.
             for (int f = 3; f <= 10; ++f) {
                 frames[static_cast<std::size_t>(f)].hero = tucked();
             }
             holdStill(frames, 7, 21);
             return frames;
         }},
        {"pemmo-jump-fcnob",
         [] {
             PemmoPose top = tucked();
             top.eyeOpen = 1;
             top.happyEyes = 1;
             top.mouthOpen = 1;
             // tucked() leaves the arms low and forward; this raises them for the happy half of
             // the hang.
             top = armsUp(top, 140, 140, 66);
             std::vector<RiderFrame> frames = hop(seatedEager(), top, 0);
             for (int f = 3; f <= 10; ++f) {
                 frames[static_cast<std::size_t>(f)].hero = tucked();
             }
             holdStill(frames, 7, 21);
             return frames;
         }},
        {"pemmo-double-jump", [] { return doubleRise(seatedCalm(), standingUp(seatedCalm())); }},
        {"pemmo-double-jump-fc",
         [] {
             PemmoPose top = standingUp(seatedEager());
             top.leftArm = 160;
             top.lookX = 1;
             return doubleRise(seatedEager(), top);
         }},
        {"pemmo-double-jump-land", [] { return doubleLand(); }},
        {"pemmo-fall-ff",
         [] {
             std::vector<RiderFrame> frames;
             for (int f = 0; f < 8; ++f) {
                 const double t = f / 7.0;
                 RiderFrame r =
                     at(blend(seatedCalm(), tumbling(45 * f), smooth(std::min(1.0, t * 2))));
                 // Set again after the blend, which would ease the spin along with the pose. This
                 // way he turns an even 45 each frame and ends at 315, one step before the start
                 // of "pemmo-fall-cycle".
                 r.hero.spin = 45 * f;
                 r.cart.withCart = false;
                 // Negative is up here: he rises 30 pixels in an arc and comes back to seat
                 // height, while heroX drifts to the 12 at which the fall cycle holds him.
                 r.cart.heroY = -30 * std::sin(M_PI * t);
                 r.cart.heroX = 12 * t;
                 frames.push_back(r);
             }
             return frames;
         }},
        {"pemmo-fall-cycle",
         [] {
             std::vector<RiderFrame> frames;
             for (int f = 0; f < 8; ++f) {
                 RiderFrame r = at(tumbling(45 * f));
                 r.hero.leftArmForward = 30 + 20 * std::sin(M_PI * f / 4);
                 r.cart.withCart = false;
                 r.cart.heroX = 12;
                 frames.push_back(r);
             }
             return frames;
         }},
        {"pemmo-rampa-ff",
         [] {
             PemmoPose lean = seatedEager();
             lean.lean = -6;
             lean.leftArmForward = lean.rightArmForward = 0;
             lean.leftArm = lean.rightArm = 140;
             lean.leftArmLength = lean.rightArmLength = 66;
             PemmoPose worried = seatedCalm();
             worried.surprise = 1;
             worried.mouthOpen = 0.6;
             worried.lookY = 1;
             worried.lookX = 1;
             worried.lean = 26;
             worried.squash = 0.2;
             worried.tailSwing = 30;
             PemmoPose relief = seatedEager();
             relief.rightArm = 100;
             std::vector<RiderFrame> frames = keyed({{0, at(lean)},
                                                     {2, at(blend(lean, worried, 0.5))},
                                                     {4, at(worried)},
                                                     {6, at(gathered(seatedCalm()))},
                                                     {8, at(relief)}},
                                                    9);
             // Spring values are written over the finished frames, since the keys carry only hero
             // poses: a hard press on landing, then a softer one.
             frames[5].cart.squash = 0.9;
             frames[6].cart.squash = 0.4;
             rolling(frames);
             return frames;
         }},
        {"pemmo-sjump-u",
         [] {
             PemmoPose launch = flying();
             launch.leftArm = launch.rightArm = 155;
             launch.leftArmLength = launch.rightArmLength = 76;
             std::vector<RiderFrame> frames = keyed({{0, at(gathered(seatedEager()))},
                                                     {3, at(standingUp(seatedEager()))},
                                                     {6, at(launch)},
                                                     {9, at(flying())}},
                                                    13);
             for (int f = 0; f < 13; ++f) {
                 auto& r = frames[static_cast<std::size_t>(f)];
                 // Level while he gathers, nose up by 10 degrees for the launch, then 4 degrees
                 // for the loop frames, which keep their cart from this pass.
                 r.cart.tilt = f < 2 ? 0 : f < 8 ? 10 : 4;
                 r.cart.squash = f == 0 ? 0.7 : 0;
                 r.cart.wheelTurn = f / 18.0;
             }
             // Frames 8-10 are never shown: the launch ends on 7 and the loop is 11-13.
             for (int f = 7; f < 10; ++f) {
                 // Copies of the last launch frame are equal to it, so these three numbers exist
                 // in the atlas but cost no pixels.
                 frames[static_cast<std::size_t>(f)] = frames[6];
             }
             // Frames 11-13 loop: arms and ears flapping in the wind.
             for (int f = 10; f < 13; ++f) {
                 PemmoPose p = flying();
                 const double a = 2 * M_PI * (f - 10) / 3.0;
                 // Swings around the values flying() already has, so the first loop frame is
                 // exactly that pose. Only the hero is replaced; the wheels keep turning, and
                 // three frames at 1/18 bring the spokes back into line.
                 p.leftArm = 100 + 18 * std::sin(a);
                 p.rightArm = 100 - 18 * std::sin(a);
                 p.tailSwing = -30 + 12 * std::sin(a);
                 p.bodyY = 26 + 4 * std::sin(a);
                 frames[static_cast<std::size_t>(f)].hero = p;
             }
             return frames;
         }},
        {"pemmo-sjump-fall-loop",
         [] {
             std::vector<RiderFrame> frames;
             for (int f = 0; f < 4; ++f) {
                 PemmoPose p = standingUp(seatedCalm());
                 const double a = 2 * M_PI * f / 4.0;
                 p.bodyY = 30 + 5 * std::sin(a);
                 p.surprise = 0.6;
                 p.happyEyes = 0.3;
                 p.leftArm = 150 + 10 * std::sin(a);
                 p.rightArm = 150 - 10 * std::sin(a);
                 RiderFrame r = at(p);
                 r.cart.tilt = -8;
                 r.cart.squash = -0.2;
                 r.cart.wheelTurn = f / 18.0;
                 frames.push_back(r);
             }
             return frames;
         }},
        {"pemmo-sjump-landing",
         [] {
             PemmoPose cheer = standingUp(seatedEager());
             cheer.bodyY = 10;
             std::vector<RiderFrame> frames = keyed(
                 {{0, at(gathered(seatedCalm()))}, {3, at(cheer)}, {7, at(seatedEager())}}, 8);
             // Pressed down, half released, then slightly stretched as the springs rebound. A
             // squash of 1 draws the cart at 0.88 of its height and 1.05 of its length.
             frames[0].cart.squash = 1.0;
             frames[1].cart.squash = 0.5;
             frames[2].cart.squash = -0.2;
             rolling(frames);
             return frames;
         }},
        {"pemmo-sjump-miss",
         [] {
             PemmoPose aww = seatedCalm();
             aww.headTurn = 0.2;
             aww.lookY = -1;
             aww.lookX = -1;
             aww.surprise = 0.4;
             aww.mouthOpen = 0.5;
             aww.eyeOpen = 0.9;
             aww.leftArmForward = aww.rightArmForward = 30;
             aww.leftArm = aww.rightArm = 40;
             aww.tailSwing = 20;
             PemmoPose falling = standingUp(seatedCalm());
             falling.happyEyes = 0;
             falling.surprise = 0.6;
             std::vector<RiderFrame> frames =
                 keyed({{0, at(flying())}, {3, at(aww)}, {6, at(aww)}, {7, at(falling)}}, 8);
             rolling(frames);
             return frames;
         }},
        {"pemmo-collect-special-start",
         [] {
             PemmoPose open = flying();
             open.headTurn = -0.55;
             open.lookX = -1;
             open.leftArm = open.rightArm = 120;
             std::vector<RiderFrame> frames =
                 keyed({{0, at(flying())}, {5, at(open, lifted(0, 1))}}, 6);
             rolling(frames);
             return frames;
         }},
        {"pemmo-collect-special-loop",
         [] {
             std::vector<RiderFrame> frames;
             for (int f = 0; f < 4; ++f) {
                 PemmoPose p = flying();
                 const double a = 2 * M_PI * f / 4.0;
                 p.headTurn = -0.3;
                 p.lookX = 1;
                 p.leftArm = 120 + 14 * std::sin(a);
                 p.rightArm = 120 - 14 * std::sin(a);
                 p.bodyY = 26 + 5 * std::sin(a);
                 frames.push_back(at(p, lifted(0, 1)));
             }
             rolling(frames);
             return frames;
         }},
        {"pemmo-collect-special-end",
         [] {
             PemmoPose cheer = standingUp(seatedEager());
             cheer.headTurn = -0.3;
             PemmoPose down = standingUp(seatedCalm());
             down.surprise = 0.3;
             std::vector<RiderFrame> frames = keyed(
                 {{0, at(flying(), lifted(0, 1))}, {3, at(cheer, lifted(0, 0))}, {7, at(down)}}, 8);
             rolling(frames);
             return frames;
         }},
    };
    return all;
}

}  // namespace

// Builds the frames afresh on each call, so the caller owns the result and may change it. An
// unknown name throws before any pose is made.
std::vector<RiderFrame> clipFrames(const std::string& atlas) {
    const auto found = makers().find(atlas);
    if (found == makers().end()) {
        throw std::invalid_argument("no hero clip \"" + atlas + "\"");
    }
    return found->second();
}

const std::vector<std::string>& heroAtlases() {
    // Filled once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. The names come out in alphabetical order because the table is a
    // std::map.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : makers()) {
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

}  // namespace downhill_art
