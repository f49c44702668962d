#pragma once

#include <functional>

namespace stickers {
struct Sticker;
}
namespace ui {
class GameScreen;
}

namespace car {

// How far the child has come in the Car game, read from the saved stickers every time: a car's
// level is finished when its sticker is owned, and each finished level unlocks one more car.
class RoadDrawingGameProgressHelper {
public:
    static constexpr int kCars = 5;

    static RoadDrawingGameProgressHelper& instance();

    // The Car stickers owned.
    int FinishedCarLevels() const;
    // min(finished + 1, 5).
    int UnlockedCars() const;
    // The Car sticker of level `level` in catalogue order; null (with a warning) when the
    // catalogue has fewer.
    const stickers::Sticker* LevelSticker(int level) const;
    // Awards the level's sticker through the game screen: counted and saved at once, then shown
    // in the popup the first time; `then` runs when the popup has hidden (at once when none
    // shows or the level has no sticker). Returns whether the popup shows.
    bool CompleteLevel(int level, ui::GameScreen& screen, std::function<void()> then);
};

}  // namespace car
