#include "games/car/CarScene.h"

#include "stickers/Minigame.h"
#include "ui/PlaceholderGame.h"

namespace car {

void CarScene::build(platform::Engine& engine) {
    ui::PlaceholderGame::build(engine, stickers::Minigame::Car);
}

}  // namespace car
