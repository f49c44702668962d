// The Book game's hero: every animation of his run after the flying book, each its own atlas
// (left-facing ones are the mirror images of the right-facing ones, on the same page), and the
// stool animations in the atlas "pemmo-stool" with the collection that names them.
//
//   bake-book-hero <atlas-dir>   (the collection goes to <atlas-dir>/../data)
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "BookProps.h"
#include "HeroSheet.h"
#include "PemmoMoves.h"
#include "PemmoPainter.h"
#include "PoseTimeline.h"

namespace {

using Ease = PoseTimeline::Ease;
using Extra = std::function<void(cairo_t*)>;

// Builds the side view from a default pose by setting turn alone: 1 faces right, -1 faces left,
// and values between them lie on the way through the front view, as -0.7 does in the skid.
PemmoPose side(double turn = 1) {
    PemmoPose p;
    p.turn = turn;
    return p;
}

template <class F>
PemmoPose with(PemmoPose p, F change) {
    // p is a copy taken by value, so a preset handed in stays as it was and calls can be nested:
    // the grab takes a preset, bends its arms and then gives the result the book.
    change(p);
    return p;
}

// Wraps bare poses for clips that need no lift and no scenery. Clips with a ball, basket or dust
// either fill in the drawing hooks afterwards or build their frames themselves.
std::vector<HeroFrame> framesOf(const std::vector<PemmoPose>& poses) {
    std::vector<HeroFrame> frames;
    for (const PemmoPose& p : poses) {
        frames.push_back({p, 0, {}, {}});
    }
    return frames;
}

// `count` frames spread evenly over frames 1 .. `last` of a timeline: the moves are keyed at
// their natural pace and drawn with as few frames as read well, to spare memory.
std::vector<PemmoPose> sampled(const PoseTimeline& t, double last, int count) {
    std::vector<PemmoPose> poses;
    for (int i = 0; i < count; ++i) {
        // Both ends are always hit and the rest are evenly spaced: last 10 and count 7 give
        // timeline frames 1, 2.5, 4, 5.5, 7, 8.5 and 10. A key between two samples is seen only
        // through the blends around it. count must be at least 2, since 1 would divide zero by
        // zero.
        poses.push_back(t.at(1 + (last - 1) * i / (count - 1)));
    }
    return poses;
}
// The frame of the timeline that frame i of `count` shows (for the things drawn beside him).
double keyOf(int i, double last, int count) {
    // Counts from 0, so it is one less than the timeline frame that sampled() reads for the same
    // i: with last 10 and count 7, picture 2 gives 3 here while its pose comes from frame 4.
    // Thresholds and divisors built on it use this offset.
    return (last - 1) * i / (count - 1);
}

// The first frame of his run, which every move into a run ends on.
PemmoPose runPose(double turn = 1) {
    // The 9 is the same start that the run clip passes to frames(). Change the two together, or
    // moves into a run stop joining it smoothly.
    return PemmoMoves::run(turn, 12).at(9);
}

// Standing calmly facing us, looking up at the sky where the book flies.
PemmoPose watching() {
    // Starts from the untouched default pose, which is the front view. The waiting clips begin or
    // end on it, and the watching on the stool is built over it, so a change here shows in all of
    // them.
    return with(PemmoPose{}, [](PemmoPose& p) {
        p.lookY = -1;
        p.headTilt = 4;
        p.leftArm = p.rightArm = 14;
        p.tailSwing = -10;
    });
}

PemmoPose scratching(double armAngle, double tilt) {
    // Only the scratching arm, the head and the tail depend on the arguments; the raised leg and
    // the happy face are fixed. The tail follows the head at twice its angle, so a tilt of -12
    // swings it to -24.
    return with(PemmoPose{}, [armAngle, tilt](PemmoPose& p) {
        p.rightArm = armAngle;
        p.rightArmLength = 76;
        p.headTilt = tilt;
        p.happyEyes = 1;
        p.mouthOpen = 0.4;
        p.leftArm = 28;
        p.rightHip = 24;
        p.rightKnee = 30;
        p.tailSwing = tilt * 2;
    });
}

// The first name is the one main() looks up to choose a page. An empty mirror name is given for
// clips that are drawn in one direction only.
HeroClip clip(std::string atlas, std::string mirror, std::vector<HeroFrame> frames, int w = 256,
              int h = 300) {
    return {std::move(atlas), std::move(mirror), std::move(frames), w, h};
}

// Builds the clips in a fixed order, and main() keeps that order within a page. Most blocks follow
// one pattern: key a timeline, sample it into poses, then turn the poses into frames.
std::vector<HeroClip> heroClips() {
    std::vector<HeroClip> clips;

    // Running: 12 frames at 12.5 a second; the feet strike on frames 5 and 11, where the
    // footsteps sound.
    clips.push_back(
        clip("pemmo-run-right", "pemmo-run-left", framesOf(PemmoMoves::run(1, 12).frames(12, 9))));

    // Turning round from running left to running right: a skid, a hop through the front view.
    {
        PoseTimeline t;
        // Starts on the left-facing run and ends on the right-facing one, so it fits between the
        // two run clips without a jump. Turn passes from -1 through the front view to 1.
        t.key(1, runPose(-1))
            .key(3, with(side(-0.7),
                         [](PemmoPose& p) {
                             p.lean = -12;
                             p.leftArm = p.rightArm = 70;
                             p.surprise = 0.6;
                             p.mouthOpen = 0.5;
                             p.squash = 0.2;
                         }))
            .key(5, with(PemmoPose{},
                         [](PemmoPose& p) {
                             p.bodyY = 14;
                             p.leftArm = p.rightArm = 60;
                             p.mouthOpen = 0.4;
                             p.tailSwing = -30;
                         }))
            .key(8, runPose(1));
        // The samples fall on 1, 2.75, 4.5, 6.25 and 8, so the skid at 3 and the hop at 5 appear
        // as blends close to them. The mirror image of this turn is the turn from right to left,
        // so one drawing serves both.
        clips.push_back(clip("pemmo-turn-right", "pemmo-turn-left", framesOf(sampled(t, 8, 5))));
    }

    // A jump at the book overhead, and the jump that catches it.
    {
        PoseTimeline t;
        // Easing out on the way up and in on the way down makes him slow towards the top and
        // gather speed as he drops. The clip begins and ends on the run pose, so running can carry
        // on from it.
        t.key(1, runPose())
            .key(2, PemmoMoves::crouch())
            .key(4, PemmoMoves::takeOff(), Ease::Out)
            .key(6,
                 with(PemmoMoves::apex(),
                      [](PemmoPose& p) {
                          p.armsBehindHead = true;
                          p.leftArmForward = 160;
                          p.rightArmForward = 150;
                          p.leftArmLength = p.rightArmLength = 96;
                          p.happyEyes = 0;
                          p.lookY = -1;
                      }),
                 Ease::Out)
            .key(8, PemmoMoves::falling(), Ease::In)
            .key(9, PemmoMoves::landing())
            .key(10, runPose());
        // Seven pictures over ten frames are 1.5 apart; the top of the jump at 6 lies between the
        // samples 5.5 and 7. The canvas is taller than the default to hold the leap and the raised
        // arms.
        clips.push_back(
            clip("pemmo-jump-right", "pemmo-jump-left", framesOf(sampled(t, 10, 7)), 300, 400));
    }
    {
        // The book is part of the pose and not of the clip, so each key from the grab onwards has
        // to be wrapped in this, or the book would be missing from that key.
        auto holding = [](PemmoPose p) {
            p.prop = "winged-book";
            p.propHand = -1;
            p.propLayer = PemmoPose::PropLayer::Front;
            p.propScale = 0.42;
            p.propAngle = -6;
            return p;
        };
        // The arm length shrinks from 92 here to 60 in the grab and 46 in the hug, which draws the
        // book in to him as the clip goes on.
        PemmoPose reach = with(PemmoMoves::leap(), [](PemmoPose& p) {
            p.armsBehindHead = true;
            p.leftArmForward = 150;
            p.rightArmForward = 140;
            p.leftArmLength = p.rightArmLength = 92;
        });
        PemmoPose grab = holding(with(PemmoMoves::apex(), [](PemmoPose& p) {
            p.leftArmForward = 120;
            p.rightArmForward = 130;
            p.leftArmLength = p.rightArmLength = 60;
        }));
        // Wrapped once here; the last key is a changed copy of this pose and so still carries the
        // book.
        PemmoPose hug = holding(with(side(), [](PemmoPose& p) {
            p.leftArmForward = 74;
            p.rightArmForward = 84;
            p.leftArmLength = p.rightArmLength = 46;
            p.happyEyes = 1;
            p.mouthOpen = 0.8;
            p.blush = 1;
            p.tailSwing = -24;
        }));
        PoseTimeline t;
        t.key(1, runPose())
            .key(2, PemmoMoves::crouch())
            .key(4, PemmoMoves::takeOff(), Ease::Out)
            .key(6, reach, Ease::Out)
            .key(7, grab, Ease::Hold)
            .key(9, holding(PemmoMoves::falling()), Ease::In)
            .key(10, holding(PemmoMoves::landing()))
            .key(12, hug)
            .key(14, with(hug, [](PemmoPose& p) {
                     p.headTilt = -8;
                     p.tailSwing = 10;
                 }));
        // Eight pictures over fourteen frames, the last of them exactly the final key. Unlike the
        // plain jump this one ends standing with the book and not on the run pose.
        clips.push_back(clip("pemmo-jump-catch-right", "pemmo-jump-catch-left",
                             framesOf(sampled(t, 14, 8)), 300, 400));
    }

    // Waiting, facing us: he looks up at the book, his tail swishing, and blinks.
    {
        PoseTimeline t;
        // First and last key are the same pose, so the clip can be repeated without a jump.
        t.key(1, watching())
            .key(4, with(watching(),
                         [](PemmoPose& p) {
                             p.headTilt = -8;
                             p.lookX = -0.5;
                             p.tailSwing = 20;
                         }))
            .key(6, with(watching(),
                         [](PemmoPose& p) {
                             p.headTilt = -6;
                             p.eyeOpen = 0;
                             p.tailSwing = 14;
                         }))
            .key(7, with(watching(),
                         [](PemmoPose& p) {
                             p.headTilt = -4;
                             p.lookX = 0.2;
                         }))
            .key(10, with(watching(),
                          [](PemmoPose& p) {
                              p.headTilt = 10;
                              p.lookX = 0.6;
                              p.tailSwing = -24;
                          }))
            .key(12, watching());
        // The samples are 1, 3.2, 5.4, 7.6, 9.8 and 12. The blink is keyed at 6 and shows in the
        // picture at 5.4, with the lids well on their way down; another count or length shifts the
        // samples and can lose it.
        clips.push_back(clip("pemmo-wait", "", framesOf(sampled(t, 12, 6))));
        PoseTimeline in;
        // A short bridge from running to waiting. All four frames are drawn, as there are too few
        // to thin out, and the mirror serves when he comes running from the other side.
        in.key(1, runPose()).key(4, watching());
        clips.push_back(clip("pemmo-wait-right", "pemmo-wait-left", framesOf(in.frames(4))));
        PoseTimeline out;
        // The same bridge the other way, from waiting into the run.
        out.key(1, watching()).key(4, runPose());
        clips.push_back(
            clip("pemmo-wait-turn-right", "pemmo-wait-turn-left", framesOf(out.frames(4))));
    }

    // Scratching behind his ear like a cat, eyes shut with pleasure.
    {
        PoseTimeline t;
        t.key(1, scratching(40, 0));
        // Keys at 3, 5, 7, 9, 11 and 13 alternate between arm 140 with tilt -8 and arm 156 with
        // tilt -12. The linear ease keeps the paw at an even speed between the strokes.
        for (int i = 0; i < 6; ++i) {
            t.key(3 + i * 2, scratching(i % 2 == 0 ? 140 : 156, -8 - (i % 2) * 4), Ease::Linear);
        }
        t.key(16, scratching(40, 0));
        // Samples are 2.5 frames apart while the strokes are 2 apart, so the pictures catch
        // different points of the stroke: the arm is at 152 at frame 8.5 and at 140 at frame 11.
        clips.push_back(clip("pemmo-scratch", "", framesOf(sampled(t, 16, 7))));
        PoseTimeline in;
        in.key(1, runPose()).key(4, scratching(40, 0));
        clips.push_back(clip("pemmo-scratch-right", "pemmo-scratch-left", framesOf(in.frames(4))));
        PoseTimeline out;
        out.key(1, scratching(40, 0)).key(4, runPose());
        clips.push_back(
            clip("pemmo-scratch-turn-right", "pemmo-scratch-turn-left", framesOf(out.frames(4))));
    }

    // Prowling: low and slow, eyes on the book, the tail tip twitching.
    {
        // step moves the legs against each other and the arms against the legs: with -16 the hips
        // are 24 and 56 and the arms 66 and 34. Changing its sign swaps the sides, which makes the
        // next stride.
        auto prowl = [](double step, double tail) {
            return with(side(), [step, tail](PemmoPose& p) {
                p.squash = 0.3;
                p.lean = 22;
                p.leftHip = 40 + step;
                p.rightHip = 40 - step;
                p.leftKnee = p.rightKnee = 80;
                p.leftFoot = p.rightFoot = 30;
                p.leftArmForward = 50 - step;
                p.rightArmForward = 50 + step;
                p.leftArmLength = p.rightArmLength = 44;
                p.eyeOpen = 0.65;
                p.lookY = -0.8;
                p.lookX = 0.6;
                p.tailSwing = tail;
                // Has to stay last: the footing is worked out from the pose as it stands, so the
                // legs and the squash must be set before it or the body would sit at the wrong
                // height.
                p.bodyY = PemmoPainter::footing(p);
            });
        };
        PoseTimeline t;
        t.key(1, runPose())
            .key(3, prowl(-16, -40))
            .key(6, prowl(16, -24))
            .key(9, prowl(-16, -44))
            .key(12, prowl(0, -30));
        // Samples fall on 1, 3.75, 6.5, 9.25 and 12. The clip leaves the run and ends in a
        // crouched pose with the legs level, not back in the run.
        clips.push_back(clip("pemmo-prowl-right", "pemmo-prowl-left", framesOf(sampled(t, 12, 5))));
    }

    // Falling off the stool onto his back; the stool tips over behind him.
    {
        // One pose shared by the last three keys, so that only the surprise and the squash of the
        // impact change once he is down.
        const PemmoPose onBack = PemmoMoves::lying(1, true);
        PoseTimeline t;
        // His height above the floor comes from the lift of the frame, worked out below, so the
        // body height of the falling pose is set to zero here and does not add to it.
        t.key(1, with(PemmoMoves::falling(), [](PemmoPose& p) { p.bodyY = 0; }))
            .key(3, with(PemmoMoves::falling(),
                         [](PemmoPose& p) {
                             p.bodyY = -10;
                             p.spin = -20;
                             p.leftArm = p.rightArm = 140;
                         }))
            .key(7, with(onBack, [](PemmoPose& p) { p.surprise = 1; }), Ease::In)
            .key(8, with(onBack, [](PemmoPose& p) { p.squash = 0.3; }))
            .key(10, onBack);
        std::vector<HeroFrame> frames;
        const std::vector<PemmoPose> poses = sampled(t, 10, 6);
        for (std::size_t i = 0; i < poses.size(); ++i) {
            // The divisor is 6 because he is on his back at key 7, which is offset 6. The six
            // pictures have offsets 0, 1.8, 3.6, 5.4, 7.2 and 9, so k is 0, 0.3, 0.6, 0.9, 1 and
            // 1.
            const double k = std::min(1.0, keyOf(static_cast<int>(i), 10, 6) / 6.0);
            // Falls as gravity would, slowly at first: the lift is 1, 0.91, 0.64, 0.19, 0 and 0
            // times the height of the stool.
            HeroFrame f{poses[i], book_art::kStoolHeight * (1 - k * k), {}, {}};
            // The stool tips somewhat faster than he falls and stops flat at 90 degrees: 0, about
            // 35, about 70, then 90 from the fourth picture on.
            const double tip = 90 * std::min(1.0, k * 1.3);
            // tip is captured by value because the frame keeps this function beyond the end of the
            // loop, when the local is gone.
            f.behind = [tip](cairo_t* cr) {
                cairo_translate(cr, 40, 0);
                book_art::stool(cr, tip);
            };
            frames.push_back(f);
        }
        clips.push_back(clip("pemmo-fall-right", "pemmo-fall-left", frames, 400, 420));
    }

    // Getting up, brushing himself off, turning towards the book.
    {
        PoseTimeline t;
        // Starts on the very pose that ends the fall from the stool, so the two clips join. It
        // finishes in the front view, from which the brushing off goes on.
        t.key(1, PemmoMoves::lying(1, true))
            .key(4, with(PemmoMoves::seated(0.5),
                         [](PemmoPose& p) {
                             p.shadow = 1;
                             p.eyeOpen = 0.4;
                             p.headTilt = 10;
                         }))
            .key(6, PemmoMoves::crouch(0.5))
            .key(8, with(PemmoPose{}, [](PemmoPose& p) { p.eyeOpen = 0.7; }));
        clips.push_back(clip("pemmo-standup-right", "pemmo-standup-left",
                             framesOf(sampled(t, 8, 6)), 400, 300));
    }
    {
        // a leans everything to one side: at 14 the arms are at 32 and 4, the head tilts by 3.5
        // and the tail swings by 14. At 0 both sides match, which makes it the resting pose at
        // both ends.
        auto pat = [](double a) {
            return with(PemmoPose{}, [a](PemmoPose& p) {
                p.lookY = 1;
                p.headTilt = a / 4;
                p.leftArm = 18 + a;
                p.rightArm = 18 - a;
                p.leftArmForward = 30;
                p.rightArmForward = 30;
                p.mouthOpen = 0.2;
                p.tailSwing = a;
            });
        };
        PoseTimeline t;
        t.key(1, pat(0)).key(3, pat(14)).key(5, pat(-14)).key(7, pat(14)).key(10, pat(0));
        // Four pictures over ten frames show frames 1, 4, 7 and 10, so the offset f used for the
        // dust is 0, 3, 6 and 9.
        std::vector<HeroFrame> frames = framesOf(sampled(t, 10, 4));
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const double f = keyOf(static_cast<int>(i), 10, 4);
            // Half a sine wave across offsets 0 to 9: the dust starts at nothing, has about 0.69
            // in both middle pictures and is gone again at the end.
            const double a = 0.8 * std::sin(f / 9.0 * 3.14159);
            // The puffs grow from 10 to 24.4, and as r is also subtracted from their y they rise
            // while they spread.
            const double r = 10 + f * 1.6;
            frames[i].front = [a, r](cairo_t* cr) {
                book_art::dust(cr, -44, -56 - r, r, a * 0.8);
                book_art::dust(cr, 46, -48 - r, r * 0.8, a * 0.7);
            };
        }
        clips.push_back(clip("pemmo-brushoff", "", frames));
        PoseTimeline turn;
        // Leaves from the pose that the brushing off ends on, so the run follows on from it.
        turn.key(1, pat(0)).key(4, runPose());
        clips.push_back(
            clip("pemmo-ball-turn-right", "pemmo-ball-turn-left", framesOf(turn.frames(4))));
    }

