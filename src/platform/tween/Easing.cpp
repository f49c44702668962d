/*
 * Turns a tween's linear progress into eased progress, and easing values into their names.
 * `evaluate` settles both ends first, so the curve formulas only see values strictly between 0 and
 * 1. Most in-out curves are built from their in curve by `inOut`, and several out curves are an in
 * curve flipped. The power curves and the name table both depend on the order in which `Ease` is
 * declared.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of the back curves (about 10 %)
// `inOut` halves the height of each half, so the overshoot must be doubled first: this factor
// gives about 20 %, which halves to the usual 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at 1; the later ones dip to 0.75, 0.9375 and
// 0.984375. At t = 0.5 the second applies: t becomes about -0.045, and 7.5625 * t * t + 0.75 gives
// about 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// `in` mirrored for the second half, so in-out curves are symmetric about the midpoint.
template <class In>
float inOut(float t, In in) {
    // With a square curve, t = 0.75 evaluates in(0.5) = 0.25 and gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

float inElastic(float t) {
    constexpr float period = 0.3f;
    // The swing grows from about 0.001 to 1. The quarter-period shift makes the sine -1 at t = 1,
    // which the leading minus turns into 1.
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) *
           std::sin((t - 1.0f - period / 4.0f) * (2.0f * kPi) / period);
}

}  // namespace

float Easing::evaluate(Ease ease, float t) {
    // The ends are returned directly because some formulas miss them: InExpo would give 2^-10,
    // about 0.001, at 0.
    if (!(t > 0.0f)) {  // also catches NaN
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad:
        case Ease::InCubic:
        case Ease::InQuart:
        case Ease::InQuint:
        case Ease::OutQuad:
        case Ease::OutCubic:
        case Ease::OutQuart:
        case Ease::OutQuint:
        case Ease::InOutQuad:
        case Ease::InOutCubic:
        case Ease::InOutQuart:
        case Ease::InOutQuint: {
            // The power curves are declared in In, Out, InOut triples of rising exponent, so the
            // offset yields both. OutQuart is 7 after InQuad: exponent 2 + 7 / 3 = 4, and 7 % 3 =
            // 1 picks the out shape. Reordering the enum breaks this.
            const int group = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
            const int exponent = 2 + group / 3;
            const auto in = [exponent](float x) { return power(x, exponent); };
            switch (group % 3) {
                case 0:
                    return in(t);
                case 1:
                    return 1.0f - in(1.0f - t);
                default:
                    return inOut(t, in);
            }
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return inOut(
                t, [](float x) { return x > 0.0f ? std::pow(2.0f, 10.0f * (x - 1.0f)) : 0.0f; });
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return inOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack:
            return inOut(t, [](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); });
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return 1.0f - inElastic(1.0f - t);
        case Ease::InOutElastic:
            return inOut(t, inElastic);
        case Ease::InBounce:
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(t, [](float x) { return 1.0f - outBounce(1.0f - x); });
        case Ease::Flash: {
            // s * s is 0 at the ends and 1 in the middle: t = 0.25 gives 0.625, 0.5 gives 1 and
            // 0.75 gives 0.875.
            const float s = std::sin(kPi * t);
            return t + (1.0f - t) * s * s;
        }
    }
    return t;
}

std::string_view Easing::name(Ease ease) {
    // Indexed by the enum's value, so the entries must stay in its declared order.
    static constexpr std::string_view kNames[] = {
        "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce", "Flash"};
    const auto index = static_cast<std::size_t>(ease);
    // A negative value becomes a huge index in the cast, so it too ends up as "Unknown".
    return index < std::size(kNames) ? kNames[index] : "Unknown";
}

}  // namespace platform
