/*
 * Builds a simple screen for a game from its table entry, with one picture that hops when pressed.
 * build() sets up the camera and screen through GameKit, then a scaled sprite with the entry's
 * poster, and adds this component to it; hop_ remembers the jump from one press to the next.
 */
#include "ui/PlaceholderGame.h"

#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "stickers/GamesTable.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickersManager.h"
#include "ui/GameKit.h"
#include "ui/GameScreen.h"

namespace ui {

void PlaceholderGame::build(platform::Engine& engine, stickers::Minigame game) {
    const stickers::GamesTable::Entry& entry = stickers::GamesTable::of(game);
    const GameKit kit(engine, game);
    kit.camera(entry.panel);
    kit.screen({.progress = false});

    platform::SceneObject& toy = engine.createObject("Placeholder");
    toy.transform().setLocalScale({1.6f, 1.6f, 1});
    auto& picture = toy.addComponent<platform::SpriteRenderer>();
    if (const stickers::Sticker* sticker =
            stickers::StickersManager::Instance().GetSticker(entry.poster)) {
        picture.setSprite(stickers::StickerPictures::of(engine, *sticker));
    }
    // The box takes its size from the sprite, so a missing sticker or picture leaves the object
    // without a collider.
    if (const auto& sprite = picture.sprite()) {
        toy.addComponent<platform::BoxCollider2D>().setSize(sprite->size());
    }
    toy.addComponent<PlaceholderGame>();
}

void PlaceholderGame::onPointerPress(platform::Vec2 /*screenPixels*/) {
    // A press during a hop is ignored: the jump ends where it starts, so one begun in mid-air
    // would leave the toy hanging there.
    if (hop_.isRunning()) {
        return;
    }
    services::SoundManager::Instance().PlaySFX(services::SoundEffectNames::ButtonTap);
    hop_ =
        platform::Tweens::localJump(object(), object().transform().localPosition(), 1.2f, 1, 0.45f);
}

}  // namespace ui
