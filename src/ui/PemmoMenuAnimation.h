#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/SpriteAnimator.h"

namespace ui {

// The hero on the menu: a moment after the screen appears he plays his trousers animation once.
class PemmoMenuAnimation : public platform::Component {
public:
    static constexpr const char* kAnimation = "pemmo-trousers";
    platform::Ref<services::SpriteAnimator> spriteAnimator;

protected:
    void onStart() override;
};

}  // namespace ui
