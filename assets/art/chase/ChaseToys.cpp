/*
 * Draws toys as cairo shapes around (0, 0) and assembles them into numbered animation frames.
 * drawToyAtlas picks the toy by atlas name and works out the pose for each frame; toyFrame wraps
 * the drawing so that the toy's middle lands on the sprite's pivot at the common scale. The
 * callbacks run later than the code that sets them up, so they capture poses by value. Within a
 * frame the shadow is painted first, before the toy is moved or turned.
 */
#include "ChaseToys.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "Collectables.h"
#include "Shapes.h"
#include "Vehicles.h"

namespace chase_art {

using namespace art;
using namespace art::library;

namespace {

constexpr Rgb kWood = hex(0xE8A862);
constexpr Rgb kWoodDark = hex(0xC98442);

double eased(double t) {
    // Slow at both ends, for t from 0 to 1: six frames with t = i / 5 give 0, 0.104, 0.352, 0.648,
    // 0.896 and 1.
    return t * t * (3 - 2 * t);
}

// A frame of `w` × `h` pixels with the toy's middle at (cx, cy), drawn at the toy scale.
void toyFrame(Frames& atlas, int w, int h, double cx, double cy,
              const std::function<void(cairo_t*)>& draw) {
    // The pivot is a fraction of the frame, counted from the bottom, while cy counts from the top.
    // A middle of (76, 56) in 152 by 104 gives 0.5 and about 0.46, so frames of different sizes
    // still line up on the toy.
    const double pivotX = cx / w;
    const double pivotY = 1.0 - cy / h;
    atlas.addFrame(
        w, h,
        [cx, cy, draw](cairo_t* cr) {
            // Translate before scale: cx and cy are frame pixels, and what follows is in library
            // units.
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, kToyScale, kToyScale);
            draw(cr);
        },
        pivotX, pivotY);
}

// A soft shadow where the toy meets the ground (`y` below its middle, in library units).
void groundShadow(cairo_t* cr, double y, double halfWidth) {
    ellipse(cr, 0, y, halfWidth, 9);
    fillFlat(cr, hex(0x5a2e1a), 0.14);
}

void spun(cairo_t* cr, double degrees, const std::function<void(cairo_t*)>& draw) {
    // Restoring keeps the turn from reaching what is drawn next. Positive degrees turn clockwise,
    // as y points down.
    cairo_save(cr);
    cairo_rotate(cr, rad(degrees));
    draw(cr);
    cairo_restore(cr);
}

// A ball rolling: `frames` frames turning it by its pattern's own symmetry, so the roll loops.
void rollingBall(Frames& atlas, const std::function<void(cairo_t*)>& ball, double symmetry,
                 int frames) {
    for (int i = 0; i < frames; ++i) {
        // Stops one step short of the full symmetry, because that pose would repeat the first: 90
        // degrees over 6 frames gives 0, 15, up to 75.
        const double turn = symmetry * i / frames;
        toyFrame(atlas, 132, 132, 66, 62, [ball, turn](cairo_t* cr) {
            // Outside the spin, so the shadow stays flat on the ground while the ball turns.
            groundShadow(cr, 88, 62);
            spun(cr, turn, ball);
        });
    }
}

}  // namespace

void sandBucket(cairo_t* cr, double tilt) {
    cairo_save(cr);
    cairo_rotate(cr, rad(tilt));
    // Handle behind, bucket, rim, a starfish sticker.
    cairo_new_sub_path(cr);
    // With y down, angles from pi to 2 pi pass over the top, so this is the raised handle. It is
    // stroked twice, 11 wide in ink and 5 in yellow, which leaves 3 units of ink on either side.
    cairo_arc(cr, 0, -40, 62, M_PI * 1.05, M_PI * 1.95);
    strokeRound(cr, kInk, 11);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -40, 62, M_PI * 1.05, M_PI * 1.95);
    strokeRound(cr, kYellow, 5);
    cairo_move_to(cr, -66, -40);
    cairo_line_to(cr, 66, -40);
    cairo_line_to(cr, 50, 70);
    cairo_curve_to(cr, 30, 78, -30, 78, -50, 70);
    cairo_close_path(cr);
    shape(cr, kBlue);
    sheen(cr, -30, 0, 10, 40, 0.4);
    // Painted after the body and wider than it, so the rim hides the body's top edge and the
    // handle's ends.
    roundedRect(cr, -74, -52, 148, 22, 11);
    shape(cr, kYellow);
    starPath(cr, 14, 18, 24, 11, 0.2);
    fillOutlined(cr, kOrange, 3.5, kInk);
    cairo_restore(cr);
}

