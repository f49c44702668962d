// The album's printed pages, two per game, each as the child sees it when the book lies open at
// that game: a paper tinted in the game's colour with a little of its world along the edges, a
// ribbon along the top (the left one carries the sticker counter, the right one a picture of
// the game), and every sticker's place printed as the outline of that sticker, with a faint
// picture inside, where the sticker is to go. The places come from the album's layout, shared
// with the scene, so the printed outlines and the places always agree.
#include "AlbumPages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ArtLibrary.h"
#include "Paint.h"
#include "Shapes.h"
#include "stickers/AlbumLayout.h"

using namespace art;
using stickers::AlbumLayout;
using stickers::Minigame;
using Side = stickers::AlbumLayout::Side;

namespace {

constexpr double kPpu = 100;
constexpr Rgb kInk = library::kInk;
constexpr Rgb kWhite = library::kWhite;
constexpr double kW = AlbumLayout::kPageWidth * kPpu;
constexpr double kH = AlbumLayout::kPageHeight * kPpu;

// The sticker atlas draws every picture on a 256-pixel square with a 12-pixel white rim.
constexpr int kSticker = 256;
constexpr double kRim = 12;

double pageX(double x) {
    return kW / 2 + x * kPpu;
}
double pageY(double y) {
    return kH / 2 - y * kPpu;
}

// A small repeatable sequence of numbers for scattering decorations.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }

private:
    std::uint32_t state_;
};

// --- A sticker's outline -----------------------------------------------------------------

// The sticker's shape has no holes: pockets the outside cannot reach become solid.
void fillHoles(cairo_surface_t* mask) {
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<char> outside(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    const auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return;
        }
        char& seen = outside[static_cast<std::size_t>(y) * w + x];
        if (seen == 0 && data[y * stride + x] < 250) {
            seen = 1;
            todo.emplace_back(x, y);
        }
    };
    for (int i = 0; i < w; ++i) {
        reach(i, 0);
        reach(i, h - 1);
    }
    for (int j = 0; j < h; ++j) {
        reach(0, j);
        reach(w - 1, j);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        reach(x + 1, y);
        reach(x - 1, y);
        reach(x, y + 1);
        reach(x, y - 1);
    }
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (outside[static_cast<std::size_t>(j) * w + i] == 0) {
                data[j * stride + i] = 255;
            }
        }
    }
    cairo_surface_mark_dirty(mask);
}

// The alpha of `source` grown by `grow` pixels all round, as a new mask without holes.
cairo_surface_t* grown(cairo_surface_t* source, double grow) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, kSticker, kSticker);
    cairo_t* m = cairo_create(mask);
    for (double r = grow; r > 0.5; r -= 2.5) {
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

// The picture's dark lines as a mask: what a faint print of it shows.
cairo_surface_t* lines(cairo_surface_t* art) {
    cairo_surface_flush(art);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, kSticker, kSticker);
    const unsigned char* src = cairo_image_surface_get_data(art);
    unsigned char* dst = cairo_image_surface_get_data(mask);
    const int ss = cairo_image_surface_get_stride(art), ds = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < kSticker; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + y * ss);
        for (int x = 0; x < kSticker; ++x) {
            const std::uint32_t p = row[x];
            const double a = (p >> 24) / 255.0;
            if (a <= 0) {
                dst[y * ds + x] = 0;
                continue;
            }
            // Premultiplied: divide the colour back out.
            const double r = ((p >> 16) & 0xff) / 255.0 / a, g = ((p >> 8) & 0xff) / 255.0 / a,
                         b = (p & 0xff) / 255.0 / a;
            const double luminance = 0.3 * r + 0.59 * g + 0.11 * b;
            const double ink = std::clamp(1.0 - luminance, 0.0, 1.0);
            dst[y * ds + x] =
                static_cast<unsigned char>(std::lround(255 * a * (0.18 + 0.82 * ink)));
        }
    }
    cairo_surface_mark_dirty(mask);
    return mask;
}

