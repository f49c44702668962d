// The menus' own pictures: the meadow in pieces (its sky, its hills, and the sun, clouds,
// trees and flowers placed on it by each screen, so they find room at every screen shape and
// answer a tap), the five game cards, the album badge and the page dots of the game selection.
#include <cmath>

#include "BakeMain.h"
#include "Paint.h"
#include "SceneKit.h"

using namespace art;

namespace {

constexpr Rgb kInk = hex(0x6B3519);
constexpr Rgb kWhite = hex(0xFFFFFF);
// The meadow's pieces are drawn in the 1600 × 720 pixels of the whole meadow, at 100 pixels a
// unit: 16 units wide, a little more than a screen's 10 units tall is cut to 7.2.
constexpr double kHillsTop = 440;  // where the hills' picture starts in the meadow

// Flat bands rather than a gradient: it stretches sideways without a seam or a blur.
void sky(cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, 16.0 / 1280.0, 1.0);
    scenery::sky(cr, hex(0x74C0FC), hex(0xD0EBFF));
    cairo_restore(cr);
}

// Both hill lines and the little flowers in the grass; everything above them is clear.
void hills(cairo_t* cr) {
    cairo_translate(cr, 0, -kHillsTop);
    cairo_save(cr);
    cairo_scale(cr, 1600.0 / 1280.0, 1.0);
    scenery::hills(cr, 540, 34, 1.6, 0.1, hex(0x8CE99A));
    scenery::hills(cr, 610, 22, 2.3, 0.55, hex(0x69DB7C));
    cairo_restore(cr);
    const Rgb petals[] = {hex(0xFF8FAB), hex(0xFFFFFF), hex(0xB197FC), hex(0xFFA94D)};
    for (int i = 0; i < 28; ++i) {
        const double x = 30 + i * 57 + 18 * std::sin(i * 1.7);
        const double y = 650 + 40 * std::sin(i * 2.3 + 0.4);
        scenery::flower(cr, x, y, 0.9 + 0.25 * std::sin(i * 0.9), petals[i % 4]);
    }
}

// A card's plate: a thick rounded frame in the game's colour around a lighter window, with a
// few dots of confetti in the corners. Its rim is drawn again over the game's preview, so the
// window's rounded corners frame the moving picture.
constexpr double kCardW = 600, kCardH = 400;
void cardWindow(cairo_t* cr) {
    roundedRect(cr, 40, 34, kCardW - 80, kCardH - 112, 26);
}
void card(cairo_t* cr, Rgb color) {
    roundedRect(cr, 10, 18, kCardW - 20, kCardH - 24, 44);
    fillFlat(cr, outlineOf(color), 0.35);
    roundedRect(cr, 10, 8, kCardW - 20, kCardH - 24, 44);
    fillOutlined(cr, color, 7, kInk);
    cardWindow(cr);
    fillOutlined(cr, mix(color, kWhite, 0.75), 5, outlineOf(color));
    const double dots[][3] = {{28, 350, 7}, {52, 362, 5}, {548, 350, 7}, {572, 362, 5}};
    for (const auto& d : dots) {
        circle(cr, d[0], d[1], d[2]);
        fillFlat(cr, mix(color, kWhite, 0.5));
    }
}
// The plate with its window cut out, and the window's own outline.
void cardRim(cairo_t* cr, Rgb color) {
    card(cr, color);
    cairo_save(cr);
    cardWindow(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    cardWindow(cr);
    strokeRound(cr, outlineOf(color), 5);
}

void drawMenu(AtlasWriter& atlas) {
    atlas.add("menu-sky", 16, 720, sky);
    atlas.add("menu-hills", 1600, 720 - static_cast<int>(kHillsTop), hills, 0.5, 0.0);
    atlas.add("menu-sun", 200, 200, [](cairo_t* cr) { scenery::sun(cr, 100, 100, 58, 0.0); });
    atlas.add("menu-cloud", 250, 136, [](cairo_t* cr) { scenery::cloud(cr, 120, 78, 1.2); });
    atlas.add("menu-cloud-small", 190, 100, [](cairo_t* cr) { scenery::cloud(cr, 92, 46, 0.85); });
    // Stands on its pivot at the foot of the trunk.
    atlas.add(
        "menu-tree", 156, 194, [](cairo_t* cr) { scenery::tree(cr, 78, 182, 1.2); }, 0.5,
        12.0 / 194.0);
    const Rgb flowers[] = {hex(0xFF8FAB), hex(0xB197FC), hex(0xFFA94D)};
    for (int i = 0; i < 3; ++i) {
        const Rgb petals = flowers[i];
        atlas.add("menu-flower-" + std::to_string(i + 1), 70, 70,
                  [petals](cairo_t* cr) { scenery::flower(cr, 35, 35, 2.2, petals); });
    }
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
        atlas.add(std::string(c.name) + "-rim", 600, 400,
                  [color](cairo_t* cr) { cardRim(cr, color); });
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
