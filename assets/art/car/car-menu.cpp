// The Car game's own menu: the tile behind each car's picture (and its greyed twin for a car
// not yet won) and the frame of a board background's button. The pictures on them come from
// other atlases (the stickers, car-thumbs, car-board's padlock and tick). Pictures only, no
// words.
#include <cmath>
#include <string>

#include "BakeMain.h"
#include "Shapes.h"

using namespace art;
using namespace art::library;

namespace {

void tile(cairo_t* cr, bool locked) {
    const Rgb sky = locked ? hex(0xCED4DA) : hex(0xA5D8FF);
    const Rgb road = locked ? hex(0xADB5BD) : hex(0x8E8796);
    roundedRect(cr, 14, 22, 228, 228, 40);
    fillFlat(cr, kInk, 0.25);
    roundedRect(cr, 14, 12, 228, 228, 40);
    fillOutlined(cr, sky, 6, kInk);
    cairo_save(cr);
    roundedRect(cr, 14, 12, 228, 228, 40);
    cairo_clip(cr);
    ellipse(cr, 128, 40, 110, 40);
    fillFlat(cr, kWhite, 0.3);
    cairo_rectangle(cr, 0, 180, 256, 80);
    fillFlat(cr, locked ? hex(0xB8BEC4) : hex(0x8FD16A));
    cairo_rectangle(cr, 0, 196, 256, 30);
    fillFlat(cr, road);
    for (int i = 0; i < 5; ++i) {
        roundedRect(cr, 10 + i * 56.0, 208, 30, 6, 3);
        fillFlat(cr, locked ? hex(0xE9ECEF) : kLemon);
    }
    cairo_restore(cr);
    roundedRect(cr, 14, 12, 228, 228, 40);
    strokeRound(cr, kInk, 6);
}

void frame(cairo_t* cr) {
    roundedRect(cr, 8, 14, 240, 156, 26);
    fillFlat(cr, kInk, 0.25);
    roundedRect(cr, 8, 6, 240, 156, 26);
    fillOutlined(cr, kWhite, 5, kInk);
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "car-menu", [](AtlasWriter& atlas) {
        atlas.add("car-button", 256, 256, [](cairo_t* cr) { tile(cr, false); });
        atlas.add("car-button-locked", 256, 256, [](cairo_t* cr) { tile(cr, true); });
        atlas.add("board-frame", 256, 176, frame);
    });
}
