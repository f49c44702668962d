// The soft shadow the open album casts on the meadow. It has no edges to keep sharp, so it is
// baked at a quarter of the usual resolution and stretched.
#include <cmath>
#include <string>

#include "BakeMain.h"
#include "Paint.h"
#include "Shapes.h"
#include "stickers/AlbumLayout.h"

using namespace art;
using stickers::AlbumLayout;

namespace {

constexpr double kPpu = AlbumLayout::kShadowPixelsPerUnit;

void drawShadow(AtlasWriter& atlas) {
    const AlbumLayout::Piece& piece = AlbumLayout::kShadow;
    const int w = static_cast<int>(std::lround((piece.right - piece.left) * kPpu));
    const int h = static_cast<int>(std::lround((piece.top - piece.bottom) * kPpu));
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

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "album-shadow", drawShadow, AlbumLayout::kShadowPixelsPerUnit);
}
