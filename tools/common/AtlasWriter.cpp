/*
 * Queues drawing functions for one atlas, then draws, trims and packs them in write(), which
 * stores the page as a PNG with a JSON manifest. Aliases and mirrors hold the index of the sprite
 * whose pixels they share and get neither a canvas nor a place on the page. measure() turns a
 * drawn canvas into the numbers that the packing and the manifest need. The working arrays in
 * write() run parallel to the queued sprites, so one index serves them all. A sprite has to be
 * added before it can be aliased, mirrored or given a border.
 */
#include "AtlasWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "PngWriter.h"
#include "platform/render/ConvexHull.h"

namespace art {

namespace {

// Gutter between sprites so filtering never bleeds a neighbour in (each sprite's edge is
// repeated one pixel into it, which leaves two clear pixels between neighbours).
constexpr int kPadding = 4;

// Where the top left pixel of a sprite's stored part lies on the page; the gutter is outside it.
struct Placement {
    int x = 0, y = 0;
};

// A corner between pixels rather than a pixel, so a coordinate can equal the frame's width or
// height. While measure() collects points y counts up; in the finished hull it counts down.
struct Point {
    long x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// One sprite drawn on its own canvas and what the manifest says of its pixels.
struct Drawn {
    // Released by write() once the page is painted. Null marks an alias or a mirror, and the
    // packing and painting loops skip those.
    cairo_surface_t* surface = nullptr;
    int trimX = 0, trimY = 0, trimW = 1, trimH = 1;  // the part stored on the page
    int visibleX = 0, visibleY = 0, visibleW = 0, visibleH = 0;
    std::vector<Point> hull;  // frame pixels, y down
};

// The alpha byte of a pixel of an ARGB32 surface (premultiplying leaves alpha as it is).
int alphaAt(const unsigned char* data, int stride, int x, int y) {
    // A pixel is one 32-bit word in the machine's own byte order with alpha in its top bits, so
    // shifting the word works where picking a byte would depend on the machine. The stride is in
    // bytes, so it is applied before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    return static_cast<int>(row[x] >> 24);
}

// Scans with two thresholds: alpha above 0 counts as visible and widens the rectangle, while only
// alpha above 127 feeds the hull. A picture of faint pixels alone thus has a visible rectangle but
// gives the hull no points.
Drawn measure(cairo_surface_t* surface, int w, int h) {
    Drawn d;
    d.surface = surface;
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The limits start reversed so that the first visible pixel sets all four; maxX still at -1
    // after the scan means there was none.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    std::vector<Point> edges;  // y up
    for (int y = 0; y < h; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            const int a = alphaAt(data, stride, x, y);
            if (a > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
            if (a > 127) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        // Row y covers y to y + 1 counted down, so with h = 10 row 2 has its top at 8 and its
        // bottom at 7 counted up. The row's ends are enough, because pixels between them cannot
        // stick out of the hull.
        if (first >= 0) {
            // The outer corners of the row's first and last opaque pixels.
            const long top = h - y, bottom = h - y - 1;
            edges.insert(edges.end(),
                         {{first, top}, {first, bottom}, {last + 1, top}, {last + 1, bottom}});
        }
    }
    if (maxX < 0) {
        return d;  // nothing visible: one transparent pixel stands for the frame
    }
    d.visibleX = minX;
    d.visibleY = minY;
    d.visibleW = maxX - minX + 1;
    d.visibleH = maxY - minY + 1;
    // One transparent pixel round the visible part, so filtering fades its edge as before.
    d.trimX = std::max(minX - 1, 0);
    d.trimY = std::max(minY - 1, 0);
    // maxX is the last visible pixel, so the part ends before maxX + 2. With w = 100 and visible
    // columns 10 to 20, trimX is 9 and trimW is 22 - 9 = 13: eleven visible columns and a clear
    // one at each side. Where the picture touches the frame's edge, the clamp leaves out the clear
    // pixel on that side.
    d.trimW = std::min(maxX + 2, w) - d.trimX;
    d.trimH = std::min(maxY + 2, h) - d.trimY;
    // The subtraction turns y back to counting down, so with h = 10 a corner at 8 becomes 2.
    for (Point p : platform::convexHull(std::move(edges))) {
        d.hull.push_back({p.x, h - p.y});
    }
    return d;
}

}  // namespace

AtlasWriter::AtlasWriter(std::string name, int pixelsPerUnit, int density)
    : name_(std::move(name)), pixelsPerUnit_(pixelsPerUnit), density_(density) {
    // Both characters have a job in the names built here: '_' sets off the frame number and '@'
    // the density.
    if (name_.find('_') != std::string::npos || name_.find('@') != std::string::npos) {
        throw std::invalid_argument("atlas names contain no '_' or '@': " + name_);
    }
    if (density_ < 1 || density_ > 4) {
        throw std::invalid_argument("an atlas is baked at 1 to 4 times its density");
    }
}

std::string AtlasWriter::fileStem() const {
    return density_ == 1 ? name_ : name_ + "@" + std::to_string(density_) + "x";
}

void AtlasWriter::border(const std::string& spriteName, int left, int bottom, int right, int top) {
    const int i = indexOf(spriteName);
    if (i < 0) {
        throw std::invalid_argument("no sprite to give a border: " + spriteName);
    }
    Sprite& s = sprites_[static_cast<std::size_t>(i)];
    // Compared with the size at density 1, since write() scales the edges together with the frame.
    // Left and right may fill the whole width, which leaves no middle to stretch. The sprite is
    // unchanged when this throws.
    if (left < 0 || bottom < 0 || right < 0 || top < 0 || left + right > s.w ||
        bottom + top > s.h) {
        throw std::invalid_argument("the border of " + spriteName + " does not fit its frame");
    }
    s.border[0] = left;
    s.border[1] = bottom;
    s.border[2] = right;
    s.border[3] = top;
}

// The drawing function is only stored and runs later in write(), once for each call of it, so
// whatever it captures by reference must live until then.
void AtlasWriter::add(std::string spriteName, int w, int h, Draw draw, double pivotX,
                      double pivotY) {
    if (w <= 0 || h <= 0) {
        throw std::invalid_argument("sprite " + spriteName + " has no size");
    }
    sprites_.push_back({std::move(spriteName), w, h, std::move(draw), pivotX, pivotY, -1, -1});
}

void AtlasWriter::addFrame(int w, int h, Draw draw, double pivotX, double pivotY) {
    // Counted up before the name is made, so the first frame is number 1. mirrorFrame() uses the
    // same counter, so drawn and mirrored frames can follow each other in one sequence.
    ++frames_;
    add(name_ + "_" + std::to_string(frames_), w, h, std::move(draw), pivotX, pivotY);
}

// Gives the first sprite of that name, or -1 when there is none.
int AtlasWriter::indexOf(const std::string& spriteName) const {
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i].name == spriteName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AtlasWriter::alias(std::string spriteName, const std::string& existing) {
    const int i = indexOf(existing);
    if (i < 0) {
        throw std::invalid_argument("no sprite to alias: " + existing);
    }
    // A full copy, so an alias of a mirror takes over mirrorOf as well; write() tests that first
    // and stores such an alias as one more mirror of the same picture.
    Sprite s = sprites_[static_cast<std::size_t>(i)];
    s.name = std::move(spriteName);
    // Keeps chains flat: with A at index 0, B an alias of A and C an alias of B, C gets 0 and not
    // 1. aliasOf therefore never leads to another alias.
    s.aliasOf = s.aliasOf >= 0 ? s.aliasOf : i;
    s.draw = nullptr;
    sprites_.push_back(std::move(s));
}

void AtlasWriter::mirror(std::string spriteName, const std::string& existing) {
    int i = indexOf(existing);
    if (i < 0) {
        throw std::invalid_argument("no sprite to mirror: " + existing);
    }
    // Follows an alias to its source first, so that mirrorOf never leads to an alias.
    if (sprites_[static_cast<std::size_t>(i)].aliasOf >= 0) {
        i = sprites_[static_cast<std::size_t>(i)].aliasOf;
    }
    const Sprite& twin = sprites_[static_cast<std::size_t>(i)];
    if (twin.mirrorOf >= 0) {
        // A mirror of a mirror is the picture itself.
        alias(std::move(spriteName), sprites_[static_cast<std::size_t>(twin.mirrorOf)].name);
        return;
    }
    // twin refers into sprites_, so it must not be used after the push_back below, which may move
    // the elements.
    Sprite s = twin;
    s.name = std::move(spriteName);
    s.mirrorOf = i;
    s.pivotX = 1.0 - twin.pivotX;
    s.draw = nullptr;
    sprites_.push_back(std::move(s));
}

void AtlasWriter::mirrorFrame(const std::string& existing) {
    ++frames_;
    mirror(name_ + "_" + std::to_string(frames_), existing);
}

// Works in stages because each needs the one before: trimmed sizes decide the page width, the
// width decides the placements, and only then is the page height known and the page can be
// created.
void AtlasWriter::write(const std::filesystem::path& dir) const {
    if (sprites_.empty()) {
        throw std::runtime_error("atlas " + name_ + " has no sprites");
    }
    std::vector<Drawn> drawn(sprites_.size());
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const auto& s = sprites_[i];
        if (s.aliasOf >= 0 || s.mirrorOf >= 0) {
            continue;
        }
        const int w = s.w * density_;
        const int h = s.h * density_;
        cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(canvas);
        cairo_scale(cr, density_, density_);  // the drawing keeps its own units
        s.draw(cr);
        cairo_destroy(cr);
        drawn[i] = measure(canvas, w, h);
    }

