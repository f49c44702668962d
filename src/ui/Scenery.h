#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace ui {

// A piece of a menu's scenery (the sun, a cloud, a tree, a flower) that finds itself a place at
// every screen shape: of its spots, the first where its picture lies clear of the interface
// (buttons, panels, cards) and of the scenery placed before it. Where none is clear it takes
// the one that covers least, or, if it is `optional`, hides rather than peek out from behind
// a panel. Placed again when the screen changes size.
class Scenery : public platform::Component {
public:
    struct Spot {
        platform::Vec2 view;  // a point of the camera's view, (0, 0) bottom left, (1, 1) top right
        platform::Vec2 offset;  // world units from there
    };
    std::vector<Spot> spots;
    // Screen pixels kept clear round the interface.
    float margin = 20.0f;
    bool optional = false;

    // The spot taken, -1 before it is placed.
    int spot() const { return spot_; }
    bool placed() const { return spot_ >= 0; }
    // False for an optional piece that found no room.
    bool shown() const { return shown_; }

protected:
    void onStart() override { place(); }
    void onLateTick() override;

private:
    void place();

    int spot_ = -1;
    bool shown_ = true;
    int placedWidth_ = 0;
    int placedHeight_ = 0;
};

}  // namespace ui
