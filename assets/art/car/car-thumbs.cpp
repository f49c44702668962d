// A small picture of each board of the Car game, for the menu's background buttons
// ("thumb-<board>"): its ground, a winding road with the car of its level, and its scenery.
#include <cmath>
#include <string>

#include "BakeMain.h"
#include "CarScenery.h"
#include "CarTopViews.h"
#include "Shapes.h"

using namespace art;
using namespace art::library;

namespace {

constexpr int kThumbW = 236;
constexpr int kThumbH = 152;

struct Thumb {
    const char* board;
    Rgb ground;
    Rgb speck;
    const char* back[3];   // scenery along the top
    const char* front[2];  // scenery at the bottom corners
    void (*car)(cairo_t*);
};

// The scenery's base point (baseX, baseY) lands on (x, y): the last translate acts first on the
// drawing, then the scale, then the move. Growing a piece therefore leaves its foot where it
// stands. A name the scenery list lacks draws nothing.
void piece(cairo_t* cr, const char* name, double x, double y, double scale) {
    const car::SceneryPiece* p = car::sceneryPiece(name);
    if (p == nullptr) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -p->baseX, -p->baseY);
    p->draw(cr);
    cairo_restore(cr);
}

void thumbnail(cairo_t* cr, const Thumb& t) {
    cairo_save(cr);
    roundedRect(cr, 0, 0, kThumbW, kThumbH, 18);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kThumbW, kThumbH);
    fillFlat(cr, t.ground);
    for (int i = 0; i < 18; ++i) {
        // Taking the multiples modulo the picture size scatters the specks without random numbers,
        // so each bake gives the same picture. For i = 4, x is 246.8 - 236 = 10.8, y is 160.2 -
        // 152 = 8.2 and the radius is 4.
        circle(cr, std::fmod(i * 61.7, kThumbW), std::fmod(i * 37.3 + 11, kThumbH), 3 + i % 3);
        fillFlat(cr, t.speck, 0.5);
    }
    piece(cr, t.back[0], 40, 48, 0.3);
    piece(cr, t.back[1], 118, 40, 0.28);
    piece(cr, t.back[2], 196, 48, 0.3);
    // A road winding across, with a car on it.
    cairo_move_to(cr, -10, 112);
    // The same curve is laid for all three strokes, so its points must stay equal. Width 34 under
    // 26 leaves a 4 pixel edge on both sides, and the ends lie 10 pixels outside the picture,
    // where the clip hides them.
    cairo_curve_to(cr, 60, 70, 150, 140, 246, 88);
    strokeRound(cr, kInk, 34);
    cairo_move_to(cr, -10, 112);
    cairo_curve_to(cr, 60, 70, 150, 140, 246, 88);
    strokeRound(cr, hex(0x8E8796), 26);
    cairo_move_to(cr, -10, 112);
    cairo_curve_to(cr, 60, 70, 150, 140, 246, 88);
    const double dashes[] = {9, 9};
    cairo_set_dash(cr, dashes, 2, 0);
    strokeRound(cr, kLemon, 4);
    // Without this reset the outlines of the front scenery and the car would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    piece(cr, t.front[0], 24, 150, 0.3);
    piece(cr, t.front[1], 212, 152, 0.3);
    cairo_save(cr);
    cairo_translate(cr, 92, 104);
    // About 11 degrees clockwise, following the road's downward slope at this spot.
    cairo_rotate(cr, 0.2);
    cairo_scale(cr, 0.26, 0.26);
    t.car(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "car-thumbs", [](AtlasWriter& atlas) {
        const Thumb thumbs[] = {
            {"board-meadow",
             hex(0x8FD16A),
             hex(0xB2F2BB),
             {"meadow-tree", "meadow-bush", "meadow-tree"},
             {"meadow-flowers", "meadow-bush"},
             car::vanTop},
            {"board-beach",
             hex(0xF7DFA3),
             hex(0xFFF3BF),
             {"beach-palm", "beach-umbrella", "beach-palm"},
             {"beach-castle", "beach-bucket"},
             car::carTop},
            {"board-snow",
             hex(0xEEF5FF),
             hex(0xFFFFFF),
             {"snow-pine", "snow-man", "snow-pine"},
             {"snow-drift", "snow-pine"},
             car::jeepTop},
            {"board-farm",
             hex(0xB6D26E),
             hex(0xE9FAC8),
             {"farm-barn", "farm-fence", "farm-sunflower"},
             {"farm-hay", "farm-pumpkin"},
             car::cabrioTop},
            {"board-speedway",
             hex(0x9ACD7A),
             hex(0xD3F9D8),
             {"speed-stand", "speed-flag", "speed-stand"},
             {"speed-tyres", "speed-tyres"},
             car::racingCarTop},
        };
        for (const Thumb& t : thumbs) {
            // The callback takes its own copy of t, because the array is gone once this lambda
            // returns.
            atlas.add(std::string("thumb-") + t.board, kThumbW, kThumbH,
                      [t](cairo_t* cr) { thumbnail(cr, t); });
        }
    });
}
