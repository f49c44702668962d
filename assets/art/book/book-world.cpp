// The Book game's world, 100 pixels a unit: sky, sun, clouds, far hills, trees, the track with
// its wooden bridge over a brook (x -6.5 to -4.5), the obstacles, the paper letter sheet and the
// particle sprites.
#include <cmath>

#include "BakeMain.h"
#include "BookProps.h"
#include "Shapes.h"

namespace {

using namespace art;
using namespace art::library;

constexpr Rgb kGrass = hex(0x8BD25B);
constexpr Rgb kGrassDark = hex(0x5FAE3E);
constexpr Rgb kPath = hex(0xE8C58F);
constexpr Rgb kPathDark = hex(0xCFA56C);
constexpr Rgb kWater = hex(0x6CC4F0);
constexpr Rgb kPlank = hex(0xD69A5B);

double noise(int i) {
    const double v = std::sin(i * 12.9898) * 43758.5453;
    return v - std::floor(v);
}

void sky(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 300);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.49, 0.74, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 0.7, 0.72, 0.88, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.96, 0.97);
    cairo_rectangle(cr, 0, 0, 400, 300);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void sun(cairo_t* cr) {
    cairo_translate(cr, 90, 90);
    for (int i = 0; i < 12; ++i) {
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
    const double puffs[3][5][3] = {
        {{70, 95, 42}, {120, 70, 52}, {175, 80, 46}, {220, 100, 36}, {140, 105, 40}},
        {{60, 90, 36}, {105, 66, 44}, {150, 74, 40}, {190, 95, 32}, {120, 100, 34}},
        {{80, 90, 44}, {140, 60, 58}, {200, 78, 48}, {240, 104, 34}, {150, 108, 44}}};
    for (const auto& p : puffs[variant]) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1], p[2], 0, 2 * 3.14159);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillOutlined(cr, kWhite, 5, hex(0xA5C8E4));
    sheen(cr, 130, 66, 40, 10, 0.6);
}

void hills(cairo_t* cr) {
    const struct {
        Rgb fill;
        double base, amplitude, wave, phase;
    } layers[] = {{hex(0xA7DCA0), 120, 60, 420, 0.3}, {hex(0x8FD18A), 200, 50, 330, 1.7}};
    for (const auto& l : layers) {
        cairo_move_to(cr, 0, 420);
        for (int x = 0; x <= 1800; x += 20) {
            const double y = l.base - l.amplitude * std::sin(x / l.wave * 3.14159 + l.phase) -
                             0.4 * l.amplitude * std::sin(x / (l.wave * 0.43) + l.phase);
            cairo_line_to(cr, x, y + 40);
        }
        cairo_line_to(cr, 1800, 420);
        cairo_close_path(cr);
        fillOutlined(cr, l.fill, 4, mix(l.fill, kInk, 0.35));
    }
    // A little house and a windmill far away.
    cairo_save(cr);
    cairo_translate(cr, 1320, 190);
    roundedRect(cr, -30, -30, 60, 44, 4);
    shape(cr, kCream);
    cairo_move_to(cr, -38, -28);
    cairo_line_to(cr, 0, -60);
    cairo_line_to(cr, 38, -28);
    cairo_close_path(cr);
    shape(cr, kRed);
    roundedRect(cr, -8, -10, 16, 24, 3);
    shape(cr, kTyre);
    cairo_restore(cr);
}