void toyBox(cairo_t* cr, double lidOpen) {
    // The lid swings open about its back edge.
    cairo_save(cr);
    // Moves the origin to the box's top left corner, which becomes the hinge. The negative angle
    // lifts the lid up and back: 0.6 gives 60 degrees, and 1 gives 100, a little past upright.
    cairo_translate(cr, -76, -52);
    cairo_rotate(cr, rad(-100 * lidOpen));
    roundedRect(cr, -4, -18, 160, 24, 8);
    shape(cr, kWoodDark);
    cairo_restore(cr);
    roundedRect(cr, -76, -52, 152, 124, 12);
    shape(cr, kWood);
    for (double y : {-14.0, 30.0}) {
        line(cr, -70, y, 70, y, outlineOf(kWood), 4);
    }
    starPath(cr, -30, 8, 20, 9, 0.1);
    fillOutlined(cr, kLemon, 3, kInk);
    heartPath(cr, 32, 10, 0.9);
    fillOutlined(cr, kPink, 3, kInk);
    sheen(cr, -40, -36, 26, 6, 0.35);
}

void jackInTheBox(cairo_t* cr, double rise) {
    // A zigzag spring and a round clown face with a pompom hat.
    const double top = -52 - 80 * rise;
    cairo_move_to(cr, 0, -40);
    for (int i = 1; i <= 6; ++i) {
        // Six equal steps from inside the box to just under the head. At rise 1 they climb from
        // -40 to -102 while x swings between 14 and -14.
        const double y = -40 + (top + 30 - (-40)) * i / 6.0;
        cairo_line_to(cr, (i % 2 == 0 ? -14 : 14), y);
    }
    strokeRound(cr, kInk, 9);
    // The same zigzag again, as stroking used up the path; the thin silver line over the thick ink
    // one gives the wire its outline.
    cairo_move_to(cr, 0, -40);
    for (int i = 1; i <= 6; ++i) {
        const double y = -40 + (top + 30 - (-40)) * i / 6.0;
        cairo_line_to(cr, (i % 2 == 0 ? -14 : 14), y);
    }
    strokeRound(cr, kSilver, 4);
    circle(cr, 0, top, 32);
    shape(cr, kCream);
    face(cr, 0, top + 2, 0.55, true);
    circle(cr, 0, top + 10, 7);
    shape(cr, kRed);
    cairo_move_to(cr, -26, top - 18);
    cairo_line_to(cr, 0, top - 64);
    cairo_line_to(cr, 26, top - 18);
    cairo_close_path(cr);
    shape(cr, kPurple);
    circle(cr, 0, top - 66, 9);
    shape(cr, kLemon);
}

void brick(cairo_t* cr, int colour) {
    const Rgb colours[] = {kRed, kBlue, kGreen, kYellow};
    // Colours repeat after four, so 5 is blue again. colour must not be negative, since the
    // remainder would be too.
    const Rgb c = colours[colour % 4];
    roundedRect(cr, -40, -40, 80, 80, 10);
    shape(cr, c);
    roundedRect(cr, -26, -26, 52, 52, 8);
    fillOutlined(cr, mix(c, kWhite, 0.35), 3, outlineOf(c));
    circle(cr, 0, 0, 10);
    shape(cr, kWhite);
}

