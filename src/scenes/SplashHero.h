#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace platform {
class SpriteAtlas;
}

namespace scenes {

// Plays the numbered frames of an atlas once on the sprite renderer beside it, then holds the
// last one: the hero greeting the child while the game starts.
class SplashHero : public platform::Component {
public:
    static constexpr std::string_view kDefaultAtlas = "pemmo-hands-up";
    std::string atlas{kDefaultAtlas};
    float framesPerSecond = 12.5f;
    float startDelay = 0.3f;

protected:
    void onStart() override;
    void onTick() override;

private:
    void show(int frame);

    std::shared_ptr<const platform::SpriteAtlas> frames;
    float elapsed = 0.0f;
    int shown = 0;
};

}  // namespace scenes
