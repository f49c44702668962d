/*
 * Carries an icon from its slot, or to it, across the root canvas. A derived class calls takeParts
 * first, fills in startPosition and endPosition, calls moveToRootCanvas, then awaits flight and
 * calls FlashIcon. Positions are offsets from the canvas centre, and the parts are held as Refs
 * that are checked at each use.
 */
#include "games/house/UIItemAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "platform/toolkit/Canvas.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/Tweens.h"

namespace house {

platform::Canvas* UIItemAnimation::rootCanvas() const {
    // The nearest canvas may be nested in another, so its root is asked for.
    auto* canvas = object().getComponentInParent<platform::Canvas>();
    return canvas != nullptr ? &canvas->rootCanvas() : nullptr;
}

// Must run before the icon leaves its slot, since the parent and WhiteIcon are found from there. A
// missing trail, slot or WhiteIcon is tolerated; without a root canvas or its RectTransform the
// result is false.
bool UIItemAnimation::takeParts() {
    trailRenderer = object().getComponentInChildren<platform::TrailRenderer>(true);
    setTrail(false);
    parent = object().parent();
    platform::Canvas* root = rootCanvas();
    if (root == nullptr) {
        return false;
    }
    CanvasRect = root->object().getComponent<platform::RectTransform>();
    if (platform::SceneObject* slot = parent.get()) {
        if (platform::SceneObject* white = slot->findChild("WhiteIcon")) {
            WhiteIcon = white->getComponent<platform::Image>();
        }
    }
    if (auto* image = object().getComponent<platform::Image>()) {
        image->setEnabled(true);
    }
    return CanvasRect.alive();
}

platform::Vec3 UIItemAnimation::fromCentre(platform::Vec3 canvasPosition) const {
    // The interface lies over the screen, so the canvas's own conversions stand in for the
    // camera's: canvas point to screen to viewport to canvas units from the centre.
    const platform::Canvas* root = rootCanvas();
    const platform::RectTransform* rect = CanvasRect.get();
    if (root == nullptr || rect == nullptr) {
        return {};
    }
    return screenToCentre(root->toScreen(canvasPosition));
}

platform::Vec3 UIItemAnimation::screenToCentre(platform::Vec2 screenPixels) const {
    const platform::RectTransform* rect = CanvasRect.get();
    if (rect == nullptr) {
        return {};
    }
    const platform::Engine& e = engine();
    const float vx = screenPixels.x / static_cast<float>(e.screenWidth());
    // Screen y grows downwards and canvas y upwards, hence the flip. On a 1920x1080 screen with a
    // 1000x600 canvas, pixel (480, 270) gives vx 0.25 and vy 0.75, so (-250, 150).
    const float vy = 1.0f - screenPixels.y / static_cast<float>(e.screenHeight());
    const platform::Vec2 size = rect->rect().size();
    return {vx * size.x - size.x * 0.5f, vy * size.y - size.y * 0.5f, 0.0f};
}

void UIItemAnimation::moveToRootCanvas() {
    if (const platform::RectTransform* rect = CanvasRect.get()) {
        // Measured before the parent changes: the icon's size relative to the root canvas, where
        // flight() will scale it. The floor prevents division by zero.
        startScale_ =
            transform().lossyScale().x / std::max(1e-4f, rect->transform().lossyScale().x);
        object().setParent(&rect->object(), true);
    }
    place(startPosition);
}

void UIItemAnimation::place(platform::Vec3 canvasPoint) {
    if (auto* rect = object().getComponent<platform::RectTransform>()) {
        // With both anchors at the middle, the anchored position is the offset from the centre.
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setAnchoredPosition(canvasPoint.xy());
    }
}

void UIItemAnimation::setTrail(bool emitting) {
    if (platform::TrailRenderer* trail = trailRenderer.get()) {
        trail->emitting = emitting;
    }
}

platform::Routine UIItemAnimation::flight() {
    // With the defaults the arc is 200 plus or minus 60 units high.
    const float height =
        trajectory + platform::Random::shared().range(-300.0f * trajectoryRandomness,
                                                      300.0f * trajectoryRandomness);
    setTrail(true);
    float elapsed = 0.0f;
    while (elapsed < timeFly) {
        elapsed += engine().time().deltaTime();
        const float k = elapsed / timeFly;
        // It swells on the way and comes down to the slot's own size as it lands.
        const float settle = startScale_ + (1.0f - startScale_) * std::min(k, 1.0f);
        // From a startScale_ of 0.5, halfway gives 0.75 + 1 / 1.3, about 1.52.
        const float scale = settle + std::sin(std::min(k, 1.0f) * 3.14f) / 1.3f;
        transform().setLocalScale({scale, scale, scale});
        // Squaring makes the icon gather speed: at half time it has covered a quarter of the way
        // but stands at the top of the arc.
        const float blend = std::min(k * k, 1.0f);
        platform::Vec3 at = startPosition + (endPosition - startPosition) * blend;
        at.y += height * std::sin(platform::MathUtil::clamp01(k) * std::numbers::pi_v<float>);
        transform().setLocalPosition({at.x, at.y, transform().localPosition().z});
        place(at);
        // Leaves without waiting another frame, so the landing values below apply at once.
        if (elapsed >= timeFly) {
            break;
        }
        co_await platform::NextFrame{};
    }
    // Sets the exact end state, which the sine only approximates; a timeFly of zero or less comes
    // straight here.
    transform().setLocalScale({1, 1, 1});
    place(endPosition);
    setTrail(false);
}

void UIItemAnimation::FlashIcon() {
    platform::Image* white = WhiteIcon.get();
    if (white == nullptr) {
        return;
    }
    // An earlier flash left the image transparent and disabled, so both are restored.
    white->setColor(platform::Color::white());
    white->setEnabled(true);
    // The fade outlasts this call, so its callback holds a Ref and checks that the image still
    // exists.
    const platform::Ref<platform::Image> fading(*white);
    platform::TweenTargets::fade(*white, 0.0f, 0.4f)->onComplete([fading] {
        if (platform::Image* image = fading.get()) {
            image->setEnabled(false);  // nothing left to draw
        }
    });
    if (platform::SceneObject* slot = white->object().parent()) {
        slot->transform().setLocalScale({1.5f, 1.5f, 1.0f});
        platform::Tweens::scale(*slot, {1, 1, 1}, 0.15f);
    }
}

}  // namespace house
