#pragma once

namespace platform {

struct PointerData;

// A component that answers a tap (down and up on the same element) on its element (or on an element
// below it that does not answer itself). Mix into a component class.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerData& data) = 0;
};

}  // namespace platform
