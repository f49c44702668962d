#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vec3.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/ValueTween.h"

namespace platform {

// Makes tweens and hands them to the object's engine. Every tween made here is linked to its
// target, so it dies quietly with it.
//
// Any component value with a getter and a setter is tweened by `valueOf`, and a colour's alpha
// by `alphaOf`; a new target kind is one line over them, e.g. for a renderer with
// `Color color() const` and `void setColor(Color)`:
//
//     static TweenHandle<ValueTween<Color>> color(SpriteRenderer& r, Color to, float s) {
//         return Tweens::valueOf(r, &SpriteRenderer::color, &SpriteRenderer::setColor, to, s);
//     }
//     static TweenHandle<ValueTween<float>> fade(SpriteRenderer& r, float alpha, float s) {
//         return Tweens::alphaOf(r, &SpriteRenderer::color, &SpriteRenderer::setColor, alpha, s);
//     }
//     static TweenHandle<ValueTween<float>> volume(AudioSource& a, float to, float s) {
//         return Tweens::valueOf(a, &AudioSource::volume, &AudioSource::setVolume, to, s);
//     }
class Tweens {
public:
    // --- Transforms ---------------------------------------------------------------------------
    static TweenHandle<ValueTween<Vec3>> move(SceneObject& object, Vec3 worldPosition,
                                              float seconds);
    static TweenHandle<ValueTween<Vec3>> localMove(SceneObject& object, Vec3 localPosition,
                                                   float seconds);
    // Only the local x changes; y and z stay whatever they are meanwhile.
    static TweenHandle<ValueTween<float>> localMoveX(SceneObject& object, float x, float seconds);
    // Hops `jumps` times, each `power` units high, onto the local position.
    static TweenHandle<JumpTween> localJump(SceneObject& object, Vec3 localPosition, float power,
                                            int jumps, float seconds);
    static TweenHandle<ValueTween<Vec3>> scale(SceneObject& object, Vec3 localScale, float seconds);
    // Local Euler angles in degrees, blended as written (0 to 180 about y turns half round).
    static TweenHandle<ValueTween<Vec3>> localRotate(SceneObject& object, Vec3 eulerDegrees,
                                                     float seconds);
    // World Euler angles in degrees, each axis the short way round.
    static TweenHandle<ValueTween<Vec3>> rotate(SceneObject& object, Vec3 eulerDegrees,
                                                float seconds);

    // --- Any value --------------------------------------------------------------------------
    // A float, Vec3 or Color through a getter and a setter, dying with `link`.
    template <class T>
    static TweenHandle<ValueTween<T>> value(Engine& engine, Object& link, std::function<T()> get,
                                            std::function<void(const T&)> set, T to,
                                            float seconds) {
        auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, seconds);
        tween->linkTo(link);
        return TweenEngine::of(engine).add(std::move(tween));
    }

    // A value of a component (or scene object) through its getter and setter (member functions
    // or callables taking the target).
    template <class C, class Get, class Set, class T>
    static TweenHandle<ValueTween<T>> valueOf(C& target, Get get, Set set, T to, float seconds) {
        // The link keeps these from running once the target is gone; the checks only make that
        // plain to the compiler.
        Ref<C> ref(target);
        return value<T>(
            engineOf(target), target,
            [ref, get]() -> T {
                C* c = ref.get();
                return c != nullptr ? std::invoke(get, *c) : T{};
            },
            [ref, set](const T& v) {
                if (C* c = ref.get()) {
                    std::invoke(set, *c, v);
                }
            },
            to, seconds);
    }

    // The alpha of a colour value of a component, the colour itself kept.
    template <class C, class Get, class Set>
    static TweenHandle<ValueTween<float>> alphaOf(C& target, Get get, Set set, float alpha,
                                                  float seconds) {
        Ref<C> ref(target);
        return value<float>(
            engineOf(target), target,
            [ref, get]() -> float {
                C* c = ref.get();
                return c != nullptr ? Color(std::invoke(get, *c)).a : 0.0f;
            },
            [ref, get, set](const float& a) {
                if (C* c = ref.get()) {
                    std::invoke(set, *c, Color(std::invoke(get, *c)).withAlpha(a));
                }
            },
            alpha, seconds);
    }

    // --- Sequences --------------------------------------------------------------------------
    static TweenHandle<Sequence> sequence(Engine& engine);

private:
    static Engine& engineOf(const SceneObject& object) { return object.engine(); }
    static Engine& engineOf(const Component& component) { return component.engine(); }
};

}  // namespace platform
