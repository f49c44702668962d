/*
 * Draws the meadow's scenery with cairo and registers it in a Frames collection under fixed names.
 * drawMeadowAtlas hands over callbacks with a frame size and pivot; nothing is painted at that
 * moment, the callbacks run later, when the page is baked. Repeating pieces take their outline
 * from edge(), whose waves close over the frame width, and hillPath and topLine turn that outline
 * into a fill and a contour. Shapes are painted back to front, so the order of calls inside a
 * drawing decides what covers what.
 */
#include "ChaseMeadow.h"

#include <cmath>
#include <functional>

#include "Shapes.h"

namespace chase_art {

using namespace art;
using namespace art::library;

namespace {

constexpr Rgb kSkyTop = hex(0x6FB8F5);
constexpr Rgb kSkyLow = hex(0xD6EEFF);
constexpr Rgb kGrassLight = hex(0x9BE15D);
constexpr Rgb kGrass = hex(0x69C84A);
constexpr Rgb kGrassDeep = hex(0x4FAE3C);
constexpr Rgb kPath = hex(0xF5DDA7);
constexpr Rgb kPathEdge = hex(0xE2BE7C);
constexpr Rgb kHillFar = hex(0xB5DEC4);
constexpr Rgb kHillNear = hex(0x86CF8E);
constexpr Rgb kLeaf = hex(0x4CB963);
constexpr Rgb kTrunk = hex(0xA9714B);

constexpr double kTau = 2 * M_PI;

// A seamless edge across width w: the sum of whole waves along it.
double edge(double x, double w, std::initializer_list<std::pair<int, double>> waves,
            double phase = 0) {
    double y = 0;
    for (auto [count, height] : waves) {
        // count has to be whole: at x = w the angle has grown by count full turns, so the sine is
        // back at its value for x = 0. The phase is multiplied by count as well, which slides the
        // profile sideways without changing its shape: with w = 480, a phase of 1.3 moves it left
        // by 1.3 / kTau * 480, about 99 pixels.
        y += height * std::sin(kTau * count * x / w + phase * count);
    }
    return y;
}

// A closed shape from a wavy top edge down to the bottom of a w × h picture.
void hillPath(cairo_t* cr, double w, double h, const std::function<double(double)>& top) {
    cairo_move_to(cr, 0, h);
    // Samples every 4 pixels. The widths in use, 1000 and 480, divide by 4, so the last sample
    // falls on x = w and the right side drops straight down.
    for (double x = 0; x <= w; x += 4) {
        cairo_line_to(cr, x, top(x));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

// The outline along the top edge only: pieces laid side by side show no seam.
void topLine(cairo_t* cr, double w, const std::function<double(double)>& top, Rgb c, double width,
             double alpha = 1) {
    // Runs from 4 pixels before the picture to 4 pixels past it, so the butt ends of the stroke
    // are cut off by the frame. The waves repeat, so top() also gives the right height out there.
    cairo_move_to(cr, -4, top(-4));
    for (double x = 0; x <= w + 4; x += 4) {
        cairo_line_to(cr, x, top(x));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void daisy(cairo_t* cr, double x, double y, double r, Rgb petals) {
    for (int i = 0; i < 5; ++i) {
        // Petals sit on a circle of radius r and reach 1.75 r from the middle: with r = 7 a daisy
        // needs about 12 pixels of room. The yellow centre goes on last, over the place where they
        // meet.
        const double a = i * kTau / 5;
        ellipse(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75, r * 0.75);
        fillFlat(cr, petals);
    }
    circle(cr, x, y, r * 0.6);
    fillFlat(cr, kYellow);
}

void ground(cairo_t* cr) {
    const double w = kGroundW, h = kGroundH;
    // The wave heights add up to 9, so this edge stays between 7 and 25, clear of the path, whose
    // upper edge rises to 28.5 at most.
    const auto top = [w](double x) { return 16 + edge(x, w, {{3, 4}, {7, 3}, {13, 2}}); };
    // Meadow behind the path, the path, the meadow in front, each fading a shade deeper.
    hillPath(cr, w, h, top);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(fade, 0, kGrassLight.r, kGrassLight.g, kGrassLight.b);
    cairo_pattern_add_color_stop_rgb(fade, 0.3, kGrass.r, kGrass.g, kGrass.b);
    cairo_pattern_add_color_stop_rgb(fade, 1, kGrassDeep.r, kGrassDeep.g, kGrassDeep.b);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    // The context keeps its own reference to the source pattern; this gives up ours.
    cairo_pattern_destroy(fade);
    topLine(cr, w, top, kInk, 4, 0.55);
    // Tufts of grass along the top edge.
    for (int i = 0; i < 50; ++i) {
        const double x = (i + 0.5) * w / 50;  // well inside the edges
        // The feet stand 2 pixels below the edge so that the tufts, 4 to 14 pixels tall, grow out
        // of the contour instead of floating on it.
        const double y = top(x) + 2;
        const double tall = 9 + 5 * std::sin(i * 2.1);
        cairo_move_to(cr, x - 6, y);
        cairo_line_to(cr, x - 2, y - tall);
        cairo_line_to(cr, x + 1, y);
        cairo_line_to(cr, x + 5, y - tall * 0.8);
        cairo_line_to(cr, x + 7, y);
        fillFlat(cr, mix(kGrassLight, kGrass, 0.4));
    }
    // The path: a soft sandy band with its hero's ground line through the middle.
    const double pathTop = kGroundPathY - 14, pathBottom = kGroundPathY + 22;
    const auto upper = [w, pathTop](double x) { return pathTop + edge(x, w, {{4, 2}, {9, 1.5}}); };
    const auto lower = [w, pathBottom](double x) {
        return pathBottom + edge(x, w, {{5, 2.5}, {11, 1.5}}, 1);
    };
    // Right along the upper edge, then back left along the lower one, so that closing the path
    // gives a band. The short closing sides lie outside the frame.
    cairo_move_to(cr, -4, upper(-4));
    for (double x = 0; x <= w + 4; x += 4) {
        cairo_line_to(cr, x, upper(x));
    }
    for (double x = w + 4; x >= -4; x -= 4) {
        cairo_line_to(cr, x, lower(x));
    }
    cairo_close_path(cr);
    fillFlat(cr, kPath);
    topLine(cr, w, upper, kPathEdge, 3);
    topLine(cr, w, lower, kPathEdge, 3);
    for (int i = 0; i < 36; ++i) {
        const double x = (i + 0.5) * w / 36 + 6 * std::sin(i * 1.7);
        // Pebbles fall between 42 and 58, inside the band even where its edges come closest.
        const double y = kGroundPathY + 8 * std::sin(i * 2.3) + 4;
        ellipse(cr, x, y, 5 + 2 * std::sin(i * 3.1), 3);
        fillFlat(cr, kPathEdge, 0.8);
    }
    // Flowers and blades in the grass in front.
    for (int i = 0; i < 22; ++i) {
        // Kept clear of the edges, so that no flower is cut where two pieces meet.
        const double x = (i + 0.5) * w / 22 + 8 * std::sin(i * 2.9);
        // The sine is mapped to 0..1 first, so y runs from 110 to 180, well below the path.
        const double y = 110 + 70 * (0.5 + 0.5 * std::sin(i * 1.37));
        // The remainder picks white, pink or, for 2, blades with no flower.
        if (i % 3 == 0) {
            daisy(cr, x, y, 7, kWhite);
        } else if (i % 3 == 1) {
            daisy(cr, x, y, 6, kPink);
        }
        // The blades reach about 27 pixels to the right of x, so a plant with less than 30 pixels
        // left gets them on its other side.
        const double blades = x + 30 < w ? x + 18 : x - 18;
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, blades + b * 5, y + 16);
            cairo_line_to(cr, blades + b * 7, y + 2);
            strokeRound(cr, kGrassDeep, 3);
        }
    }
}

void hills(cairo_t* cr, double w, double h, Rgb fill, double height, double phase, bool trees) {
    const auto top = [w, h, height, phase](double x) {
        // The wave heights add up to 1, so the bracket stays within 0..1 and the crest between h *
        // 0.45 - height and h * 0.45. For the far hills, 150 high with height 60, that is 7.5 to
        // 67.5.
        return h * 0.45 - height * (0.5 + 0.5 * edge(x, w, {{1, 0.6}, {2, 0.3}, {5, 0.1}}, phase));
    };
    hillPath(cr, w, h, top);
    fillFlat(cr, fill);
    topLine(cr, w, top, mix(fill, kInk, 0.25), 3);
    if (trees) {
        // Little trees along the hill tops, each with its trunk, far enough to be soft.
        const Rgb crown = mix(kLeaf, fill, 0.35);
        const Rgb edgeColour = mix(crown, kInk, 0.3);
        for (int i = 0; i < 7; ++i) {
            const double x = (i + 0.5) * w / 7 + 12 * std::sin(i * 2.3);
            // The foot is 10 pixels below the crest, so the tree stands on the slope and not on
            // its contour line.
            const double base = top(x) + 10;
            const double size = 11 + 3 * std::sin(i * 1.9);
            // The trunk ends at 1.2 sizes up and both crowns begin at 0.9, so the crown, painted
            // later, hides the trunk's top.
            capsule(cr, x, base, x, base - size * 1.2, 4);
            fillOutlined(cr, kTrunk, 2, edgeColour);
            if (i % 3 == 1) {
                cairo_move_to(cr, x - size, base - size * 0.9);
                cairo_line_to(cr, x, base - size * 3.2);
                cairo_line_to(cr, x + size, base - size * 0.9);
                cairo_close_path(cr);
            } else {
                circle(cr, x, base - size * 1.9, size);
            }
            fillOutlined(cr, crown, 2.5, edgeColour);
        }
    }
}

void roundTree(cairo_t* cr) {
    capsule(cr, 110, 290, 110, 170, 30);
    fillOutlined(cr, kTrunk, 5, kInk);
    // Outlined circles first, then a flat one over the middle that hides the outlines where they
    // cross, leaving one leafy mass.
    for (auto [x, y, r] :
         {std::tuple{80.0, 130.0, 58.0}, {140.0, 120.0, 62.0}, {110.0, 70.0, 62.0}}) {
        circle(cr, x, y, r);
        fillOutlined(cr, kLeaf, 5, kInk);
    }
    circle(cr, 110, 110, 70);
    fillFlat(cr, kLeaf);
    sheen(cr, 90, 66, 30, 18, 0.3);
    for (auto [x, y] : {std::pair{70.0, 110.0}, {150.0, 96.0}, {120.0, 150.0}}) {
        circle(cr, x, y, 8);
        fillOutlined(cr, kRed, 3, kInk);
    }
}

void pineTree(cairo_t* cr) {
    capsule(cr, 80, 292, 80, 230, 24);
    fillOutlined(cr, kTrunk, 5, kInk);
    for (int i = 0; i < 3; ++i) {
        // Tiers go from the bottom up, each over the tip of the one below: bases at 240, 178 and
        // 116, half widths 70, 56 and 42, tips at 130, 78 and 26.
        const double y = 240 - i * 62;
        cairo_move_to(cr, 80 - 70 + i * 14, y);
        cairo_line_to(cr, 80, y - 110 + i * 10);
        cairo_line_to(cr, 80 + 70 - i * 14, y);
        cairo_close_path(cr);
        fillOutlined(cr, mix(kLeaf, kTeal, 0.25), 5, kInk);
    }
}

void bush(cairo_t* cr) {
    for (auto [x, y, r] :
         {std::tuple{60.0, 70.0, 40.0}, {110.0, 56.0, 48.0}, {156.0, 72.0, 36.0}}) {
        circle(cr, x, y, r);
        fillOutlined(cr, mix(kLeaf, kLime, 0.3), 5, kInk);
    }
    // The flat bar paints over the outlines crossing low in the bush; the daisies must follow it.
    roundedRect(cr, 24, 70, 168, 34, 16);
    fillFlat(cr, mix(kLeaf, kLime, 0.3));
    daisy(cr, 80, 50, 7, kWhite);
    daisy(cr, 140, 64, 6, kPink);
}

void cloud(cairo_t* cr, double w, double h) {
    const double r = h * 0.32;
    cairo_new_path(cr);
    // A new sub-path before an arc keeps cairo from joining it to the previous shape with a
    // straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.3, h * 0.58, r, 0, kTau);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.52, h * 0.42, r * 1.35, 0, kTau);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.74, h * 0.6, r * 0.95, 0, kTau);
    cairo_new_sub_path(cr);
    roundedRect(cr, w * 0.14, h * 0.5, w * 0.74, h * 0.36, h * 0.18);
    // Overlapping arcs turn the same way, so under the winding rule they add up; even-odd would
    // leave holes there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, mix(kWhite, kSkyTop, 0.35));
    cairo_set_line_width(cr, 8);
    // Stroke first, fill after: the white covers the inner half of the 8 pixel line and the lines
    // inside the cloud, so a 4 pixel rim is left around the whole.
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void sun(cairo_t* cr) {
    // Moves the origin to the middle of the 220 pixel frame and leaves it there, so everything
    // after it is drawn about (0, 0).
    cairo_translate(cr, 110, 110);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kTau / 12;
        cairo_move_to(cr, 66 * std::cos(a - 0.12), 66 * std::sin(a - 0.12));
        cairo_line_to(cr, 98 * std::cos(a), 98 * std::sin(a));
        cairo_line_to(cr, 66 * std::cos(a + 0.12), 66 * std::sin(a + 0.12));
        cairo_close_path(cr);
        fillOutlined(cr, kYellow, 4, kInk);
    }
    circle(cr, 0, 0, 62);
    fillOutlined(cr, kLemon, 5, kInk);
    face(cr, 0, 0, 1.2, true);
}

Frames::Draw scaled(double factor, void (*draw)(cairo_t*)) {
    // Captures by value because the callback outlives this call. At 0.8, a tree drawn in a space
    // 220 by 300 fills its 176 by 240 frame, with its outlines thinned alike.
    return [factor, draw](cairo_t* cr) {
        cairo_scale(cr, factor, factor);
        draw(cr);
    };
}

}  // namespace

void drawMeadowAtlas(Frames& atlas) {
    // The sky's gradient, stretched over the view: a few pixels are enough for a smooth fade.
    atlas.add("sky", 4, 96, [](cairo_t* cr) {
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 96);
        cairo_pattern_add_color_stop_rgb(fade, 0, kSkyTop.r, kSkyTop.g, kSkyTop.b);
        cairo_pattern_add_color_stop_rgb(fade, 1, kSkyLow.r, kSkyLow.g, kSkyLow.b);
        cairo_set_source(cr, fade);
        cairo_paint(cr);
        cairo_pattern_destroy(fade);
    });
    atlas.add("floor", 8, 8, [](cairo_t* cr) {
        // The same colour as the end of the ground's fade, so the floor can continue below the
        // strip without a visible step.
        setColor(cr, kGrassDeep);
        cairo_paint(cr);
    });
    // Puts the pivot on the path line, measured from the bottom: 1 - 46 / 220, about 0.79. The
    // cast matters, as whole-number division would give 0.
    atlas.add("ground", kGroundW, kGroundH, ground, 0.5, 1.0 - kGroundPathY / double(kGroundH));
    // The size given to hills() must match the frame, or the waves would not close at its sides.
    // The near hills use another phase so that their crests differ from the far ones.
    atlas.add(
        "hills-far", 480, 150, [](cairo_t* cr) { hills(cr, 480, 150, kHillFar, 60, 0, false); },
        0.5, 0.0);
    atlas.add(
        "hills-near", 480, 150, [](cairo_t* cr) { hills(cr, 480, 150, kHillNear, 44, 1.3, true); },
        0.5, 0.0);
    // The trees at the size they stand in the meadow.
    atlas.add("tree-round", 176, 240, scaled(0.8, roundTree), 0.5, 0.0);
    atlas.add("tree-pine", 128, 240, scaled(0.8, pineTree), 0.5, 0.0);
    atlas.add("bush", 216, 110, bush, 0.5, 0.0);
    atlas.add("cloud-1", 280, 130, [](cairo_t* cr) { cloud(cr, 280, 130); });
    atlas.add("cloud-2", 200, 100, [](cairo_t* cr) { cloud(cr, 200, 100); });
    atlas.add("cloud-3", 320, 140, [](cairo_t* cr) { cloud(cr, 320, 140); });
    atlas.add("sun", 220, 220, sun);
}

}  // namespace chase_art
