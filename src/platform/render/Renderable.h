#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

namespace platform {

class RenderContext;
class ScreenSpace;

// Anything the renderer draws. World renderables are drawn first, ordered by sorting order, then
// by depth (farther first), then by creation; screen-overlay canvases follow by their own order.
class Renderable : public Component {
public:
    enum class Pass { World, Overlay };

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    virtual Pass pass() const;
    // The order the renderer sorts by: the sorting order, or that of the space it is inside.
    virtual int drawOrder() const;
    // World z used for ordering within one sorting order.
    virtual float sortDepth() const;
    virtual void draw(RenderContext& context) = 0;

protected:
    // The canvas (or other screen space) above this object, if any, as found at the start of the
    // frame's drawing; renderers that may live inside an interface draw through it.
    const ScreenSpace* screenSpace() const { return space_; }
    Vec2 toScreen(const RenderContext& context, Vec3 world) const;

private:
    friend class Renderer;
    // Looks the screen space up (once a frame, before sorting; forgotten after drawing).
    void findScreenSpace();
    const ScreenSpace* space_ = nullptr;

    int sortingOrder_ = 0;
};

}  // namespace platform