void tree(cairo_t* cr, int variant) {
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

// The ground strip: 18 units wide (x -9 .. 9), the track's top line 28 pixels down.
void ground(cairo_t* cr) {
    constexpr double top = 28;
    constexpr double bridgeLeft = 250, bridgeRight = 450;  // x -6.5 .. -4.5
    // A meadow in front of the track, darker towards us, the sandy path on top.
    cairo_pattern_t* meadow = cairo_pattern_create_linear(0, top + 40, 0, 330);
    cairo_pattern_add_color_stop_rgb(meadow, 0, 0.50, 0.80, 0.36);
    cairo_pattern_add_color_stop_rgb(meadow, 1, 0.33, 0.64, 0.27);
    cairo_rectangle(cr, 0, top + 40, 1800, 300);
    cairo_set_source(cr, meadow);
    cairo_fill(cr);
    cairo_pattern_destroy(meadow);
    for (int i = 0; i < 90; ++i) {
        const double x = noise(i) * 1800, y = top + 100 + noise(i + 99) * 210;
        for (int k = -1; k <= 1; ++k) {
            line(cr, x + k * 5, y, x + k * 8, y - 14, kGrassDark, 3);
        }
    }
    cairo_rectangle(cr, 0, top, 1800, 60);
    fillFlat(cr, kPath);
    line(cr, 0, top + 60, 1800, top + 60, kPathDark, 6);
    for (int i = 0; i < 40; ++i) {
        ellipse(cr, noise(i + 300) * 1800, top + 18 + noise(i + 400) * 30, 10, 4);
        fillFlat(cr, kPathDark, 0.7);
    }
    cairo_rectangle(cr, 0, top - 6, 1800, 10);
    fillFlat(cr, kGrass);
    for (int x = 0; x < 1800; x += 14) {
        const double h = 10 + noise(x) * 14;
        cairo_move_to(cr, x, top + 2);
        cairo_line_to(cr, x + 6, top - h);
        cairo_line_to(cr, x + 12, top + 2);
        cairo_close_path(cr);
        fillFlat(cr, noise(x + 5) > 0.5 ? kGrass : kGrassDark);
    }
    // The brook under the bridge, cut through the bank.
    cairo_move_to(cr, bridgeLeft + 10, top + 4);
    cairo_curve_to(cr, bridgeLeft + 30, top + 200, bridgeRight - 30, top + 200, bridgeRight - 10,
                   top + 4);
    cairo_close_path(cr);
    fillOutlined(cr, kWater, 5, hex(0x1C7ED6));
    for (int i = 0; i < 4; ++i) {
        line(cr, bridgeLeft + 50 + i * 36, top + 70 + i * 20, bridgeLeft + 80 + i * 36,
             top + 70 + i * 20, kWhite, 4);
    }
    // Planks with a rail.
    for (double x = bridgeLeft - 10; x < bridgeRight + 10; x += 26) {
        roundedRect(cr, x, top - 4, 24, 22, 4);
        shape(cr, kPlank);
    }
    for (double x : {bridgeLeft - 4.0, bridgeLeft + 100.0, bridgeRight - 10.0}) {
        rod(cr, x + 6, top + 4, x + 6, top - 62, 10, hex(0xB9783A));
    }
    rod(cr, bridgeLeft - 4, top - 56, bridgeRight + 2, top - 56, 9, kPlank);
    rod(cr, bridgeLeft - 4, top - 30, bridgeRight + 2, top - 30, 7, kPlank);
    // Flowers along the bank.
    for (int i = 0; i < 18; ++i) {
        const double x = 30 + i * 98 + noise(i + 50) * 40;
        if (x > bridgeLeft - 30 && x < bridgeRight + 30) {
            continue;
        }
        const double y = top + 120 + noise(i + 60) * 120;
        const Rgb petal = i % 3 == 0 ? kLemon : (i % 3 == 1 ? kPink : kWhite);
        for (int k = 0; k < 5; ++k) {
            circle(cr, x + 8 * std::cos(k * 1.2566), y + 8 * std::sin(k * 1.2566), 6);
            fillOutlined(cr, petal, 2, mix(petal, kInk, 0.5));
        }
        circle(cr, x, y, 4);
        fillFlat(cr, kOrange);
    }
}

void paper(cairo_t* cr) {
    cairo_translate(cr, 50, 56);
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
    return art::bakeAtlas(argc, argv, "book-world", [](art::AtlasWriter& atlas) {
        atlas.add("sky", 400, 300, sky);
        atlas.add("sun", 180, 180, sun);
        for (int i = 0; i < 3; ++i) {
            atlas.add("cloud-" + std::to_string(i + 1), 300, 170,
                      [i](cairo_t* cr) { cloud(cr, i); });
        }
        atlas.add("hills", 1800, 420, hills);
        atlas.add("tree-1", 260, 380, [](cairo_t* cr) { tree(cr, 0); });
        atlas.add("tree-2", 260, 420, [](cairo_t* cr) { tree(cr, 1); });
        atlas.add("bush", 240, 140, bush);
        atlas.add("ground", 1800, 330, ground);
        // Obstacles stand on their foot point: the pivot is at the bottom edge.
        atlas.add(
            "stool", 120, 110,
            [](cairo_t* cr) {
                cairo_translate(cr, 60, 104);
                book_art::stool(cr);
            },
            0.5, 6.0 / 110);
        atlas.add(
            "ball", 80, 80,
            [](cairo_t* cr) {
                cairo_translate(cr, 40, 72);
                book_art::ball(cr, 30, 20);
            },
            0.5, 8.0 / 80);
        atlas.add(
            "basket", 120, 100,
            [](cairo_t* cr) {
                cairo_translate(cr, 60, 92);
                book_art::basket(cr);
            },
            0.5, 8.0 / 100);
        atlas.add("paper", 100, 112, paper);
        atlas.add("star", 40, 40, [](cairo_t* cr) {
            starPath(cr, 20, 20, 17, 8);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        });
        atlas.add("spark", 32, 32, [](cairo_t* cr) { sparkle(cr, 16, 16, 14, kWhite); });
        atlas.add("dot", 24, 24, [](cairo_t* cr) {
            circle(cr, 12, 12, 10);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        });
    });
}
