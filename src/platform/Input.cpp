#include "platform/Input.h"

#include <algorithm>

namespace platform {

const Pointer* Input::primary() const {
    if (!hasPrimary_) {
        return nullptr;
    }
    for (const Pointer& p : pointers_) {
        if (p.id == primaryId_) {
            return &p;
        }
    }
    return nullptr;
}

Pointer* Input::find(std::int64_t id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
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
    // Pointers released last frame are gone; the rest start the frame unchanged.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : pointers_) {
        p.wentDown = false;
        p.wentUp = false;
    }
    if (hasPrimary_ && find(primaryId_) == nullptr) {
        hasPrimary_ = false;
    }

    for (const PointerEvent& e : queued_) {
        Pointer* p = find(e.pointerId);
        switch (e.phase) {
            case PointerPhase::Down:
                if (p == nullptr) {
                    pointers_.push_back({e.pointerId, e.position, true, true, false});
                } else {
                    p->position = e.position;
                    p->wentDown = true;
                    p->held = true;
                }
                if (!hasPrimary_) {
                    hasPrimary_ = true;
                    primaryId_ = e.pointerId;
                }
                break;
            case PointerPhase::Move:
                if (p != nullptr) {
                    p->position = e.position;
                }
                break;
            case PointerPhase::Up:
                if (p != nullptr && p->held) {
                    p->position = e.position;
                    p->held = false;
                    p->wentUp = true;
                }
                break;
        }
        if (hasPrimary_ && e.pointerId == primaryId_) {
            primaryPosition_ = e.position;
        } else if (!hasPrimary_ && e.pointerId == PointerEvent::kMouseId) {
            primaryPosition_ = e.position;
        }
    }
    queued_.clear();
}

void Input::reset() {
    queued_.clear();
    pointers_.clear();
    hasPrimary_ = false;
}

}  // namespace platform
