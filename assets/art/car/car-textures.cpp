// Textures the Car game stretches over meshes rather than draws as sprites: the drawn road
// ("road-solid", along u one centre-point step, across v the road's width), a road piece not
// yet traced ("road-dashed") and the ground tiles of the five boards ("ground-<board>"), each
// seamless so it repeats every 2 units. 128 pixels a unit.
#include <cmath>
#include <cstdint>
#include <functional>

#include "BakeMain.h"
#include "Shapes.h"

using namespace art;
using namespace art::library;

namespace {

constexpr int kRoadW = 48;   // along the road: one centre-point step, mirrored every other
constexpr int kRoadH = 192;  // across the road
constexpr int kTile = 256;

// A small repeatable generator, so every bake draws the same texture.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    double range(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t state_;
};

void roadSolid(cairo_t* cr) {
    constexpr Rgb kAsphalt = hex(0x8E8796);
    // Edges: a soft fade into the ground, an ink kerb and a white line.
    cairo_rectangle(cr, 0, 0, kRoadW, kRoadH);
    fillFlat(cr, kInk, 0.45);
    cairo_rectangle(cr, 0, 3, kRoadW, kRoadH - 6);
    fillFlat(cr, kInk);
    cairo_rectangle(cr, 0, 11, kRoadW, kRoadH - 22);
    fillFlat(cr, kWhite);
    cairo_rectangle(cr, 0, 19, kRoadW, kRoadH - 38);
    fillFlat(cr, kAsphalt);
    Dice dice(7);
    for (int i = 0; i < 26; ++i) {
        circle(cr, dice.range(2, kRoadW - 2), dice.range(24, kRoadH - 24), dice.range(1.2, 2.6));
        fillFlat(cr, dice.next() < 0.5 ? mix(kAsphalt, kWhite, 0.18) : mix(kAsphalt, kInk, 0.2));
    }
    // The middle line: a dash over the first half of the step (the second half, mirrored,
    // leaves a gap as long).
    roundedRect(cr, -6, kRoadH / 2.0 - 7, kRoadW / 2.0 + 6, 14, 5);
    fillFlat(cr, kLemon);
}

void roadDashed(cairo_t* cr) {
    // A pale road to trace, edged with dashes.
    cairo_rectangle(cr, 0, 8, kRoadW, kRoadH - 16);
    fillFlat(cr, kWhite, 0.42);
    for (double y : {4.0, kRoadH - 16.0}) {
        roundedRect(cr, -6, y, kRoadW / 2.0 + 6, 12, 5);
        fillFlat(cr, kWhite, 0.95);
    }
    roundedRect(cr, -6, kRoadH / 2.0 - 5, kRoadW / 2.0 + 6, 10, 4);
    fillFlat(cr, kWhite, 0.8);
}

// Draws `mark` at (x, y) and wherever it would cross an edge of the tile, so the tile repeats
// without a seam.
void wrapped(cairo_t* cr, double x, double y, const std::function<void(cairo_t*)>& mark) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            cairo_save(cr);
            cairo_translate(cr, x + dx * kTile, y + dy * kTile);
            mark(cr);
            cairo_restore(cr);
        }
    }
}

void base(cairo_t* cr, Rgb colour) {
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    fillFlat(cr, colour);
}

void blotches(cairo_t* cr, Dice& dice, int count, Rgb light, Rgb dark, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double x = dice.range(0, kTile), y = dice.range(0, kTile);
        const double rx = dice.range(40, 80), ry = rx * dice.range(0.55, 0.9);
        const Rgb c = dice.next() < 0.5 ? light : dark;
        wrapped(cr, x, y, [=](cairo_t* c2) {
            ellipse(c2, 0, 0, rx, ry);
            fillFlat(c2, c, alpha);
        });
    }
}

