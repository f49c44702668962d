#include "games/car/CarScene.h"

#include "stickers/Minigame.h"
#include "ui/PlaceholderGame.h"

namespace car {

void CarScene::build(platform::Engine& engine) {
    ui::PlaceholderGame::build(engine, stickers::Minigame::Car);
}

std::vector<std::string> CarScene::atlases() {
    return {};  // the placeholder draws only the shell's shared atlases
}

}  // namespace car
