/*
 * Builds tweens for the transform of a scene object, plus empty sequences, and puts each into the
 * tween module of an engine. The plain cases pass a getter and a setter to `valueOf`, which wraps,
 * links and adds them. `localJump` and `rotate` do those steps themselves, because one needs
 * another tween type and the other an end value worked out from the start. The tween reaches its
 * object through a `Ref` looked up at each call, and the caller gets back only a weak handle.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/Transform.h"

namespace platform {
namespace {

// The signed difference from `from` to `to` in degrees, in (-180, 180].
float shortestTurn(float from, float to) {
    // `fmod` keeps the sign of the difference and drops whole turns, leaving a value between -360
    // and 360, so one correction is enough. From 350 to 10 the difference is -340, which becomes
    // 20; from 0 to 180 it stays 180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

}  // namespace

TweenHandle<ValueTween<Vec3>> Tweens::move(SceneObject& object, Vec3 worldPosition, float seconds) {
    return valueOf(
        object, [](SceneObject& o) { return o.transform().position(); },
        [](SceneObject& o, const Vec3& p) { o.transform().setPosition(p); }, worldPosition,
        seconds);
}

TweenHandle<ValueTween<Vec3>> Tweens::localMove(SceneObject& object, Vec3 localPosition,
                                                float seconds) {
    return valueOf(
        object, [](SceneObject& o) { return o.transform().localPosition(); },
        [](SceneObject& o, const Vec3& p) { o.transform().setLocalPosition(p); }, localPosition,
        seconds);
}

TweenHandle<ValueTween<float>> Tweens::localMoveX(SceneObject& object, float x, float seconds) {
    return valueOf(
        object, [](SceneObject& o) { return o.transform().localPosition().x; },
        [](SceneObject& o, const float& value) {
            // The position is read afresh at each step, since a vector kept from the start would
            // undo changes made to y or z in between.
            Vec3 p = o.transform().localPosition();
            p.x = value;
            o.transform().setLocalPosition(p);
        },
        x, seconds);
}

TweenHandle<JumpTween> Tweens::localJump(SceneObject& object, Vec3 localPosition, float power,
                                         int jumps, float seconds) {
    // The callbacks outlive this call, so they hold a `Ref` and not the reference passed in.
    Ref<SceneObject> ref(object);
    auto tween = std::make_shared<JumpTween>(
        [ref] {
            SceneObject* o = ref.get();
            return o != nullptr ? o->transform().localPosition() : Vec3{};
        },
        [ref](const Vec3& p) {
            if (SceneObject* o = ref.get()) {
                o->transform().setLocalPosition(p);
            }
        },
        localPosition, power, jumps, seconds);
    tween->linkTo(object);
    return TweenEngine::of(object.engine()).add(std::move(tween));
}

TweenHandle<ValueTween<Vec3>> Tweens::scale(SceneObject& object, Vec3 localScale, float seconds) {
    return valueOf(
        object, [](SceneObject& o) { return o.transform().localScale(); },
        [](SceneObject& o, const Vec3& s) { o.transform().setLocalScale(s); }, localScale, seconds);
}

TweenHandle<ValueTween<Vec3>> Tweens::localRotate(SceneObject& object, Vec3 eulerDegrees,
                                                  float seconds) {
    // The angles are not wrapped: a start read as 350 with a target of 10 goes back by 340
    // degrees. Use `rotate` for the short way.
    return valueOf(
        object, [](SceneObject& o) { return o.transform().localEulerAngles(); },
        [](SceneObject& o, const Vec3& e) { o.transform().setLocalEulerAngles(e); }, eulerDegrees,
        seconds);
}

TweenHandle<ValueTween<Vec3>> Tweens::rotate(SceneObject& object, Vec3 eulerDegrees,
                                             float seconds) {
    Ref<SceneObject> ref(object);
    auto tween = std::make_shared<ValueTween<Vec3>>(
        [ref] {
            SceneObject* o = ref.get();
            return o != nullptr ? o->transform().eulerAngles() : Vec3{};
        },
        [ref](const Vec3& e) {
            if (SceneObject* o = ref.get()) {
                o->transform().setEulerAngles(e);
            }
        },
        eulerDegrees, seconds);
    // The start is known only when the tween captures it, so the end is resolved then. A start of
    // 350 with a target of 10 gives an end of 370, outside the usual circle on purpose, so that
    // the blend runs 20 degrees forward.
    tween->endFrom([eulerDegrees](const Vec3& start) {
        return Vec3{start.x + shortestTurn(start.x, eulerDegrees.x),
                    start.y + shortestTurn(start.y, eulerDegrees.y),
                    start.z + shortestTurn(start.z, eulerDegrees.z)};
    });
    // Linked before `add`, which moves the pointer away.
    tween->linkTo(object);
    return TweenEngine::of(object.engine()).add(std::move(tween));
}

TweenHandle<Sequence> Tweens::sequence(Engine& engine) {
    return TweenEngine::of(engine).add(std::make_shared<Sequence>());
}

}  // namespace platform
