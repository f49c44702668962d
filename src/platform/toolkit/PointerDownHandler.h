#pragma once

namespace platform {

struct PointerData;

// A component that answers a pointer going down on its element (or on an element below it
// that does not answer itself). Mix into a component class.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerData& data) = 0;
};

}  // namespace platform
