#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/toolkit/PointerDownHandler.h"
#include "platform/toolkit/PointerUpHandler.h"

namespace stickers {

// A development aid: an interface element dragged straight by the pointer that pressed it,
// enlarged by `pressScale` while held. The pointer-down and -up go on to the handlers above it.
// Debug builds also write the drag's numbers to the on-screen debug text.
class DraggableUIComponent : public platform::Component,
                             public platform::PointerDownHandler,
                             public platform::PointerUpHandler {
public:
    float pressScale = 1.0f;

    bool IsHolding() const { return isHolding; }

    void onPointerDown(platform::PointerData& data) override;
    void onPointerUp(platform::PointerData& data) override;

protected:
    void onTick() override;

private:
    // A screen point on the plane of the element's canvas, in its parent's space.
    bool toParent(platform::Vec2 screen, platform::Vec2& local) const;
    platform::Vec2 pointerPosition() const;

    bool isHolding = false;
    platform::Vec3 defaultScale{1, 1, 1};
    platform::Vec3 initialGrabPosition;  // screen pixels
    platform::Vec2 positionBeforeDrag;   // local
    std::int64_t pointerId = 0;
};

}  // namespace stickers
