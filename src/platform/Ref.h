#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "platform/Object.h"

namespace platform {

// A weak reference to an engine object. It reads as null once its target has been destroyed, so
// fields and delayed actions can hold it across frames and scene changes.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): null converts like a pointer
    Ref(T* target) {        // NOLINT(google-explicit-constructor)
        if (target != nullptr) {
            lifeline_ = target->lifeline();
        }
    }
    Ref(T& target) : lifeline_(target.lifeline()) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other)
        : Ref(other.get()) {}  // NOLINT(google-explicit-constructor)

    T* get() const {
        if (!lifeline_ || lifeline_->target == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(lifeline_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { lifeline_.reset(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<Lifeline> lifeline_;
};

// Makes a reference of the given type to an object that is known to be one (or null).
template <class T, class U>
Ref<T> refCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace platform
