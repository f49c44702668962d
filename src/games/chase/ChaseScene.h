#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace chase {

// Builds the scene the Chase game plays in (registered by the scene catalogue from the games
// table).
class ChaseScene {
public:
    static void build(platform::Engine& engine);
    // The game's own atlases, decoded while its intro video plays.
    static std::vector<std::string> atlases();
};

}  // namespace chase
