/*
 * Turns queued pointer events into a list of presses that stays readable for the frame. beginFrame
 * drops the presses that have ended, clears the one-frame flags and then applies the queue in
 * arrival order. Each accepted press gets its own number, so it can be told apart from a later one
 * with the same pointer id. One press is primary, and pointerDown, pointerHeld and pointerUp
 * answer for it alone.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace platform {

const Pointer* Input::primary() const {
    return findPress(primaryPress_);
}

const Pointer* Input::findPress(std::uint64_t press) const {
    if (press == 0) {
        return nullptr;
    }
    for (const Pointer& p : pointers_) {
        if (p.press == press) {
            return &p;
        }
    }
    return nullptr;
}

// The mark lasts as long as the press: beginFrame resets wentDown and wentUp but not claimed.
void Input::claim(std::uint64_t press) {
    for (Pointer& p : pointers_) {
        if (p.press == press) {
            p.claimed = true;
        }
    }
}

// Asks for held because a press lifted earlier in the frame stays listed, perhaps beside a newer
// one with the same id.
Pointer* Input::heldPointer(std::int64_t id) {
    for (Pointer& p : pointers_) {
        if (p.id == id && p.held) {
            return &p;
        }
    }
    return nullptr;
}

// A press forgotten here vanishes without wentUp, so no release is reported.
void Input::forgetHeld(std::int64_t id) {
    std::erase_if(pointers_,
                  [id](const Pointer& p) { return p.held && (p.id == id || id == kEveryPointer); });
}

bool Input::pointerDown() const {
    const Pointer* p = primary();
    return p != nullptr && p->wentDown;
}

bool Input::pointerHeld() const {
    const Pointer* p = primary();
    return p != nullptr && p->held;
}

bool Input::pointerUp() const {
    const Pointer* p = primary();
    return p != nullptr && p->wentUp;
}

// A tap whose down and up are queued together shows wentDown and wentUp in the same frame, with
// held already false.
void Input::beginFrame() {
    // Presses that ended last frame are gone; the rest start the frame unchanged.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : pointers_) {
        p.wentDown = false;
        p.wentUp = false;
    }
    refusedPresses_ = 0;
    refusedPositions_ = 0;
    for (const PointerEvent& e : queued_) {
        apply(e);
    }
    queued_.clear();
    if (refusedPresses_ > 0) {
        Log::warning(std::to_string(refusedPresses_) + " touches ignored: no more than " +
                     std::to_string(kMaxHeld) + " are followed at once, nor more than " +
                     std::to_string(kMaxListed) + " presses in one frame");
    }
    if (refusedPositions_ > 0) {
        Log::warning(std::to_string(refusedPositions_) +
                     " pointer events ignored: their positions were not numbers of pixels");
    }
}

void Input::apply(const PointerEvent& e) {
    // A position that is no number (NaN, infinite) would land everywhere and nowhere: a press or
    // move there is dropped, a lift there ends its press where it last was.
    const bool finite = std::isfinite(e.position.x) && std::isfinite(e.position.y);
    if (!finite && e.phase != PointerPhase::Cancel) {
        ++refusedPositions_;
        if (e.phase != PointerPhase::Up) {
            return;
        }
    }
    switch (e.phase) {
        case PointerPhase::Down: {
            // Still held: its lift was lost, and that press is over.
            forgetHeld(e.pointerId);
            // Lifted presses free a place under kMaxHeld but still fill the list until the next
            // frame, so quick taps can reach kMaxListed alone.
            const auto held = static_cast<std::size_t>(std::count_if(
                pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.held; }));
            if (held >= kMaxHeld || pointers_.size() >= kMaxListed) {
                ++refusedPresses_;
                break;
            }
            // Primary passes on only when nothing is held. With A primary and B added, lifting A
            // leaves B held but not primary.
            const bool anotherHeld = held > 0;
            pointers_.push_back({e.pointerId, e.position, true, true, false, nextPress_++, false});
            if (!anotherHeld) {
                primaryPress_ = pointers_.back().press;
            }
            break;
        }
        case PointerPhase::Move:
            if (Pointer* p = heldPointer(e.pointerId)) {
                p->position = e.position;
            }
            break;
        case PointerPhase::Up:
            if (Pointer* p = heldPointer(e.pointerId)) {
                if (finite) {
                    p->position = e.position;
                }
                p->held = false;
                p->wentUp = true;
            }
            break;
        case PointerPhase::Cancel:
            forgetHeld(e.pointerId);
            break;
    }
    // With no primary press, touch events leave the last position as it was.
    if (const Pointer* p = primary()) {
        primaryPosition_ = p->position;
    } else if (e.pointerId == PointerEvent::kMouseId && finite) {
        primaryPosition_ = e.position;  // the mouse hovering
    }
}

// nextPress_ keeps counting, so a number remembered from before cannot match a new press.
void Input::reset() {
    queued_.clear();
    pointers_.clear();
    primaryPress_ = 0;
}

}  // namespace platform
