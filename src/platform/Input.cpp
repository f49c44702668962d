#include "platform/Input.h"

#include <algorithm>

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

void Input::claim(std::uint64_t press) {
    for (Pointer& p : pointers_) {
        if (p.press == press) {
            p.claimed = true;
        }
    }
}

Pointer* Input::heldPointer(std::int64_t id) {
    for (Pointer& p : pointers_) {
        if (p.id == id && p.held) {
            return &p;
        }
    }
    return nullptr;
}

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

void Input::beginFrame() {
    // Presses that ended last frame are gone; the rest start the frame unchanged.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : pointers_) {
        p.wentDown = false;
        p.wentUp = false;
    }
    for (const PointerEvent& e : queued_) {
        apply(e);
    }
    queued_.clear();
}

void Input::apply(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down: {
            // Still held: its lift was lost, and that press is over.
            forgetHeld(e.pointerId);
            const bool anotherHeld = std::any_of(pointers_.begin(), pointers_.end(),
                                                 [](const Pointer& p) { return p.held; });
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
                p->position = e.position;
                p->held = false;
                p->wentUp = true;
            }
            break;
        case PointerPhase::Cancel:
            forgetHeld(e.pointerId);
            break;
    }
    if (const Pointer* p = primary()) {
        primaryPosition_ = p->position;
    } else if (e.pointerId == PointerEvent::kMouseId) {
        primaryPosition_ = e.position;  // the mouse hovering
    }
}

void Input::reset() {
    queued_.clear();
    pointers_.clear();
    primaryPress_ = 0;
}

}  // namespace platform
