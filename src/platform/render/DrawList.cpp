#include "platform/render/DrawList.h"

namespace platform {

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    items_.clear();
}

void DrawList::begin(std::string label, std::shared_ptr<const Texture> texture, int sortingOrder,
                     float depth, bool silhouette) {
    if (!items_.empty() && items_.back().indexCount == 0) {
        items_.pop_back();
    }
    DrawItem item;
    item.label = std::move(label);
    item.textureVersion = texture ? texture->version() : 0;
    item.texture = std::move(texture);
    item.silhouette = silhouette;
    item.sortingOrder = sortingOrder;
    item.depth = depth;
    item.firstIndex = static_cast<std::uint32_t>(indices_.size());
    items_.push_back(std::move(item));
}

void DrawList::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (items_.empty()) {
        begin("", nullptr, 0, 0.0f);
    }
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
