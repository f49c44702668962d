/*
 * Draws the frames of one flying-toy atlas, chosen by name, by posing still drawings from the
 * library a little differently in each frame. A branch of drawFlyerAtlas works out the offset,
 * tilt and phase for frame i, frame() sets up a centred canvas in library units, and placed()
 * moves and turns the toy on it. The drawing callbacks capture their numbers by value, so they
 * don't depend on loop variables that have since changed. Names in flyerAtlases must match the
 * branches, since an unmatched name throws.
 */
#include "ChaseFlyers.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "FlyingToys.h"
#include "Shapes.h"

namespace chase_art {

using namespace art;
using namespace art::library;

namespace {

using Draw = std::function<void(cairo_t*)>;

// A frame of `w` × `h` library units with the toy's middle at its centre.
void frame(Frames& atlas, int w, int h, const Draw& draw) {
    // 80 pixels to the unit over 100 library units gives 0.8, so a 240 × 200 frame becomes 192 ×
    // 160 pixels. Callers keep working in library units.
    static constexpr double kScale = kFlyerPixelsPerUnit / 100.0;
    const int pw = static_cast<int>(std::lround(w * kScale));
    const int ph = static_cast<int>(std::lround(h * kScale));
    atlas.addFrame(pw, ph, [pw, ph, draw](cairo_t* cr) {
        cairo_translate(cr, pw / 2.0, ph / 2.0);
        cairo_scale(cr, kScale, kScale);
        draw(cr);
    });
}

// The toy moved by (dx, dy) and turned by `degrees` about its middle.
void placed(cairo_t* cr, double dx, double dy, double degrees, const Draw& draw) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    // Turning after the move keeps dx and dy along the canvas's own axes, whatever the tilt.
    cairo_rotate(cr, rad(degrees));
    draw(cr);
    cairo_restore(cr);
}

// Frame `frames` would equal frame 0 for whole cycles, so a loop closes without a doubled frame.
// Four frames give 0, 1, 0, -1.
double wave(int i, int frames, double cycles = 1) {
    return std::sin(2 * M_PI * cycles * i / frames);
}

// Smoothstep for t from 0 to 1: slow at both ends and fastest in the middle. A quarter of the time
// covers 0.156 of the way.
double eased(double t) {
    return t * t * (3 - 2 * t);
}

void helicopterAt(cairo_t* cr, double phase) {
    helicopterBody(cr, phase * 2);
    helicopterRotor(cr, phase + 0.07);
}

void planeAt(cairo_t* cr, double phase) {
    planeBody(cr);
    planePropeller(cr, phase + 0.06);
}

void rocketAt(cairo_t* cr, double flame) {
    // The library's rocket stands up; in flight it points ahead and a little up.
    cairo_save(cr);
    // Clockwise from upright, which leaves the nose 12 degrees above level. The flame is drawn
    // first so that the body covers its root.
    cairo_rotate(cr, rad(78));
    rocketFlame(cr, flame);
    rocketBody(cr);
    cairo_restore(cr);
}

void fastPlaneAt(cairo_t* cr, double flicker) {
    fastPlaneBody(cr);
    fastPlaneFlame(cr, flicker);
}

}  // namespace

std::vector<std::string> flyerAtlases() {
    return {"helicopter-fly", "helicopter-dip", "plane-fly",        "plane-rotate", "rocket-fly",
            "rocket-fire",    "fast-plane",     "fast-plane-smoke", "ufo-fly"};
}