    // Stepping on a ball: his foot rolls away, he flies up and lands on his back; the ball rolls
    // off ahead of him.
    {
        PoseTimeline t;
        // The spin goes from -30 to -70 before he lies flat, so he tips over backwards in the air.
        // The first leg is thrown out straight, with hip 80 and knee 0, as the ball takes it away.
        t.key(1, runPose())
            .key(3,
                 with(PemmoMoves::falling(),
                      [](PemmoPose& p) {
                          p.bodyY = 20;
                          p.spin = -30;
                          p.leftHip = 80;
                          p.leftKnee = 0;
                          p.rightHip = 40;
                          p.leftArm = p.rightArm = 150;
                      }),
                 Ease::Out)
            .key(6,
                 with(PemmoMoves::falling(),
                      [](PemmoPose& p) {
                          p.bodyY = 34;
                          p.spin = -70;
                          p.leftArm = p.rightArm = 160;
                      }),
                 Ease::Out)
            .key(9, PemmoMoves::lying(1, true), Ease::In)
            .key(10, with(PemmoMoves::lying(1, true), [](PemmoPose& p) { p.squash = 0.3; }))
            .key(12, with(PemmoMoves::lying(1, true), [](PemmoPose& p) { p.eyeOpen = 0.3; }));
        std::vector<HeroFrame> frames = framesOf(sampled(t, 12, 7));
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Offsets step by 11/6 from 0 to 11, which carries the ball from x 40 to x 194 and
            // turns it by 550 degrees. The wide canvas gives it that room.
            const double f = keyOf(static_cast<int>(i), 12, 7);
            const double x = 40 + f * 14;
            const double spin = f * 50;
            // The first three pictures have offsets below 4 and keep the ball on the floor. After
            // that it bounces by at most 10 pixels, the absolute value keeping it from sinking
            // below the ground.
            const double hop = f < 4 ? 0 : 10 * std::abs(std::sin(f));
            frames[i].front = [x, spin, hop](cairo_t* cr) {
                cairo_translate(cr, x, -hop);
                book_art::ball(cr, 28, spin);
            };
        }
        clips.push_back(clip("pemmo-ball-right", "pemmo-ball-left", frames, 460, 360));
    }

    // Stepping into a basket: a stumble, a hop, and the basket lands on his head.
    {
        PoseTimeline t;
        // The arms go up already at the hop and stay up to the end, ready for the basket that
        // comes down on his head.
        t.key(1, runPose())
            .key(3, with(side(),
                         [](PemmoPose& p) {
                             p.leftHip = 20;
                             p.leftKnee = 10;
                             p.surprise = 1;
                             p.mouthOpen = 0.7;
                             p.leftArm = p.rightArm = 90;
                         }))
            .key(6,
                 with(PemmoMoves::takeOff(),
                      [](PemmoPose& p) {
                          p.leftArmForward = p.rightArmForward = 150;
                          p.armsBehindHead = true;
                      }),
                 Ease::Out)
            .key(8, PemmoMoves::landing())
            .key(10, with(side(), [](PemmoPose& p) {
                     p.leftArmForward = 140;
                     p.rightArmForward = 160;
                     p.armsBehindHead = true;
                     p.leftArmLength = p.rightArmLength = 70;
                 }));
        const std::vector<PemmoPose> poses = sampled(t, 10, 7);
        std::vector<HeroFrame> frames;
        for (std::size_t i = 0; i < poses.size(); ++i) {
            HeroFrame f{poses[i], 0, {}, {}};
            const double bodyY = poses[i].bodyY;
            // The offsets are 0, 1.5, 3, 4.5, 6, 7.5 and 9. So the basket is at his foot in three
            // pictures, in the air in two and on his head in the last two.
            const double at = keyOf(static_cast<int>(i), 10, 7);
            if (at < 3.5) {
                f.front = [](cairo_t* cr) {
                    cairo_translate(cr, 44, 0);
                    book_art::basket(cr);
                };
            } else if (at < 6.5) {
                // Flying up from his foot, turning over.
                const double k = (at - 3.5) / 3.0;
                f.front = [k](cairo_t* cr) {
                    // The move comes before the turn, so the basket spins about its own origin and
                    // not about his feet.
                    cairo_translate(cr, 44 - 44 * k, -60 - 150 * k);
                    cairo_rotate(cr, 3.14159 * k);
                    book_art::basket(cr);
                };
            } else {
                f.front = [bodyY](cairo_t* cr) {
                    // The body height is subtracted because y grows downwards here, so the basket
                    // goes up and down with his head.
                    cairo_translate(cr, 6, -206 - bodyY);
                    book_art::basket(cr, true);
                };
            }
            frames.push_back(f);
        }
        // The drawn pictures carry the name with the -2 and their mirror images the plain one, so
        // here the names do not tell which way he faces. The page table in main() uses the name
        // with the -2.
        clips.push_back(clip("pemmo-basket-right-2", "pemmo-basket-right", frames, 300, 400));
    }
    // Dancing off to the left with the basket on his head, arms waving.
    {
        // Drawn facing left from the start, so the clip needs no mirror. wave works on both sides
        // in opposite ways: at 10 the arms are at 160 and 140, at -10 they are at 140 and 160.
        auto hop = [](double up, double wave) {
            return with(side(-1), [up, wave](PemmoPose& p) {
                p.bodyY = up;
                p.armsBehindHead = true;
                p.leftArmForward = 150 + wave;
                p.rightArmForward = 150 - wave;
                p.leftArmLength = p.rightArmLength = 70;
                p.leftHip = 30 - wave;
                p.rightHip = -20 + wave;
                p.leftKnee = 40;
                p.rightKnee = 30;
                p.mouthOpen = 0.6;
                p.tailSwing = wave;
            });
        };
        PoseTimeline t;
        // Two keys three frames apart and a loop of six frames: he goes up in the first half and
        // returns to the first key in the second, so the dance repeats without a seam.
        t.key(1, hop(0, 10)).key(4, hop(20, -10)).loop(6);
        const std::vector<PemmoPose> poses = t.frames(6);
        std::vector<HeroFrame> frames;
        for (const PemmoPose& p : poses) {
            HeroFrame f{p, 0, {}, {}};
            const double bodyY = p.bodyY;
            f.front = [bodyY](cairo_t* cr) {
                // The small sideways offset is -6 here and 6 in the clip before, because he faces
                // the other way.
                cairo_translate(cr, -6, -206 - bodyY);
                book_art::basket(cr, true);
            };
            frames.push_back(f);
        }
        clips.push_back(clip("pemmo-basket-left", "", frames, 256, 340));
    }
    return clips;
}

