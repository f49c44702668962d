// What the album shows soft, baked at a quarter of the usual resolution and stretched: the
// shadow the open book casts on the meadow, the shade of the spine between the open pages, the
// plain paper under the printed pages (only ever seen under a print, which covers it) and the
// cover's plain lining.
#include <cmath>
#include <string>

#include "BakeMain.h"
#include "Paint.h"
#include "Shapes.h"
#include "stickers/AlbumLayout.h"

using namespace art;
using stickers::AlbumLayout;

namespace {

constexpr double kPpu = AlbumLayout::kSoftPixelsPerUnit;
constexpr Rgb kCover = hex(0xE64980);
constexpr Rgb kPaper = hex(0xFFF9F0);

int pixels(double units) {
    return static_cast<int>(std::lround(units * kPpu));
}

void shadow(AtlasWriter& atlas) {
    const AlbumLayout::Piece& piece = AlbumLayout::kShadow;
    const int w = pixels(piece.right - piece.left);
    const int h = pixels(piece.top - piece.bottom);
    // The cover's rectangle in the sprite, cast a little down and to the right.
    const double left = (-AlbumLayout::kCoverHalfWidth - piece.left + 0.04) * kPpu;
    const double top = (piece.top - AlbumLayout::kCoverHalfHeight + 0.1) * kPpu;
    const double cw = 2 * AlbumLayout::kCoverHalfWidth * kPpu;
    const double ch = 2 * AlbumLayout::kCoverHalfHeight * kPpu;
    atlas.add(std::string(piece.sprite), w, h, [=](cairo_t* cr) {
        // Layers growing outwards, each faint, add up to a soft edge.
        constexpr int kLayers = 7;
        for (int i = kLayers; i >= 0; --i) {
            const double grow = i * 1.4;
            roundedRect(cr, left - grow, top - grow, cw + 2 * grow, ch + 2 * grow, 6 + grow);
            fillFlat(cr, library::kInk, 0.045);
        }
    });
}

// A blank page as a right page shows it: the spine at its left edge, where the paper dips into
// the gutter, and rounded outer corners.
void paper(cairo_t* cr, double w, double h) {
    const double r = 14 / 4.0;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
    cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_clip_preserve(cr);
    fillFlat(cr, kPaper);
    cairo_pattern_t* gutter = cairo_pattern_create_linear(0, 0, 70 / 4.0, 0);
    cairo_pattern_add_color_stop_rgba(gutter, 0, 0.55, 0.38, 0.25, 0.22);
    cairo_pattern_add_color_stop_rgba(gutter, 1, 0.55, 0.38, 0.25, 0.0);
    cairo_set_source(cr, gutter);
    cairo_paint(cr);
    cairo_pattern_destroy(gutter);
}

// The soft shade where the two open pages dip into the spine.
void gutter(cairo_t* cr, double w, double h) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 0.42, 0.21, 0.1, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 0.5, 0.42, 0.21, 0.1, 0.26);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0.42, 0.21, 0.1, 0.0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

void drawSoft(AtlasWriter& atlas) {
    shadow(atlas);
    const int pageW = pixels(AlbumLayout::kPageWidth), pageH = pixels(AlbumLayout::kPageHeight);
    atlas.add("album-paper", pageW, pageH,
              [pageW, pageH](cairo_t* cr) { paper(cr, pageW, pageH); });
    const int gutterW = pixels(0.92);
    atlas.add("album-gutter", gutterW, pageH,
              [gutterW, pageH](cairo_t* cr) { gutter(cr, gutterW, pageH); });
    const int lining = static_cast<int>(AlbumLayout::kLiningPixels);
    atlas.add(std::string(AlbumLayout::kLining.sprite), lining, lining, [](cairo_t* cr) {
        setColor(cr, mix(kCover, outlineOf(kCover), 0.35));
        cairo_paint(cr);
    });
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "album-soft", drawSoft, AlbumLayout::kSoftPixelsPerUnit);
}
