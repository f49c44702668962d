#pragma once

#include <memory>
#include <vector>

namespace platform {
class Engine;
class Material;
}  // namespace platform

namespace car {

// The two materials of a road, solid and dashed, new for each road so that tinting one road
// (the drawn road blinking red) never tints another.
class RoadMaterials {
public:
    static std::vector<std::shared_ptr<platform::Material>> make(platform::Engine& engine);
};

}  // namespace car
