// The interface kit every screen shares: round buttons with white symbols, page arrows, a
// panel, the parts of the progress widgets. Symbols only, no text, so a child who cannot read
// yet understands every button.
#include <cmath>
#include <functional>

#include "BakeMain.h"
#include "Paint.h"
#include "Shapes.h"

using namespace art;
using art::library::starPath;

namespace {

constexpr Rgb kWhite = hex(0xFFFFFF);
constexpr Rgb kInk = hex(0x6B3519);
// Only the sprite size and the disc's centre follow this value. The disc radius of 80, the line
// widths and the symbols are fixed numbers, so a larger kButton adds empty margin instead of a
// larger button.
constexpr int kButton = 192;

using Symbol = std::function<void(cairo_t*)>;  // draws a path centred on (0, 0), about ±40

// A round glossy-free button: shadow, outlined disc, a soft lighter top and a white symbol.
void roundButton(cairo_t* cr, Rgb color, const Symbol& symbol, bool dimmed = false) {
    const double c = kButton / 2.0;
    // base also colours the shadow, the highlight and the symbol's outline, so dimming here greys
    // them together; only the disc's ink outline and the white of the symbol stay the same.
    const Rgb base = dimmed ? mix(color, hex(0xB8B0A8), 0.7) : color;
    ellipse(cr, c, c + 10, 80, 78);
    fillFlat(cr, outlineOf(base), 0.45);
    circle(cr, c, c, 80);
    fillOutlined(cr, base, 6, kInk);
    // A lighter upper half gives the disc a soft, pressable roundness without gloss.
    cairo_save(cr);
    // The same circle serves as a clip so that the lighter ellipse cannot spill over the disc's
    // edge. The restore below lifts the clip again before the symbol is drawn.
    circle(cr, c, c, 80);
    cairo_clip(cr);
    ellipse(cr, c, c - 34, 66, 44);
    fillFlat(cr, mix(base, kWhite, 0.25));
    cairo_restore(cr);
    // A symbol only leaves a path around (0, 0); filling and outlining it happens here. Because of
    // the save and restore, a symbol may move the origin itself, as the speaker of button-sound-on
    // does, without shifting what the caller draws afterwards.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    symbol(cr);
    fillOutlined(cr, kWhite, 5, outlineOf(base));
    cairo_restore(cr);
}

void playSymbol(cairo_t* cr) {
    // The three curves round the corners. A curve stops short of its control points: the tip on
    // the right reaches (36 + 3 * 42 + 3 * 42 + 36) / 8 = 40.5, not 42.
    cairo_move_to(cr, -22, -36);
    cairo_curve_to(cr, -28, -40, -34, -36, -34, -28);
    cairo_line_to(cr, -34, 28);
    cairo_curve_to(cr, -34, 36, -28, 40, -22, 36);
    cairo_line_to(cr, 36, 6);
    cairo_curve_to(cr, 42, 2, 42, -2, 36, -6);
    cairo_close_path(cr);
}

void arrowSymbol(cairo_t* cr, double dir) {
    // A fat arrow pointing left (dir -1) or right (+1).
    auto x = [dir](double v) { return -dir * v; };
    // The coordinates are written for the left arrow: with dir -1, x(-38) is -38 and the tip lies
    // on the left, while with dir +1 it becomes 38. Other values of dir would stretch the arrow.
    cairo_move_to(cr, x(-38), 0);
    cairo_line_to(cr, x(-4), -34);
    cairo_line_to(cr, x(-4), -14);
    cairo_line_to(cr, x(34), -14);
    cairo_line_to(cr, x(34), 14);
    cairo_line_to(cr, x(-4), 14);
    cairo_line_to(cr, x(-4), 34);
    cairo_close_path(cr);
}

void pauseSymbol(cairo_t* cr) {
    // Both bars go into one path, so the button fills and outlines them in a single step. They
    // cover x -30 to -8 and 8 to 30, which leaves a gap of 16.
    roundedRect(cr, -30, -34, 22, 68, 10);
    roundedRect(cr, 8, -34, 22, 68, 10);
}

void gearSymbol(cairo_t* cr) {
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // Sixteen steps of 22.5 degrees alternate between tooth tops at radius 42 and valleys at
        // 32. Each step draws a straight edge from 11.25 degrees before its angle to 11.25 after,
        // so one step ends at the angle where the next begins and the sides of the teeth run
        // straight along the radius.
        const double a = i * M_PI / teeth;
        const double r = (i % 2 == 0) ? 42 : 32;
        const double a0 = a - M_PI / teeth / 2, a1 = a + M_PI / teeth / 2;
        if (i == 0) {
            cairo_move_to(cr, r * std::cos(a0), r * std::sin(a0));
        } else {
            cairo_line_to(cr, r * std::cos(a0), r * std::sin(a0));
        }
        cairo_line_to(cr, r * std::cos(a1), r * std::sin(a1));
    }
    cairo_close_path(cr);
    // Without a new sub-path, cairo would join the hub to the rim with a line. The hub runs
    // against the direction of the teeth, so under cairo's default winding rule it stays a hole;
    // drawn the same way round it would be filled in.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 13, 2 * M_PI, 0);
    cairo_close_path(cr);
}

