#pragma once

#include <string_view>

namespace platform {

// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Reaches the end value halfway, falls back once and settles on it: a quick flash into place.
    Flash,
};

// Easing curves: progress 0..1 in, eased progress out. Every curve gives exactly 0 at 0 and
// exactly 1 at 1, so every tween lands on its end value; back and elastic curves overshoot in
// between.
class Easing {
public:
    // Tweens that name no easing start gently at full speed and slow into their end value, which
    // suits fades and moves alike.
    static constexpr Ease kDefault = Ease::OutQuad;

    static float evaluate(Ease ease, float progress);
    static std::string_view name(Ease ease);
};

}  // namespace platform
