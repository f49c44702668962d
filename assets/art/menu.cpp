// The menus' own pictures: the meadow behind the menus, the five game cards, the album badge
// and the page dots of the game selection.
#include <cmath>

#include "BakeMain.h"
#include "Paint.h"
#include "SceneKit.h"

using namespace art;

namespace {

constexpr Rgb kInk = hex(0x6B3519);
constexpr Rgb kWhite = hex(0xFFFFFF);

// A wide meadow (2.2:1), so that it covers phone screens too; the middle holds what a 4:3
// tablet shows.
void meadow(cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, 1600.0 / 1280.0, 1.0);
    scenery::sky(cr, hex(0x74C0FC), hex(0xD0EBFF));
    cairo_restore(cr);
    scenery::sun(cr, 560, 110, 58, 0.0);
    scenery::cloud(cr, 260, 130, 1.1);
    scenery::cloud(cr, 930, 100, 0.8);
    scenery::cloud(cr, 1120, 190, 0.9);
    cairo_save(cr);
    cairo_scale(cr, 1600.0 / 1280.0, 1.0);
    scenery::hills(cr, 540, 34, 1.6, 0.1, hex(0x8CE99A));
    scenery::hills(cr, 610, 22, 2.3, 0.55, hex(0x69DB7C));
    cairo_restore(cr);
    scenery::tree(cr, 120, 560, 1.1);
    scenery::tree(cr, 1490, 575, 1.25);
    const Rgb petals[] = {hex(0xFF8FAB), hex(0xFFFFFF), hex(0xB197FC), hex(0xFFA94D)};
    for (int i = 0; i < 28; ++i) {
        const double x = 30 + i * 57 + 18 * std::sin(i * 1.7);
        const double y = 650 + 40 * std::sin(i * 2.3 + 0.4);
        scenery::flower(cr, x, y, 1.0 + 0.3 * std::sin(i * 0.9), petals[i % 4]);
    }
}

// A card: a thick rounded frame in the game's colour around a lighter window for its video,
// with a few dots of confetti in the corners.
void card(cairo_t* cr, Rgb color) {
    const double w = 600, h = 400;
    roundedRect(cr, 10, 18, w - 20, h - 24, 44);
    fillFlat(cr, outlineOf(color), 0.35);
    roundedRect(cr, 10, 8, w - 20, h - 24, 44);
    fillOutlined(cr, color, 7, kInk);
    roundedRect(cr, 40, 34, w - 80, h - 112, 26);
    fillOutlined(cr, mix(color, kWhite, 0.75), 5, outlineOf(color));
    const double dots[][3] = {{28, 350, 7}, {52, 362, 5}, {548, 350, 7}, {572, 362, 5}};
    for (const auto& d : dots) {
        circle(cr, d[0], d[1], d[2]);
        fillFlat(cr, mix(color, kWhite, 0.5));
    }
}

void drawMenu(AtlasWriter& atlas) {
    atlas.add("menu-background", 1600, 720, meadow);
    const struct {
        const char* name;
        Rgb color;
    } cards[] = {{"card-house", hex(0xFF922B)},
                 {"card-car", hex(0x4DABF7)},
                 {"card-book", hex(0x9775FA)},
                 {"card-downhill", hex(0x51CF66)},
                 {"card-chase", hex(0xF783AC)}};
    for (const auto& c : cards) {
        const Rgb color = c.color;
        atlas.add(c.name, 600, 400, [color](cairo_t* cr) { card(cr, color); });
    }
    atlas.add("badge", 112, 112, [](cairo_t* cr) {
        circle(cr, 56, 56, 48);
        fillOutlined(cr, hex(0xFA5252), 7, kWhite);
    });
    atlas.add("page-dot", 56, 56, [](cairo_t* cr) {
        circle(cr, 28, 28, 20);
        fillOutlined(cr, kWhite, 5, kInk);
    });
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "menu", drawMenu);
}
