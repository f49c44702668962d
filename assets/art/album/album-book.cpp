// The sticker album itself, all it shows sharp: the ten printed pages, the hard cover round them
// (in pieces, since the pages hide its middle) and the round counter badges of the five games.
// What is soft anyway (shadows, the plain paper under the prints) is in "album-soft".
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "AlbumPages.h"
#include "ArtLibrary.h"
#include "BakeMain.h"
#include "Paint.h"
#include "Shapes.h"
#include "stickers/AlbumLayout.h"

using namespace art;
using stickers::AlbumLayout;

namespace {

constexpr double kPpu = 100;
constexpr Rgb kInk = library::kInk;
constexpr Rgb kWhite = library::kWhite;
constexpr Rgb kCover = hex(0xE64980);
constexpr Rgb kSpine = hex(0xC2255C);
constexpr Rgb kStitch = hex(0xFFDEEB);
constexpr Rgb kCorner = hex(0xFCC419);
constexpr Rgb kPaper = hex(0xFFF9F0);
constexpr Rgb kPaperEdge = hex(0xEADFCB);

constexpr double px(float units) {
    return units * kPpu;
}

// The whole cover in pixels about the spine's middle, y down. Each piece is a window on it, so
// the pieces meet without a visible join.
void cover(cairo_t* cr) {
    const double w = px(AlbumLayout::kCoverHalfWidth), h = px(AlbumLayout::kCoverHalfHeight);
    const double pageW = px(AlbumLayout::kPageWidth), pageH = px(AlbumLayout::kPageHeight) / 2;
    const double spine = px(AlbumLayout::kSpineHalfWidth);
    const double line = 5;

    roundedRect(cr, -w + line, -h + line, 2 * (w - line), 2 * (h - line), 22);
    cairo_path_t* shape = cairo_copy_path(cr);
    fillOutlined(cr, kCover, line, kInk);

    cairo_save(cr);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    // A lighter top edge and a deeper bottom one give the board its thickness.
    cairo_rectangle(cr, -w, -h, 2 * w, 10);
    fillFlat(cr, mix(kCover, kWhite, 0.3), 0.8);
    cairo_rectangle(cr, -w, h - 12, 2 * w, 12);
    fillFlat(cr, outlineOf(kCover), 0.35);
    // The spine down the middle, with its two ribs.
    cairo_rectangle(cr, -spine, -h, 2 * spine, 2 * h);
    fillFlat(cr, kSpine);
    for (const double x : {-spine + 10, spine - 10}) {
        cairo_move_to(cr, x, -h);
        cairo_line_to(cr, x, h);
        strokeRound(cr, mix(kSpine, kWhite, 0.35), 4);
    }
    for (const double x : {-spine, spine}) {
        cairo_move_to(cr, x, -h);
        cairo_line_to(cr, x, h);
        strokeRound(cr, outlineOf(kSpine), 3);
    }
    cairo_restore(cr);

    // Stitches round each board, stopping at the spine.
    cairo_save(cr);
    const double dash[] = {11, 8};
    cairo_set_dash(cr, dash, 2, 0);
    for (const double side : {-1.0, 1.0}) {
        const double inner = side < 0 ? -spine - 12 : spine + 12;
        const double outer = side * (w - 15);
        cairo_move_to(cr, inner, -h + 15);
        cairo_line_to(cr, outer, -h + 15);
        cairo_line_to(cr, outer, h - 15);
        cairo_line_to(cr, inner, h - 15);
        setColor(cr, kStitch, 0.95);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // Golden corner caps.
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) {
            const double cx = sx * (w - line), cy = sy * (h - line);
            cairo_save(cr);
            cairo_append_path(cr, shape);
            cairo_clip(cr);
            cairo_move_to(cr, cx - sx * 58, cy);
            cairo_line_to(cr, cx, cy);
            cairo_line_to(cr, cx, cy - sy * 58);
            cairo_close_path(cr);
            fillOutlined(cr, kCorner, 3, kInk);
            cairo_restore(cr);
        }
    }
    cairo_path_destroy(shape);

    // The other leaves of the book peeking out under the open pages.
    for (int i = 0; i < 3; ++i) {
        const double y = pageH + 3 + i * 4;
        const double inset = 6 + i * 5;
        for (const double side : {-1.0, 1.0}) {
            roundedRect(cr, side < 0 ? -pageW + inset : 6, y - 3, pageW - inset - 6, 6, 3);
            fillOutlined(cr, mix(kPaper, kPaperEdge, 0.4 + 0.2 * i), 1.2, kPaperEdge);
        }
    }
}

void window(AtlasWriter& atlas, const AlbumLayout::Piece& piece) {
    const double left = px(piece.left), top = -px(piece.top);
    const int w = static_cast<int>(std::lround(px(piece.right) - left));
    const int h = static_cast<int>(std::lround(px(piece.top) - px(piece.bottom)));
    atlas.add(std::string(piece.sprite), w, h, [left, top](cairo_t* cr) {
        cairo_translate(cr, -left, -top);
        cover(cr);
    });
}

// A round badge in the game's colour with the game's thing in it.
void badge(cairo_t* cr, double size, Rgb color, const char* thing) {
    const double c = size / 2;
    circle(cr, c, c + 3, c - 6);
    fillFlat(cr, outlineOf(color), 0.4);
    circle(cr, c, c, c - 7);
    fillOutlined(cr, color, 4, kInk);
    circle(cr, c, c, c - 15);
    fillFlat(cr, mix(color, kWhite, 0.7));
    if (const ArtLibrary::Drawing* drawing = ArtLibrary::find(thing)) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        const double s = (c - 18) / 100.0;
        cairo_scale(cr, s, s);
        drawing->draw(cr);
        cairo_restore(cr);
    }
}

void drawBook(AtlasWriter& atlas) {
    // The pages first: the packing puts four of them on a row, and the smaller pieces fill the
    // last row.
    drawAlbumPages(atlas);
    const auto piece = [](std::string_view name) -> const AlbumLayout::Piece& {
        for (const AlbumLayout::Piece& p : AlbumLayout::kCoverPieces) {
            if (p.sprite == name) {
                return p;
            }
        }
        throw std::runtime_error("no cover piece " + std::string(name));
    };
    window(atlas, piece("cover-left"));
    atlas.mirror("cover-right", "cover-left");  // the cover is the same either side
    const struct {
        const char* name;
        Rgb color;
        const char* thing;
    } badges[] = {{"counter-house", hex(0xFF922B), "ghost"},
                  {"counter-car", hex(0x4DABF7), "car"},
                  {"counter-book", hex(0x9775FA), "winged-book"},
                  {"counter-downhill", hex(0x51CF66), "basketball"},
                  {"counter-chase", hex(0xF783AC), "helicopter"}};
    const int side = static_cast<int>(std::lround(px(AlbumLayout::kCounterIconSize)));
    for (const auto& b : badges) {
        const Rgb color = b.color;
        const char* thing = b.thing;
        atlas.add(b.name, side, side,
                  [side, color, thing](cairo_t* cr) { badge(cr, side, color, thing); });
    }
    window(atlas, piece("cover-top"));
    window(atlas, piece("cover-bottom"));
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "album-book", drawBook);
}
