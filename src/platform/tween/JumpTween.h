#pragma once

#include <functional>

#include "platform/Vec3.h"
#include "platform/tween/Tween.h"

namespace platform {

// Moves a position to its end in a number of hops, each an arc `power` units high: the eased
// progress carries it across, each hop lifts it on a parabola in y.
class JumpTween : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    JumpTween(Getter get, Setter set, Vec3 end, float power, int jumps, float seconds);

    float loopDuration() const override { return duration_; }

protected:
    void capture() override { start_ = get_(); }
    void apply(float loopSeconds) override;

private:
    Getter get_;
    Setter set_;
    Vec3 start_;
    Vec3 end_;
    float power_;
    int jumps_;
    float duration_;
};

}  // namespace platform
