#include "games/downhill/DownhillScene.h"

#include "stickers/Minigame.h"
#include "ui/PlaceholderGame.h"

namespace downhill {

void DownhillScene::build(platform::Engine& engine) {
    ui::PlaceholderGame::build(engine, stickers::Minigame::Downhill);
}

std::vector<std::string> DownhillScene::atlases() {
    return {};  // the placeholder draws only the shell's shared atlases
}

}  // namespace downhill
