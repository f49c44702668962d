#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/physics/PointerListener.h"
#include "services/SpriteAnimator.h"

namespace ui {

// The hero of a menu screen between everything else: every few seconds, while nothing else
// plays on him, he blinks or looks to one side; tapped (a collider on his object), he cheers
// with a cry of joy. Each moment ends on his calm stand ("rest" of the idle atlas, the picture
// the menu's trousers moment ends on too), so between moments nothing on the screen changes. With
// `cheerFirst` he greets the child with a cheer as the screen opens.
class HeroMoments : public platform::Component, public platform::PointerListener {
public:
    static constexpr const char* kIdleAtlas = "pemmo-menu";
    static constexpr const char* kCheerAtlas = "pemmo-hands-up";
    static constexpr const char* kCheerSound = "menu-cheer";

    platform::Ref<services::SpriteAnimator> spriteAnimator;
    float shortestWait = 3.0f;  // seconds of game time between moments
    float longestWait = 6.0f;
    bool cheerFirst = false;
    float firstCheerDelay = 0.3f;

    void Cheer();
    void onPointerPress(platform::Vec2 screenPixels) override;

protected:
    void onStart() override;

private:
    platform::Routine moments();
    // Plays one of his moments, then shows again what he rested on.
    void play(const char* animation);

    services::SpriteAnimator::SpritePtr rest_;
    bool cheering_ = false;
};

}  // namespace ui
