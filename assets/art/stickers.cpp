// The sticker pictures: one die-cut sticker per reward, each a single big friendly thing with a
// white rim following its outline and a soft shadow, as if it could be peeled off the page.
// Sprites are named after the stickers of data/StickersList.json; the pictures come from the
// art library under the same names.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ArtLibrary.h"
#include "BakeMain.h"
#include "Paint.h"

using namespace art;

namespace {

// Pictures are drawn for a 256-pixel sticker; kSize scales the whole sticker, rim included.
constexpr int kSize = 256;
constexpr double kScale = kSize / 256.0;
constexpr double kRim = 12;  // white sticker rim around the silhouette

constexpr Rgb kInk = library::kInk;
constexpr Rgb kWhite = library::kWhite;
constexpr Rgb kRimEdge = hex(0xE9DED2);

using library::Picture;

// --- The sticker itself -------------------------------------------------------------------

// A die-cut sticker has no holes: every transparent pocket the outside cannot reach (inside a
// roll bar, between scissor rings) becomes solid.
void fillHoles(cairo_surface_t* mask) {
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<char> outside(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return;
        }
        char& seen = outside[static_cast<std::size_t>(y) * w + x];
        if (!seen && data[y * stride + x] < 250) {
            seen = 1;
            todo.emplace_back(x, y);
        }
    };
    for (int i = 0; i < w; ++i) {
        visit(i, 0);
        visit(i, h - 1);
    }
    for (int j = 0; j < h; ++j) {
        visit(0, j);
        visit(w - 1, j);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (!outside[static_cast<std::size_t>(j) * w + i]) {
                data[j * stride + i] = 255;
            }
        }
    }
    cairo_surface_mark_dirty(mask);
}

// The shape of `source` (its alpha) grown by `grow` pixels in every direction, as a new mask.
// Stamping the shape around rings of offsets grows it evenly; the rings are close enough
// together that no gap opens between them.
cairo_surface_t* grown(cairo_surface_t* source, double grow) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, kSize, kSize);
    cairo_t* m = cairo_create(mask);
    for (double r = grow; r > 0.5; r -= 3) {
        const int steps = std::max(12, static_cast<int>(r * 3));
        for (int i = 0; i < steps; ++i) {
            const double a = 2 * M_PI * i / steps;
            cairo_set_source_surface(m, source, r * std::cos(a), r * std::sin(a));
            cairo_paint(m);
        }
    }
    cairo_set_source_surface(m, source, 0, 0);
    cairo_paint(m);
    cairo_destroy(m);
    fillHoles(mask);
    return mask;
}

void paintMask(cairo_t* cr, cairo_surface_t* mask, Rgb color, double alpha, double dy) {
    setColor(cr, color, alpha);
    cairo_mask_surface(cr, mask, 0, dy);
}

void sticker(cairo_t* cr, const Picture& picture) {
    cairo_surface_t* art = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* a = cairo_create(art);
    cairo_translate(a, kSize / 2.0, kSize / 2.0 - 3 * kScale);
    cairo_scale(a, kScale, kScale);
    cairo_scale(a, 0.98, 0.98);
    picture(a);
    cairo_destroy(a);
    cairo_surface_flush(art);

    cairo_surface_t* shape = grown(art, 0);  // its alpha alone: cheaper to stamp
    cairo_surface_t* rim = grown(shape, kRim * kScale);
    cairo_surface_t* edge = grown(rim, 2 * kScale);
    // A soft shadow under the peelable sticker, a faint edge, then the white rim.
    paintMask(cr, edge, kInk, 0.22, 5 * kScale);
    paintMask(cr, edge, kRimEdge, 1.0, 0);
    paintMask(cr, rim, kWhite, 1.0, 0);
    cairo_set_source_surface(cr, art, 0, 0);
    cairo_paint(cr);
    for (cairo_surface_t* s : {shape, rim, edge, art}) {
        cairo_surface_destroy(s);
    }
}

void drawStickers(AtlasWriter& atlas) {
    // In award order within each game; the page packing follows this order.
    const char* const names[] = {
        "car-van",
        "car-car",
        "car-jeep",
        "car-cabrio",
        "car-racingcar",
        "downhill-basketball",
        "downhill-football",
        "downhill-paperplane",
        "downhill-bookflying",
        "downhill-clothflying",
        "downhill-beachball",
        "downhill-paperflying",
        "downhill-fork",
        "downhill-towelflying",
        "downhill-underpants",
        "downhill-eraser",
        "downhill-specialflying",
        "chase-helicopter",
        "chase-plane",
        "chase-fast-plane",
        "chase-rocket",
        "chase-ufo",
        "book-star",
        "book-heart",
        "book-moon",
        "book-sun",
        "book-flower",
        "book-rainbow",
        "book-balloon",
        "book-crown",
        "book-snowflake",
        "house-book",
        "house-butterfly",
        "house-frog",
        "house-ghost",
        "house-scarf",
        "house-scissors",
        "house-socks",
    };
    for (const char* name : names) {
        const ArtLibrary::Drawing* drawing = ArtLibrary::find(name);
        if (!drawing) {
            throw std::runtime_error(std::string("no picture for sticker ") + name);
        }
        const Picture picture = drawing->draw;
        atlas.add(name, kSize, kSize, [picture](cairo_t* cr) { sticker(cr, picture); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "stickers", drawStickers);
}
