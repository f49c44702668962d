#include "games/book/BookScene.h"

#include "stickers/Minigame.h"
#include "ui/PlaceholderGame.h"

namespace book {

void BookScene::build(platform::Engine& engine) {
    ui::PlaceholderGame::build(engine, stickers::Minigame::Book);
}

std::vector<std::string> BookScene::atlases() {
    return {};  // the placeholder draws only the shell's shared atlases
}

}  // namespace book
