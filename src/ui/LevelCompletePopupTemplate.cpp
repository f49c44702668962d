/*
 * Builds the popup's object tree in code: a full-screen root that fades as a group, a ring of
 * stars and the hero. Three clips, chained by an animation controller on the root, then move and
 * fade them, and events at the ends of the first and last clip call `NextLevelPopup`. The clips
 * reach the children by the names "Stars" and "Pemmo", so renaming an object means changing its
 * clip tracks too.
 */
#include "ui/LevelCompletePopupTemplate.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "services/SpriteAnimator.h"
#include "ui/NextLevelPopup.h"

namespace ui {
namespace {

using platform::AnimationClip;
using platform::Color;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

platform::RectTransform& rectOf(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                                Vec2 position) {
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

// Used as the setter of the clips' alpha tracks with an empty path, which drive the root. An
// object without a canvas group is left alone.
void setGroupAlpha(SceneObject& o, const float& alpha) {
    if (auto* group = o.getComponent<platform::CanvasGroup>()) {
        group->alpha = alpha;
    }
}

// The hero is a world picture, which canvas groups do not fade: its own alpha follows.
void setHeroAlpha(SceneObject& o, const float& alpha) {
    if (auto* picture = o.getComponent<platform::SpriteRenderer>()) {
        picture->setColor(picture->color().withAlpha(alpha));
    }
}

void buildPopup(SceneObject& root) {
    platform::Engine& engine = root.engine();
    platform::Atlases& atlases = platform::Atlases::of(engine);
    rectOf(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& canvas = root.addComponent<platform::Canvas>();
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(LevelCompletePopupTemplate::kSortingOrder);
    // Starts invisible, matching the first key of "fadeIn", so the popup does not flash at full
    // strength before the timeline takes over.
    root.addComponent<platform::CanvasGroup>().alpha = 0.0f;
    // The dusk takes every touch while it shows, so nothing of the next round is pressed yet.
    auto& dusk = root.addComponent<platform::Image>();
    dusk.setColor(Color::fromBytes(255, 212, 150));

    // A ring of stars round the hero.
    SceneObject& stars = engine.createObject("Stars", &root);
    rectOf(stars, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, -10});
    for (int i = 0; i < 10; ++i) {
        // Stars stand 36 degrees apart on an ellipse and alternate in size: star 0 is 96 wide at
        // (330, 0), star 1 is 64 wide at about (267, 135).
        const double a = 2 * 3.14159265 * i / 10.0;
        SceneObject& star = engine.createObject("Star", &stars);
        const float size = i % 2 == 0 ? 96.0f : 64.0f;
        rectOf(star, {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size},
               {static_cast<float>(330 * std::cos(a)), static_cast<float>(230 * std::sin(a))});
        auto& image = star.addComponent<platform::Image>();
        image.setSprite(atlases.sprite("ui-kit", "star"));
        image.setPreserveAspect(true);
        // Stars do not catch touches themselves; the dusk image on the root is there for that.
        image.setRaycastTarget(false);
    }

    // The hero, a world picture scaled to canvas units.
    SceneObject& hero = engine.createObject("Pemmo", &root);
    rectOf(hero, {0.5f, 0.5f}, {0.5f, 0.5f}, {256, 300}, {0, -40});
    hero.transform().setLocalScale({140, 140, 1});
    auto& picture = hero.addComponent<platform::SpriteRenderer>();
    auto& animator = hero.addComponent<services::SpriteAnimator>();
    auto& next = root.addComponent<NextLevelPopup>();
    // `animationToPlay` also serves as the atlas name here. Its first frame gives the hero a
    // picture before any animation runs; if the atlas is not found, he is left without one.
    if (auto atlas = atlases.find(next.animationToPlay)) {
        animator.spriteAtlases = {atlas};
        picture.setSprite(atlas->frame(1));
    }
    next.spriteAnimator = platform::Ref<services::SpriteAnimator>(animator);

    const float in = LevelCompletePopupTemplate::kFadeInSeconds;
    const float out = LevelCompletePopupTemplate::kFadeOutSeconds;
    auto fadeIn = std::make_shared<AnimationClip>("fadeIn", in);
    // With 0.6 seconds of fade, the hero is opaque at 0.3, overshoots to scale 150 at 0.48 and
    // settles on 140 at 0.6, the scale he was built with. The event sits on the last key, when the
    // group has reached full alpha and hides what is behind it.
    fadeIn->key<float>("", setGroupAlpha, {{0.0f, 0.0f}, {in, 1.0f}})
        .localScale("Pemmo", {{0.0f, {90, 90, 1}}, {in * 0.8f, {150, 150, 1}}, {in, {140, 140, 1}}})
        .key<float>("Pemmo", setHeroAlpha, {{0.0f, 0.0f}, {in * 0.5f, 1.0f}})
        .localEulerAngles("Stars", {{0.0f, {0, 0, -20}}, {in, {0, 0, 0}}})
        .event(in, "OnFadeInCompeted");
    auto shown =
        std::make_shared<AnimationClip>("shown", LevelCompletePopupTemplate::kShownSeconds);
    // Begins where "fadeIn" ends, at alpha 1 and star angle 0, so the change of state shows no
    // jump. The ring then turns 24 degrees in 1.8 seconds.
    shown->key<float>("", setGroupAlpha, {{0.0f, 1.0f}})
        .localEulerAngles(
            "Stars", {{0.0f, {0, 0, 0}}, {LevelCompletePopupTemplate::kShownSeconds, {0, 0, 24}}});
    auto fadeOut = std::make_shared<AnimationClip>("fadeOut", out);
    // Starts from the hero's resting scale of 140 and grows him to 160 while both he and the group
    // go to alpha 0. He needs his own track because the group's alpha does not reach him.
    fadeOut->key<float>("", setGroupAlpha, {{0.0f, 1.0f}, {out, 0.0f}})
        .localScale("Pemmo", {{0.0f, {140, 140, 1}}, {out, {160, 160, 1}}})
        .key<float>("Pemmo", setHeroAlpha, {{0.0f, 1.0f}, {out, 0.0f}})
        .event(out, "OnFadeOutCompeted");
    auto& timeline = root.addComponent<platform::AnimationController>();
    timeline.addState("fadeIn", fadeIn).addState("shown", shown).addState("fadeOut", fadeOut);
    // The states form a one-way chain. No transition leaves "fadeOut", so its closing event is the
    // last step of a showing.
    timeline.addTransition("fadeIn", "shown").afterExitTime(1.0f);
    timeline.addTransition("shown", "fadeOut").afterExitTime(1.0f);
    timeline.addOperation("OnFadeInCompeted", next, &NextLevelPopup::OnFadeInCompeted);
    timeline.addOperation("OnFadeOutCompeted", next, &NextLevelPopup::OnFadeOutCompeted);
}

}  // namespace

const platform::ObjectTemplate& LevelCompletePopupTemplate::popup() {
    // Made on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const platform::ObjectTemplate made("NextLevelPopup", buildPopup);
    return made;
}

}  // namespace ui
