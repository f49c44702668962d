#pragma once

namespace platform {

struct PointerData;

// A component that follows a pointer dragged from its element (or from an element below it that
// does not drag itself). A drag begins once the pointer has moved a few pixels from its press.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(PointerData& data) = 0;
    virtual void onDrag(PointerData& data) = 0;
    virtual void onEndDrag(PointerData& data) = 0;
};

}  // namespace platform
