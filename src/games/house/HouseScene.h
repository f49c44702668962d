#pragma once

namespace platform {
class Engine;
}

namespace house {

// Builds the scene the House game plays in (registered by the scene catalogue from the games
// table).
class HouseScene {
public:
    static void build(platform::Engine& engine);
};

}  // namespace house
