// The tutorial hand: a friendly cartoon hand pointing with its index finger, open
// ("tutorial-hand-released", also frame 1) and pressing with a small ring where it touches
// ("tutorial-hand-pressed", frame 2).
#include <cmath>

#include "BakeMain.h"
#include "Paint.h"

using namespace art;

namespace {

constexpr Rgb kSkin = hex(0xFFFFFF);
constexpr Rgb kInk = hex(0x6B3519);

// Fingertip at (96, 30) of a 192×224 frame; `press` bends the finger and squashes the hand.
void hand(cairo_t* cr, double press) {
    cairo_save(cr);
    cairo_translate(cr, 96, 30 + press * 10);
    if (press > 0) {
        // The ring of the touch, drawn under the fingertip.
        for (double r : {26.0, 40.0}) {
            circle(cr, 0, -4, r);
            strokeRound(cr, hex(0xFFD43B), 6, r < 30 ? 0.9 : 0.5);
        }
    }
    cairo_scale(cr, 1, 1 - 0.06 * press);
    // Index finger.
    capsule(cr, 0, 0, 0, 90 - press * 14, 34);
    fillOutlined(cr, kSkin, 6, kInk);
    // Palm with the folded fingers and thumb.
    roundedRect(cr, -20, 60, 92, 96, 38);
    fillOutlined(cr, kSkin, 6, kInk);
    for (double x : {22.0, 44.0}) {
        capsule(cr, x, 68, x + 2, 96, 26);
        fillOutlined(cr, kSkin, 5, kInk);
    }
    capsule(cr, -22, 104, -40, 82, 28);
    fillOutlined(cr, kSkin, 6, kInk);
    roundedRect(cr, -8, 118, 72, 50, 20);
    fillOutlined(cr, hex(0x74C0FC), 6, kInk);
    // Fingernail.
    roundedRect(cr, -8, 2, 16, 16, 7);
    fillFlat(cr, hex(0xFFD6E0));
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "tutorial-hand", [](AtlasWriter& atlas) {
        // Pivot at the fingertip, so the hand points where it is placed.
        atlas.addFrame(
            192, 224, [](cairo_t* cr) { hand(cr, 0); }, 0.5, 1 - 30.0 / 224);
        atlas.addFrame(
            192, 224, [](cairo_t* cr) { hand(cr, 1); }, 0.5, 1 - 30.0 / 224);
        atlas.alias("tutorial-hand-released", "tutorial-hand_1");
        atlas.alias("tutorial-hand-pressed", "tutorial-hand_2");
    });
}
