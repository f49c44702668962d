#pragma once

#include "platform/Component.h"
#include "platform/physics/PointerListener.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/TweenHandle.h"
#include "stickers/Minigame.h"

namespace platform {
class Engine;
}

namespace ui {

// A game screen until its game arrives: the game's sticker big in the middle, hopping when
// tapped, on the kit's screen with its pause button and pause screen.
class PlaceholderGame : public platform::Component, public platform::PointerListener {
public:
    static void build(platform::Engine& engine, stickers::Minigame game);

    void onPointerPress(platform::Vec2 screenPixels) override;

private:
    platform::TweenHandle<platform::JumpTween> hop_;
};

}  // namespace ui
