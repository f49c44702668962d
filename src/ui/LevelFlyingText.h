#pragma once

#include <string>

#include "platform/CopyableComponent.h"
#include "platform/Vec3.h"

namespace ui {

// Sits on a hidden template text; each call floats a copy of it away, rocking and fading.
class LevelFlyingText : public platform::CopyableComponent<LevelFlyingText> {
public:
    float animationTime = 10.0f;
    platform::Vec3 flyOffset{-3.0f, -10.0f, 0.0f};

    void SpawnLevelText(const std::string& text);
};

}  // namespace ui
