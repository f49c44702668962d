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

PemmoPose with(PemmoPose p, const std::function<void(PemmoPose&)>& change) {
    change(p);
    return p;
}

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
    cairo_translate(cr, x, kGround - 69 * 0.7 - lift);
    cairo_scale(cr, 0.7, 0.7);
    car(cr);
    for (double wx : {-52.0, 54.0}) {
        const double a = wheelTurn * 2 * M_PI;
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
    cairo_translate(cr, headX, headY - 22);
    cairo_rotate(cr, rad(180 + tilt));
    cairo_scale(cr, 0.95, 0.95);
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
        const double a = phase * 2 * M_PI + i * 2 * M_PI / 3;
        const double sx = x + 40 * std::cos(a), sy = y + 10 * std::sin(a);
        starPath(cr, sx, sy, 12 - 2 * std::sin(a), 5, a);
        fillOutlined(cr, kLemon, 3, kInk);
    }
}

void sparkles(cairo_t* cr, double x, double y, double spread, double size) {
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
        line(cr, x, yy, x + 34 - i * 6, yy, kInk, 12);
        line(cr, x, yy, x + 34 - i * 6, yy, kWhite, 6);
    }
}

// --- Poses ------------------------------------------------------------------------------------

std::vector<PemmoPose> runCycle() {
    std::vector<PemmoPose> frames = PemmoMoves::run(1, 8).frames(8);
    for (PemmoPose& p : frames) {
        p.lookY = -0.45;  // up at the toy he is after
        p.lookX = 0.6;
        p.mouthOpen = 0.55;
    }
    return frames;
}

PemmoPose stumble() {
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
    t.key(1, stumble())
        .key(3, tip, Ease::Linear)
        .key(5, dive, Ease::Linear)
        .key(7, flop, Ease::In)
        .key(8, bounce, Ease::Out)
        .key(9, rest, Ease::In)
        .key(12, dazed);
    return t.frames(12);
}

// Sitting on the toy car's roof, arms thrown up in surprise.
PemmoPose onCar(double armSwing) {
    PemmoPose p = PemmoMoves::seated(1, 218);
    p.leftHip = p.rightHip = 70;
    p.leftKnee = p.rightKnee = 60;
    p.leftArmForward = 130 + armSwing;
    p.rightArmForward = 150 - armSwing;
    p.leftArm = p.rightArm = 40;
    p.leftArmLength = p.rightArmLength = 46;
    p.mouthOpen = 0.8;
    p.surprise = 0.6;
    p.lookX = -0.8;  // looking back where he is rolling
    p.tailSwing = -30 + armSwing;
    p.lean = -6;
    return p;
}

std::vector<PemmoPose> bucketStagger(int frames, double phase0) {
    std::vector<PemmoPose> out;
    const std::vector<PemmoPose> walk = PemmoMoves::walk(1, frames).frames(frames);
    for (int i = 0; i < frames; ++i) {
        PemmoPose p = walk[static_cast<std::size_t>(i)];
        p.leftArmForward = 96 + 10 * std::sin(phase0 + i);
        p.rightArmForward = 84 - 10 * std::sin(phase0 + i);
        p.leftArmLength = p.rightArmLength = 46;
        p.lean = -8;
        p.mouthOpen = 0.6;
        p.surprise = 1;
        out.push_back(p);
    }
    return out;
}

double headX(const PemmoPose& p) {
    return kMid + p.offsetX + 18 * p.turn;
}

double headY(const PemmoPose& p) {
    return 152 - p.bodyY;
}

// Reaching up and ahead for the flying toy.
PemmoPose reaching(double bodyY, double offsetX) {
    PemmoPose p = PemmoMoves::apex(1);
    p.bodyY = bodyY;
    p.offsetX = offsetX;
    p.leftArmForward = 158;
    p.rightArmForward = 168;
    p.leftArmLength = p.rightArmLength = 64;
    p.armsBehindHead = true;
    p.lookY = -1;
    p.lookX = 0.6;
    p.happyEyes = 0;
    p.mouthOpen = 0.9;
    p.lean = -4;
    return p;
}

std::vector<PemmoPose> jump() {
    PemmoPose crouch = PemmoMoves::crouch(1);
    crouch.lookY = -0.8;
    PemmoPose deep = crouch;
    deep.squash = 0.7;
    deep.bodyY = -18;
    PemmoPose off = PemmoMoves::takeOff(1);
    off.lookY = -1;
    off.leftArmForward = 140;
    off.rightArmForward = 150;
    PoseTimeline t;
    t.key(1, crouch)
        .key(2, deep)
        .key(3, off, Ease::Linear)
        .key(6, reaching(110, 30), Ease::Out)
        .key(9, reaching(168, 48), Ease::Out);
    return t.frames(9);
}

struct Toy {
    const char* prop;
    double scale;  // as the flying toy is drawn
    double angle;
    double gripX, gripY;  // where his hands hold it, from the fist
};

