// The Book game's things, 100 pixels a unit: sky, sun, clouds, trees, a bush, the obstacles, the
// paper letter sheet and the particle sprites (the wide hills and ground are "book-land").
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "BakeMain.h"
#include "BookProps.h"
#include "Shapes.h"

namespace {

// Size of a stored pixel against a drawn one. It has to stay equal to kPixelsPerUnit / 100: the
// 180 pixel sun is stored as 153 pixels, and 153 / 85 is still 1.8 units. Changing one constant
// alone would change the size of things in the game.
constexpr double kScale = 0.85;
constexpr int kPixelsPerUnit = 85;

using namespace art;
using namespace art::library;

constexpr Rgb kGrassDark = hex(0x5FAE3E);

// Repeatable scatter in the range 0 to 1: the fraction left from a large multiple of a sine. The
// same index gives the same value, so a new bake puts the fruit in the same places. Subtracting
// the floor keeps the result from going negative when the sine is.
double noise(int i) {
    const double v = std::sin(i * 12.9898) * 43758.5453;
    return v - std::floor(v);
}

void sky(cairo_t* cr) {
    // A strip: the sky is the same all the way across, so it is stretched sideways.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 300);
    // The axis runs straight down, so the stops fall at y 0, 210 and 300.
    cairo_pattern_add_color_stop_rgb(g, 0, 0.49, 0.74, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 0.7, 0.72, 0.88, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.96, 0.97);
    cairo_rectangle(cr, 0, 0, 16, 300);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so the one from the create call must be
    // released here or it leaks.
    cairo_pattern_destroy(g);
}

void sun(cairo_t* cr) {
    cairo_translate(cr, 90, 90);
    for (int i = 0; i < 12; ++i) {
        // Without the save and restore the turns would add up; with them ray i stands at i * 30
        // degrees.
        cairo_save(cr);
        cairo_rotate(cr, i * 3.14159 / 6);
        roundedRect(cr, -7, -84, 14, 26, 7);
        fillOutlined(cr, kLemon, 4, hex(0xF59F00));
        cairo_restore(cr);
    }
    circle(cr, 0, 0, 52);
    fillOutlined(cr, kYellow, 5, hex(0xF59F00));
    face(cr, 0, 6, 0.9);
}

void cloud(cairo_t* cr, int variant) {
    // Rows are centre x, centre y and radius. The variant indexes the table unchecked, so it must
    // be 0, 1 or 2.
    const double puffs[3][5][3] = {
        {{70, 95, 42}, {120, 70, 52}, {175, 80, 46}, {220, 100, 36}, {140, 105, 40}},
        {{60, 90, 36}, {105, 66, 44}, {150, 74, 40}, {190, 95, 32}, {120, 100, 34}},
        {{80, 90, 44}, {140, 60, 58}, {200, 78, 48}, {240, 104, 34}, {150, 108, 44}}};
    for (const auto& p : puffs[variant]) {
        // Starts a fresh piece of path; otherwise cairo_arc would draw a straight line from the
        // end of the previous puff.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1], p[2], 0, 2 * 3.14159);
    }
    // With the winding rule, overlapping puffs fill as one body; even-odd would punch holes where
    // two of them cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillOutlined(cr, kWhite, 5, hex(0xA5C8E4));
    sheen(cr, 130, 66, 40, 10, 0.6);
}

void tree(cairo_t* cr, int variant) {
    // Canvas height of the variant. Heights are measured up from it, so both trees stand equally
    // far above the bottom edge.
    const double h = variant == 0 ? 380 : 420;
    rod(cr, 130, h - 10, 130, h - 170, 34, hex(0xA9713F));
    const Rgb leaf = variant == 0 ? hex(0x69C34D) : hex(0x7FCC55);
    const double blobs[5][3] = {{130, h - 250, 80},
                                {70, h - 200, 56},
                                {190, h - 200, 58},
                                {95, h - 290, 54},
                                {170, h - 300, 50}};
    for (const auto& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * 3.14159);
    }
    fillOutlined(cr, leaf, 5, mix(leaf, kInk, 0.45));
    sheen(cr, 110, h - 300, 40, 14, 0.4);
    if (variant == 0) {
        for (int i = 0; i < 5; ++i) {
            // Fruit steps 26 pixels sideways and hangs up to 50 below h - 230; noise(0) is 0, so
            // the first sits at y 150.
            circle(cr, 80 + i * 26, h - 230 + noise(i) * 50, 9);
            fillOutlined(cr, kRed, 3, hex(0xA61E4D));
        }
    }
}

