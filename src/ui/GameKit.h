#pragma once

#include "platform/Color.h"
#include "platform/Vec2.h"
#include "stickers/Minigame.h"
#include "ui/ScreenKit.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace ui {

class GameScreen;

// What a game's scene builder starts from: the main camera and the game screen around the game
// (docs/ARCHITECTURE.md, "Writing a game").
//
//     ui::GameKit kit(engine, stickers::Minigame::Chase);
//     platform::SceneObject& camera = kit.camera({0.6f, 0.8f, 1, 1}, {.worldWidth = 16});
//     auto& game = camera.addComponent<ChaseGame>();
//     ui::GameScreen& screen = kit.screen();
//     screen.setController(game);
class GameKit {
public:
    // How the camera fits the screen: with a world width above 0 exactly that much of the world
    // shows across every screen shape (a tablet width, when above 0, on screens squarer than
    // 3:2); otherwise the orthographic size stays as given.
    struct CameraFit {
        float worldWidth = 0.0f;
        float tabletWorldWidth = 0.0f;
        float orthographicSize = 5.0f;
    };
    struct ScreenOptions {
        bool progress = true;                        // the progress widget, top left
        platform::Vec2 progressPosition{140, -140};  // from the top left corner, canvas units
    };

    static constexpr float kPauseButtonSide = 150.0f;
    // Above the game's interface and its popups: the pause button, then the pause screen.
    static constexpr int kPauseButtonSorting = 20;
    static constexpr int kPauseScreenSorting = 30;

    GameKit(platform::Engine& engine, stickers::Minigame game);

    const ScreenKit& screenKit() const { return kit_; }
    platform::Engine& engine() const { return kit_.engine(); }

    // "Main Camera", tagged "MainCamera", at z = -10 looking along +z.
    platform::SceneObject& camera(platform::Color background, const CameraFit& fit) const;
    platform::SceneObject& camera(platform::Color background) const {
        return camera(background, CameraFit{});
    }
    // The game's interface canvas, progress widget, reward popup, pause button, pause screen,
    // the menu handlers and the game's music, on the object "GameScreen".
    GameScreen& screen(const ScreenOptions& options) const;
    GameScreen& screen() const { return screen(ScreenOptions{}); }

private:
    platform::SceneObject& pauseScreen(GameScreen& screen) const;

    ScreenKit kit_;
    stickers::Minigame game_;
};

}  // namespace ui