void albumSymbol(cairo_t* cr) {
    // An open book seen from the front: two pages meeting at the spine.
    cairo_move_to(cr, 0, -22);
    cairo_curve_to(cr, -14, -34, -32, -34, -42, -28);
    cairo_line_to(cr, -42, 30);
    cairo_curve_to(cr, -32, 24, -14, 24, 0, 34);
    cairo_curve_to(cr, 14, 24, 32, 24, 42, 30);
    cairo_line_to(cr, 42, -28);
    cairo_curve_to(cr, 32, -34, 14, -34, 0, -22);
    cairo_close_path(cr);
}

void noteSymbol(cairo_t* cr) {
    // Heads, stems and beam share one path, so they get one fill. The stems are 8 wide, from x -8
    // to 0 and from 24 to 32, and their lower ends sit inside the heads.
    ellipse(cr, -18, 24, 15, 12);
    ellipse(cr, 22, 16, 15, 12);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -8, 24);
    cairo_line_to(cr, -8, -26);
    cairo_line_to(cr, 32, -36);
    cairo_line_to(cr, 32, 16);
    cairo_line_to(cr, 24, 16);
    cairo_line_to(cr, 24, -22);
    cairo_line_to(cr, -0, -16);
    cairo_line_to(cr, 0, 24);
    cairo_close_path(cr);
}

void speakerSymbol(cairo_t* cr) {
    cairo_move_to(cr, -38, -14);
    cairo_line_to(cr, -20, -14);
    cairo_line_to(cr, 2, -34);
    cairo_line_to(cr, 2, 34);
    cairo_line_to(cr, -20, 14);
    cairo_line_to(cr, -38, 14);
    cairo_close_path(cr);
}

void soundWaves(cairo_t* cr, Rgb base) {
    // Unlike the symbols, this paints by itself, so it has to run after roundButton, with the
    // origin already moved. The white of the inner wave ends at radius 16 + 5 = 21 and the dark
    // rim of the outer one starts at 32 - 10 = 22, so the second wave does not cover the first.
    for (double r : {16.0, 32.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 6, 0, r, -0.8, 0.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, outlineOf(base));
        cairo_set_line_width(cr, 20);
        cairo_stroke_preserve(cr);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
}

void slash(cairo_t* cr) {
    cairo_move_to(cr, -40, -40);
    cairo_line_to(cr, 40, 40);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 24);
    // Preserving the path lets the narrower red line follow the same stroke, leaving (24 - 13) / 2
    // = 5.5 of ink visible on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFF6B6B));
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
}

void homeSymbol(cairo_t* cr) {
    // The door is a notch in the outline, from x -10 to 10 and up to y 12, so it needs no separate
    // hole.
    cairo_move_to(cr, 0, -40);
    cairo_line_to(cr, 42, -2);
    cairo_line_to(cr, 30, -2);
    cairo_line_to(cr, 30, 36);
    cairo_line_to(cr, 10, 36);
    cairo_line_to(cr, 10, 12);
    cairo_line_to(cr, -10, 12);
    cairo_line_to(cr, -10, 36);
    cairo_line_to(cr, -30, 36);
    cairo_line_to(cr, -30, -2);
    cairo_line_to(cr, -42, -2);
    cairo_close_path(cr);
}

void closeSymbol(cairo_t* cr) {
    // Cairo transforms points as they are added, so each bar stays rotated after its restore and
    // both wait in one path for the caller's fill. They run the same way round, which keeps the
    // crossing solid under the winding rule.
    for (double s : {1.0, -1.0}) {
        cairo_save(cr);
        cairo_rotate(cr, s * M_PI / 4);
        roundedRect(cr, -40, -11, 80, 22, 11);
        cairo_restore(cr);
    }
}

// A circular arrow: start again.
void resetSymbol(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The outer arc runs from -63 to 261 degrees and the inner one returns the opposite way,
    // closing a band 34 - 18 = 16 wide with a gap of 36 degrees just right of the top.
    cairo_arc(cr, 0, 4, 34, -0.35 * M_PI, 1.45 * M_PI);
    cairo_arc_negative(cr, 0, 4, 18, 1.45 * M_PI, -0.35 * M_PI);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 8, -46);
    cairo_line_to(cr, 38, -30);
    cairo_line_to(cr, 10, -10);
    cairo_close_path(cr);
}