void basket(cairo_t* cr) {
    // Two balls peeking out, then the woven basket in front.
    circle(cr, -26, -44, 30);
    shape(cr, kRed);
    sheen(cr, -36, -56, 8, 6, 0.5);
    circle(cr, 24, -48, 26);
    shape(cr, kTeal);
    sheen(cr, 16, -58, 7, 5, 0.5);
    cairo_move_to(cr, -80, -40);
    cairo_line_to(cr, 80, -40);
    cairo_line_to(cr, 62, 62);
    cairo_curve_to(cr, 40, 70, -40, 70, -62, 62);
    cairo_close_path(cr);
    shape(cr, kWood);
    // The outline is built again because painting the body used it up, this time as a clip that
    // keeps the weave inside the basket. Restoring is what lifts the clip before the wider rim is
    // drawn.
    cairo_save(cr);
    cairo_move_to(cr, -80, -40);
    cairo_line_to(cr, 80, -40);
    cairo_line_to(cr, 62, 62);
    cairo_curve_to(cr, 40, 70, -40, 70, -62, 62);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int row = 0; row < 4; ++row) {
        for (int col = -4; col <= 4; ++col) {
            // Odd rows shift by 11, half the spacing of 22, like laid bricks.
            const double x = col * 22 + (row % 2) * 11;
            const double y = -22 + row * 24;
            ellipse(cr, x, y, 9, 6);
            fillFlat(cr, kWoodDark, 0.8);
        }
    }
    cairo_restore(cr);
    roundedRect(cr, -86, -50, 172, 18, 9);
    shape(cr, kWoodDark);
}

void skate(cairo_t* cr, double wheelTurn) {
    // The boot, its sole plate and four wheels with turning hubs.
    cairo_move_to(cr, -58, 24);
    cairo_line_to(cr, -58, -62);
    cairo_curve_to(cr, -58, -74, -46, -78, -30, -76);
    cairo_line_to(cr, 6, -72);
    cairo_line_to(cr, 10, -10);
    cairo_curve_to(cr, 40, -8, 70, 0, 72, 18);
    cairo_line_to(cr, 72, 24);
    cairo_close_path(cr);
    shape(cr, kRed);
    for (double y : {-50.0, -34.0, -18.0}) {
        line(cr, -46, y, -4, y + 2, kWhite, 5);
    }
    sheen(cr, -40, -60, 6, 10, 0.4);
    roundedRect(cr, -66, 22, 146, 16, 8);
    shape(cr, kSilver);
    for (double x : {-44.0, -14.0, 22.0, 52.0}) {
        circle(cr, x, 50, 15);
        shape(cr, kPurple);
        // wheelTurn counts whole turns. The hub is a bar through the middle, so it looks the same
        // after half a turn, and values above 1 simply go on turning.
        const double a = wheelTurn * 2 * M_PI;
        line(cr, x - 9 * std::cos(a), 50 - 9 * std::sin(a), x + 9 * std::cos(a),
             50 + 9 * std::sin(a), kLemon, 4);
    }
}

std::vector<std::string> toyAtlases() {
    // Has to stay in step with the branches of drawToyAtlas, which throws on a name it does not
    // know.
    return {"toy-car",   "toy-bucket", "toy-basketball", "toy-football", "toy-beachball",
            "toy-skate", "toy-box",    "toy-bricks",     "toy-basket"};
}

