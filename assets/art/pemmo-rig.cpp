// pemmo-rig OUTPUT.png: a contact sheet of the hero rig, for looking at the poses the games'
// animations are built from: the views, the walk and run cycles, a jump, the cart, leaps,
// tumbles and falls, and props in his hands. Not an atlas: nothing in the game loads it.
#include <cairo.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "Paint.h"
#include "PemmoMoves.h"
#include "PemmoPainter.h"

using namespace art;

namespace {

// The scaled frame has to fit the cell's width: 176 / 0.62 allows a frame of about 283 pixels
// before neighbours overlap.
constexpr double kScale = 0.62;  // a frame in a cell
// The height leaves room for the label: the ground line at frame y = 292 lands 4 + 292 * 0.62 =
// 185 pixels down the cell, and the label's baseline is at 218 - 14 = 204.
constexpr int kCellW = 176, kCellH = 218;
constexpr int kColumns = 8;
constexpr int kMargin = 24, kTitle = 34;

using Decor = std::function<void(cairo_t*)>;

// Filled by position in rows(), so the order of the members matters. A cell that leaves out the
// last one gets an empty function, which main() tests for before calling.
struct Cell {
    std::string label;
    PemmoPose pose;
    Decor behind = nullptr;  // drawn in frame pixels, before the hero and after him
    Decor front = nullptr;
};

// May hold more cells than fit side by side: main() wraps them after kColumns, and an empty row
// would take up its title alone.
struct Row {
    std::string title;
    std::vector<Cell> cells;
};

// A plain wooden cart seen from the side, his seat on frame y = 262: the back behind him, the
// front panel and wheels over his legs.
void cartBack(cairo_t* cr) {
    // Spans y = 206 to 276; from 240 down the front panel covers it, so the upper part is what
    // shows behind his back.
    roundedRect(cr, 40, 206, 40, 70, 12);
    fillOutlined(cr, hex(0xC8884B), 4, hex(0x6B3519));
}

void cartFront(cairo_t* cr) {
    // Its top at y = 240 is 22 pixels above the seat at 262, which hides his lap and legs. The
    // wheels come after the panel and reach y = 308, below the usual ground line, so the cells
    // with a cart have no ground line.
    roundedRect(cr, 36, 240, 190, 44, 14);
    fillOutlined(cr, hex(0xE0A35E), 4, hex(0x6B3519));
    for (double x : {80.0, 186.0}) {
        circle(cr, x, 288, 20);
        fillOutlined(cr, hex(0x5C4033), 4, hex(0x3A2418));
        circle(cr, x, 288, 7);
        fillFlat(cr, hex(0xDEE2E6));
    }
}

// Passed as the decor behind the hero, so his feet are painted over the line.
void groundLine(cairo_t* cr) {
    cairo_move_to(cr, 6, 292);
    cairo_line_to(cr, PemmoPainter::kWidth - 6, 292);
    strokeRound(cr, hex(0xB7A99A), 3);
}

// Samples the timeline into the given number of poses and numbers the labels from 1, as the
// timelines count their frames: "walk 1" to "walk 8" for 8 frames.
std::vector<Cell> cycle(const std::string& name, const PoseTimeline& t, int frames) {
    std::vector<Cell> cells;
    const auto poses = t.frames(frames);
    for (int i = 0; i < frames; ++i) {
        cells.push_back({name + " " + std::to_string(i + 1), poses[i], groundLine, nullptr});
    }
    return cells;
}

// Takes the pose by value, changes that copy and returns it, so a ready-made pose can be adjusted
// inside a braced list. Passing {} starts from the default pose.
PemmoPose with(PemmoPose p, const std::function<void(PemmoPose&)>& change) {
    change(p);
    return p;
}

// Describes the whole sheet as data and paints nothing; the order of the rows here is their order
// on the page.
std::vector<Row> rows() {
    std::vector<Row> out;
    const Decor g = groundLine;

    PemmoPose headBack = PemmoMoves::walk(1).at(1);
    // The body walks right (turn 1) while the head turns the other way, hence the negative sign.
    headBack.headTurn = -0.8;
    headBack.mouthOpen = 0.5;
    PemmoPose mirrored;
    mirrored.turn = 1;
    // The sign of turn gives the side and its size how far he turns: 0 is the front, 0.5
    // three-quarter, 1 a full side view.
    out.push_back({"Views",
                   {{"front", PemmoPose{}, g, nullptr},
                    {"three-quarter right", with({}, [](PemmoPose& p) { p.turn = 0.5; }), g},
                    {"side right", with({}, [](PemmoPose& p) { p.turn = 1; }), g},
                    {"side left", with({}, [](PemmoPose& p) { p.turn = -1; }), g},
                    {"three-quarter left", with({}, [](PemmoPose& p) { p.turn = -0.5; }), g},
                    {"a quarter right", with({}, [](PemmoPose& p) { p.turn = 0.25; }), g},
                    {"looking back", headBack, g},
                    {"cheer, three-quarter",
                     with(PemmoMoves::apex(0.5),
                          [](PemmoPose& p) {
                              p.bodyY = 10;
                              // The apex pose brings its own jumping legs and forward arms. They
                              // are set to 0 here so that the arms raised sideways, with the 140
                              // and 74 of the cheer in "pemmo-hands-up", decide the picture.
                              p.leftHip = p.rightHip = 0;
                              p.leftKnee = p.rightKnee = 0;
                              p.leftArmForward = 0;
                              p.rightArmForward = 0;
                              p.leftArm = p.rightArm = 140;
                              p.leftArmLength = 74;
                              p.rightArmLength = 74;
                          }),
                     g}}});
    out.push_back({"Walk, side right (8 frames)", cycle("walk", PemmoMoves::walk(1), 8)});
    out.push_back({"Run, side right (8 frames)", cycle("run", PemmoMoves::run(1), 8)});
    {
        Row r{"Run, three-quarter and side left", {}};
        // All 8 frames are sampled and every second one is kept, so frames 1, 3, 5 and 7 keep
        // their numbers and can be compared with the full run above. Two directions of 4 cells
        // fill one line of 8.
        const auto quarter = cycle("run 3/4", PemmoMoves::run(0.5), 8);
        const auto left = cycle("run left", PemmoMoves::run(-1), 8);
        for (int i = 0; i < 8; i += 2) {
            r.cells.push_back(quarter[i]);
        }
        for (int i = 0; i < 8; i += 2) {
            r.cells.push_back(left[i]);
        }
        out.push_back(r);
    }
    // The in-between poses are blended from the two poses around them, which shows whether the rig
    // passes smoothly from one to the other.
    out.push_back({"Jump",
                   {{"crouch", PemmoMoves::crouch(), g},
                    {"take-off", PemmoMoves::takeOff(), g},
                    {"rising", blend(PemmoMoves::takeOff(), PemmoMoves::apex(), 0.5), g},
                    {"apex", PemmoMoves::apex(), g},
                    {"falling", PemmoMoves::falling(), g},
                    {"landing", PemmoMoves::landing(), g},
                    {"settle, turning to us", blend(PemmoMoves::landing(), PemmoPose{}, 0.6), g},
                    {"jump, front",
                     with(PemmoMoves::takeOff(0),
                          [](PemmoPose& p) {
                              p.leftArmForward = p.rightArmForward = 0;
                              p.leftArm = p.rightArm = 140;
                              p.leftArmLength = p.rightArmLength = 74;
                          }),
                     g}}});
    // The 262 given to seated() is the seat height the cart is drawn for; change one and the other
    // has to follow. The cart has a side view alone, so the front view sits above the ground line
    // without it.
    out.push_back(
        {"Cart, leaps",
         {{"seated", PemmoMoves::seated(1, 262), cartBack, cartFront},
          {"seated, cheering",
           with(PemmoMoves::seated(1, 262),
                [](PemmoPose& p) {
                    // Raised arms pass behind his head, long enough to wave
                    // above it.
                    p.armsBehindHead = true;
                    // The arms differ by 12, so in the side view one doesn't lie exactly over the
                    // other.
                    p.leftArmForward = 168;
                    p.rightArmForward = 156;
                    p.leftArmLength = p.rightArmLength = 128;
                    p.happyEyes = 1;
                    p.mouthOpen = 1;
                }),
           cartBack, cartFront},
          {"seated, three-quarter", PemmoMoves::seated(0.5, 262), cartBack, cartFront},
          {"seated, front", PemmoMoves::seated(0, 262), g},
          {"leap", PemmoMoves::leap(), g},
          {"leap, tucked", with(PemmoMoves::apex(), [](PemmoPose& p) { p.spin = 20; }), g},
          {"double jump",
           with(PemmoMoves::apex(),
                [](PemmoPose& p) {
                    p.spin = -30;
                    p.bodyY = 40;
                    p.armsBehindHead = true;
                    p.leftArmForward = 170;
                    p.rightArmForward = 160;
                    p.leftArmLength = p.rightArmLength = 126;
                }),
           g},
          {"leap left", PemmoMoves::leap(-1), g}}});
    {
        Row r{"Tumble (spin about the middle)", {}};
        // Steps of 45 give 0 to 315, eight cells; 360 is left out because it would repeat the
        // first.
        for (int a = 0; a < 360; a += 45) {
            PemmoPose p = PemmoMoves::falling();
            // Without the height of the fall, all cells turn the same pose at the same level and
            // differ in the angle alone.
            p.bodyY = 0;
            p.spin = a;
            r.cells.push_back({std::to_string(a) + " degrees", p, g});
        }
        out.push_back(r);
    }
    out.push_back({"Trips and falls",
                   {{"tripping",
                     with(PemmoMoves::falling(),
                          [](PemmoPose& p) {
                              p.bodyY = 6;
                              p.spin = 30;
                              // Hips of opposite sign swing one leg back and the other forward, 80
                              // apart, for a stumble.
                              p.leftHip = -30;
                              p.rightHip = 50;
                              p.rightKnee = 60;
                              p.leftArmForward = p.rightArmForward = 120;
                          }),
                     g},
                    {"face down", PemmoMoves::lying(1, false), g},
                    {"on his back", PemmoMoves::lying(1, true), g},
                    {"face down, left", PemmoMoves::lying(-1, false), g},
                    {"dazed, sitting up",
                     with(PemmoMoves::seated(0.5),
                          [](PemmoPose& p) {
                              // seated() is called without a seat height here and takes its
                              // default, as there is no cart; the shadow is switched on by hand.
                              p.shadow = 1;
                              p.eyeOpen = 0.3;
                              p.headTilt = 10;
                              p.leftArmForward = p.rightArmForward = 20;
                              p.mouthOpen = 0.3;
                              p.surprise = 1;
                          }),
                     g}}});
    out.push_back({"Props",
                   {{"plane held up",
                     with({},
                          [](PemmoPose& p) {
                              // The plane keeps the default hand and so raises the right arm. The
                              // sock below sets propHand to -1 and lifts the left arm: hand and
                              // arm have to be chosen together, or the prop sits on an arm that
                              // hangs down.
                              p.rightArm = 156;
                              p.rightArmLength = 74;
                              p.happyEyes = 1;
                              p.mouthOpen = 0.9;
                              p.prop = "plane";
                              p.propScale = 0.5;
                              p.propAngle = -12;
                          }),
                     g},
                    {"book caught",
                     with({},
                          [](PemmoPose& p) {
                              p.turn = 1;
                              p.leftArmForward = 74;
                              p.rightArmForward = 84;
                              p.leftArmLength = p.rightArmLength = 46;
                              p.prop = "winged-book";
                              p.propHand = -1;
                              // The layer decides what covers the prop; the ball below uses Hand
                              // instead, to compare the two.
                              p.propLayer = PemmoPose::PropLayer::Front;
                              p.propScale = 0.42;
                              p.propAngle = -6;
                              p.happyEyes = 1;
                              p.mouthOpen = 0.8;
                          }),
                     g},
                    {"a sock",
                     with({},
                          [](PemmoPose& p) {
                              p.turn = 0.5;
                              p.leftArmForward = 80;
                              p.leftArmLength = 44;
                              p.prop = "sock";
                              p.propHand = -1;
                              p.propScale = 0.36;
                              p.lookX = -0.6;
                              p.mouthOpen = 0.5;
                              p.surprise = 1;
                          }),
                     g},
                    {"grabbing the helicopter",
                     with(PemmoMoves::apex(),
                          [](PemmoPose& p) {
                              // Takes away the apex's own height, so that the long arms and the
                              // helicopter above him have more room in the frame.
                              p.bodyY = 0;
                              p.armsBehindHead = true;
                              p.leftArmForward = 166;
                              p.rightArmForward = 150;
                              p.leftArmLength = 104;
                              p.rightArmLength = 90;
                              p.prop = "helicopter";
                              p.propHand = -1;
                              p.propScale = 0.46;
                          }),
                     g},
                    {"a ball to carry",
                     with({},
                          [](PemmoPose& p) {
                              p.turn = 1;
                              p.leftArmForward = 56;
                              p.rightArmForward = 64;
                              p.leftArmLength = p.rightArmLength = 44;
                              p.prop = "beach-ball";
                              p.propHand = -1;
                              p.propLayer = PemmoPose::PropLayer::Hand;
                              p.propScale = 0.42;
                              // Shifts the ball away from the hand that holds it, since both arms
                              // reach for it.
                              p.propX = 14;
                              p.propY = 4;
                              p.happyEyes = 1;
                              p.mouthOpen = 0.6;
                          }),
                     g},
                    {"scratching his head",
                     with({},
                          [](PemmoPose& p) {
                              p.rightArm = 148;
                              p.rightArmLength = 76;
                              p.headTilt = -8;
                              p.lookX = -0.6;
                              p.eyeOpen = 0.4;
                              p.lookY = -1;
                          }),
                     g}}});
    return out;
}

// The y is the text's baseline, not its top. Sizes above 14 are bold, which separates the row
// titles (18) from the cell labels (12).
void label(cairo_t* cr, double x, double y, const std::string& text, double size, bool centred) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           size > 14 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    // Measured after the font and size are set, because the extents depend on both.
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the visible ink: with x = 100, a width of 60 and a bearing of 2 the text starts at
    // 68 and its ink runs from 70 to 130.
    cairo_move_to(cr, centred ? x - ext.width / 2 - ext.x_bearing : x, y);
    setColor(cr, hex(0x3A2418));
    cairo_show_text(cr, text.c_str());
}

}  // namespace

