#pragma once

namespace platform {
class Engine;
}

namespace car {

// Builds the scene the Car game plays in (registered by the scene catalogue from the games
// table).
class CarScene {
public:
    static void build(platform::Engine& engine);
};

}  // namespace car
