#pragma once

#include "platform/Component.h"

namespace platform {

class RenderContext;

// Anything the renderer draws. World renderables are drawn first, ordered by sorting order, then
// by depth (farther first), then by creation; screen-overlay canvases follow by their own order.
class Renderable : public Component {
public:
    enum class Pass { World, Overlay };

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    virtual Pass pass() const { return Pass::World; }
    // World z used for ordering within one sorting order.
    virtual float sortDepth() const;
    virtual void draw(RenderContext& context) = 0;

private:
    int sortingOrder_ = 0;
};

}  // namespace platform
