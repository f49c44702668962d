#pragma once

#include <concepts>
#include <memory>

#include "platform/tween/Tween.h"

namespace platform {

// A weak handle to a tween: it answers "not running" once the tween has completed or was killed,
// so a component can keep it in a field and kill it later without checking anything.
template <class T = Tween>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<T> tween) : tween_(std::move(tween)) {}
    template <class U>
    requires std::derived_from<U, T> TweenHandle(const TweenHandle<U>& other)  // NOLINT
        : tween_(other.lock()) {}

    bool isRunning() const {
        const auto tween = tween_.lock();
        return tween && tween->isRunning();
    }
    void kill(bool complete = false) const {
        if (const auto tween = tween_.lock()) {
            tween->kill(complete);
        }
    }
    // The tween itself, for setting it up; only valid while it is held by the engine or a
    // sequence (always right after it was made).
    T* operator->() const { return tween_.lock().get(); }
    T& operator*() const { return *tween_.lock(); }
    std::shared_ptr<T> lock() const { return tween_.lock(); }
    explicit operator bool() const { return isRunning(); }
    void reset() { tween_.reset(); }

private:
    std::weak_ptr<T> tween_;
};

}  // namespace platform