// Where a sticker goes: its die-cut shape pressed into the page with a dark edge, and a faint
// print of its picture inside, at the place's size about (cx, cy).
void placeOutline(cairo_t* cr, std::string_view sticker, double cx, double cy, Rgb color) {
    const ArtLibrary::Drawing* drawing = ArtLibrary::find(sticker);
    if (drawing == nullptr) {
        throw std::runtime_error("no picture for sticker " + std::string(sticker));
    }
    // Drawn exactly as the sticker atlas draws it, so the outline fits the glued sticker.
    cairo_surface_t* art = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSticker, kSticker);
    cairo_t* a = cairo_create(art);
    cairo_translate(a, kSticker / 2.0, kSticker / 2.0 - 3);
    cairo_scale(a, 0.98, 0.98);
    drawing->draw(a);
    cairo_destroy(a);
    cairo_surface_t* shape = grown(art, 0);
    cairo_surface_t* rim = grown(shape, kRim);
    cairo_surface_t* edge = grown(rim, 5);
    cairo_surface_t* print = lines(art);

    const double size = AlbumLayout::kPlaceSize * kPpu;
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / kSticker, size / kSticker);
    setColor(cr, outlineOf(color), 0.5);
    cairo_mask_surface(cr, edge, 0, 0);
    setColor(cr, mix(color, kWhite, 0.9));
    cairo_mask_surface(cr, rim, 0, 0);
    setColor(cr, mix(color, kWhite, 0.55));
    cairo_mask_surface(cr, shape, 0, 0);
    setColor(cr, outlineOf(color), 0.32);
    cairo_mask_surface(cr, print, 0, 0);
    cairo_restore(cr);
    for (cairo_surface_t* s : {art, shape, rim, edge, print}) {
        cairo_surface_destroy(s);
    }
}

// --- Each game's world along the page's edges ---------------------------------------------

void houseWorld(cairo_t* cr, Rgb color, Side /*side*/) {
    // Striped wallpaper with little hearts, and a skirting board.
    for (double x = 0; x < kW; x += 44) {
        cairo_rectangle(cr, x, 0, 22, kH);
        fillFlat(cr, mix(color, kWhite, 0.8), 0.55);
    }
    for (double y = 130; y < kH - 40; y += 88) {
        for (double x = 33; x < kW; x += 88) {
            const double shift = std::fmod(y / 88, 2) < 1 ? 0 : 44;
            library::heartPath(cr, x + shift, y, 7);
            fillFlat(cr, mix(color, kWhite, 0.55), 0.45);
        }
    }
    cairo_rectangle(cr, 0, kH - 34, kW, 34);
    fillFlat(cr, mix(color, kInk, 0.15), 0.35);
    cairo_move_to(cr, 0, kH - 34);
    cairo_line_to(cr, kW, kH - 34);
    strokeRound(cr, outlineOf(color), 2.5, 0.35);
}

void carWorld(cairo_t* cr, Rgb color, Side side) {
    // A road along the bottom with a dashed middle line, a verge and little trees.
    cairo_rectangle(cr, 0, kH - 58, kW, 58);
    fillFlat(cr, hex(0x8CE99A), 0.55);
    cairo_rectangle(cr, 0, kH - 46, kW, 36);
    fillFlat(cr, hex(0xADB5BD), 0.6);
    const double dash[] = {22, 16};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, side == Side::Left ? 0 : 19);
    cairo_move_to(cr, 0, kH - 28);
    cairo_line_to(cr, kW, kH - 28);
    setColor(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    Scatter scatter(side == Side::Left ? 3 : 7);
    for (int i = 0; i < 6; ++i) {
        const double x = 30 + i * 75 + scatter.next() * 20;
        circle(cr, x, kH - 70, 12 + scatter.next() * 5);
        fillFlat(cr, hex(0x69DB7C), 0.45);
    }
    // Soft clouds high up.
    for (int i = 0; i < 3; ++i) {
        const double x = 60 + i * 150 + scatter.next() * 40, y = 120 + scatter.next() * 260;
        for (const double dx : {-18.0, 0.0, 18.0}) {
            circle(cr, x + dx, y - (dx == 0 ? 8 : 0), dx == 0 ? 20 : 15);
            fillFlat(cr, kWhite, 0.5);
        }
    }
    (void)color;
}