// --- The stool -----------------------------------------------------------------------------

struct StoolClip {
    // Names the clip both on the page and in the collection, so the two stay in step.
    std::string name;
    // Pictures a second, written into the collection; the pictures themselves do not depend on it.
    float fps;
    std::vector<HeroFrame> frames;
};

// The stool stands 13 pixels right of his middle, where the climb leaves him.
Extra stoolBehind() {
    return [](cairo_t* cr) {
        cairo_translate(cr, 13, 0);
        book_art::stool(cr);
    };
}

// By default he stands at the full height of the seat; the climb passes its own rising lift
// instead. The stool is put behind him in every frame made here.
HeroFrame onStool(PemmoPose p, double lift = book_art::kStoolHeight) {
    return {p, lift, stoolBehind(), {}};
}

std::vector<StoolClip> stoolClips() {
    std::vector<StoolClip> clips;
    // A wobble of 6 gives arms at 98 and 62, a body leaning by 6 and a head tilted by -6, so the
    // head stays upright while the body sways. A negative wobble swaps the arms.
    auto balancing = [](double wobble) {
        return with(PemmoPose{}, [wobble](PemmoPose& p) {
            p.leftArm = 80 + wobble * 3;
            p.rightArm = 80 - wobble * 3;
            p.leftArmLength = p.rightArmLength = 56;
            p.spin = wobble;
            p.spinY = 288;
            p.headTilt = -wobble;
            p.mouthOpen = 0.3;
            p.surprise = 0.5;
            p.lookY = -0.5;
            p.shadow = 0;
        });
    };
    {
        // Climbing up: paws on the seat, one knee up, then standing and finding his balance.
        PoseTimeline t;
        t.key(1, runPose())
            .key(3, with(PemmoMoves::crouch(0.6),
                         [](PemmoPose& p) {
                             p.leftArmForward = p.rightArmForward = 110;
                             p.shadow = 0;
                         }))
            .key(6, with(PemmoMoves::crouch(0.4),
                         [](PemmoPose& p) {
                             p.leftHip = 90;
                             p.leftKnee = 120;
                             p.shadow = 0;
                         }))
            .key(10, balancing(6));
        const std::vector<PemmoPose> poses = sampled(t, 10, 5);
        std::vector<HeroFrame> frames;
        for (std::size_t i = 0; i < poses.size(); ++i) {
            // The rise starts at offset 1 and takes 7. The five offsets 0, 2.25, 4.5, 6.75 and 9
            // give k as 0, 0.18, 0.5, 0.82 and 1; the clamp is needed because the first and the
            // last would fall outside 0 to 1.
            const double k = std::clamp((keyOf(static_cast<int>(i), 10, 5) - 1) / 7.0, 0.0, 1.0);
            // A smooth curve that starts and stops gently: the lift is 0, 0.08, 0.5, 0.92 and 1
            // times the height of the stool. He ends at full height in the pose that opens the
            // balancing clip.
            frames.push_back(onStool(poses[i], book_art::kStoolHeight * k * k * (3 - 2 * k)));
        }
        clips.push_back({"pemmo-balance-right", 12.5f, frames});
    }
    {
        PoseTimeline t;
        // Sampling ten frames with four pictures lands exactly on 1, 4, 7 and 10, so every picture
        // is one of these keys with nothing blended.
        t.key(1, balancing(6)).key(4, balancing(-8)).key(7, balancing(7)).key(10, balancing(-2));
        std::vector<HeroFrame> frames;
        for (const PemmoPose& p : sampled(t, 10, 4)) {
            frames.push_back(onStool(p));
        }
        // Slow wobbles: he stays up there long enough to be seen.
        clips.push_back({"pemmo-balance", 6.0f, frames});
    }
    // Gaze and tail follow the tilt: -10 looks to -0.83 and swings the tail to 20. reach lifts
    // both arms from 40. These values replace the ones set by watching().
    auto watch = [](double tilt, double reach) {
        return with(watching(), [tilt, reach](PemmoPose& p) {
            p.headTilt = tilt;
            p.lookX = tilt / 12;
            p.leftArm = p.rightArm = 40 + reach;
            p.leftArmLength = p.rightArmLength = 48;
            p.shadow = 0;
            p.tailSwing = -tilt * 2;
        });
    };
    {
        PoseTimeline t;
        // The pictures show frames 1, 5.33, 9.67 and 14. The shut eyes at 7 lie between two of
        // them, so the second picture has the lids partly lowered.
        t.key(1, watch(-2, 0))
            .key(4, watch(-10, 30))
            .key(7, with(watch(-6, 10), [](PemmoPose& p) { p.eyeOpen = 0; }))
            .key(8, watch(-4, 10))
            .key(11, watch(10, 40))
            .key(14, watch(-2, 0));
        std::vector<HeroFrame> frames;
        for (const PemmoPose& p : sampled(t, 14, 4)) {
            frames.push_back(onStool(p));
        }
        clips.push_back({"pemmo-chair-watch", 6.0f, frames});
    }
    // One builder for three jumps: a plain one, one that catches the book and one that misses it.
    // count is the length of the timeline and must be above 7, where the last fixed key is; half
    // as many pictures are drawn.
    auto jump = [&](bool catches, bool miss, int count) {
        // Gives the book only in the catching jump and only when asked. With on false it returns
        // the pose as it is and does not take away a book already there.
        auto holding = [catches](PemmoPose p, bool on) {
            if (catches && on) {
                p.prop = "winged-book";
                p.propHand = -1;
                p.propLayer = PemmoPose::PropLayer::Front;
                p.propScale = 0.42;
            }
            return p;
        };
        PemmoPose up = with(PemmoMoves::takeOff(0), [](PemmoPose& p) {
            p.leftArmForward = p.rightArmForward = 0;
            p.leftArm = p.rightArm = 150;
            p.leftArmLength = p.rightArmLength = 80;
            p.lookY = -1;
            p.shadow = 0;
        });
        PemmoPose top = with(up, [miss](PemmoPose& p) {
            p.bodyY = 60;
            p.leftArm = p.rightArm = miss ? 165 : 130;
        });
        // A miss is tested first and so wins if both flags are set. With neither flag the top pose
        // stays as built above.
        if (miss) {
            top.surprise = 1;
            top.mouthOpen = 0.8;
        } else if (catches) {
            top.happyEyes = 1;
            top.mouthOpen = 1;
            top.leftArm = top.rightArm = 60;
            top.leftArmForward = top.rightArmForward = 40;
        }
        PoseTimeline t;
        t.key(1, with(PemmoMoves::crouch(0), [](PemmoPose& p) { p.shadow = 0; }))
            .key(3, up, Ease::Out)
            .key(5, top, Ease::Out)
            .key(7, holding(top, true), Ease::Hold)
            .key(static_cast<double>(count),
                 holding(with(PemmoMoves::falling(0),
                              [](PemmoPose& p) {
                                  p.bodyY = 10;
                                  p.shadow = 0;
                              }),
                         true),
                 Ease::In);
        std::vector<HeroFrame> frames;
        const int drawn = count / 2;
        for (int i = 0; i < drawn; ++i) {
            // keyOf() counts from 0, so 1 is added to get the timeline frame. A count of 12 draws
            // six pictures at 1, 3.2, 5.4, 7.6, 9.8 and 12.
            const double at = 1 + keyOf(i, count, drawn);
            // The book is set again by time, so in the catching jump it is in his paws from the
            // first picture at or after 6, which is the one at 7.6.
            frames.push_back(onStool(holding(t.at(at), at >= 6)));
        }
        return frames;
    };
    clips.push_back({"pemmo-chair-jump", 12.5f, jump(false, false, 10)});
    clips.push_back({"pemmo-chair-jump-book", 12.5f, jump(true, false, 12)});
    clips.push_back({"pemmo-chair-miss", 12.5f, jump(false, true, 8)});
    return clips;
}

