/*
 * Builds a road's two materials, each with its picture from the ground atlas or, failing that, a
 * plain grey.
 */
#include "games/car/RoadMaterials.h"

#include "games/car/BoardBackground.h"
#include "games/car/FrameTexture.h"
#include "platform/render/Atlases.h"
#include "platform/render/Material.h"

namespace car {

std::vector<std::shared_ptr<platform::Material>> RoadMaterials::make(platform::Engine& engine) {
    auto& atlases = platform::Atlases::of(engine);
    std::vector<std::shared_ptr<platform::Material>> materials;
    // The order matters: RoadGenerator2 puts solid triangles in sub-mesh 0 and dashed ones in
    // sub-mesh 1.
    for (const char* name : {"road-solid", "road-dashed"}) {
        auto material = std::make_shared<platform::Material>();
        if (auto sprite = atlases.sprite(BoardBackground::kGroundAtlas, name)) {
            material->texture = FrameTexture::of(*sprite);
        }
        // Covers both a sprite the atlas lacks and a sprite that yields no texture.
        if (!material->texture) {
            // Without the picture the road is still plain to see.
            material->color = {0.45f, 0.42f, 0.45f, 1};
        }
        materials.push_back(std::move(material));
    }
    return materials;
}

}  // namespace car
