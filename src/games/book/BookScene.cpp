#include "games/book/BookScene.h"

#include "stickers/Minigame.h"
#include "ui/PlaceholderGame.h"

namespace book {

void BookScene::build(platform::Engine& engine) {
    ui::PlaceholderGame::build(engine, stickers::Minigame::Book);
}

}  // namespace book
