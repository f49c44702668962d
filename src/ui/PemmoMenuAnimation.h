#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/SpriteAnimator.h"

namespace ui {

// The hero on the menu: a moment after the screen appears he plays his trousers animation once.
// Its atlas is given back when it is over: it would otherwise stay in the GL driver for as long
// as the menu is on, for a moment that does not come again. He then stands on the calm stand of
// the idle atlas, the very picture the animation ends on.
class PemmoMenuAnimation : public platform::Component {
public:
    static constexpr const char* kAnimation = "pemmo-trousers";
    platform::Ref<services::SpriteAnimator> spriteAnimator;

protected:
    void onStart() override;
};

}  // namespace ui
