#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class SpriteRenderer;
}

namespace downhill {

class DownhillCart;

// The soft shadow under the cart: it stays on the ground below the cart and shrinks and fades
// the higher the cart is, in a hop (which only the frames show) or flying off the ramp, so that
// a child sees how high he went.
class CartShadow : public platform::Component {
public:
    platform::Ref<DownhillCart> cart;
    int groundMask = -1;
    // The height of a hop and of a double hop at their tops, in the cart's units.
    float hopLift = 1.5f;
    float doubleHopLift = 2.9f;

protected:
    void onCreate() override;
    void onLateTick() override;

private:
    platform::Ref<platform::SpriteRenderer> renderer_;
};

}  // namespace downhill
