#pragma once

namespace platform {

struct PointerData;

// A component that is told when a pointer pressed on its element (or on an element below it
// that does not answer itself) goes up, wherever that is. Mix into a component class.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerData& data) = 0;
};

}  // namespace platform