void drawToyAtlas(const std::string& name, Frames& atlas) {
    if (name == "toy-car") {
        // The small red car, a little bigger than the others: the hero rides it when he trips.
        toyFrame(atlas, 152, 104, 76, 56, [](cairo_t* cr) {
            groundShadow(cr, 68, 92);
            // Comes on top of kToyScale, for 0.682 pixels per unit; the shadow above it is not
            // enlarged.
            cairo_scale(cr, 1.1, 1.1);
            car(cr);
        });
    } else if (name == "toy-bucket") {
        toyFrame(atlas, 120, 120, 60, 62, [](cairo_t* cr) {
            groundShadow(cr, 76, 60);
            sandBucket(cr);
        });
    } else if (name == "toy-basketball") {
        // The angle must be one after which the pattern looks the same, or the roll jumps when it
        // loops.
        rollingBall(atlas, basketball, 90, 6);
    } else if (name == "toy-football") {
        rollingBall(atlas, football, 72, 6);
    } else if (name == "toy-beachball") {
        rollingBall(atlas, beachBall, 360, 8);
    } else if (name == "toy-skate") {
        // Kicked, the skate flips over and lands on its back with its wheels spinning.
        const double flips[] = {0, 50, 120, 180, 180, 180};
        const double hops[] = {0, 40, 56, 20, 0, -4};
        for (int i = 0; i < 6; ++i) {
            const double flip = flips[i], hop = hops[i];
            toyFrame(atlas, 150, 180, 75, 100, [flip, hop, i](cairo_t* cr) {
                // The shadow stays on the ground and shrinks as the skate rises: from 70 to about
                // 53 at the top of the hop, 56 units up. The lift comes before the spin, so it
                // goes straight up at whatever angle.
                groundShadow(cr, 66, 70 - hop * 0.3);
                cairo_translate(cr, 0, -hop);
                spun(cr, flip, [i](cairo_t* c) { skate(c, i * 0.3); });
            });
        }
    } else if (name == "toy-box") {
        // Bumped, the lid flies open and the clown springs out, bobbing.
        const double lids[] = {0, 0.6, 1, 1, 1, 1, 1, 1};
        // Shoots past 1, then swings around it in shrinking steps until it rests. The frame leaves
        // 170 pixels above the toy's middle for this: at 1.15 the pompom reaches about 136.
        const double rises[] = {0, 0.3, 1.15, 0.85, 1.05, 0.95, 1.0, 1.0};
        for (int i = 0; i < 8; ++i) {
            const double lid = lids[i], rise = rises[i];
            toyFrame(atlas, 150, 250, 75, 170, [lid, rise](cairo_t* cr) {
                groundShadow(cr, 78, 86);
                // Drawn before the box, so that the box front hides the foot of the spring. At
                // rise 0 the clown is left out, as his head would show over the closed box.
                if (rise > 0) {
                    jackInTheBox(cr, rise);
                }
                toyBox(cr, lid);
            });
        }
    } else if (name == "toy-bricks") {
        // Three blocks stacked; bumped, they tumble apart.
        for (int i = 0; i < 6; ++i) {
            const double t = eased(i / 5.0);
            toyFrame(atlas, 220, 180, 110, 112, [t](cairo_t* cr) {
                groundShadow(cr, 74, 60 + 50 * t);
                // Stacked middles are 76 apart for blocks 80 high, so neighbours overlap by 4. In
                // falling, the upper two sink to y0 while moving aside: halfway, the second is at
                // x = 30, y = -2.
                const double y0 = 36, y1 = -40, y2 = -116;
                // Saved and restored around each block so that its offset starts from the toy's
                // middle; moving before rotating turns it about its own centre.
                cairo_save(cr);
                cairo_translate(cr, -30 * t, y0);
                cairo_rotate(cr, rad(-10 * t));
                brick(cr, 0);
                cairo_restore(cr);
                cairo_save(cr);
                cairo_translate(cr, 60 * t, y1 + (y0 - y1) * t);
                cairo_rotate(cr, rad(30 * t));
                brick(cr, 1);
                cairo_restore(cr);
                cairo_save(cr);
                cairo_translate(cr, 110 * t, y2 + (y0 - y2) * t);
                cairo_rotate(cr, rad(80 * t));
                brick(cr, 2);
                cairo_restore(cr);
            });
        }
    } else if (name == "toy-basket") {
        // Bumped, the basket tips over and its balls roll out.
        for (int i = 0; i < 6; ++i) {
            const double t = eased(i / 5.0);
            toyFrame(atlas, 260, 170, 110, 100, [t](cairo_t* cr) {
                groundShadow(cr, 66, 86);
                cairo_save(cr);
                // Move, turn, move back: the point (60, 66), near the lower right corner, stays
                // put while the basket tips up to 70 degrees over it. The frame's middle lies left
                // of centre to leave room on that side.
                cairo_translate(cr, 60, 66);
                cairo_rotate(cr, rad(70 * t));
                cairo_translate(cr, -60, -66);
                basket(cr);
                cairo_restore(cr);
            });
        }
    } else {
        // When run through bakePage this ends the bake with exit code 1 before a page is written,
        // since the atlases are collected first.
        throw std::invalid_argument("no toy atlas \"" + name + "\"");
    }
}

}  // namespace chase_art
