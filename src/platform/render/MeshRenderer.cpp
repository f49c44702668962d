/*
 * Turns a mesh into draw list triangles, one list item for each visible sub-mesh. Vertices are
 * projected once up front, and the sub-meshes then share those screen points through their
 * indices. Order, depth and projection come from the Renderable base, so a mesh inside a screen
 * space follows that space.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/render/Clipper.h"
#include "platform/render/RenderContext.h"

namespace platform {

Material& MeshRenderer::material() {
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
    }
    return *materials_.front();
}

void MeshRenderer::draw(RenderContext& context) {
    if (!mesh_ || mesh_->vertices.empty()) {
        return;
    }
    const Transform& t = transform();
    std::vector<Vec2> screen(mesh_->vertices.size());
    for (std::size_t i = 0; i < screen.size(); ++i) {
        screen[i] = toScreen(context, t.transformPoint(mesh_->vertices[i]));
    }
    const auto vertexCount = static_cast<int>(screen.size());
    const Material plain;
    for (int s = 0; s < mesh_->submeshCount(); ++s) {
        // Sub-meshes past the end share the last material: with 2 materials, sub-mesh 5 takes
        // min(5, 1) = 1.
        const Material& m =
            materials_.empty()
                ? plain
                : *materials_[std::min(static_cast<std::size_t>(s), materials_.size() - 1)];
        const Color c{std::clamp(m.color.r, 0.0f, 1.0f), std::clamp(m.color.g, 0.0f, 1.0f),
                      std::clamp(m.color.b, 0.0f, 1.0f), std::clamp(m.color.a, 0.0f, 1.0f)};
        const std::vector<int>& tris = mesh_->triangles(s);
        if (c.a <= 0.0f || tris.size() < 3) {
            continue;
        }
        DrawList& list = context.list();
        list.begin(object().name(), m.texture, drawOrder(), sortDepth());
        auto vertex = [&](int index) {
            // The uv list may be shorter than the vertex list; a vertex without an entry gets a
            // default Vec2.
            const Vec2 uv = static_cast<std::size_t>(index) < mesh_->uvs.size()
                                ? mesh_->uvs[static_cast<std::size_t>(index)]
                                : Vec2{};
            // Mesh v runs up from the bottom, while the list's v runs down, so 0.25 becomes 0.75.
            return Vertex{screen[static_cast<std::size_t>(index)], {uv.x, 1.0f - uv.y}, c};
        };
        // One or two indices left over at the end are ignored.
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const int a = tris[i];
            const int b = tris[i + 1];
            const int d = tris[i + 2];
            // This must come before vertex(), which indexes the screen points without a check of
            // its own.
            if (a < 0 || b < 0 || d < 0 || a >= vertexCount || b >= vertexCount ||
                d >= vertexCount) {
                continue;
            }
            if (m.texture) {
                // Coordinates past 1 repeat the texture (a dashed line along a road).
                for (const Clipper::Polygon& piece :
                     Clipper::repeatTexture({vertex(a), vertex(b), vertex(d)})) {
                    list.addPolygon(piece.data(), piece.size());
                }
            } else {
                list.addTriangle(vertex(a), vertex(b), vertex(d));
            }
        }
    }
}

}  // namespace platform