void bookWorld(cairo_t* cr, Rgb color, Side side) {
    // A night sky of little stars and dots.
    Scatter scatter(side == Side::Left ? 11 : 13);
    for (int i = 0; i < 34; ++i) {
        const double x = 20 + scatter.next() * (kW - 40), y = 110 + scatter.next() * (kH - 130);
        if (i % 3 == 0) {
            library::starPath(cr, x, y, 9, 4, scatter.next());
            fillFlat(cr, hex(0xFFE066), 0.55);
        } else {
            circle(cr, x, y, 2.5 + scatter.next() * 2.5);
            fillFlat(cr, mix(color, kWhite, 0.45), 0.5);
        }
    }
}

void downhillWorld(cairo_t* cr, Rgb color, Side side) {
    // Rolling hills along the bottom, the near one darker, with a path winding down.
    const double phase = side == Side::Left ? 0.0 : 1.3;
    for (int layer = 0; layer < 2; ++layer) {
        const double base = kH - 95 + layer * 42, height = 26 - layer * 6;
        cairo_move_to(cr, 0, kH);
        for (double x = 0; x <= kW; x += 8) {
            cairo_line_to(cr, x, base - height * std::sin(x / 70 + phase + layer * 1.7));
        }
        cairo_line_to(cr, kW, kH);
        cairo_close_path(cr);
        fillFlat(cr, mix(color, kWhite, layer == 0 ? 0.62 : 0.45), 0.55);
    }
    cairo_move_to(cr, side == Side::Left ? 10 : kW - 10, kH - 92);
    cairo_curve_to(cr, kW * 0.3, kH - 40, kW * 0.7, kH - 80, side == Side::Left ? kW : 0, kH - 12);
    strokeRound(cr, hex(0xFFF3BF), 7, 0.7);
    (void)phase;
}

void chaseWorld(cairo_t* cr, Rgb color, Side side) {
    // A pink sky with clouds and a dotted flight path.
    Scatter scatter(side == Side::Left ? 17 : 19);
    for (int i = 0; i < 4; ++i) {
        const double x = 40 + scatter.next() * (kW - 80), y = 140 + i * 110 + scatter.next() * 30;
        const double s = 0.8 + scatter.next() * 0.5;
        for (const double dx : {-24.0, 0.0, 24.0}) {
            circle(cr, x + dx * s, y - (dx == 0 ? 10 : 0) * s, (dx == 0 ? 26 : 18) * s);
            fillFlat(cr, kWhite, 0.55);
        }
    }
    cairo_save(cr);
    const double dots[] = {2, 16};
    cairo_set_dash(cr, dots, 2, 0);
    cairo_move_to(cr, 0, kH - 60);
    cairo_curve_to(cr, kW * 0.3, kH - 140, kW * 0.6, kH - 10, kW, kH - 90);
    setColor(cr, outlineOf(color), 0.3);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// --- The ribbon along the top -------------------------------------------------------------

void ribbon(cairo_t* cr, Rgb color, double left, double right, double top, double bottom) {
    const double notch = 16;
    // The folded ends behind.
    for (const double side : {-1.0, 1.0}) {
        const double x = side < 0 ? left : right;
        cairo_move_to(cr, x - side * 10, top + 10);
        cairo_line_to(cr, x + side * 30, top + 10);
        cairo_line_to(cr, x + side * 30 - side * notch, (top + bottom) / 2 + 5);
        cairo_line_to(cr, x + side * 30, bottom + 10);
        cairo_line_to(cr, x - side * 10, bottom + 10);
        cairo_close_path(cr);
        fillOutlined(cr, mix(color, kInk, 0.2), 3, kInk);
    }
    roundedRect(cr, left, top, right - left, bottom - top, 12);
    fillOutlined(cr, color, 3.5, kInk);
    roundedRect(cr, left + 6, top + 5, right - left - 12, 10, 5);
    fillFlat(cr, mix(color, kWhite, 0.35), 0.7);
}

void bandPicture(cairo_t* cr, Minigame game, Rgb color, double cx, double cy) {
    const char* thing = "";
    switch (game) {
        case Minigame::House:
            thing = "house-ghost";
            break;
        case Minigame::Car:
            thing = "racing-car";
            break;
        case Minigame::Book:
            thing = "winged-book";
            break;
        case Minigame::Downhill:
            thing = "beach-ball";
            break;
        case Minigame::Chase:
            thing = "rocket";
            break;
    }
    if (const ArtLibrary::Drawing* drawing = ArtLibrary::find(thing)) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 0.44, 0.44);
        drawing->draw(cr);
        cairo_restore(cr);
    }
    for (const double side : {-1.0, 1.0}) {
        library::sparkle(cr, cx + side * 78, cy - 6, 13, kWhite);
        library::sparkle(cr, cx + side * 120, cy + 6, 8, mix(color, kWhite, 0.6));
    }
}

