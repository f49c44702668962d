#include "games/house/HouseScene.h"

#include "stickers/Minigame.h"
#include "ui/PlaceholderGame.h"

namespace house {

void HouseScene::build(platform::Engine& engine) {
    ui::PlaceholderGame::build(engine, stickers::Minigame::House);
}

std::vector<std::string> HouseScene::atlases() {
    return {};  // the placeholder draws only the shell's shared atlases
}

}  // namespace house
