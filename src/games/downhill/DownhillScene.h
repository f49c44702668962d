#pragma once

namespace platform {
class Engine;
}

namespace downhill {

// Builds the scene the Downhill game plays in (registered by the scene catalogue from the games
// table).
class DownhillScene {
public:
    static void build(platform::Engine& engine);
};

}  // namespace downhill
