#pragma once

#include <memory>
#include <vector>

#include "platform/CopyableComponent.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderable.h"

namespace platform {

// Draws a mesh at its object's transform, sub-mesh i with material i (the last material for
// any sub-mesh beyond them; plain white without any). Indices out of range are skipped.
class MeshRenderer : public CopyableComponent<MeshRenderer, Renderable> {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) {
        materials_ = std::move(materials);
    }
    // The first material (made on first use), for tinting a single-material mesh.
    Material& material();

    void draw(RenderContext& context) override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace platform
