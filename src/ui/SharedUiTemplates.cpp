/*
 * Assembles a progress widget and a tutorial hand in code and hands each out as a template that is
 * made on first request and shared afterwards. Each builder adds components to the given root,
 * authors its animation clips and registers them as controller states. State names double as
 * trigger names, so firing a trigger starts the clip of the same name from whatever state is
 * current. The widget's clips lead back to idle, while the hand's gestures have no transition
 * back.
 */
#include "ui/SharedUiTemplates.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "ui/ProgressIndicator.h"
#include "ui/TutorialHand.h"

namespace ui {
namespace {

using platform::AnimationClip;
using platform::AnimationController;
using platform::Vec3;

// The clip has no curves and no events, so a state playing it moves nothing and leaves the
// object's position and scale to other code.
std::shared_ptr<AnimationClip> still(const char* name) {
    return std::make_shared<AnimationClip>(name, 0.1f, true);
}

void buildProgressIndicator(platform::SceneObject& root) {
    platform::Engine& engine = root.engine();
    auto& rect = root.addComponent<platform::RectTransform>();
    rect.setSizeDelta({200, 200});

    // Both pictures stretch over the whole root: anchors at opposite corners with a zero size
    // delta make the child as large as its parent, so resizing the root resizes them together.
    // They are not raycast targets, so touches are not caught by the pictures.
    auto image = [&](const char* name, platform::Color color) -> platform::Image& {
        platform::SceneObject& o = engine.createObject(name, &root);
        auto& r = o.addComponent<platform::RectTransform>();
        r.setAnchors({0, 0}, {1, 1});
        r.setSizeDelta({0, 0});
        auto& i = o.addComponent<platform::Image>();
        i.setColor(color);
        i.setPreserveAspect(true);
        i.setRaycastTarget(false);
        return i;
    };
    // The grey picture is the sticker seen through a soft haze; the coloured one fills up from
    // the bottom as items are collected.
    platform::Image& empty = image("Empty", {0.72f, 0.72f, 0.76f, 0.6f});
    platform::Image& full = image("Full", platform::Color::white());
    // The fill amount runs from 0 to 1. At the initial 0 none of the coloured picture shows, which
    // leaves just the grey one visible.
    full.setFillMethod(platform::Image::FillMethod::Vertical);
    full.setFillAmount(0.0f);

    auto collected = std::make_shared<AnimationClip>("collected", 0.3f);
    collected->localScale("", {{0.0f, {1, 1, 1}}, {0.12f, {1.2f, 1.2f, 1}}, {0.3f, {1, 1, 1}}});
    auto change = std::make_shared<AnimationClip>("newSticker", 0.6f);
    // The sticker swells, shrinks to nothing at 0.3 s and pops back slightly too large before
    // settling. SetSticker fires at that same 0.3 s, so the picture can be exchanged while its
    // scale is zero. Move the key and the event together, or the swap becomes visible.
    change
        ->localScale("", {{0.0f, {1, 1, 1}},
                          {0.15f, {1.25f, 1.25f, 1}},
                          {0.3f, {0, 0, 1}},
                          {0.5f, {1.1f, 1.1f, 1}},
                          {0.6f, {1, 1, 1}}})
        .event(0.3f, "SetSticker");
    auto reset = std::make_shared<AnimationClip>("reset", 0.4f);
    // A fading shake about the z axis: 8 degrees one way, 8 the other, 4 back, then upright, so
    // the widget ends exactly as it began.
    reset->localEulerAngles("", {{0.0f, {0, 0, 0}},
                                 {0.1f, {0, 0, 8}},
                                 {0.2f, {0, 0, -8}},
                                 {0.3f, {0, 0, 4}},
                                 {0.4f, {0, 0, 0}}});

    auto& controller = root.addComponent<AnimationController>();
    controller.addState("idle", still("idle"))
        .addState("collected", collected)
        .addState("newSticker", change)
        .addState("reset", reset);
    // Being reachable from any state lets a new trigger interrupt a clip that is still running.
    // The exit-time transition then brings the controller back to idle without the caller having
    // to reset anything.
    for (const char* trigger : {"collected", "newSticker", "reset"}) {
        controller.addTransition(std::string(AnimationController::kAnyState), trigger)
            .onTrigger(trigger);
        controller.addTransition(trigger, "idle").afterExitTime(1.0f);
    }

    auto& indicator = root.addComponent<ProgressIndicator>();
    indicator.fullImage = platform::Ref<platform::Image>(full);
    indicator.emptyImage = platform::Ref<platform::Image>(empty);
    indicator.animator = platform::Ref<AnimationController>(controller);
}

void buildTutorialHand(platform::SceneObject& root) {
    platform::Engine& engine = root.engine();
    auto& renderer = root.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(100);  // above the game's things
    auto& hand = root.addComponent<TutorialHand>();
    hand.spriteRenderer = platform::Ref<platform::SpriteRenderer>(renderer);
    // Without the atlas the hand is still built with its gestures, but no sprites are assigned
    // here. With it, the hand starts out released.
    if (auto atlas = platform::Atlases::of(engine).find("tutorial-hand")) {
        hand.nonpressedSprite = atlas->sprite("tutorial-hand-released");
        hand.pressedSprite = atlas->sprite("tutorial-hand-pressed");
        renderer.setSprite(hand.nonpressedSprite);
    }

    // Steer the book: press, draw a slow arc through the air, let go.
    auto book = std::make_shared<AnimationClip>("book", 2.4f, true);
    // The press comes at 0.3 s, just before the hand sets off at 0.4 s, and the release at 1.8 s,
    // when it is already on its way back from x = 3. First and last keys are both the origin, so
    // the loop repeats without a jump.
    book->localPosition("", {{0.0f, {0, 0, 0}},
                             {0.4f, {0, 0, 0}},
                             {1.0f, {1.5f, 1.0f, 0}},
                             {1.6f, {3.0f, 0.0f, 0}},
                             {2.4f, {0, 0, 0}}})
        .event(0.3f, "ShowPressedSprite")
        .event(1.8f, "ShowReleasedSprite");
    // Slide a thing aside: press on it, push it over, let go and stay pointing at where it went.
    auto move = std::make_shared<AnimationClip>("houseMoveObjects", 1.7f);
    // The last position key is at 1.2 s, so the hand rests at x = 1.6 while it releases at 1.3 s.
    // TutorialHandMoveToBox fires at 1.7 s, the clip's very end, after the slide and the release
    // are done.
    move->localPosition("", {{0.0f, {0, 0, 0}}, {0.4f, {0, 0, 0}}, {1.2f, {1.6f, 0, 0}}})
        .event(0.3f, "ShowPressedSprite")
        .event(1.3f, "ShowReleasedSprite")
        .event(1.7f, "TutorialHandMoveToBox");
    // Open a door: two taps on the spot.
    auto doors = std::make_shared<AnimationClip>("houseOpenDoors", 1.6f, true);
    // The second tap is the first one 0.6 s later: the dips are at 0.3 and 0.9 s, with each press
    // 0.05 s before its dip and each release 0.05 s before full size returns. The remaining half
    // second is a pause before the loop.
    doors
        ->localScale("", {{0.0f, {1, 1, 1}},
                          {0.3f, {0.9f, 0.9f, 1}},
                          {0.5f, {1, 1, 1}},
                          {0.9f, {0.9f, 0.9f, 1}},
                          {1.1f, {1, 1, 1}}})
        .event(0.25f, "ShowPressedSprite")
        .event(0.45f, "ShowReleasedSprite")
        .event(0.85f, "ShowPressedSprite")
        .event(1.05f, "ShowReleasedSprite");

    auto& controller = root.addComponent<AnimationController>();
    // The Chase gesture moves the hand in code; its state only keeps the others still.
    controller.addState("idle", still("idle"))
        .addState("chasing", still("chasing"))
        .addState("book", book)
        .addState("houseMoveObjects", move)
        .addState("houseOpenDoors", doors);
    // Each gesture name serves as state, trigger and bool at once. The trigger reaches the state
    // from anywhere, the bool just from idle, so all three spellings must stay identical.
    for (const char* gesture : {"chasing", "book", "houseMoveObjects", "houseOpenDoors"}) {
        controller.addTransition(std::string(AnimationController::kAnyState), gesture)
            .onTrigger(gesture);
        // A hand hidden and shown again by its game starts its gesture again.
        controller.addTransition("idle", gesture).whenBool(gesture, true);
    }
}

}  // namespace

const platform::ObjectTemplate& SharedUiTemplates::progressIndicator() {
    // The static local is constructed on the first call and lives until the program ends, so
    // callers may keep the returned reference.
    static const platform::ObjectTemplate t("ProgressIndicator", buildProgressIndicator);
    return t;
}

const platform::ObjectTemplate& SharedUiTemplates::tutorialHand() {
    static const platform::ObjectTemplate t("TutorialHand", buildTutorialHand);
    return t;
}

}  // namespace ui
