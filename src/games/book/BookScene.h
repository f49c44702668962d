#pragma once

namespace platform {
class Engine;
}

namespace book {

// Builds the scene the Book game plays in (registered by the scene catalogue from the games
// table).
class BookScene {
public:
    static void build(platform::Engine& engine);
};

}  // namespace book