// Works in two passes over the same rows: the first adds up the height, since the surface needs
// its size before anything is drawn, and the second paints. Returns 2 for a wrong call and 1 when
// the picture can't be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT.png\n";
        return 2;
    }
    const std::vector<Row> sheet = rows();
    int height = kMargin;
    for (const Row& r : sheet) {
        // Rounds up to whole lines: 5 or 8 cells take one line, 9 would take two.
        const int lines = (static_cast<int>(r.cells.size()) + kColumns - 1) / kColumns;
        height += kTitle + lines * kCellH;
    }
    const int width = 2 * kMargin + kColumns * kCellW;
    // The height so far includes the top margin; the bottom one is added here.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height + kMargin);
    cairo_t* cr = cairo_create(out);
    // A new RGB24 surface starts out black, so the whole page is painted first.
    setColor(cr, hex(0xFFFBF5));
    cairo_paint(cr);
    double y = kMargin;
    for (const Row& r : sheet) {
        label(cr, kMargin, y + 22, r.title, 18, false);
        y += kTitle;
        for (std::size_t i = 0; i < r.cells.size(); ++i) {
            const Cell& c = r.cells[i];
            const double x = kMargin + static_cast<double>(i % kColumns) * kCellW;
            const double top = y + static_cast<double>(i / kColumns) * kCellH;
            // An inset of 3 pixels on each side leaves gaps of 6 between neighbouring cells.
            roundedRect(cr, x + 3, top + 3, kCellW - 6, kCellH - 6, 10);
            setColor(cr, hex(0xEEF6FF));
            cairo_fill(cr);
            cairo_save(cr);
            // Moved before scaling, so the centring and the 4 pixels from the top count in page
            // pixels, while the decor and the hero draw in frame pixels.
            cairo_translate(cr, x + (kCellW - PemmoPainter::kWidth * kScale) / 2, top + 4);
            cairo_scale(cr, kScale, kScale);
            // Calling an empty std::function throws, hence the test here and for the front.
            if (c.behind) {
                c.behind(cr);
            }
            PemmoPainter::draw(cr, c.pose);
            if (c.front) {
                c.front(cr);
            }
            // Back to page pixels, or the label and the following cells would be shrunk and
            // shifted too.
            cairo_restore(cr);
            label(cr, x + kCellW / 2.0, top + kCellH - 14, c.label, 12, true);
        }
        // Has to count lines as the height loop does, or the last rows would run off the page or
        // leave a blank strip.
        y += static_cast<double>((r.cells.size() + kColumns - 1) / kColumns) * kCellH;
    }
    // The surface outlives the context, because out holds its own reference until the file is
    // written.
    cairo_destroy(cr);
    // Cairo keeps an earlier error in the surface and returns it here, so a surface that couldn't
    // be created is also reported by this check.
    const cairo_status_t status = cairo_surface_write_to_png(out, argv[1]);
    cairo_surface_destroy(out);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << argv[0] << ": cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
