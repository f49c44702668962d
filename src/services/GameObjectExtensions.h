#pragma once

#include <string_view>

#include "platform/SceneObject.h"

namespace services {

class GameObjectExtensions {
public:
    // The first object named `name` below `go` (not `go` itself), depth first, or null.
    static platform::SceneObject* FindGameObject(const platform::SceneObject& go,
                                                 std::string_view name) {
        return go.findDescendant(name);
    }
};

}  // namespace services