Toy toyOf(const std::string& atlas) {
    if (atlas == "pemmo-grab-helicopter") {
        return {"helicopter", 0.88, 0, 0, 0};
    }
    if (atlas == "pemmo-grab-plane") {
        return {"plane", 1.0, -6, 0, 0};
    }
    if (atlas == "pemmo-grab-plane-fast") {
        return {"fast-plane", 0.86, -4, 0, 0};
    }
    if (atlas == "pemmo-grab-rocket") {
        return {"rocket", 0.75, 78, 0, 0};
    }
    return {"ufo", 1.0, 0, 0, 0};
}

// Holding the caught toy up high, then it twinkles away into a sticker.
std::vector<HeroFrame> grab(const std::string& atlas) {
    const Toy toy = toyOf(atlas);
    std::vector<HeroFrame> out;
    const double lifts[] = {172, 168, 156, 138};
    const double sizes[] = {1.0, 1.04, 0.6, 0.0};
    for (int i = 0; i < 4; ++i) {
        PemmoPose p = reaching(lifts[i], 48 - 4 * i);
        p.happyEyes = 1;
        p.mouthOpen = 1;
        p.blush = 1;
        p.lookY = -1;
        p.tailSwing = -30 + 6 * i;
        const double size = sizes[i];
        if (size > 0) {
            p.prop = toy.prop;
            p.propHand = 1;
            p.propLayer = PemmoPose::PropLayer::Hand;
            p.propScale = toy.scale * size;
            p.propAngle = toy.angle;
        }
        Decor front;
        if (i >= 2) {
            const double bodyY = p.bodyY, offsetX = p.offsetX;
            front = [i, bodyY, offsetX](cairo_t* cr) {
                sparkles(cr, kMid + offsetX + 40, 30 - bodyY + 20, 30 + 20 * (i - 2),
                         10 + 4 * (i - 2));
            };
        }
        out.push_back({p, {}, front});
    }
    return out;
}

std::vector<HeroFrame> grabEnd() {
    PemmoPose high = reaching(100, 24);
    high.happyEyes = 1;
    high.mouthOpen = 1;
    PemmoPose low = PemmoMoves::falling(1);
    low.bodyY = 40;
    low.offsetX = 12;
    low.happyEyes = 1;
    low.surprise = 0;
    low.mouthOpen = 1;
    low.leftArmForward = low.rightArmForward = 150;
    PemmoPose land = PemmoMoves::landing(1);
    land.offsetX = 4;
    land.happyEyes = 1;
    land.mouthOpen = 0.8;
    PemmoPose cheer = with(PemmoPose{}, [](PemmoPose& p) {
        p.turn = 0.5;
        p.happyEyes = 1;
        p.mouthOpen = 1;
        p.leftArm = p.rightArm = 150;
        p.leftArmLength = p.rightArmLength = 48;
        p.bodyY = 10;
        p.squash = -0.2;
        p.blush = 1;
        p.tailSwing = -20;
    });
    PoseTimeline t;
    t.key(1, high).key(2, low, Ease::In).key(4, land, Ease::In).key(6, cheer, Ease::Out);
    std::vector<HeroFrame> out;
    const std::vector<PemmoPose> poses = t.frames(6);
    for (int i = 0; i < 6; ++i) {
        Decor front;
        if (i < 3) {
            const double bodyY = poses[static_cast<std::size_t>(i)].bodyY;
            front = [i, bodyY](cairo_t* cr) {
                sparkles(cr, kMid + 30, 20 - bodyY, 60 + 10 * i, 12 - 3 * i);
            };
        }
        out.push_back({poses[static_cast<std::size_t>(i)], {}, front});
    }
    return out;
}

// The happy aeroplane: arms out like wings, banking side to side with little hops on the spot.
std::vector<PemmoPose> aeroplane() {
    const auto wing = [](double bank, double hop, bool leftStep) {
        PemmoPose p;
        p.turn = 0.5;
        p.happyEyes = 1;
        p.mouthOpen = 0.9;
        p.blush = 1;
        p.leftArm = 96 + bank * 0.4;
        p.rightArm = 96 - bank * 0.4;
        p.leftArmLength = p.rightArmLength = 50;
        p.spin = bank;
        p.spinY = 220;
        p.bodyY = hop;
        p.leftHip = leftStep ? 30 : -10;
        p.leftKnee = leftStep ? 50 : 10;
        p.rightHip = leftStep ? -10 : 30;
        p.rightKnee = leftStep ? 10 : 50;
        p.tailSwing = -bank * 2;
        p.headTilt = bank * 0.6;
        return p;
    };
    PoseTimeline t;
    t.key(1, wing(-10, 0, true))
        .key(3, wing(-4, 12, true))
        .key(5, wing(10, 0, false))
        .key(7, wing(4, 12, false))
        .loop(8);
    return t.frames(8);
}

}  // namespace

