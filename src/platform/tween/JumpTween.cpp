/*
 * Moves a position along an eased straight line and adds hops timed by linear progress, so the
 * easing alters the travel but not the rhythm of the hops.
 */
#include "platform/tween/JumpTween.h"

#include <cmath>
#include <utility>

#include "platform/tween/Interpolate.h"

namespace platform {

JumpTween::JumpTween(Getter get, Setter set, Vec3 end, float power, int jumps, float seconds)
    : get_(std::move(get)),
      set_(std::move(set)),
      end_(end),
      power_(power),
      jumps_(jumps < 1 ? 1 : jumps),
      duration_(seconds > 0.0f ? seconds : 0.0f) {}

void JumpTween::apply(float loopSeconds) {
    if (!linkAlive()) {
        loseTarget();
        return;
    }
    const float linear = linearProgress(loopSeconds);
    Vec3 position = interpolate(start_, end_, easedProgress(loopSeconds));
    if (linear < 1.0f) {
        const float hops = linear * static_cast<float>(jumps_);
        const float hop = hops - std::floor(hops);
        // 4h(1 - h) is 0 at both ends of a hop and 1 in its middle: with 2 jumps at linear 0.25,
        // `hop` is 0.5 and the lift is the full `power_`.
        position.y += power_ * 4.0f * hop * (1.0f - hop);
    }
    set_(position);
}

}  // namespace platform
