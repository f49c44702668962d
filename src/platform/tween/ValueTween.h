#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/tween/Interpolate.h"
#include "platform/tween/Tween.h"

namespace platform {

// A tween of one value (float, Vec3 or Color) read and written through a getter and a setter.
// The start value is read when the first loop begins, unless given with `from`.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T end, float seconds)
        : get_(std::move(get)),
          set_(std::move(set)),
          end_(end),
          duration_(seconds > 0.0f ? seconds : 0.0f) {}

    // Starts from this value instead of the current one.
    ValueTween& from(T start) {
        from_ = start;
        return *this;
    }
    // Works out the end value from the start value when the tween begins (relative moves,
    // rotations the short way round).
    ValueTween& endFrom(std::function<T(const T& start)> resolve) {
        resolveEnd_ = std::move(resolve);
        return *this;
    }

    float loopDuration() const override { return duration_; }
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void capture() override {
        start_ = from_ ? *from_ : get_();
        if (resolveEnd_) {
            end_ = resolveEnd_(start_);
        }
    }
    void apply(float loopSeconds) override {
        if (!linkAlive()) {
            loseTarget();
            return;
        }
        set_(interpolate(start_, end_, easedProgress(loopSeconds)));
    }

private:
    Getter get_;
    Setter set_;
    T start_{};
    T end_;
    std::optional<T> from_;
    std::function<T(const T&)> resolveEnd_;
    float duration_;
};

}  // namespace platform
