#include "games/chase/ChaseScene.h"

#include "stickers/Minigame.h"
#include "ui/PlaceholderGame.h"

namespace chase {

void ChaseScene::build(platform::Engine& engine) {
    ui::PlaceholderGame::build(engine, stickers::Minigame::Chase);
}

std::vector<std::string> ChaseScene::atlases() {
    return {};  // the placeholder draws only the shell's shared atlases
}

}  // namespace chase