void heartSymbol(cairo_t* cr) {
    cairo_move_to(cr, 0, 36);
    cairo_curve_to(cr, -30, 14, -44, -2, -40, -20);
    cairo_curve_to(cr, -36, -40, -10, -44, 0, -22);
    cairo_curve_to(cr, 10, -44, 36, -40, 40, -20);
    cairo_curve_to(cr, 44, -2, 30, 14, 0, 36);
    cairo_close_path(cr);
}

void shieldSymbol(cairo_t* cr) {
    cairo_move_to(cr, 0, -40);
    cairo_curve_to(cr, 14, -30, 26, -28, 36, -28);
    cairo_curve_to(cr, 36, 4, 24, 26, 0, 40);
    cairo_curve_to(cr, -24, 26, -36, 4, -36, -28);
    cairo_curve_to(cr, -26, -28, -14, -30, 0, -40);
    cairo_close_path(cr);
}

// A page of lines: the log.
void listSymbol(cairo_t* cr) {
    // The rows start at y -30, -6 and 18. With a height of 14 that leaves gaps of 10 between them.
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, -36, -30 + i * 24, 72, 14, 7);
    }
}

void drawKit(AtlasWriter& atlas) {
    const Rgb green = hex(0x51CF66), orange = hex(0xFF922B), yellow = hex(0xFCC419),
              purple = hex(0x9775FA), pink = hex(0xF783AC), blue = hex(0x4DABF7),
              teal = hex(0x38D9A9), red = hex(0xFF6B6B);
    // The drawing function copies the colour, symbol and dimmed flag, so it does not depend on
    // this function's variables still existing when it runs.
    auto button = [&](const char* name, Rgb color, Symbol symbol, bool dimmed = false) {
        atlas.add(name, kButton, kButton,
                  [=](cairo_t* cr) { roundButton(cr, color, symbol, dimmed); });
    };
    button("button-play", green, playSymbol);
    button("button-back", orange, [](cairo_t* cr) { arrowSymbol(cr, -1); });
    button("button-pause", yellow, pauseSymbol);
    button("button-settings", purple, gearSymbol);
    button("button-album", pink, albumSymbol);
    button("button-home", teal, homeSymbol);
    button("button-close", red, closeSymbol);
    button("button-music-on", blue, noteSymbol);
    button("button-reset", orange, resetSymbol);
    button("button-credits", red, heartSymbol);
    button("button-privacy", teal, shieldSymbol);
    button("button-log", hex(0x868E96), listSymbol);
    // This bypasses the button helper because the slash must be painted over the finished symbol.
    // roundButton has put its transform back by then, so the origin is at the sprite's corner and
    // has to be moved to the centre again.
    atlas.add("button-music-off", kButton, kButton, [=](cairo_t* cr) {
        roundButton(cr, blue, noteSymbol, true);
        cairo_translate(cr, kButton / 2.0, kButton / 2.0);
        slash(cr);
    });
    atlas.add("button-sound-on", kButton, kButton, [=](cairo_t* cr) {
        roundButton(cr, blue, [](cairo_t* c) {
            cairo_translate(c, -8, 0);
            speakerSymbol(c);
        });
        // The same shift of -8 as inside the symbol keeps the waves lined up with the speaker;
        // change both together.
        cairo_translate(cr, kButton / 2.0 - 8, kButton / 2.0);
        soundWaves(cr, blue);
    });
    atlas.add("button-sound-off", kButton, kButton, [=](cairo_t* cr) {
        roundButton(
            cr, blue, [](cairo_t* c) { speakerSymbol(c); }, true);
        cairo_translate(cr, kButton / 2.0, kButton / 2.0);
        slash(cr);
    });
    // Page arrows: bigger, without a disc, so they read as "swipe this way".
    for (double dir : {-1.0, 1.0}) {
        // dir is captured by value because it is the loop's variable: a reference would no longer
        // be valid once the loop has moved on.
        atlas.add(dir < 0 ? "arrow-left" : "arrow-right", 160, 160, [dir, yellow](cairo_t* cr) {
            cairo_translate(cr, 80, 86);
            cairo_scale(cr, 1.7, 1.7);
            arrowSymbol(cr, dir);
            // cairo_fill clears the path, so a copy is kept for the outlined arrow that goes on
            // top.
            cairo_path_t* path = cairo_copy_path(cr);
            setColor(cr, outlineOf(yellow), 0.4);
            cairo_save(cr);
            cairo_translate(cr, 0, 4);
            cairo_fill(cr);
            cairo_restore(cr);
            // The copy holds user-space coordinates, so it is appended only after the restore;
            // with the shift still active the arrow would land 4 units lower.
            cairo_append_path(cr, path);
            cairo_path_destroy(path);
            fillOutlined(cr, yellow, 3.5, kInk);
        });
    }
    // A panel with its shadow, its rim and its inner face.
    const auto panel = [&atlas](const char* name, Rgb rim, Rgb face) {
        atlas.add(name, 512, 384, [rim, face](cairo_t* cr) {
            // The shadow is the rim's rectangle moved down by 12, from y 10 to 22, and ends at
            // 374, inside the 384 of the sprite. The face is inset by 22 on every side, so a
            // change to the rim's rectangle must be carried into both others.
            roundedRect(cr, 12, 22, 488, 352, 48);
            fillFlat(cr, hex(0x5a2e1a), 0.2);
            roundedRect(cr, 12, 10, 488, 352, 48);
            fillOutlined(cr, rim, 7, kInk);
            roundedRect(cr, 34, 32, 444, 308, 32);
            fillFlat(cr, face);
        });
    };
    panel("panel", hex(0xFFF4E0), hex(0xFFE8C2));
    // The same panel in white and light grey, for screens that tint it in their own colour.
    panel("panel-tint", hex(0xFFFFFF), hex(0xEDEDED));
    // Drawn sliced: the rounded corners, the rim and the shadow keep their size and only the
    // face between them stretches, whatever shape a screen gives the panel.
    for (const char* name : {"panel", "panel-tint"}) {
        // The names must match those given to panel above. At the sides the outer corners end 12 +
        // 48 = 60 pixels in, within the 64 set here, so a larger radius or offset needs a wider
        // border too.
        atlas.border(name, 64, 72, 64, 64);
    }
    // Round progress badge: a grey disc behind the sticker, the filled disc, and a ring frame.
    atlas.add("progress-back", 200, 200, [](cairo_t* cr) {
        circle(cr, 100, 100, 88);
        fillFlat(cr, hex(0xD9D2CA));
    });
    atlas.add("progress-fill", 200, 200, [yellow](cairo_t* cr) {
        circle(cr, 100, 100, 88);
        fillFlat(cr, yellow);
        starPath(cr, 100, 104, 56, 26);
        fillFlat(cr, hex(0xFFE066));
    });
    atlas.add("progress-frame", 200, 200, [](cairo_t* cr) {
        // The three badge sprites share one size and centre so they can be stacked. The ring
        // covers radius 80 to 92, which hides the edge of the discs at 88.
        circle(cr, 100, 100, 92);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 100, 100, 80, 2 * M_PI, 0);
        cairo_close_path(cr);
        // With the even-odd rule the inner circle cuts a hole, so the layers below stay visible
        // through the ring.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillOutlined(cr, hex(0xFFFFFF), 4, kInk);
    });
    // Bar-shaped progress: back, fill (stretched by the game) and frame.
    atlas.add("progress-bar-back", 480, 72, [](cairo_t* cr) {
        // Back, fill and frame use the same rectangle, so they line up when stacked. The radius of
        // 28 is half the height of 56, which makes the ends half circles.
        roundedRect(cr, 8, 8, 464, 56, 28);
        fillFlat(cr, hex(0xD9D2CA));
    });
    atlas.add("progress-bar-fill", 480, 72, [green](cairo_t* cr) {
        roundedRect(cr, 8, 8, 464, 56, 28);
        fillFlat(cr, green);
        roundedRect(cr, 24, 16, 432, 14, 7);
        fillFlat(cr, mix(green, kWhite, 0.4));
    });
    atlas.add("progress-bar-frame", 480, 72, [](cairo_t* cr) {
        roundedRect(cr, 8, 8, 464, 56, 28);
        strokeRound(cr, kInk, 8);
    });
    // Two fingertips resting on the screen, rings where they touch: the grown-ups' check.
    atlas.add("two-fingers", 200, 200, [blue](cairo_t* cr) {
        // The rings come first so that the fingers cover their far side. A fingertip ends at y
        // (140 + 6 * 176 + 140) / 8 = 167 and the ring reaches down to 182, so its near side stays
        // visible.
        for (const double x : {68.0, 132.0}) {
            ellipse(cr, x, 170, 34, 12);
            strokeRound(cr, blue, 6);
        }
        for (const double x : {68.0, 132.0}) {
            cairo_move_to(cr, x - 24, 10);
            cairo_line_to(cr, x - 24, 140);
            cairo_curve_to(cr, x - 24, 176, x + 24, 176, x + 24, 140);
            cairo_line_to(cr, x + 24, 10);
            cairo_close_path(cr);
            fillOutlined(cr, hex(0xFFD8B8), 5, kInk);
            roundedRect(cr, x - 14, 116, 28, 34, 12);
            fillOutlined(cr, hex(0xFFF0E6), 3, kInk);
        }
    });
    atlas.add("star", 128, 128, [yellow](cairo_t* cr) {
        starPath(cr, 64, 68, 58, 28);
        fillOutlined(cr, yellow, 5, kInk);
    });
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "ui-kit", drawKit);
}