// The stool's animations go onto the page "pemmo-stool"; their collection names its pictures,
// and the climb from the other side is the manifest "pemmo-balance-left" over the same page.
nlohmann::ordered_json addStool(HeroBook& book) {
    // Opens the page before any clip is added, since clips go onto the page opened last.
    book.page("pemmo-stool");
    nlohmann::ordered_json animations = nlohmann::ordered_json::array();
    auto names = [](const std::vector<std::string>& sprites) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const std::string& s : sprites) {
            list.push_back(s);
        }
        return list;
    };
    for (const StoolClip& c : stoolClips()) {
        const bool climb = c.name == "pemmo-balance-right";
        book.add({c.name, climb ? "pemmo-balance-left" : "", c.frames, 300, 500});
        // The book is asked for the names of the pictures only after the clip has been added to
        // it.
        animations.push_back({{"Name", c.name},
                              {"FPS", c.fps},
                              {"Loop", false},
                              {"Sprites", names(book.framesOf(c.name))}});
        if (climb) {
            std::vector<std::string> mirrored;
            // The mirrored names are put together by hand, counting from 1: five pictures give the
            // endings _1 to _5. They must match the pictures of the mirror named in the add above.
            for (std::size_t k = 1; k <= c.frames.size(); ++k) {
                mirrored.push_back("pemmo-balance-left_" + std::to_string(k));
            }
            animations.push_back({{"Name", "pemmo-balance-left"},
                                  {"FPS", c.fps},
                                  {"Loop", false},
                                  {"Sprites", names(mirrored)}});
        }
    }
    return animations;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <atlas-dir>\n";
        return 1;
    }
    try {
        const std::filesystem::path dir = argv[1];
        // Three pages of hero pictures, by the size of their canvas and how often they show.
        const std::vector<HeroClip> clips = heroClips();
        // Looked up by the first name of a clip; a clip without an entry goes onto the first page.
        // A page named here must also be in the list of the loop below, or its clips would be left
        // out.
        const std::map<std::string, std::string> pageOf = {
            {"pemmo-jump-right", "book-hero-2"},  {"pemmo-jump-catch-right", "book-hero-2"},
            {"pemmo-prowl-right", "book-hero-2"}, {"pemmo-basket-left", "book-hero-2"},
            {"pemmo-fall-right", "book-hero-3"},  {"pemmo-standup-right", "book-hero-3"},
            {"pemmo-ball-right", "book-hero-3"},  {"pemmo-basket-right-2", "book-hero-3"}};
        HeroBook book;
        // Pages are the outer loop so that all clips of a page are added while it is open.
        for (const char* page : {"book-hero-1", "book-hero-2", "book-hero-3"}) {
            book.page(page);
            for (const HeroClip& c : clips) {
                const auto found = pageOf.find(c.atlas);
                // The default is made a std::string so that both branches have one type and the
                // comparison with page is by text and not by pointer.
                if ((found == pageOf.end() ? std::string("book-hero-1") : found->second) == page) {
                    book.add(c);
                }
            }
        }
        // Must come before write(), as it still adds a page to the book.
        const nlohmann::ordered_json stool = addStool(book);
        book.write(dir);
        // Worked out from the text of the path: out/atlas gives out/data, and a bare atlas gives
        // data in the current directory.
        const std::filesystem::path data = dir.parent_path() / "data";
        std::filesystem::create_directories(data);
        std::ofstream out(data / "PemmoStoolAnimations.json", std::ios::binary);
        out << nlohmann::ordered_json{{"spriteAnimations", stool}}.dump() << '\n';
        // One check is enough for the opening too, since a stream that failed to open stays in the
        // failed state. The atlases have already been written by then.
        if (!out) {
            throw std::runtime_error("cannot write the stool animations");
        }
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