void tufts(cairo_t* cr, Dice& dice, int count, Rgb a, Rgb b) {
    for (int i = 0; i < count; ++i) {
        const double x = dice.range(0, kTile), y = dice.range(0, kTile);
        const double s = dice.range(0.7, 1.2);
        const Rgb c = dice.next() < 0.5 ? a : b;
        wrapped(cr, x, y, [=](cairo_t* c2) {
            cairo_scale(c2, s, s);
            cairo_move_to(c2, -6, 0);
            cairo_line_to(c2, -3, -8);
            cairo_move_to(c2, 0, 0);
            cairo_line_to(c2, 0, -11);
            cairo_move_to(c2, 6, 0);
            cairo_line_to(c2, 3, -8);
            strokeRound(c2, c, 2.6);
        });
    }
}

void dots(cairo_t* cr, Dice& dice, int count, Rgb c, double radius, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double x = dice.range(0, kTile), y = dice.range(0, kTile);
        const double r = radius * dice.range(0.6, 1.2);
        wrapped(cr, x, y, [=](cairo_t* c2) {
            circle(c2, 0, 0, r);
            fillFlat(c2, c, alpha);
        });
    }
}

void meadow(cairo_t* cr) {
    Dice dice(11);
    base(cr, hex(0x8FD16A));
    blotches(cr, dice, 7, hex(0xA0DA7B), hex(0x84C662), 0.3);
    tufts(cr, dice, 8, hex(0x74B654), hex(0xA8DE84));
    dots(cr, dice, 6, hex(0xFFF4E0), 2.0, 0.7);
}

void beach(cairo_t* cr) {
    Dice dice(23);
    base(cr, hex(0xF7DFA3));
    blotches(cr, dice, 7, hex(0xFCEBC2), hex(0xEFD08E), 0.35);
    // Ripples the wind left in the sand.
    for (int i = 0; i < 12; ++i) {
        const double x = dice.range(0, kTile), y = dice.range(0, kTile);
        const double w = dice.range(22, 40);
        wrapped(cr, x, y, [=](cairo_t* c2) {
            cairo_move_to(c2, -w, 0);
            cairo_curve_to(c2, -w / 2, -6, w / 2, -6, w, 0);
            strokeRound(c2, hex(0xE6C47E), 3, 0.8);
        });
    }
    dots(cr, dice, 22, hex(0xD9B56C), 1.8, 0.7);
}

void snow(cairo_t* cr) {
    Dice dice(37);
    base(cr, hex(0xEEF5FF));
    blotches(cr, dice, 8, hex(0xFFFFFF), hex(0xDCE7F7), 0.5);
    dots(cr, dice, 16, hex(0xC9DAF2), 1.8, 0.8);
    dots(cr, dice, 14, hex(0xFFFFFF), 2.4, 1.0);
}

void farm(cairo_t* cr) {
    Dice dice(41);
    base(cr, hex(0xB6D26E));
    // Rows of a mown field, slanted so they repeat every tile.
    for (int i = -8; i < 8; ++i) {
        const double x = i * 32.0;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + kTile, kTile);
        strokeRound(cr, hex(0xA8C660), 9, 0.6);
    }
    blotches(cr, dice, 5, hex(0xC4DC82), hex(0xA4C35F), 0.3);
    tufts(cr, dice, 8, hex(0x8FAE48), hex(0xE0D27A));
}

void speedway(cairo_t* cr) {
    Dice dice(53);
    base(cr, hex(0x9ACD7A));
    // Mown stripes, four to a tile.
    for (int i = 0; i < 4; i += 2) {
        cairo_rectangle(cr, i * 64.0, 0, 64, kTile);
        fillFlat(cr, hex(0xA8D689));
    }
    tufts(cr, dice, 7, hex(0x79B15A), hex(0xB9E29C));
    dots(cr, dice, 8, hex(0xFFFFFF), 1.8, 0.7);
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(
        argc, argv, "car-textures",
        [](AtlasWriter& atlas) {
            atlas.add("road-solid", kRoadW, kRoadH, roadSolid);
            atlas.add("road-dashed", kRoadW, kRoadH, roadDashed);
            atlas.add("ground-meadow", kTile, kTile, meadow);
            atlas.add("ground-beach", kTile, kTile, beach);
            atlas.add("ground-snow", kTile, kTile, snow);
            atlas.add("ground-farm", kTile, kTile, farm);
            atlas.add("ground-speedway", kTile, kTile, speedway);
        },
        128);
}
