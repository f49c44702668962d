/*
 * Plays pointer input into a running engine and checks how draggable objects, and the components
 * that work beside them, respond. A test builds its toys, queues pointer events at world
 * positions, steps frames of 0.02 s and then compares positions, velocities, drawing order and the
 * list of notices. Queued events have no effect until the next frame, so each press, move or lift
 * is followed by one. The last test stands outside the fixture: it builds a new engine for each
 * case to see whether an interface element keeps a press from the colliders behind it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestAtlases.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointerListener.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InterfaceEvents.h"
#include "platform/toolkit/RectTransform.h"
#include "services/CollisionTriggerObject.h"
#include "services/DraggableComponent.h"
#include "services/RepeatableSpriteAnimator.h"
#include "services/SpriteAnimationController.h"
#include "services/SpriteAnimator.h"
#include "services/VelocityLimitComponent.h"

using platform::BodyType;
using platform::PointerEvent;
using platform::PointerPhase;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using services::DraggableComponent;

namespace {

// A camera at z = -10 looking at the plane z = 0, 80 pixels to the unit; no gravity. Frames of
// 0.02 s, one physics step each.
class DraggingTest : public ::testing::Test {
protected:
    DraggingTest() : engine(config()) {}

    // Static because it runs while the engine member is still being constructed. The atlases
    // written here are the ones the animation tests look up by name.
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.assetDir = testing_support::writeTestAtlases();
        return c;
    }

    // The log and the layer names are shared by the whole process, so what an earlier test left is
    // cleared before the scene is built.
    void SetUp() override {
        platform::Log::clear();
        platform::Layers::reset();
        SceneObject& cam = engine.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<platform::Camera>();
        platform::PhysicsWorld::of(engine).setGravity({0, 0});
    }
    void TearDown() override { platform::Layers::reset(); }

    // A 1 x 1 draggable box with a body and a sprite renderer; configured before it wakes.
    DraggableComponent& toy(const std::string& name, Vec3 at,
                            const std::function<void(DraggableComponent&)>& configure = {}) {
        // Switched off while it is put together, so the components wake together in
        // `setActive(true)`, with the values `configure` gave them.
        SceneObject& o = engine.createObject(name);
        o.setActive(false);
        o.transform().setPosition(at);
        o.addComponent<platform::PhysicsBody>(BodyType::Dynamic);
        o.addComponent<platform::BoxCollider2D>(Vec2{1, 1});
        o.addComponent<platform::SpriteRenderer>();
        auto& drag = o.addComponent<DraggableComponent>();
        // Both notices go into the one `events` list, so a test can check their order and catch a
        // doubled one.
        drag.OnGrab.addListener([this](SceneObject& g) { events.push_back("grab " + g.name()); });
        drag.OnLetGo.addListener(
            [this](SceneObject& g) { events.push_back("let go " + g.name()); });
        if (configure) {
            configure(drag);
        }
        o.setActive(true);
        return drag;
    }

    // Pointer events carry screen pixels while the tests think in world units. Needs the camera
    // made in `SetUp`.
    Vec2 pixel(Vec2 world) const {
        const Vec3 p = camera->worldToScreenPoint({world.x, world.y, 10});
        return {p.x, p.y};
    }
    // Only queues the event; `frame()` delivers it. The id is the same in every call, so a press,
    // its moves and its lift belong to one pointer.
    void pointer(PointerPhase phase, Vec2 world) {
        engine.input().queue(PointerEvent{phase, PointerEvent::kMouseId, pixel(world)});
    }
    void frame() { engine.step(0.02f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    static Vec2 where(const DraggableComponent& d) {
        const Vec3 p = d.transform().position();
        return {p.x, p.y};
    }
    static platform::PhysicsBody& bodyOf(const DraggableComponent& d) {
        return *d.object().getComponent<platform::PhysicsBody>();
    }
    static int order(const DraggableComponent& d) {
        return d.object().getComponent<platform::SpriteRenderer>()->sortingOrder();
    }

    // Declared before the engine and so destroyed after it: the toys' listeners write here and
    // must not outlive the list.
    std::vector<std::string> events;
    platform::Engine engine;
    // Owned by its scene object; null until `SetUp` has run.
    platform::Camera* camera = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(DraggingTest, OnlyTheObjectWhoseColliderIsFoundFirstAtThePressGrabs) {
    // "front" (nearer the viewer) overlaps "back" on x 0.5..1; a plain box lies on "lone".
    // Kinematic, so that the overlapping pair is not pushed apart.
    auto kinematic = [](DraggableComponent& c) {
        c.object().getComponent<platform::PhysicsBody>()->setBodyType(BodyType::Kinematic);
    };
    // The boxes span x -0.5 to 0.5 for "back", 0.5 to 1.5 for "front" and 3.5 to 4.5 for "lone".
    DraggableComponent& back = toy("back", {0, 0, 0}, kinematic);
    DraggableComponent& front = toy("front", {1, 0, -1}, kinematic);
    DraggableComponent& lone = toy("lone", {4, 0, 0}, kinematic);
    // Covers the right half of "lone", x 4 to 4.5, and is nearer the viewer. It has nothing to
    // drag, so a press at 4.3 finds it first and no object is grabbed.
    SceneObject& cover = engine.createObject("cover");
    cover.transform().setPosition({4.25f, 0, -2});
    cover.addComponent<platform::BoxCollider2D>(Vec2{0.5f, 1});
    frame();
    struct Row {
        Vec2 press;
        std::string grabbed;
    };
    const std::vector<Row> rows{{{-0.3f, 0}, "back"}, {{0.75f, 0}, "front"}, {{1.3f, 0}, "front"},
                                {{2.5f, 0}, ""},      {{3.7f, 0}, "lone"},   {{4.3f, 0}, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.press.x);
        // Drops the "let go" that the previous row's lift wrote.
        events.clear();
        pointer(PointerPhase::Down, row.press);
        frame();
        EXPECT_EQ(events, row.grabbed.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{"grab " + row.grabbed});
        EXPECT_EQ(back.IsGrabbing(), row.grabbed == "back");
        EXPECT_EQ(front.IsGrabbing(), row.grabbed == "front");
        EXPECT_EQ(lone.IsGrabbing(), row.grabbed == "lone");
        // Every press is written down, grab or not, in the object's depth plane.
        expectNear({back.lastGrabPosition().x, back.lastGrabPosition().y}, row.press);
        EXPECT_NEAR(front.lastGrabPosition().z, -1.0f, 1e-4f);
        // Ends the hold, so that the next row starts with a new press and no object held.
        pointer(PointerPhase::Up, row.press);
        frame();
    }
}

TEST_F(DraggingTest, AHeldObjectFollowsByVelocityOrByPositionFromTheNextFrame) {
    for (const bool withVelocity : {true, false}) {
        SCOPED_TRACE(withVelocity ? "velocity" : "position");
        DraggableComponent& d = toy("toy", {0, 0, 0}, [withVelocity](DraggableComponent& c) {
            c.moveWithVelocity = withVelocity;
        });
        frame();
        pointer(PointerPhase::Down, {0.25f, 0.25f});
        frame();
        // The delta is the object's position minus the press: (0, 0) - (0.25, 0.25). Holding keeps
        // it, so the object does not jump to centre itself under the finger.
        expectNear({d.initialGrabDelta().x, d.initialGrabDelta().y}, {-0.25f, -0.25f});
        expectNear(where(d), {0, 0});  // not moved in the frame of the grab
        // The object's goal is the pointer plus the delta, 1.25 - 0.25 = 1, so it has one unit to
        // go along x.
        pointer(PointerPhase::Move, {1.25f, 0.25f});
        frame();
        // By velocity, the frame of the move only sets the speed and the physics step of the next
        // frame carries the object. By position, it arrives in the same frame and the body's
        // velocity stays zero.
        if (withVelocity) {
            expectNear(bodyOf(d).velocity(), {10, 0});  // 1 unit to go, closed in 0.1 s
            expectNear(where(d), {0, 0});
            frame();
            expectNear(where(d), {0.2f, 0});  // one 0.02 s step at 10 units a second
        } else {
            expectNear(where(d), {1, 0});
            expectNear(bodyOf(d).velocity(), {0, 0});
        }
        // Destroyed while still held; the lift that follows frees the pointer, so the second round
        // begins with a fresh press.
        engine.destroyImmediate(d.object());
        pointer(PointerPhase::Up, {1.25f, 0.25f});
        frame();
    }
}

TEST_F(DraggingTest, ReleasingAfterAFlickThrowsTheObjectOnAtItsLastSpeed) {
    DraggableComponent& d = toy("toy", {0, 0, 0});
    frame();
    pointer(PointerPhase::Down, {0, 0});
    frame();
    pointer(PointerPhase::Move, {2, 1});
    frame();
    // The lift comes at the place of the last move, so the throw rests on the speed set by that
    // move: (2, 1) / 0.1 s = (20, 10).
    pointer(PointerPhase::Up, {2, 1});
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"grab toy", "let go toy"}));
    EXPECT_FALSE(d.IsGrabbing());
    // The release does not aim again. After one step the toy is at (0.4, 0.2), and a new aim from
    // there would have given (16, 8).
    expectNear(bodyOf(d).velocity(), {20, 10});
    const Vec2 before = where(d);
    frames(5);
    expectNear(where(d) - before, {2, 1});  // 0.1 s at (20, 10)
}

TEST_F(DraggingTest, HoldingLiftsTheDrawingOrderLayerAndScaleAndReleasingRestoresThem) {
    // The toy refers to this layer by name, so the name has to exist before the grab.
    platform::Layers::setName(9, "Held");
    DraggableComponent& d = toy("toy", {0, 0, 0}, [](DraggableComponent& c) {
        c.defaultZIndex = 1;
        c.grabZIndex = 5;
        c.dropZIndex = 2;
        c.grabLayer = "Held";
        c.scaleOnGrab = true;
    });
    auto& limit = d.object().addComponent<services::VelocityLimitComponent>();
    // A layer other than the default 0, so that the release can be seen to bring back the object's
    // own layer.
    d.object().setLayer(3);
    frame();
    EXPECT_EQ(order(d), 1);
    struct State {
        int order;
        int layer;
        float scale;
        bool limiting;
    };
    auto now = [&] {
        return State{order(d), d.object().layer(), d.transform().localScale().x, limit.enabled()};
    };
    pointer(PointerPhase::Down, {0, 0});
    frame();
    State held = now();
    EXPECT_EQ(held.order, 5);
    EXPECT_EQ(held.layer, 9);
    EXPECT_FLOAT_EQ(held.scale, 1.5f);
    EXPECT_FALSE(held.limiting);
    pointer(PointerPhase::Up, {0, 0});
    frame();
    State dropped = now();
    // A release uses `dropZIndex`; the order does not return to `defaultZIndex`, which was 1.
    EXPECT_EQ(dropped.order, 2);
    EXPECT_EQ(dropped.layer, 3);
    EXPECT_FLOAT_EQ(dropped.scale, 1.0f);
    EXPECT_TRUE(dropped.limiting);

    // LetGo from code leaves layer, scale and limiter as they were while held.
    pointer(PointerPhase::Down, {0, 0});
    frame();
    // Set while the toy is already held: the body takes this type at the moment of letting go.
    d.dropRigidBodyType = BodyType::Kinematic;
    events.clear();
    // Acts at once, without a frame: the notice, the drop order and the body type are all there
    // when the call returns.
    d.LetGo();
    EXPECT_EQ(events, (std::vector<std::string>{"let go toy"}));
    EXPECT_FALSE(d.IsGrabbing());
    State forced = now();
    EXPECT_EQ(forced.order, 2);
    EXPECT_EQ(forced.layer, 9);
    EXPECT_FLOAT_EQ(forced.scale, 1.5f);
    EXPECT_FALSE(forced.limiting);
    EXPECT_EQ(bodyOf(d).bodyType(), BodyType::Kinematic);
    // The finger is still down after `LetGo`. Its real lift finds nothing held and must not send a
    // second notice.
    pointer(PointerPhase::Up, {0, 0});
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"let go toy"}));  // already let go
}

TEST_F(DraggingTest, APausedHoldStaysHeldAndTheFirstFrameWithoutATouchAfterResumeReleases) {
    DraggableComponent& d = toy("toy", {0, 0, 0}, [](DraggableComponent& c) {
        c.defaultZIndex = 4;
        c.grabZIndex = 7;
    });
    frame();
    pointer(PointerPhase::Down, {0, 0});
    frame();
    // The lift arrives during the pause, so the component does not act on it and the hold, with
    // its drawing order, outlasts the touch.
    d.Pause();
    pointer(PointerPhase::Up, {0, 0});
    frames(3);
    EXPECT_TRUE(d.IsGrabbing());
    EXPECT_EQ(order(d), 7);
    d.Resume();
    // `Resume` itself sets the default order, before the frame that notices the missing touch and
    // ends the hold.
    EXPECT_EQ(order(d), 4);
    frame();
    EXPECT_FALSE(d.IsGrabbing());
    EXPECT_EQ(events, (std::vector<std::string>{"grab toy", "let go toy"}));
}

TEST_F(DraggingTest, APressLostWithoutItsLiftLetsGoOnceAndRestoresWhatTheHoldChanged) {
    platform::Layers::setName(9, "Held");
    struct Way {
        const char* what;
        std::function<void()> lose;
    };
    // Each way ends the press without an ordinary lift. The toy must come out of all of them in
    // the same state.
    const Way ways[] = {
        {"the input forgets its pointers", [&] { engine.input().reset(); }},
        {"the window loses the focus",
         [&] {
             engine.notifyApplicationPause(true);
             frame();
             engine.notifyApplicationPause(false);
         }},
        {"the system cancels the touch",
         [&] {
             engine.input().queue({PointerPhase::Cancel, PointerEvent::kMouseId, {}});
         }},
        {"the button goes down again, its lift lost",
         [&] {
             // This press lands away from the toy, so it ends the old hold without starting a new
             // one.
             pointer(PointerPhase::Down, {5, 3});
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        DraggableComponent& d = toy("toy", {0, 0, 0}, [](DraggableComponent& c) {
            c.grabZIndex = 5;
            c.dropZIndex = 2;
            c.grabLayer = "Held";
            c.scaleOnGrab = true;
        });
        auto& limit = d.object().addComponent<services::VelocityLimitComponent>();
        frame();
        events.clear();
        pointer(PointerPhase::Down, {0, 0});
        frame();
        // Stops the test here if nothing was grabbed, since the checks after the loss would
        // otherwise pass without a hold to lose.
        ASSERT_TRUE(d.IsGrabbing());
        way.lose();
        frame();
        EXPECT_FALSE(d.IsGrabbing());
        EXPECT_EQ(order(d), 2);
        // The toy was never given a layer, so 0 is the one it had before the hold.
        EXPECT_EQ(d.object().layer(), 0);
        EXPECT_FLOAT_EQ(d.transform().localScale().x, 1.0f);
        EXPECT_TRUE(limit.enabled());
        pointer(PointerPhase::Up, {0, 0});  // a late lift, if any, is not a second one
        frames(2);
        EXPECT_EQ(events, (std::vector<std::string>{"grab toy", "let go toy"}));
        pointer(PointerPhase::Down, {0, 0});  // the next press grabs again
        frame();
        EXPECT_TRUE(d.IsGrabbing());
        pointer(PointerPhase::Up, {0, 0});
        frame();
        // Clears the place at the origin for the next round's toy.
        engine.destroyImmediate(d.object());
    }
}

TEST_F(DraggingTest, ACollisionBeginningSetsTheCollisionDrawingOrder) {
    for (const bool change : {true, false}) {
        SCOPED_TRACE(change);
        DraggableComponent& d = toy("toy", {0, 0, 0}, [change](DraggableComponent& c) {
            c.defaultZIndex = 1;
            c.collisionZIndex = 8;
            c.changeZIndexOnCollision = change;
        });
        SceneObject& wall = engine.createObject("wall");
        wall.transform().setPosition({2, 0, 0});
        wall.addComponent<platform::BoxCollider2D>(Vec2{1, 4});
        frame();
        // The toy's front is at x 0.5 and the wall's face at 1.5. At 10 units a second the gap
        // closes in 0.1 s, 5 frames, so 10 frames are enough for the collision to begin.
        bodyOf(d).setVelocity({10, 0});
        frames(10);
        EXPECT_EQ(order(d), change ? 8 : 1);
        engine.destroyImmediate(d.object());
        engine.destroyImmediate(wall);
    }
}

TEST_F(DraggingTest, TheSpeedLimitScalesVelocityDownKeepingItsDirection) {
    DraggableComponent& d = toy("toy", {0, 0, 0});
    // Left at its default limit, which the rows show to be 30: (30, 40) has speed 50 and is scaled
    // by 30 / 50 to (18, 24), while (-3, 4) has speed 5 and stays as it is.
    auto& limit = d.object().addComponent<services::VelocityLimitComponent>();
    frame();
    struct Row {
        Vec2 velocity;
        Vec2 limited;
    };
    for (const Row& row :
         {Row{{30, 40}, {18, 24}}, Row{{-3, 4}, {-3, 4}}, Row{{0, -31}, {0, -30}}}) {
        bodyOf(d).setVelocity(row.velocity);
        frame();
        expectNear(bodyOf(d).velocity(), row.limited);
    }
    limit.maxVelocity = 1;
    // Speed 5 is far above the new limit of 1, so an unchanged velocity proves that a disabled
    // limiter does nothing.
    limit.setEnabled(false);
    bodyOf(d).setVelocity({3, 4});
    frame();
    expectNear(bodyOf(d).velocity(), {3, 4});
}

TEST_F(DraggingTest, ARelayPassesTriggerAndCollisionNoticesOnWithTheOtherSide) {
    SceneObject& sensor = engine.createObject("sensor");
    // Spans x -0.5 to 0.5. Being a trigger, it reports the hero without stopping it.
    sensor.addComponent<platform::BoxCollider2D>(Vec2{1, 1}).setTrigger(true);
    auto& sensorRelay = sensor.addComponent<services::CollisionTriggerObject>();
    SceneObject& hero = engine.createObject("hero");
    hero.transform().setPosition({-3, 0, 0});
    hero.addComponent<platform::PhysicsBody>(BodyType::Dynamic);
    hero.addComponent<platform::BoxCollider2D>(Vec2{0.5f, 0.5f});
    auto& heroRelay = hero.addComponent<services::CollisionTriggerObject>();
    SceneObject& wall = engine.createObject("wall");
    wall.transform().setPosition({3, 0, 0});
    wall.addComponent<platform::BoxCollider2D>(Vec2{1, 4});

    sensorRelay.OnTriggerStart.addListener(
        [&](platform::Collider2D& other) { events.push_back("sensor enter " + other.name()); });
    sensorRelay.OnTriggerEnd.addListener(
        [&](platform::Collider2D& other) { events.push_back("sensor leave " + other.name()); });
    // The hero's relay gets no listener for leaving a trigger, so only the sensor's side of that
    // appears in the list.
    heroRelay.OnTriggerStart.addListener(
        [&](platform::Collider2D& other) { events.push_back("hero enter " + other.name()); });
    heroRelay.OnCollisionStart.addListener(
        [&](const platform::Contact& c) { events.push_back("hero hit " + c.otherObject->name()); });
    heroRelay.OnCollisionEnd.addListener([&](const platform::Contact& c) {
        events.push_back("hero parted " + c.otherObject->name());
    });
    hero.getComponent<platform::PhysicsBody>()->setVelocity({10, 0});
    // The hero, 0.25 from centre to edge, meets the wall's face at 2.5 with its centre at 2.25.
    // That is 5.25 units from its start, or about 27 frames at 0.2 a frame.
    frames(40);  // through the sensor, into the wall
    hero.getComponent<platform::PhysicsBody>()->setVelocity({-10, 0});
    // Ten frames take it 2 units back, to about x 0.25. It enters the sensor at 0.75 and is still
    // inside at the end, so no second leaving is noted.
    frames(10);  // back into the sensor
    EXPECT_EQ(events,
              (std::vector<std::string>{"sensor enter hero", "hero enter sensor",
                                        "sensor leave hero", "hero hit wall", "hero parted wall",
                                        "sensor enter hero", "hero enter sensor"}));
}

TEST_F(DraggingTest, TheAnimationStopsWhileDraggedAndStartsAgainAfterwards) {
    DraggableComponent& d = toy("toy", {0, 0, 0});
    SceneObject& o = d.object();
    // The toy is already awake, so it is switched off again while the animation components are
    // added and set up.
    o.setActive(false);
    auto& animator = o.addComponent<services::SpriteAnimator>();
    animator.spriteAtlases.push_back(platform::Atlases::of(engine).find("walk"));
    animator.firstAnimationAtlasName = "walk";
    o.addComponent<services::SpriteAnimationController>();
    o.setActive(true);
    std::vector<bool> ends;
    // The callback's flag tells whether the play ran to its end; a drag that cuts it short reports
    // false.
    animator.PlayAnimation("walk", [&ends](bool completed) { ends.push_back(completed); });
    frames(10);
    pointer(PointerPhase::Down, {0, 0});
    frames(2);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(ends, (std::vector<bool>{false}));
    pointer(PointerPhase::Up, {0, 0});
    frames(2);
    EXPECT_EQ(animator.CurrentAnimationName(), "walk");
    // The walk had been playing for 10 frames before the press, so a frame number this low shows
    // that it began anew and did not carry on.
    EXPECT_LE(animator.CurrentAnimationFrame(), 1);
    // The restart is a play of its own and does not call the first play's callback again.
    EXPECT_EQ(ends, (std::vector<bool>{false}));
}

TEST_F(DraggingTest, ARepeatingAnimationShowsNothingBetweenPlaysAndWaitsWhileDragged) {
    DraggableComponent& d = toy("toy", {0, 0, 0});
    SceneObject& o = d.object();
    o.setActive(false);
    auto& animator = o.addComponent<services::SpriteAnimator>();
    animator.spriteAtlases.push_back(platform::Atlases::of(engine).find("hop"));
    auto& repeat = o.addComponent<services::RepeatableSpriteAnimator>();
    repeat.animationSpriteAtlasName = "hop";
    o.setActive(true);
    const auto* renderer = o.getComponent<platform::SpriteRenderer>();
    frame();
    EXPECT_EQ(animator.CurrentAnimationName(), "hop");
    EXPECT_EQ(renderer->sprite()->name, "hop_1");
    frames(6);  // 3 frames at 25 a second: 0.12 s
    EXPECT_FALSE(animator.IsPlaying());
    // Between plays the renderer has no sprite at all; the last picture of the hop does not stay
    // up.
    EXPECT_EQ(renderer->sprite(), nullptr);

    const float left = repeat.timeTillNextPlay();
    EXPECT_LT(left, 3.0f);  // counting down since the play ended

    pointer(PointerPhase::Down, {0, 0});
    // Longer than the time left, which is under 3 s, so a countdown running during the hold would
    // have started the next play.
    frames(200);  // 4 s held: no countdown
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(repeat.timeTillNextPlay(), left);
    pointer(PointerPhase::Up, {0, 0});
    frame();
    const float afterRelease = repeat.timeTillNextPlay();
    // Pausing the repeater switches off the animator it drives as well, and resuming brings both
    // back.
    repeat.Pause();
    EXPECT_FALSE(animator.enabled());
    repeat.Resume();
    EXPECT_TRUE(animator.enabled());
    EXPECT_TRUE(repeat.enabled());
    services::PausableInterface::PauseAll(o);  // the game's pause: every pausable component
    EXPECT_FALSE(animator.enabled());
    EXPECT_FALSE(repeat.enabled());
    EXPECT_FALSE(d.enabled());
    // Another 4 s, again more than the time left, this time under the pause of the whole object.
    frames(200);
    EXPECT_FLOAT_EQ(repeat.timeTillNextPlay(), afterRelease);
    services::PausableInterface::ResumeAll(o);
    EXPECT_TRUE(animator.enabled());
    EXPECT_TRUE(d.enabled());
    int waited = 0;
    // The bound of 400 frames, 8 s, keeps a play that never starts from hanging the test.
    while (!animator.IsPlaying() && waited < 400) {
        frame();
        ++waited;
    }
    // The wait is counted in whole frames, so it may differ by one frame of 0.02 s, plus a little
    // for rounding.
    EXPECT_NEAR(static_cast<float>(waited) * 0.02f, afterRelease, 0.021f);
    EXPECT_EQ(renderer->sprite()->name, "hop_1");
    // The new wait, between 3 and 6 s, is already set when the play begins.
    EXPECT_GE(repeat.timeTillNextPlay(), 3.0f);
    EXPECT_LE(repeat.timeTillNextPlay(), 6.0f);
}

// Writes down the presses and releases its object's colliders hear.
class PressJournal : public platform::Component, public platform::PointerListener {
public:
    // Keeps only a pointer to the list, so the list must outlive the component.
    explicit PressJournal(std::vector<std::string>& journal) : journal_(&journal) {}
    void onPointerPress(Vec2 p) override { note("press", p); }
    void onPointerRelease(Vec2 p) override { note("release", p); }

private:
    // Fractions of a pixel are cut off, which gives the expected texts plain whole numbers.
    void note(const char* what, Vec2 p) {
        journal_->push_back(std::string(what) + " at " + std::to_string(static_cast<int>(p.x)) +
                            "," + std::to_string(static_cast<int>(p.y)));
    }
    std::vector<std::string>* journal_;
};

// A toy under the middle of a 1280 x 800 window, seen through the main camera with no set-up, and
// an interface element over it: the element decides whether the toy hears the press.
TEST(PressSharingTest, AnElementThatCatchesThePressKeepsItFromTheCollidersAndDraggingBehind) {
    enum class Cover { None, Button, Picture, PictureLettingThrough, GroupLettingThrough };
    struct Case {
        const char* what;
        Cover cover;
        bool claims;
    };
    const Case cases[] = {
        {"nothing over the toy", Cover::None, false},
        {"a button", Cover::Button, true},
        {"a picture without handlers", Cover::Picture, true},
        {"a picture with raycastTarget off", Cover::PictureLettingThrough, false},
        {"a picture in a group with blocksRaycasts off", Cover::GroupLettingThrough, false},
    };
    // The modules are asked for in both orders, since the answer must not depend on which of them
    // was there first.
    for (const bool interfaceFirst : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what
                                            << (interfaceFirst ? ", interface module first"
                                                               : ", physics module first"));
            platform::Log::clear();
            // Declared before the engine, so it is still there while the engine takes down the
            // objects that write to it.
            std::vector<std::string> heard;
            platform::Engine engine;
            if (interfaceFirst) {
                platform::InterfaceEvents::of(engine);
            }
            platform::PhysicsWorld::of(engine).setGravity({0, 0});
            platform::InterfaceEvents::of(engine);

            SceneObject& cam = engine.createObject("Main Camera");
            cam.setTag("MainCamera");
            cam.transform().setPosition({0, 0, -10});
            cam.addComponent<platform::Camera>();
            SceneObject& toy = engine.createObject("toy");
            toy.addComponent<platform::PhysicsBody>(BodyType::Kinematic);
            toy.addComponent<platform::BoxCollider2D>(Vec2{1, 1});
            toy.addComponent<PressJournal>(heard);
            auto& drag = toy.addComponent<DraggableComponent>();
            drag.OnGrab.addListener([&heard](SceneObject&) { heard.push_back("grab"); });
            drag.OnLetGo.addListener([&heard](SceneObject&) { heard.push_back("let go"); });

            SceneObject& canvas = engine.createObject("Canvas");
            canvas.addComponent<platform::Canvas>();
            SceneObject* parent = &canvas;
            if (c.cover == Cover::GroupLettingThrough) {
                SceneObject& group = engine.createObject("Group", &canvas);
                group.addComponent<platform::RectTransform>();
                // Set on the parent only: the picture inside is still a raycast target, and the
                // press passes because of its group.
                group.addComponent<platform::CanvasGroup>().blocksRaycasts = false;
                parent = &group;
            }
            int clicks = 0;
            if (c.cover != Cover::None) {
                SceneObject& element = engine.createObject("Element", parent);
                auto& rect = element.addComponent<platform::RectTransform>();
                // Anchored to the centre, the 200 x 200 element covers pixels 540 to 740 by 300 to
                // 500. The press at (640, 400) meets its middle, with the toy right behind.
                rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rect.setSizeDelta({200, 200});
                auto& picture = element.addComponent<platform::Image>();
                picture.setRaycastTarget(c.cover != Cover::PictureLettingThrough);
                if (c.cover == Cover::Button) {
                    element.addComponent<platform::Button>().onClick().addListener(
                        [&clicks] { ++clicks; });
                }
            }
            engine.step(0.02f);

            engine.input().queue({PointerPhase::Down, 0, {640, 400}});
            engine.step(0.02f);
            engine.input().queue({PointerPhase::Up, 0, {640, 400}});
            engine.step(0.02f);
            // When the press gets through, the dragging notice comes before the listener's, both
            // at the press and at the lift. A claimed press leaves the list empty, its lift
            // included.
            const std::vector<std::string> expected =
                c.claims ? std::vector<std::string>{}
                         : std::vector<std::string>{"grab", "press at 640,400", "let go",
                                                    "release at 640,400"};
            EXPECT_EQ(heard, expected);
            // Counted apart from what the toy heard, to show that the button really got the press
            // it kept from the toy.
            EXPECT_EQ(clicks, c.cover == Cover::Button ? 1 : 0);
        }
    }
}

}  // namespace