void drawFlyerAtlas(const std::string& name, Frames& atlas) {
    if (name == "helicopter-fly") {
        // Rotor turning, nose dipped into the flight, bobbing gently.
        for (int i = 0; i < 4; ++i) {
            frame(atlas, 240, 200, [i](cairo_t* cr) {
                placed(cr, 0, 3 * wave(i, 4), -6, [i](cairo_t* c) { helicopterAt(c, i / 4.0); });
            });
        }
    } else if (name == "helicopter-dip") {
        // A swoop: nose down, a dive and back up with a happy wobble.
        const double drops[] = {0, 14, 38, 56, 58, 40, 16, -4, -6, 0};
        // Read in step with the drops, where positive is down. The first and last pairs are both
        // (0, -6), the pose of frame 0 in "helicopter-fly", so the swoop joins the flight at both
        // ends.
        const double tilts[] = {-6, -20, -30, -22, -4, 12, 16, 6, -6, -6};
        for (int i = 0; i < 10; ++i) {
            const double drop = drops[i], tilt = tilts[i];
            frame(atlas, 260, 340, [i, drop, tilt](cairo_t* cr) {
                placed(cr, 0, drop, tilt, [i](cairo_t* c) { helicopterAt(c, (i % 4) / 4.0); });
            });
        }
    } else if (name == "plane-fly") {
        for (int i = 0; i < 4; ++i) {
            frame(atlas, 220, 170, [i](cairo_t* cr) {
                placed(cr, 0, 3 * wave(i, 4), -3, [i](cairo_t* c) { planeAt(c, i / 4.0); });
            });
        }
    } else if (name == "plane-rotate") {
        // A loop-the-loop: up, over on its back and down round a circle above its path.
        constexpr int kFrames = 10;
        for (int i = 0; i < kFrames; ++i) {
            // i / kFrames stops short of 1, so the closing pose, equal to the first, is not drawn
            // twice. At i = 5 the angle is half a turn: dx is 0, dy is -128 and the plane is on
            // its back.
            const double a = 2 * M_PI * eased(static_cast<double>(i) / kFrames);
            const double r = 64;
            const double dx = r * std::sin(a) * 0.8, dy = -r * (1 - std::cos(a));
            frame(atlas, 300, 380, [a, dx, dy, i](cairo_t* cr) {
                // The loop rises 128 units above its start, so starting 60 lower keeps it near the
                // middle of the frame.
                cairo_translate(cr, 0, 60);
                placed(cr, dx, dy, -a * 180 / M_PI, [i](cairo_t* c) { planeAt(c, i / 4.0); });
            });
        }
    } else if (name == "rocket-fly") {
        const double flames[] = {0.9, 1.25, 1.0, 1.35};
        for (int i = 0; i < 4; ++i) {
            const double flame = flames[i];
            frame(atlas, 260, 170, [i, flame](cairo_t* cr) {
                placed(cr, 0, 2 * wave(i, 4), 0, [flame](cairo_t* c) { rocketAt(c, flame); });
            });
        }
    } else if (name == "rocket-fire") {
        // A big burst of flame: it shakes, shoots ahead and settles back into place.
        const double flames[] = {1.5, 2.1, 2.4, 2.3, 2.0, 1.7, 1.3, 1.0};
        const double ahead[] = {0, -6, 14, 30, 34, 24, 10, 0};
        for (int i = 0; i < 8; ++i) {
            const double flame = flames[i], dx = ahead[i];
            // Jolts of 3 units down and up for the first five frames, then none while the rocket
            // settles.
            const double shake = (i % 2 == 0 ? 3 : -3) * (i < 5 ? 1 : 0);
            frame(atlas, 400, 200, [flame, dx, shake, i](cairo_t* cr) {
                cairo_translate(cr, 40, 0);
                if (i > 0 && i < 6) {
                    for (int s = 0; s < 5; ++s) {
                        // As 7 and 5 share no factor, the five sparks of a frame take five
                        // different distances behind the rocket. With i = 1 the steps are 3, 0, 2,
                        // 4, 1.
                        sparkle(cr, dx - 150 - 16 * ((s * 7 + i * 3) % 5),
                                -30 + 15 * s + 4 * std::sin(i + s), 6 + (s % 3) * 2);
                    }
                }
                placed(cr, dx, shake, 0, [flame](cairo_t* c) { rocketAt(c, flame); });
            });
        }
    } else if (name == "fast-plane") {
        for (int i = 0; i < 4; ++i) {
            frame(atlas, 260, 150, [i](cairo_t* cr) {
                cairo_translate(cr, 20, 0);
                whoosh(cr, -104 - 6 * (i % 2), 16, 34 + 6 * (i % 2), 16, 3);
                placed(cr, 0, 2 * wave(i, 4), -2,
                       [i](cairo_t* c) { fastPlaneAt(c, i % 2 == 0 ? 0.2 : 1.0); });
            });
        }
    } else if (name == "fast-plane-smoke") {
        // Puffs of smoke swelling and drifting back, then melting away.
        for (int i = 0; i < 10; ++i) {
            const double t = i / 9.0;
            frame(atlas, 240, 170, [t](cairo_t* cr) {
                cairo_translate(cr, 80 - 60 * t, 0);
                const double grow = 0.9 + 1.1 * t;
                // Solid through i = 5, then fading: about 0.85 at i = 6 and 0.11 at i = 9.
                const double alpha = t < 0.6 ? 1 : 1 - (t - 0.6) / 0.45;
                // The group fades the puffs as one picture; faded one by one, overlapping puffs
                // would show through each other.
                cairo_push_group(cr);
                cairo_scale(cr, grow, grow);
                // Inside the scale, this puts the drawing's point (-70, 14) on the drifting
                // origin, so the smoke swells about that point at every size.
                cairo_translate(cr, 70, -14);
                fastPlaneSmoke(cr);
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, std::max(0.0, alpha));
            });
        }
    } else if (name == "ufo-fly") {
        // Lights chasing round the rim, the beam breathing, a gentle hover.
        for (int i = 0; i < 8; ++i) {
            frame(atlas, 220, 200, [i](cairo_t* cr) {
                placed(cr, 0, 4 * wave(i, 8) - 8, 2 * wave(i, 8, 2),
                       [i](cairo_t* c) { ufoLit(c, (i / 2) % 5, 0.45 + 0.2 * wave(i, 8)); });
            });
        }
    } else {
        throw std::invalid_argument("no flying toy atlas \"" + name + "\"");
    }
}

}  // namespace chase_art
