#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/SpriteAnimator.h"

namespace house {

// A decoration of the things' row: a frame animation played forwards and back for ever.
class ObjectPregame : public platform::Component {
public:
    std::string AnimationName;     // also the atlas
    float animationSpeed = 12.5f;  // frames per second
    platform::Ref<services::SpriteAnimator> spriteAnimator;

protected:
    void onStart() override;
};

}  // namespace house