    // Shelf packing in the order sprites were added keeps frames of an animation together and
    // the layout stable from bake to bake.
    long area = 0;
    int widest = 0;
    for (const auto& d : drawn) {
        if (d.surface != nullptr) {
            area += static_cast<long>(d.trimW + kPadding) * (d.trimH + kPadding);
            widest = std::max(widest, d.trimW + 2 * kPadding);
        }
    }
    // Aims at a square page with 15% to spare for gaps on the shelves, but never narrower than the
    // widest part with a gutter at both sides. An area of 12000 gives the root of 13800, about
    // 117.5, so 118.
    int pageW = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.15))));
    // Rounds up to a multiple of 4: 118 + 3 is 121, divided by 4 is 30, and the width becomes 120.
    pageW = (pageW + 3) / 4 * 4;

    std::vector<Placement> at(sprites_.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const Drawn& d = drawn[i];
        if (d.surface == nullptr) {
            continue;
        }
        // Starts a new shelf when the part and its right gutter do not fit. On a page 120 wide, a
        // part of 20 at x = 100 would need 124 and wraps. A fresh shelf has room for any part, as
        // the page is at least as wide as the widest needs.
        if (x + d.trimW + kPadding > pageW) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        at[i] = {x, y};
        x += d.trimW + kPadding;
        shelf = std::max(shelf, d.trimH);
    }
    const int pageH = y + shelf + kPadding;

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    cairo_t* cr = cairo_create(page);
    // SOURCE copies colour and alpha as they are instead of blending them with the page.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    std::vector<nlohmann::ordered_json> entries(sprites_.size());
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const auto& s = sprites_[i];
        const Drawn& d = drawn[i];
        if (d.surface == nullptr) {
            continue;
        }
        // The stored part with its edge pixels repeated one pixel out into the gutter: a
        // sampler that strays past the edge of an opaque picture (a full-screen backdrop) finds
        // the picture's colour there instead of the clear gutter.
        cairo_surface_t* part =
            cairo_surface_create_for_rectangle(d.surface, d.trimX, d.trimY, d.trimW, d.trimH);
        // Lines the part up with its placement. PAD then answers for the ring outside it with the
        // nearest edge pixel, and NEAREST copies pixels without mixing them.
        cairo_set_source_surface(cr, part, at[i].x, at[i].y);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, at[i].x - 1, at[i].y - 1, d.trimW + 2, d.trimH + 2);
        cairo_fill(cr);
        cairo_surface_destroy(part);
        nlohmann::ordered_json hull = nlohmann::ordered_json::array();
        for (const Point& p : d.hull) {
            hull.push_back(p.x);
            hull.push_back(p.y);
        }
        // Pixel values are at the baked density, while pivots are fractions of the frame and need
        // no scaling.
        entries[i] = {{"name", s.name},
                      {"x", at[i].x},
                      {"y", at[i].y},
                      {"w", d.trimW},
                      {"h", d.trimH},
                      {"frameW", s.w * density_},
                      {"frameH", s.h * density_},
                      {"trimX", d.trimX},
                      {"trimY", d.trimY},
                      {"pivotX", s.pivotX},
                      {"pivotY", s.pivotY},
                      {"visible", {d.visibleX, d.visibleY, d.visibleW, d.visibleH}},
                      {"hull", hull}};
        // Border edges are never negative, so a sum above 0 means that at least one is set; other
        // sprites get no border key.
        if (s.border[0] + s.border[1] + s.border[2] + s.border[3] > 0) {
            entries[i]["border"] = {s.border[0] * density_, s.border[1] * density_,
                                    s.border[2] * density_, s.border[3] * density_};
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(page);
    // The canvases are the sources of the painting above, so they are released only now.
    for (const auto& d : drawn) {
        if (d.surface != nullptr) {
            cairo_surface_destroy(d.surface);
        }
    }

    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    // A second pass, because an alias copies its source's finished entry. Entries keep the order
    // in which the sprites were added.
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const auto& s = sprites_[i];
        if (s.mirrorOf >= 0) {
            entries[i] = {{"name", s.name},
                          {"mirrorOf", sprites_[static_cast<std::size_t>(s.mirrorOf)].name}};
        } else if (s.aliasOf >= 0) {
            entries[i] = entries[static_cast<std::size_t>(s.aliasOf)];
            entries[i]["name"] = s.name;
        }
        sprites.push_back(entries[i]);
    }

    std::filesystem::create_directories(dir);
    const auto png = dir / (fileStem() + ".png");
    try {
        const PngWriter::Result stored = PngWriter::write(png, page, PngWriter::Options{});
        if (!stored.palette) {
            std::cout << "atlas " << fileStem() << " kept in full colour: a palette moves "
                      << stored.strays << " pixels (up to " << stored.worstError << " a channel)\n";
        }
    } catch (...) {
        // The page is released on this way out too before the failure is passed on.
        cairo_surface_destroy(page);
        throw;
    }
    cairo_surface_destroy(page);
    // Pixels per unit grow with the density, so a frame 200 wide at 100 per unit and its double
    // bake, 400 at 200, both measure 2 units.
    const nlohmann::ordered_json manifest = {{"name", name_},
                                             {"texture", fileStem() + ".png"},
                                             {"pixelsPerUnit", pixelsPerUnit_ * density_},
                                             {"sprites", sprites}};
    std::ofstream out(dir / (fileStem() + ".json"), std::ios::binary);
    out << manifest.dump() << '\n';
    // A file that could not be opened shows up here too, so the open needs no check of its own.
    if (!out) {
        throw std::runtime_error("cannot write manifest of " + name_);
    }
}

}  // namespace art