void bush(cairo_t* cr) {
    const double blobs[4][3] = {{60, 80, 40}, {110, 60, 48}, {165, 75, 42}, {200, 92, 28}};
    for (const auto& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * 3.14159);
    }
    fillOutlined(cr, kGrassDark, 5, mix(kGrassDark, kInk, 0.4));
    for (int i = 0; i < 4; ++i) {
        circle(cr, 70 + i * 36, 70 + (i % 2) * 16, 8);
        fillOutlined(cr, kPink, 3, kCherry);
    }
}

void paper(cairo_t* cr) {
    cairo_translate(cr, 50, 56);
    // Turning after the move tilts the sheet about its own centre.
    cairo_rotate(cr, rad(-4));
    roundedRect(cr, -38, -46, 76, 92, 8);
    fillOutlined(cr, kCream, 5, hex(0xC9A27A));
    cairo_move_to(cr, 20, -46);
    cairo_line_to(cr, 38, -28);
    cairo_line_to(cr, 20, -28);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xF1DFC2), 3, hex(0xC9A27A));
    for (int i = 0; i < 3; ++i) {
        line(cr, -26, 26 + i * 8, 26, 26 + i * 8, hex(0xE6D3B3), 2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return art::bakeAtlas(
        argc, argv, "book-world",
        [](art::AtlasWriter& atlas) {
            // Drawn in the pixels of 100 a unit, stored at 85 a unit.
            const auto add = [&atlas](const std::string& name, int w, int h,
                                      const std::function<void(cairo_t*)>& draw,
                                      double pivotX = 0.5, double pivotY = 0.5) {
                // Sizes round to the nearest pixel: a height of 112 gives 95.2, stored as 95. The
                // inner lambda copies draw, so it doesn't depend on a reference that ends with
                // this call.
                atlas.add(
                    name, static_cast<int>(w * kScale + 0.5), static_cast<int>(h * kScale + 0.5),
                    [draw](cairo_t* cr) {
                        // Scaling first lets the drawing functions keep their full-size
                        // coordinates.
                        cairo_scale(cr, kScale, kScale);
                        draw(cr);
                    },
                    pivotX, pivotY);
            };
            add("sky", 16, 300, sky);
            add("sun", 180, 180, sun);
            for (int i = 0; i < 3; ++i) {
                // Names count from 1, variants from 0: "cloud-1" is variant 0.
                add("cloud-" + std::to_string(i + 1), 300, 170, [i](cairo_t* cr) { cloud(cr, i); });
            }
            add("tree-1", 260, 380, [](cairo_t* cr) { tree(cr, 0); });
            add("tree-2", 260, 420, [](cairo_t* cr) { tree(cr, 1); });
            add("bush", 240, 140, bush);
            // Obstacles stand on their foot point: the pivot is at the bottom edge.
            add(
                "stool", 120, 110,
                [](cairo_t* cr) {
                    // The foot is at y 104 of 110, 6 above the bottom, which is why the pivot is 6
                    // / 110. Move one and the other must follow.
                    cairo_translate(cr, 60, 104);
                    book_art::stool(cr);
                },
                0.5, 6.0 / 110);
            add(
                "ball", 80, 80,
                [](cairo_t* cr) {
                    // Foot at 72 of 80, matching the pivot of 8 / 80.
                    cairo_translate(cr, 40, 72);
                    book_art::ball(cr, 30, 20);
                },
                0.5, 8.0 / 80);
            add(
                "basket", 120, 100,
                [](cairo_t* cr) {
                    // Foot at 92 of 100, matching the pivot of 8 / 100.
                    cairo_translate(cr, 60, 92);
                    book_art::basket(cr);
                },
                0.5, 8.0 / 100);
            add("paper", 100, 112, paper);
            add("star", 40, 40, [](cairo_t* cr) {
                starPath(cr, 20, 20, 17, 8);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_fill(cr);
            });
            add("spark", 32, 32, [](cairo_t* cr) { sparkle(cr, 16, 16, 14, kWhite); });
            add("dot", 24, 24, [](cairo_t* cr) {
                circle(cr, 12, 12, 10);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_fill(cr);
            });
        },
        kPixelsPerUnit);
}
