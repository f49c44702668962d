/*
 * Holds the drawing vocabulary the rest of the house art is built from, and the lookup that turns
 * an atlas name into its list of pieces. The helpers draw straight onto the cairo context they are
 * given; those that need a transform or a clip save the context first and restore it after, so
 * callers get their own state back. A lookup asks the four families of pieces in turn and stops at
 * the first that knows the name.
 */
#include "HouseArt.h"

#include <cmath>
#include <stdexcept>

#include "Books.h"
#include "HouseThings.h"
#include "Shapes.h"

namespace houseart {

using namespace art;
namespace lib = art::library;

const char* thingName(Thing thing) {
    switch (thing) {
        case Thing::Book:
            return "book";
        case Thing::Butterfly:
            return "butterfly";
        case Thing::Frog:
            return "frog";
        case Thing::Ghost:
            return "ghost";
        case Thing::Scarf:
            return "scarf";
        case Thing::Scissors:
            return "scissors";
        case Thing::Socks:
            return "socks";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "thing";
}

void drawThing(cairo_t* cr, Thing thing, double x, double y, double size, double angle, double sx,
               double sy) {
    cairo_save(cr);
    // Cairo applies the last transform first: the art is scaled, then turned, then moved. The
    // squash therefore follows the thing's own axes whatever its angle. With size 118 the scale is
    // 0.59, so 200 units become 118 pixels.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, lib::rad(angle));
    cairo_scale(cr, sx * size / 200.0, sy * size / 200.0);
    switch (thing) {
        case Thing::Book:
            lib::openBook(cr);
            break;
        case Thing::Butterfly:
            lib::butterfly(cr);
            break;
        case Thing::Frog:
            lib::frog(cr);
            break;
        case Thing::Ghost:
            lib::ghost(cr);
            break;
        case Thing::Scarf:
            lib::scarf(cr);
            break;
        case Thing::Scissors:
            lib::scissors(cr);
            break;
        case Thing::Socks:
            lib::socks(cr);
            break;
    }
    cairo_restore(cr);
}

void inked(cairo_t* cr, Rgb fill) {
    fillOutlined(cr, fill, kOutline, lib::kInk);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill) {
    roundedRect(cr, x, y, w, h, r);
    inked(cr, fill);
}

Rgb darker(Rgb c, double amount) {
    // The blend is with a brown, not black, which keeps shades warm.
    return mix(c, hex(0x5a2e1a), amount);
}

Rgb lighter(Rgb c, double amount) {
    return mix(c, hex(0xFFFFFF), amount);
}

void woodPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill) {
    panel(cr, x, y, w, h, r, fill);
    // The clip keeps the square-ended bands inside the rounded corners, and the restore below
    // removes it.
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    // Light from above: a bright band at the top, a soft shade at the bottom.
    cairo_rectangle(cr, x, y, w, std::min(14.0, h * 0.2));
    fillFlat(cr, lib::kWhite, 0.28);
    // Both bands shrink on low panels: at h = 50 this one is 9 px high, and it stays at 12 from
    // about h = 67.
    cairo_rectangle(cr, x, y + h - std::min(12.0, h * 0.18), w, std::min(12.0, h * 0.18));
    fillFlat(cr, darker(fill, 0.5), 0.25);
    cairo_restore(cr);
}

void knob(cairo_t* cr, double x, double y, double r, Rgb fill) {
    circle(cr, x, y, r);
    fillOutlined(cr, fill, 3.5, lib::kInk);
    circle(cr, x - r * 0.3, y - r * 0.3, r * 0.35);
    fillFlat(cr, lib::kWhite, 0.7);
}

void handleBar(cairo_t* cr, double x, double y, double w, Rgb fill) {
    capsule(cr, x - w / 2, y, x + w / 2, y, 12);
    fillOutlined(cr, fill, 3.5, lib::kInk);
}

void softShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    cairo_save(cr);
    // The gradient is made for a unit circle and stretched into an ellipse, so rx and ry must not
    // be zero: cairo rejects a scale of zero and puts the context in an error state.
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.25, 0.12, 0.05, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.25, 0.12, 0.05, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.12, 0.05, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this gives up only the one from
    // creation.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void glassPane(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    roundedRect(cr, x, y, w, h, r);
    fillFlat(cr, hex(0xD0F4FF), alpha);
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    // Each glint leans right by 0.55 of the height. On a pane 100 by 200 the first ends at 22 +
    // 110 = 132, beyond the edge, and the clip trims it.
    for (double off : {0.22, 0.42}) {
        cairo_move_to(cr, x + w * off, y + h);
        cairo_line_to(cr, x + w * off + h * 0.55, y);
        strokeRound(cr, lib::kWhite, off < 0.3 ? 14 : 7, 0.55);
    }
    cairo_restore(cr);
    roundedRect(cr, x, y, w, h, r);
    strokeRound(cr, lib::kInk, 4);
}

const std::vector<std::string>& atlasNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names = {
        "house-common",         "house-fireplace",    "house-dining",         "house-bedroom",
        "house-bathroom",       "house-kitchen",      "house-fire",           "house-curtain",
        "house-door-wood",      "house-door-white",   "house-door-glass",     "house-wardrobe-door",
        "house-entrance-door",  "house-fridge-door",  "house-toybox-lid",     "house-tablecloth",
        "house-shower-curtain", "house-tap-water",    "house-shower-water",   "house-steam",
        "house-book-peek",      "house-book-hop",     "house-butterfly-peek", "house-butterfly-hop",
        "house-frog-peek",      "house-frog-hop",     "house-scarf-peek",     "house-scarf-hop",
        "house-scissors-peek",  "house-scissors-hop", "house-socks-peek",     "house-socks-hop",
        "house-ghost-float",    "house-ui",
    };
    return names;
}

std::vector<Piece> atlasPieces(const std::string& atlas) {
    std::vector<Piece> pieces;
    // The order matters only if two families know a name: the earlier one wins.
    if (roomPieces(atlas, pieces) || motionPieces(atlas, pieces) || thingPieces(atlas, pieces) ||
        interfacePieces(atlas, pieces)) {
        return pieces;
    }
    throw std::invalid_argument("no house atlas named \"" + atlas + "\"");
}

}  // namespace houseart
