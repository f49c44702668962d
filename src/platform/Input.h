#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Vec2.h"

namespace platform {

// `Cancel`: the system took the touch away; it ends without a lift (no click).
enum class PointerPhase { Down, Move, Up, Cancel };

// One change of a finger or the mouse, in window pixels (origin top left).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    // Touches count from 0; the mouse is kMouseId.
    std::int64_t pointerId = 0;
    Vec2 position;

    static constexpr std::int64_t kMouseId = -1;
};

// One press of a finger or the mouse during the current frame.
struct Pointer {
    std::int64_t id = 0;
    Vec2 position;
    bool wentDown = false;  // pressed during this frame
    bool held = false;      // touching (or button held) at the end of this frame
    bool wentUp = false;    // released during this frame
    // Names the press for the whole run (from 1): the same finger pressing again is a new press.
    std::uint64_t press = 0;
    // An interface element took the press; what lies behind the interface leaves it alone.
    bool claimed = false;
};

// Mouse and touches as one pointer model. Events are queued (by the window, a replay or a test)
// and take effect at the start of the next frame, so a whole frame sees one consistent state.
//
// A press can end without a lift: `reset`, `cancelAll`, a cancelled touch, or the same finger
// pressing again while still held (its lift was lost). Such a press simply is no longer listed;
// whoever holds it (by its `press` number) lets go without treating it as a lift.
//
// Bounded against floods from any source (a replay, a broken touch driver): at most kMaxHeld
// presses are held at once and at most kMaxListed listed in one frame; further presses are
// ignored with a warning, as are presses and moves at positions that are not finite numbers.
class Input {
public:
    static constexpr std::size_t kMaxHeld = 32;
    static constexpr std::size_t kMaxListed = 64;

    void queue(const PointerEvent& event) { queued_.push_back(event); }
    // Ends every press down at this point of the queue without a lift.
    void cancelAll() { queued_.push_back({PointerPhase::Cancel, kEveryPointer, {}}); }

    // The primary pointer is the first press that went down while no other was held.
    const Pointer* primary() const;
    bool pointerDown() const;
    bool pointerHeld() const;
    bool pointerUp() const;
    Vec2 pointerPosition() const { return primaryPosition_; }

    // Every press that is held, or went up this frame, in the order they went down. A finger
    // that lifts and presses again within one frame is listed twice.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    // The listed press with this number, or null once it is over or was lost.
    const Pointer* findPress(std::uint64_t press) const;
    // Marks a listed press as taken by the interface.
    void claim(std::uint64_t press);

    // Driven by the engine at the start of a frame.
    void beginFrame();
    // Forgets every pointer and every queued event at once.
    void reset();

private:
    static constexpr std::int64_t kEveryPointer = std::numeric_limits<std::int64_t>::min();

    void apply(const PointerEvent& event);
    Pointer* heldPointer(std::int64_t id);
    void forgetHeld(std::int64_t id);

    std::vector<PointerEvent> queued_;
    std::vector<Pointer> pointers_;
    std::uint64_t primaryPress_ = 0;
    std::uint64_t nextPress_ = 1;
    Vec2 primaryPosition_;
    std::size_t refusedPresses_ = 0;
    std::size_t refusedPositions_ = 0;
};

}  // namespace platform
