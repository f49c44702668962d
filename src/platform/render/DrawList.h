#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vec2.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/Texture.h"

namespace platform {

// A corner of a triangle in screen pixels (origin top left) with texture coordinates (0..1,
// origin top left of the texture) and a straight-alpha colour that multiplies the texture.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
    bool operator==(const Vertex&) const = default;
};

// One drawn thing: a run of triangles with one texture (none: plain colour).
struct DrawItem {
    std::string label;  // the drawing object's name
    std::shared_ptr<const Texture> texture;
    std::uint64_t textureVersion = 0;  // its version when drawn: a changed texture is a new frame
    // Draw the texture's shape in white (the colour's alpha says how much): whitening flashes.
    bool silhouette = false;
    int sortingOrder = 0;
    float depth = 0.0f;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;

    bool operator==(const DrawItem& o) const {
        return label == o.label && texture == o.texture && textureVersion == o.textureVersion &&
               silhouette == o.silhouette && sortingOrder == o.sortingOrder && depth == o.depth &&
               firstIndex == o.firstIndex && indexCount == o.indexCount;
    }
};

// What one frame draws, in drawing order: the record back ends draw from and tests read.
class DrawList {
public:
    int width = 0;
    int height = 0;
    Color clearColor = Color::black();

    void clear();
    // Starts an item; triangles added until the next `begin` belong to it.
    void begin(std::string label, std::shared_ptr<const Texture> texture, int sortingOrder,
               float depth, bool silhouette = false);
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Corners in order around the quad (a fan of two triangles).
    void addQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // A convex polygon as a fan.
    void addPolygon(const Vertex* corners, std::size_t count);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawItem>& items() const { return items_; }
    // The items by label, in drawing order (empty items left out).
    std::vector<std::string> labels() const;
    const DrawItem* find(const std::string& label) const;
    // Runs of consecutive items that share a texture and mode: one draw call each.
    std::size_t batchCount() const;
    std::size_t triangleCount() const { return indices_.size() / 3; }

    bool operator==(const DrawList& o) const;
    // Where this list's pixels can differ from `before`'s: whole pixels, held to the screen. The
    // whole screen when the size, the clear colour or the items' run differ; empty when equal.
    ScreenRect damageSince(const DrawList& before) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawItem> items_;
};

}  // namespace platform
