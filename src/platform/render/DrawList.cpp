/*
 * Records a frame as items that own consecutive runs of indices into shared vertex and index
 * arrays, and compares two such frames. begin opens an item and the add methods append geometry to
 * the last one, so items, indices and vertices have to grow together. Comparison comes in two
 * strengths: operator== wants identical records, while damageSince pairs items by position and
 * bounds the pixels of those that look different.
 */
#include "platform/render/DrawList.h"

#include <cmath>

namespace platform {

// Width, height and clear colour stay as they were; the vectors keep their capacity for the next
// frame.
void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    items_.clear();
}

void DrawList::begin(std::string label, std::shared_ptr<const Texture> texture, int sortingOrder,
                     float depth, bool silhouette) {
    // An item that received no triangles is dropped as soon as another starts. One left at the
    // very end stays, which is why the readers below check indexCount.
    if (!items_.empty() && items_.back().indexCount == 0) {
        items_.pop_back();
    }
    DrawItem item;
    item.label = std::move(label);
    // The version has to be read before the next line moves the pointer away.
    item.textureVersion = texture ? texture->version() : 0;
    item.texture = std::move(texture);
    item.silhouette = silhouette;
    item.sortingOrder = sortingOrder;
    item.depth = depth;
    item.firstIndex = static_cast<std::uint32_t>(indices_.size());
    items_.push_back(std::move(item));
}

void DrawList::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    // Geometry added before any begin goes into an unnamed, untextured item, so that back() has
    // something to refer to.
    if (items_.empty()) {
        begin("", nullptr, 0, 0.0f);
    }
    // Indices count from the start of the whole vertex array, not from the item's first vertex.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    items_.back().indexCount += 3;
}

void DrawList::addQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    if (items_.empty()) {
        begin("", nullptr, 0, 0.0f);
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c, d});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    items_.back().indexCount += 6;
}

void DrawList::addPolygon(const Vertex* corners, std::size_t count) {
    if (count < 3) {
        return;
    }
    if (items_.empty()) {
        begin("", nullptr, 0, 0.0f);
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + count);
    // Fans out from corner 0: five corners give (0,1,2), (0,2,3), (0,3,4), which is (5 - 2) * 3 =
    // 9 indices. A concave outline would be filled wrongly.
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
    items_.back().indexCount += static_cast<std::uint32_t>((count - 2) * 3);
}

std::vector<std::string> DrawList::labels() const {
    std::vector<std::string> out;
    for (const auto& item : items_) {
        if (item.indexCount > 0) {
            out.push_back(item.label);
        }
    }
    return out;
}

const DrawItem* DrawList::find(const std::string& label) const {
    for (const auto& item : items_) {
        if (item.label == label && item.indexCount > 0) {
            return &item;
        }
    }
    return nullptr;
}

std::size_t DrawList::batchCount() const {
    std::size_t batches = 0;
    const DrawItem* previous = nullptr;
    for (const auto& item : items_) {
        // Skipped without becoming previous, so an empty item does not split a run. Textures A, A,
        // B, A make three batches.
        if (item.indexCount == 0) {
            continue;
        }
        if (previous == nullptr || previous->texture != item.texture ||
            previous->silhouette != item.silhouette) {
            ++batches;
        }
        previous = &item;
    }
    return batches;
}

bool DrawList::operator==(const DrawList& o) const {
    return width == o.width && height == o.height && clearColor == o.clearColor &&
           items_ == o.items_ && indices_ == o.indices_ && vertices_ == o.vertices_;
}

}  // namespace platform

namespace platform {
namespace {

// Sorting order, depth and firstIndex are left out: they do not change what an item's triangles
// cover, and the position in the list already gives the drawing order.
bool sameLook(const DrawItem& a, const DrawItem& b) {
    return a.label == b.label && a.texture == b.texture && a.textureVersion == b.textureVersion &&
           a.silhouette == b.silhouette && a.indexCount == b.indexCount;
}

// The first point seeds the rectangle; starting from a default one would stretch the area to the
// origin. The flag is shared across calls, so several items merge into one rectangle.
void grow(ScreenRect& area, bool& any, const DrawList& list, const DrawItem& item) {
    for (std::uint32_t n = 0; n < item.indexCount; ++n) {
        const Vec2 p = list.vertices()[list.indices()[item.firstIndex + n]].position;
        if (!any) {
            area = {p.x, p.y, p.x, p.y};
            any = true;
            continue;
        }
        area.left = std::min(area.left, p.x);
        area.top = std::min(area.top, p.y);
        area.right = std::max(area.right, p.x);
        area.bottom = std::max(area.bottom, p.y);
    }
}

}  // namespace

ScreenRect DrawList::damageSince(const DrawList& before) const {
    const ScreenRect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    if (width != before.width || height != before.height || !(clearColor == before.clearColor) ||
        items_.size() != before.items_.size()) {
        return screen;
    }
    ScreenRect area;
    bool any = false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& now = items_[i];
        const DrawItem& was = before.items_[i];
        bool same = sameLook(now, was);
        // Vertices are reached through each list's own firstIndex, so an item still matches when
        // an earlier one gained triangles and shifted it. sameLook has already established equal
        // index counts, which keeps the read from the older list within its item.
        for (std::uint32_t n = 0; same && n < now.indexCount; ++n) {
            same = vertices_[indices_[now.firstIndex + n]] ==
                   before.vertices_[before.indices_[was.firstIndex + n]];
        }
        if (!same) {
            // Every pixel either drawing covers may change.
            grow(area, any, *this, now);
            grow(area, any, before, was);
        }
    }
    if (!any) {
        return {};
    }
    // Bounds that are not finite cannot be turned into pixels, so everything is redrawn.
    if (!std::isfinite(area.left) || !std::isfinite(area.top) || !std::isfinite(area.right) ||
        !std::isfinite(area.bottom)) {
        return screen;
    }
    // Out to whole pixels, with one more for the rasteriser's rounding at the edges.
    const ScreenRect pixels{std::floor(area.left) - 1.0f, std::floor(area.top) - 1.0f,
                            std::ceil(area.right) + 1.0f, std::ceil(area.bottom) + 1.0f};
    return pixels.intersect(screen);
}

}  // namespace platform