// --- A whole page -------------------------------------------------------------------------

// The page's outline as seen: the spine on the inner edge, the outer corners rounded.
void pageShape(cairo_t* cr, Side side) {
    const double r = 14;
    cairo_new_sub_path(cr);
    if (side == Side::Right) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, kW - r, r, r, -M_PI / 2, 0);
        cairo_arc(cr, kW - r, kH - r, r, 0, M_PI / 2);
        cairo_line_to(cr, 0, kH);
    } else {
        cairo_move_to(cr, kW, 0);
        cairo_line_to(cr, kW, kH);
        cairo_arc(cr, r, kH - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
    }
    cairo_close_path(cr);
}

using World = void (*)(cairo_t*, Rgb, Side);

void page(cairo_t* cr, Minigame game, Side side, Rgb color, World world) {
    pageShape(cr, side);
    cairo_path_t* shape = cairo_copy_path(cr);
    fillFlat(cr, mix(color, kWhite, 0.87));
    cairo_save(cr);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    world(cr, color, side);
    // The paper dips into the gutter at the spine.
    const double spine = side == Side::Right ? 0 : kW;
    cairo_pattern_t* gutter =
        cairo_pattern_create_linear(spine, 0, side == Side::Right ? 70 : kW - 70, 0);
    cairo_pattern_add_color_stop_rgba(gutter, 0, 0.55, 0.38, 0.25, 0.22);
    cairo_pattern_add_color_stop_rgba(gutter, 1, 0.55, 0.38, 0.25, 0.0);
    cairo_set_source(cr, gutter);
    cairo_paint(cr);
    cairo_pattern_destroy(gutter);
    cairo_restore(cr);

    // A printed frame inside the edge.
    cairo_save(cr);
    const double dash[] = {14, 9};
    cairo_set_dash(cr, dash, 2, 0);
    roundedRect(cr, 16, 16, kW - 32, kH - 32, 16);
    setColor(cr, mix(color, kWhite, 0.3), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);

    const double bandY = pageY(AlbumLayout::kBandY);
    if (side == Side::Left) {
        // The counter's ribbon: the badge sits on it, the count on a light label.
        ribbon(cr, color, 78, kW - 78, bandY - 36, bandY + 36);
        const double textX = pageX(AlbumLayout::kCounterTextX);
        roundedRect(cr, textX - 70, bandY - 26, 140, 52, 26);
        fillOutlined(cr, mix(color, kWhite, 0.88), 3, outlineOf(color));
    } else {
        ribbon(cr, color, 78, kW - 78, bandY - 36, bandY + 36);
        bandPicture(cr, game, color, kW / 2, bandY);
    }

    for (const AlbumLayout::Place& place : AlbumLayout::kPlaces) {
        if (place.game == game && place.side == side) {
            placeOutline(cr, place.sticker, pageX(place.x), pageY(place.y), color);
        }
    }

    cairo_append_path(cr, shape);
    setColor(cr, mix(color, kInk, 0.35), 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_path_destroy(shape);
}

}  // namespace

void drawAlbumPages(AtlasWriter& atlas) {
    const struct {
        Minigame game;
        Rgb color;
        World world;
    } games[] = {{Minigame::House, hex(0xFF922B), houseWorld},
                 {Minigame::Car, hex(0x4DABF7), carWorld},
                 {Minigame::Book, hex(0x9775FA), bookWorld},
                 {Minigame::Downhill, hex(0x51CF66), downhillWorld},
                 {Minigame::Chase, hex(0xF783AC), chaseWorld}};
    for (const auto& g : games) {
        for (const Side side : {Side::Left, Side::Right}) {
            const std::string name = "page-" + std::string(stickers::lowercaseName(g.game)) + "-" +
                                     std::string(AlbumLayout::sideName(side));
            const Minigame game = g.game;
            const Rgb color = g.color;
            const World world = g.world;
            atlas.add(
                name, static_cast<int>(kW), static_cast<int>(kH),
                [game, side, color, world](cairo_t* cr) { page(cr, game, side, color, world); });
        }
    }
}
