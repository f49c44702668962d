#pragma once

namespace platform {
class Engine;
}

namespace chase {

// Builds the scene the Chase game plays in (registered by the scene catalogue from the games
// table).
class ChaseScene {
public:
    static void build(platform::Engine& engine);
};

}  // namespace chase
