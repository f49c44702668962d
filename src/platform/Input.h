#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vec2.h"

namespace platform {

enum class PointerPhase { Down, Move, Up };

// One change of a finger or the mouse, in window pixels (origin top left).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    // Touches count from 0; the mouse is kMouseId.
    std::int64_t pointerId = 0;
    Vec2 position;

    static constexpr std::int64_t kMouseId = -1;
};

// State of one pointer during the current frame.
struct Pointer {
    std::int64_t id = 0;
    Vec2 position;
    bool wentDown = false;  // pressed during this frame
    bool held = false;      // touching (or button held) at the end of this frame
    bool wentUp = false;    // released during this frame
};

// Mouse and touches as one pointer model. Events are queued (by the window, a replay or a test)
// and take effect at the start of the next frame, so a whole frame sees one consistent state.
class Input {
public:
    void queue(const PointerEvent& event) { queued_.push_back(event); }

    // The primary pointer is the first touch (or the mouse) that went down while no other was.
    bool pointerDown() const;
    bool pointerHeld() const;
    bool pointerUp() const;
    Vec2 pointerPosition() const { return primaryPosition_; }

    // Every pointer that is down, or went up this frame, in the order they went down.
    const std::vector<Pointer>& pointers() const { return pointers_; }

    // Driven by the engine at the start of a frame.
    void beginFrame();
    // Forgets every pointer (the window lost focus, say).
    void reset();

private:
    const Pointer* primary() const;
    Pointer* find(std::int64_t id);

    std::vector<PointerEvent> queued_;
    std::vector<Pointer> pointers_;
    std::int64_t primaryId_ = 0;
    bool hasPrimary_ = false;
    Vec2 primaryPosition_;
};

}  // namespace platform
