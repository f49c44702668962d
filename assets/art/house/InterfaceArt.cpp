// The House game's interface pictures: the things' icons, the bar's slots and backing, the
// countdown bubble.
#include <cmath>

#include "HouseArt.h"
#include "Shapes.h"

namespace houseart {

using namespace art;
namespace lib = art::library;

namespace {

// The bar's backing: a rounded band cut in three, so that its ends stay round at any width.
void barPart(cairo_t* cr, int part) {
    const double h = 150, r = 62;
    cairo_save(cr);
    // Each part draws the same band and keeps its own third.
    const double offset = part == 0 ? 0 : (part == 1 ? -80 : -160);
    cairo_translate(cr, offset, 0);
    roundedRect(cr, 8, 10, 224, h - 20, r);
    fillOutlined(cr, hex(0xFFF4E0), 6, lib::kInk);
    roundedRect(cr, 20, 22, 200, h - 44, r - 12);
    fillFlat(cr, hex(0xFFE8CC), 0.9);
    cairo_restore(cr);
}

}  // namespace

bool interfacePieces(const std::string& atlas, std::vector<Piece>& pieces) {
    if (atlas != "house-ui") {
        return false;
    }
    for (Thing thing : {Thing::Book, Thing::Butterfly, Thing::Frog, Thing::Ghost, Thing::Scarf,
                        Thing::Scissors, Thing::Socks}) {
        pieces.push_back({std::string("icon-") + thingName(thing), 136, 136, 0.5, 0.5,
                          [thing](cairo_t* cr) { drawThing(cr, thing, 68, 68, 118); }});
    }
    // A slot: a round badge the bar tints (pale while the thing is hidden, gold once found).
    pieces.push_back({"slot", 136, 136, 0.5, 0.5, [](cairo_t* cr) {
                          circle(cr, 68, 68, 60);
                          fillOutlined(cr, lib::kWhite, 5, lib::kInk);
                          circle(cr, 68, 68, 50);
                          fillFlat(cr, hex(0xF1F3F5), 0.9);
                          lib::sheen(cr, 48, 40, 20, 10, 0.8);
                      }});
    // Behind an icon of the row: a soft glowing disc.
    pieces.push_back({"glow", 160, 160, 0.5, 0.5, [](cairo_t* cr) {
                          cairo_pattern_t* p = cairo_pattern_create_radial(80, 80, 10, 80, 80, 78);
                          cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.92, 0.95);
                          cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.96, 0.8, 0.6);
                          cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.7, 0);
                          cairo_set_source(cr, p);
                          circle(cr, 80, 80, 78);
                          cairo_fill(cr);
                          cairo_pattern_destroy(p);
                      }});
    for (int part = 0; part < 3; ++part) {
        const char* name = part == 0 ? "bar-left" : (part == 1 ? "bar-middle" : "bar-right");
        pieces.push_back({name, 80, 150, 0.5, 0.5, [part](cairo_t* cr) { barPart(cr, part); }});
    }
    // The countdown's bubble: a round cloud the numbers sit in.
    pieces.push_back({"count-bubble", 220, 220, 0.5, 0.5, [](cairo_t* cr) {
                          for (int i = 0; i < 9; ++i) {
                              const double a = 2 * M_PI * i / 9.0;
                              circle(cr, 110 + 70 * std::cos(a), 110 + 70 * std::sin(a), 34);
                          }
                          circle(cr, 110, 110, 78);
                          fillOutlined(cr, lib::kWhite, 6, hex(0x9775FA));
                          lib::sparkle(cr, 36, 40, 14);
                          lib::sparkle(cr, 186, 178, 11);
                      }});
    return true;
}

}  // namespace houseart