void addHeroFrame(Frames& atlas, const HeroFrame& frame) {
    const double dx = (kHeroCanvasW - PemmoPainter::kWidth) / 2.0;
    const double dy = kHeroCanvasH - kHeroGround - kGround;
    atlas.addFrame(kHeroCanvasW, kHeroCanvasH, [frame, dx, dy](cairo_t* cr) {
        cairo_translate(cr, dx, dy);
        if (frame.behind) {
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
            if (i >= 8) {
                front = [i](cairo_t* cr) { dizzyStars(cr, kMid + 104, 206, i * 0.17); };
            }
            addHeroFrame(atlas, {poses[i], {}, front});
        }
    } else if (name == "pemmo-bucket-fall") {
        // Two frames of running into it (the game starts after them), the bucket flipping up
        // off his foot and coming down over his head; he reels back, arms out.
        const std::vector<PemmoPose> run = runCycle();
        addHeroFrame(atlas, {run[0], {}, [](cairo_t* cr) { flyingBucket(cr, 206, 250, 0); }});
        addHeroFrame(atlas, {run[1], {}, [](cairo_t* cr) { flyingBucket(cr, 196, 252, 0); }});
        const double bx[] = {190, 176, 158, 0, 0, 0, 0, 0, 0, 0};
        const double by[] = {190, 96, 40, 0, 0, 0, 0, 0, 0, 0};
        const double spins[] = {-60, -130, -170, 0, 0, 0, 0, 0, 0, 0};
        const std::vector<PemmoPose> stagger = bucketStagger(10, 0.5);
        for (int i = 0; i < 10; ++i) {
            PemmoPose p = i < 3 ? stumble() : stagger[static_cast<std::size_t>(i)];
            if (i < 3) {
                p.lean = 10 - 8 * i;
                p.lookY = -1;
                p.leftArmForward = 150;
                p.rightArmForward = 130;
                p.bodyY = 4 * i;
            }
            const double x = bx[i], y = by[i], spin = spins[i];
            Decor front;
            if (i < 3) {
                front = [x, y, spin](cairo_t* cr) { flyingBucket(cr, x, y, spin); };
            } else {
                const double hx = headX(p), hy = headY(p), tilt = 10 * std::sin(i * 1.3);
                front = [hx, hy, tilt](cairo_t* cr) { bucketOnHead(cr, hx, hy, tilt); };
            }
            addHeroFrame(atlas, {p, {}, front});
        }
    } else if (name == "pemmo-bucket-walking") {
        const std::vector<PemmoPose> stagger = bucketStagger(6, 2.0);
        for (int i = 0; i < 6; ++i) {
            const PemmoPose& p = stagger[static_cast<std::size_t>(i)];
            const double hx = headX(p), hy = headY(p), tilt = 8 * std::sin(i * M_PI / 3);
            addHeroFrame(atlas,
                         {p, {}, [hx, hy, tilt](cairo_t* cr) { bucketOnHead(cr, hx, hy, tilt); }});
        }
    } else if (name == "pemmo-car-fall") {
        // Running onto the toy car (the game starts after two frames), one foot on it, a lurch,
        // and he lands sitting on its roof.
        const std::vector<PemmoPose> run = runCycle();
        const auto carAhead = [](double x) { return [x](cairo_t* cr) { toyCar(cr, x, 0, 0); }; };
        addHeroFrame(atlas, {run[0], carAhead(214), {}});
        addHeroFrame(atlas, {run[1], carAhead(200), {}});
        PemmoPose lurch = stumble();
        lurch.bodyY = 30;
        lurch.spin = 20;
        PemmoPose up = stumble();
        up.bodyY = 70;
        up.spin = -10;
        up.lean = -10;
        up.leftHip = up.rightHip = 60;
        up.leftKnee = up.rightKnee = 60;
        PoseTimeline t;
        t.key(1, stumble())
            .key(3, lurch)
            .key(5, up, Ease::Out)
            .key(8, onCar(0), Ease::In)
            .key(10, onCar(20));
        const std::vector<PemmoPose> poses = t.frames(10);
        const double carX[] = {186, 172, 158, 150, 146, 140, 138, 138, 138, 138};
        for (int i = 0; i < 10; ++i) {
            const double x = carX[i];
            const double bump = i == 7 ? 6 : 0;
            addHeroFrame(atlas, {poses[static_cast<std::size_t>(i)],
                                 [x, bump](cairo_t* cr) { toyCar(cr, x, -bump, 0); },
                                 {}});
        }
    } else if (name == "pemmo-car-drive") {
        for (int i = 0; i < 4; ++i) {
            PemmoPose p = onCar(20 * std::sin(i * M_PI / 2));
            const double bob = i % 2 == 0 ? 0 : 3;
            p.bodyY += bob;
            p.tailSwing = -20 - 10 * std::sin(i * M_PI / 2);
            addHeroFrame(atlas, {p,
                                 [i, bob](cairo_t* cr) {
                                     toyCar(cr, 138, bob, -i / 4.0);
                                     rushing(cr, 212, 200);
                                 },
                                 {}});
        }
    } else if (name == "pemmo-jump") {
        addFrames(atlas, jump());
    } else if (name.rfind("pemmo-grab-", 0) == 0 && name != "pemmo-grab-end") {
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
        throw std::invalid_argument("no hero atlas \"" + name + "\"");
    }
}

}  // namespace chase_art
