/*
 * Drives a SpriteAnimator through engine frames and checks what can be observed from outside: the
 * sprite on the renderer, completion calls, log messages, the collider's outline and the time
 * until the engine is next due. The fixture builds an engine on freshly written atlases, and its
 * factory configures an inactive object before activating it. Tests then start animations, advance
 * the clock and compare. A recording subclass and a list of completion calls turn events that
 * happen inside a tick into values that can be compared after it. One step is capped at 0.1 s of
 * real time, so longer spans take several steps, a time scale or a skip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "TestAtlases.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SpriteAnimator.h"

using platform::Engine;
using platform::Log;
using platform::LogLevel;
using services::SpriteAnimation;
using services::SpriteAnimator;

namespace {

// A character-like animator: registers its own animation before the base set-up, and writes
// down every frame change with the frame index it sees.
class HopperAnimator : public SpriteAnimator {
public:
    // Frame index first, then the time one frame lasts. At 10 frames per second the second number
    // is 0.1, even when the step behind the change covered 0.25 s.
    std::vector<std::pair<int, float>> frameChanges;
    // Runs after the change has been written down, so it can read frameChanges.back() to learn
    // which frame it is in. Left empty, it is skipped.
    std::function<void()> duringFrameChange;

protected:
    void onCreate() override {
        // The order matters when firstAnimationAtlasName is also "hop": the base set-up then finds
        // this entry at 10 frames per second and does not build one of its own at 12.5.
        AddAnimation("hop", "hop", false, 10.0f);
        SpriteAnimator::onCreate();
    }
    void OnFrameChanged(float frameTime) override {
        // The index has already moved on here. When a pass ends it equals the frame count, 3 for
        // "hop", which is one past the last sprite.
        frameChanges.emplace_back(currentAnimationFrame, frameTime);
        if (duringFrameChange) {
            duringFrameChange();
        }
    }
};

// Completion calls, written as "<label>:<true|false>".
struct Calls {
    std::vector<std::string> seen;
    // The returned function keeps a plain pointer to this object, so a Calls must stay where it is
    // and live as long as an animator may still call back.
    SpriteAnimator::Completion note(std::string label) {
        return [this, label](bool completed) {
            seen.push_back(label + (completed ? ":true" : ":false"));
        };
    }
};

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and an
// empty call list. Members are destroyed in reverse order of declaration, which is why the call
// list stands before the engine.
class SpriteAnimatorTest : public ::testing::Test {
protected:
    SpriteAnimatorTest() : engine(config()) {}

    // Static because it runs inside the engine's initializer and needs nothing from the fixture.
    // The atlases must be on disk before the engine is constructed with their folder.
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.assetDir = testing_support::writeTestAtlases();
        return c;
    }

    // The log is shared by the whole process, so messages of an earlier test could satisfy a later
    // check. SetUp runs after the constructor, so what the engine logged while starting is dropped
    // too.
    void SetUp() override { Log::clear(); }

    // An inactive object is configured first, so that the creation set-up sees the settings.
    template <class T = HopperAnimator>
    T& makeAnimator(std::type_identity_t<std::function<void(T&)>> configure = {}) {
        // The configure parameter takes no part in template deduction: a lambda converts to
        // std::function, and T is either named by the caller or falls back to HopperAnimator.
        platform::SceneObject& o = engine.createObject("hero");
        o.setActive(false);
        o.addComponent<platform::SpriteRenderer>();
        T& animator = o.addComponent<T>();
        // "cape" is left out on purpose: tests use that name for an atlas the animator does not
        // have.
        for (const char* name : {"hop", "walk", "empty", "gap", "bad_name", "blob"}) {
            animator.spriteAtlases.push_back(platform::Atlases::of(engine).find(name));
        }
        // Calling an empty std::function throws std::bad_function_call, so the default argument
        // has to be skipped.
        if (configure) {
            configure(animator);
        }
        // Activation triggers onCreate. Whatever configure set, such as the first animation or a
        // collection, has to be in place by now.
        o.setActive(true);
        return animator;
    }

    // Reads the renderer, not the animator, so it tells what is really displayed. It expects the
    // object to have a renderer, as those from makeAnimator do.
    std::string shown(const SpriteAnimator& animator) const {
        const auto* renderer = animator.object().getComponent<platform::SpriteRenderer>();
        return renderer->sprite() ? renderer->sprite()->name : "<none>";
    }

    void step(float seconds) { engine.step(seconds); }

    Calls calls;  // outlives the engine
    Engine engine;
};

// Three frames at 10 per second last 0.3 s, which is six steps of 0.05 s. The index moves at 0.1 s
// and 0.2 s, and the end comes at 0.3 s, not when the last frame first appears at 0.2 s.
TEST_F(SpriteAnimatorTest, OneShotShowsEachFrameForAFullFrameTimeThenCompletesOnTheLast) {
    HopperAnimator& a = makeAnimator();
    a.PlayAnimation("hop", calls.note("hop"));
    struct Row {
        int frame;
        std::string sprite;
        bool playing;
    };
    // After each 0.05 s frame, at 10 frames per second.
    const std::vector<Row> rows{{0, "hop_1", true}, {1, "hop_2", true}, {1, "hop_2", true},
                                {2, "hop_3", true}, {2, "hop_3", true}, {0, "hop_3", false},
                                {0, "hop_3", false}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        step(0.05f);
        SCOPED_TRACE("after frame " + std::to_string(i + 1));
        EXPECT_EQ(a.CurrentAnimationFrame(), rows[i].frame);
        EXPECT_EQ(shown(a), rows[i].sprite);
        EXPECT_EQ(a.IsPlaying(), rows[i].playing);
        // Builds a list of one or no "hop:true". Index 5 is the sixth step, at 0.3 s; the seventh
        // row shows that the call is not repeated.
        EXPECT_EQ(calls.seen, std::vector<std::string>(i >= 5 ? 1 : 0, "hop:true"));
    }
    // A finished animation is no longer current, so its name and frame count are gone, although
    // its last sprite stays on the renderer.
    EXPECT_EQ(a.CurrentAnimationName(), "");
    EXPECT_EQ(a.CurrentAnimationFrameCount(), 0);
}

// Each 0.1 s step is exactly one frame, so the index after step n is n modulo 3 and ends at 1
// after seven steps. A loop has no natural end: its callback hears false when stopped.
TEST_F(SpriteAnimatorTest, LoopingStartsOverWithoutEverCallingBack) {
    HopperAnimator& a =
        makeAnimator([](HopperAnimator& h) { h.AddAnimation("hop-loop", "hop", true, 10.0f); });
    a.PlayAnimation("hop-loop", calls.note("loop"));
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        step(0.1f);
        frames.push_back(a.CurrentAnimationFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(shown(a), "hop_2");
    EXPECT_TRUE(calls.seen.empty());
    a.StopAnimation();
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"loop:false"}));
    EXPECT_EQ(shown(a), "hop_2");  // the last frame shown stays
}

TEST_F(SpriteAnimatorTest, ACutOffCallbackAlreadySeesTheNewAnimation) {
    HopperAnimator& a =
        makeAnimator([](HopperAnimator& h) { h.AddAnimation("walk", "walk", true, 10.0f); });
    // Filled from inside the callback, because the name seen at that moment is what matters: it
    // must already be "walk", so that code reacting to the cut-off sees the new state.
    std::string currentInside;
    a.PlayAnimation("hop", [&](bool completed) {
        calls.seen.push_back(completed ? "hop:true" : "hop:false");
        currentInside = a.CurrentAnimationName();
    });
    a.PlayAnimation("walk");
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"hop:false"}));
    EXPECT_EQ(currentInside, "walk");
    EXPECT_EQ(shown(a), "walk_1");
    EXPECT_TRUE(Log::contains(LogLevel::Info, "Playing animation:walk for object:hero"));
}

// "When it ends, either way, play the next": the animation started last plays, and every
// callback that was cut off hears false exactly once.
TEST_F(SpriteAnimatorTest, AChainStartedFromACutOffCallbackWinsAndEveryCallbackIsCalledOnce) {
    HopperAnimator& a = makeAnimator([](HopperAnimator& h) {
        h.AddAnimation("walk", "walk", true, 10.0f);
        // The range 1 to 1 takes just gap_1. The atlas has no gap_2, so a range reaching 3 would
        // throw.
        h.AddAnimation("rest", "gap", 1, 1, false, 10.0f);
    });
    a.PlayAnimation("walk", [&](bool completed) {
        calls.seen.push_back(completed ? "walk:true" : "walk:false");
        a.PlayAnimation("rest", calls.note("rest"));
    });
    // Starting "hop" cuts off "walk", whose callback starts "rest" while this call is still
    // running, and that cuts off "hop" in turn. When control returns here, the outer call must not
    // put hop_1 back over gap_1.
    a.PlayAnimation("hop", calls.note("hop"));
    EXPECT_EQ(a.CurrentAnimationName(), "rest");
    EXPECT_EQ(shown(a), "gap_1");
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"walk:false", "hop:false"}));
    // "rest" has one frame of 0.1 s, so this step completes it. The next one proves that none of
    // the three callbacks comes a second time.
    step(0.1f);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"walk:false", "hop:false", "rest:true"}));
    step(0.1f);
    EXPECT_EQ(calls.seen.size(), 3u);
}

// The callback runs inside the tick that ends "hop". Finishing up the old animation must not clear
// or overwrite the one just started, so "walk" stands at frame 0 with its sprite already shown.
TEST_F(SpriteAnimatorTest, ACompletionThatStartsAnotherAnimationShowsItsFirstFrame) {
    HopperAnimator& a =
        makeAnimator([](HopperAnimator& h) { h.AddAnimation("walk", "walk", true, 10.0f); });
    a.PlayAnimation("hop", [&](bool completed) {
        calls.seen.push_back(completed ? "hop:true" : "hop:false");
        a.PlayAnimation("walk");
    });
    for (int i = 0; i < 3; ++i) {
        step(0.1f);
    }
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"hop:true"}));
    EXPECT_EQ(a.CurrentAnimationName(), "walk");
    EXPECT_EQ(a.CurrentAnimationFrame(), 0);
    EXPECT_EQ(shown(a), "walk_1");
}

// A real step of 0.1 s at scale 2.5 is 0.25 s of game time: two whole frames of 0.1 s with 0.05 s
// left over. The hook is called for index 1 as well as 2, though just walk_3 remains visible.
TEST_F(SpriteAnimatorTest, ALongFrameAdvancesSeveralFramesCallingTheHookForEach) {
    HopperAnimator& a =
        makeAnimator([](HopperAnimator& h) { h.AddAnimation("walk", "walk", false, 10.0f); });
    a.PlayAnimation("walk");
    engine.time().setTimeScale(2.5f);  // frames are capped at 0.1 s of real time
    step(0.1f);
    ASSERT_EQ(a.frameChanges.size(), 2u);
    EXPECT_EQ(a.frameChanges[0].first, 1);
    EXPECT_EQ(a.frameChanges[1].first, 2);
    EXPECT_FLOAT_EQ(a.frameChanges[0].second, 0.1f);
    EXPECT_EQ(shown(a), "walk_3");
}

// The hook runs in the middle of the loop that uses up the elapsed time, so that loop has to
// notice when the hook has stopped the animation. Otherwise the rest of the second would produce
// more changes or a second completion.
TEST_F(SpriteAnimatorTest, TheHookSeesTheFrameCountAtTheEndOfAPassAndMayStopThePlay) {
    HopperAnimator& a = makeAnimator();
    a.PlayAnimation("hop", calls.note("hop"));
    a.duringFrameChange = [&a] {
        // The newest entry is the current change, because HopperAnimator records it before calling
        // this function.
        if (a.frameChanges.back().first == 2) {
            a.StopAnimation();
        }
    };
    engine.time().setTimeScale(10.0f);
    step(0.1f);  // one second of game time: far more than the three frames
    ASSERT_EQ(a.frameChanges.size(), 2u);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"hop:false"}));
    EXPECT_FALSE(a.IsPlaying());

    a.duringFrameChange = nullptr;
    a.frameChanges.clear();
    a.PlayAnimation("hop", calls.note("again"));
    // The scale is still 10, so this one step covers the whole 0.3 s. Index 3 has no sprite, and
    // hop_3 stays on screen.
    step(0.1f);
    std::vector<int> indices;
    for (const auto& change : a.frameChanges) {
        indices.push_back(change.first);
    }
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3}));  // 3 = the frame count: the pass ended
    EXPECT_EQ(calls.seen.back(), "again:true");
    EXPECT_EQ(shown(a), "hop_3");
}

// The jump takes effect in the next tick and leaves the time already gathered within a frame
// alone. That tick's own 0.05 s is not counted.
TEST_F(SpriteAnimatorTest, SettingTheProgressJumpsAtTheNextTickWithoutAddingTime) {
    HopperAnimator& a =
        makeAnimator([](HopperAnimator& h) { h.AddAnimation("walk", "walk", false, 10.0f); });
    a.PlayAnimation("walk");
    step(0.05f);
    a.SetCurrentAnimationProgress(0.5f);
    step(0.05f);
    EXPECT_EQ(a.CurrentAnimationFrame(), 5);
    EXPECT_EQ(shown(a), "walk_6");
    // Progress is the frame index over the frame count: 5 of 11. Time is likewise counted in whole
    // frames, 5 times 0.1 s, and leaves out the 0.05 s gathered so far.
    EXPECT_FLOAT_EQ(a.CurrentAnimationProgress(), 5.0f / 11.0f);
    EXPECT_FLOAT_EQ(a.CurrentAnimationTime(), 0.5f);
    EXPECT_FLOAT_EQ(a.CurrentAnimationDuration(), 1.1f);
    step(0.05f);  // the 0.05 s from before the jump, and this one
    EXPECT_EQ(a.CurrentAnimationFrame(), 6);

    a.SetCurrentAnimationProgress(1.0f);
    step(0.01f);
    EXPECT_EQ(shown(a), "walk_11");
    a.SetCurrentAnimationProgress(7.0f);  // held to the last frame
    step(0.01f);
    EXPECT_EQ(a.CurrentAnimationFrame(), 10);
}

// Half of the first frame passes before the pause and half after it, so the second frame arrives
// right after resuming. The five steps between add up to 0.5 s, longer than the whole animation,
// and must count for nothing.
TEST_F(SpriteAnimatorTest, PauseFreezesTheFrameAndResumeGoesOnWithTheTimeLeft) {
    HopperAnimator& a = makeAnimator();
    a.PlayAnimation("hop", calls.note("hop"));
    step(0.05f);
    a.Pause();
    EXPECT_FALSE(a.enabled());
    for (int i = 0; i < 5; ++i) {
        step(0.1f);
    }
    EXPECT_EQ(a.CurrentAnimationFrame(), 0);
    // A paused animation still counts as playing; enabled() is what tells the two states apart.
    EXPECT_TRUE(a.IsPlaying());
    a.Resume();
    step(0.05f);
    EXPECT_EQ(a.CurrentAnimationFrame(), 1);
    EXPECT_EQ(shown(a), "hop_2");
    EXPECT_TRUE(calls.seen.empty());
}

// Resetting shows the first sprite at once, without waiting for a tick, and does not report a
// cut-off. The same callback later hears true.
TEST_F(SpriteAnimatorTest, ResetRestartsKeepingTheCallbackAndUnknownNamesChangeNothing) {
    HopperAnimator& a = makeAnimator();
    a.PlayAnimation("hop", calls.note("hop"));
    step(0.1f);
    a.ResetAnimation();
    EXPECT_EQ(a.CurrentAnimationFrame(), 0);
    EXPECT_EQ(shown(a), "hop_1");
    // The callback passed with an unknown name is dropped without being called: "unknown" is
    // absent from the calls at the end, and "hop" plays on.
    a.PlayAnimation("no-such-animation", calls.note("unknown"));
    EXPECT_TRUE(
        Log::contains(LogLevel::Warning, "Animation with name was not found:no-such-animation"));
    EXPECT_EQ(a.CurrentAnimationName(), "hop");
    for (int i = 0; i < 3; ++i) {
        step(0.1f);
    }
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"hop:true"}));
}

// Frame numbers count from 1 and both ends are included. A start of -1 or 0 means the first frame,
// an end of -1 the last. Frame 10 has to follow 9, so the order is by number and not by text.
TEST_F(SpriteAnimatorTest, CreateAnimationTakesTheNumberedFramesOfTheRange) {
    HopperAnimator& a = makeAnimator();
    struct Row {
        int start;
        int end;
        std::vector<int> frames;
    };
    const std::vector<Row> rows{
        {-1, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {0, 3, {1, 2, 3}}, {-1, 2, {1, 2}},
        {3, -1, {3, 4, 5, 6, 7, 8, 9, 10, 11}},        {4, 4, {4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.start) + ".." + std::to_string(row.end));
        const SpriteAnimation animation = a.CreateAnimation("walk", row.start, row.end, true, 5.0f);
        std::vector<int> frames;
        for (const auto& sprite : animation.Sprites) {
            // Drops the five characters of "walk_" and keeps the number.
            frames.push_back(std::stoi(sprite->name.substr(5)));
        }
        EXPECT_EQ(frames, row.frames);
        EXPECT_TRUE(animation.Loop);
        EXPECT_FLOAT_EQ(animation.FPS, 5.0f);
    }
    EXPECT_FALSE(a.HasAnimation("walk"));  // built, not registered
}

// The messages are compared in full, spelling included, so changing their wording in the animator
// means changing these rows too.
TEST_F(SpriteAnimatorTest, BrokenAtlasesAndFrameNamesFailWithTheirMessages) {
    HopperAnimator& a = makeAnimator();
    struct Row {
        std::string atlas;
        int start;
        int end;
        std::string message;
    };
    const std::vector<Row> rows{
        {"walk", 3, 2,
         "Endframe is smaller than startFrame for spriteAtlastwalk is smaller "
         "than start frame"},
        {"cape", -1, -1, "No atlas found for name:cape on object:hero"},
        {"gap", 1, 3, "Cannot find spritegap_2 In sprite sheet: gap"},
        {"bad_name", -1, -1,
         "Invalid sprite name format:bad_name_1 name must be formatted with "
         "<sprite_name>_<frame_index>, where <sprite_name> is equal to sprite atlas name."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.atlas);
        // EXPECT_THROW would check just the type. Catching by hand gives access to the message,
        // and ADD_FAILURE marks the case where nothing was thrown.
        try {
            a.CreateAnimation(row.atlas, row.start, row.end, false, 10.0f);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
    // With no atlases at all the message differs from that for a missing one, and the failed call
    // must leave no entry behind.
    a.spriteAtlases.clear();
    try {
        a.AddAnimation("walk", "walk", true, 10.0f);
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No sprites were added to object with name:hero but you are trying to create "
                  "animation:walk");
    }
    EXPECT_FALSE(a.HasAnimation("walk"));

    // A broken first animation fails the creation set-up, reported with its message.
    Log::clear();
    // The exception does not come out of makeAnimator: activation turns it into an error entry.
    // The log puts something before the message, hence the comparison by ending.
    SpriteAnimator& broken =
        makeAnimator<SpriteAnimator>([](SpriteAnimator& s) { s.firstAnimationAtlasName = "cape"; });
    EXPECT_FALSE(broken.IsPlaying());
    bool reported = false;
    for (const auto& entry : Log::entries()) {
        reported =
            reported || (entry.level == LogLevel::Error &&
                         entry.message.ends_with(": No atlas found for name:cape on object:hero"));
    }
    EXPECT_TRUE(reported);
}

TEST_F(SpriteAnimatorTest, AnAtlasWithoutFramesGivesAnEmptyAnimationWithBothErrors) {
    HopperAnimator& a = makeAnimator();
    // Drops what the set-up logged, so the list below holds just the errors of the next call, in
    // order. The second ends at its colon because the new animation has no name.
    Log::clear();
    const SpriteAnimation animation = a.CreateAnimation("empty", false, 10.0f);
    EXPECT_EQ(animation.FrameCount(), 0);
    std::vector<std::string> errors;
    for (const auto& entry : Log::entries()) {
        if (entry.level == LogLevel::Error) {
            errors.push_back(entry.message);
        }
    }
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Error no frames were added to SpriteFrameAnimation from atlas:empty",
                          "Error no frames were added to SpriteFrameAnimation:"}));
    // Playing it shows nothing and ends at the first frame time without fault.
    a.AddAnimation("nothing", animation);
    a.PlayAnimation("nothing", calls.note("nothing"));
    step(0.1f);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"nothing:true"}));
}

TEST_F(SpriteAnimatorTest, CreationRegistersTheCollectionThenPlaysTheFirstAnimation) {
    struct Row {
        bool withCollection;
        std::string firstFrame;
        float fps;
        bool loop;
    };
    // A collection entry of the first animation's name is used as it is.
    for (const Row& row : {Row{false, "walk_1", 12.5f, true}, Row{true, "hop_3", 4.0f, false}}) {
        SCOPED_TRACE(row.withCollection);
        SpriteAnimator& a = makeAnimator<SpriteAnimator>([&](SpriteAnimator& s) {
            s.firstAnimationAtlasName = "walk";
            if (row.withCollection) {
                auto collection = std::make_shared<services::SpriteAnimationCollection>();
                // Holds hop_1 then hop_3; it is the reversed copy added below that starts with
                // hop_3. Looking sprites up works before activation because makeAnimator has
                // already filled the atlas list.
                SpriteAnimation reversed(
                    {s.GetSpriteFromString("hop_1"), s.GetSpriteFromString("hop_3")}, false, 4.0f);
                collection->AddAnimation(reversed.ReversedAnimation());
                // Renamed inside the collection to match the first animation's name, though its
                // sprites come from "hop". A first sprite of hop_3 therefore proves where the
                // animation came from.
                collection->spriteAnimations.back().Name = "walk";
                s.animationCollection = collection;
            }
        });
        EXPECT_EQ(a.CurrentAnimationName(), "walk");
        EXPECT_EQ(shown(a), row.firstFrame);
        EXPECT_FLOAT_EQ(a.CurrentAnimationDuration(),
                        static_cast<float>(a.CurrentAnimationFrameCount()) / row.fps);
        engine.destroyImmediate(a.object());
    }
    HopperAnimator& hopper =
        makeAnimator([](HopperAnimator& h) { h.firstAnimationAtlasName = "hop"; });
    // Three frames at 10 per second. At 12.5 it would be 0.24 s.
    EXPECT_FLOAT_EQ(hopper.CurrentAnimationDuration(), 0.3f);  // its own registration, not 12.5
}

// Indices count from 0 here, unlike the frame numbers in sprite names: 2 shows hop_3, and 3 is
// already out of range. A failed request warns and leaves the picture alone.
TEST_F(SpriteAnimatorTest, ShowingFramesByNameWarnsOfUnknownAnimationsAndFrames) {
    HopperAnimator& a = makeAnimator();
    a.SetSprite("hop", 2);
    EXPECT_EQ(shown(a), "hop_3");
    EXPECT_FALSE(a.IsPlaying());
    a.SetSprite("fly", 0);
    a.SetSprite("hop", 3);
    EXPECT_TRUE(Log::contains(LogLevel::Warning,
                              "Cannot find animation with name:fly in SpriteAnimatiorhero"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "Cannot get frame 3 from animation hop"));
    EXPECT_EQ(shown(a), "hop_3");
    EXPECT_EQ(a.GetAnimationSprite("hop", 1)->name, "hop_2");
    EXPECT_EQ(a.GetAnimationSprite("fly", 1), nullptr);
    a.SetSprite(SpriteAnimator::SpritePtr{});
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "Sprite does not exists:hero"));
}

// Built by hand because makeAnimator adds a renderer. Playing without one must log an error and
// not throw.
TEST_F(SpriteAnimatorTest, AnAnimatorWithoutRendererLogsAndShowsNothing) {
    platform::SceneObject& o = engine.createObject("prop");
    o.setActive(false);
    auto& a = o.addComponent<SpriteAnimator>();
    a.spriteAtlases.push_back(platform::Atlases::of(engine).find("hop"));
    o.setActive(true);
    a.AddAnimation("hop", "hop", false, 10.0f);
    a.PlayAnimation("hop");
    EXPECT_TRUE(Log::contains(LogLevel::Error, "Error sprite renderer is null. (prop)"));
}

// The outline is in units around the sprite's centre. At 8 pixels per unit hop_1, 8 by 8 pixels,
// reaches 0.5 each way; hop_2, 16 pixels wide, reaches 1.0 sideways.
TEST_F(SpriteAnimatorTest, TheColliderFollowsTheFrameShapeKeepingItsSettings) {
    HopperAnimator& a =
        makeAnimator([](HopperAnimator& h) { h.updatePolygonColliderOnFrameChange = true; });
    a.PlayAnimation("hop");
    // The test adds no collider itself; the animator provides it.
    auto* collider = a.object().getComponent<platform::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    collider->setTrigger(true);
    const int id = collider->instanceId();
    using platform::Vec2;
    EXPECT_EQ(collider->paths().front(),
              (std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}));
    step(0.1f);  // hop_2 is 2 x 1 units
    auto colliders = a.object().getComponents<platform::PolygonCollider2D>();
    ASSERT_EQ(colliders.size(), 1u);
    // The same instance must be reshaped, not replaced: a new collider would lose the trigger flag
    // set above, and other code's references to the old one.
    EXPECT_EQ(colliders[0]->instanceId(), id);
    EXPECT_TRUE(colliders[0]->isTrigger());
    EXPECT_EQ(colliders[0]->paths().front(),
              (std::vector<Vec2>{{-1.0f, -0.5f}, {1.0f, -0.5f}, {1.0f, 0.5f}, {-1.0f, 0.5f}}));

    // Only the visible pixels count: blob's show in its upper left corner.
    a.AddAnimation("blob", "blob", false, 10.0f);
    // Visible columns 1 to 3 span x from 1/8 - 0.5 = -0.375 to 4/8 - 0.5 = 0. The top three rows
    // span y from 0.5 down to 0.5 - 3/8 = 0.125.
    a.PlayAnimation("blob");
    EXPECT_EQ(
        colliders[0]->paths().front(),
        (std::vector<Vec2>{{-0.375f, 0.125f}, {0.0f, 0.125f}, {0.0f, 0.5f}, {-0.375f, 0.5f}}));
}

TEST_F(SpriteAnimatorTest, CollectionsLoadFromDataAssetsWithTheirFramesByName) {
    const auto moves = services::SpriteAnimationCollection::Load(engine, "hero-moves");
    ASSERT_TRUE(moves);
    ASSERT_EQ(moves->spriteAnimations.size(), 2u);
    const SpriteAnimation* back = moves->GetAnimation("hop-back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Sprites.front()->name, "hop_3");
    EXPECT_TRUE(back->Loop);
    EXPECT_FLOAT_EQ(back->FPS, 5.0f);
    // The entry "stand" gives neither a rate nor a loop setting, so this pins the defaults: 25
    // frames per second, played once.
    const SpriteAnimation* stand = moves->GetAnimation("stand");
    ASSERT_NE(stand, nullptr);
    EXPECT_FALSE(stand->Loop);
    EXPECT_FLOAT_EQ(stand->FPS, 25.0f);

    // There is no atlas called "hop-back", so the first animation can come just from the
    // collection.
    HopperAnimator& a = makeAnimator([&moves](HopperAnimator& h) {
        h.animationCollection = moves;
        h.firstAnimationAtlasName = "hop-back";
    });
    EXPECT_EQ(a.CurrentAnimationName(), "hop-back");
    EXPECT_EQ(shown(a), "hop_3");

    // Failures differ in kind: a frame that cannot be found throws, while a file that is malformed
    // or absent gives null and one logged error.
    EXPECT_THROW(services::SpriteAnimationCollection::Load(engine, "lost-frame"),
                 std::runtime_error);
    for (const char* name : {"garbled", "nowhere"}) {
        SCOPED_TRACE(name);
        Log::clear();
        EXPECT_FALSE(services::SpriteAnimationCollection::Load(engine, name));
        EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    }
}

TEST(SpriteAnimationTest, CompositesKeepTheFirstAnimationsLoopAndRateAndSortByFrameNumber) {
    auto sprite = [](std::string name) {
        auto s = std::make_shared<platform::Sprite>();
        s->name = std::move(name);
        return std::shared_ptr<const platform::Sprite>(s);
    };
    const SpriteAnimation fall({sprite("fall_3"), sprite("fall_4")}, false, 8.0f);
    const SpriteAnimation carry({sprite("carry_1"), sprite("carry_2")}, true, 20.0f);
    // Both calls leave their source unchanged and return a new animation, so they can be chained.
    // Six frames at the first one's 8 per second last 0.75 s.
    const SpriteAnimation both =
        fall.AddSpritesFromAnimation(carry).AddSpritesFromAnimation(carry.ReversedAnimation());
    std::vector<std::string> names;
    for (const auto& s : both.Sprites) {
        names.push_back(s->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"fall_3", "fall_4", "carry_1", "carry_2", "carry_2",
                                               "carry_1"}));
    EXPECT_FALSE(both.Loop);
    EXPECT_FLOAT_EQ(both.FPS, 8.0f);
    EXPECT_FLOAT_EQ(both.Duration(), 6.0f / 8.0f);
    EXPECT_EQ(both.GetSprite(6), nullptr);

    services::SpriteAnimationCollection collection;
    // No name is given, yet the entry is found as "run" below, so its name came from its sprites.
    // The rate of 0 reads back as 25.
    SpriteAnimation jumbled({sprite("run_10"), sprite("run_2"), sprite("run_1")}, true, 0.0f);
    collection.AddAnimation(jumbled);
    collection.AddAnimation(SpriteAnimation({sprite("x_1")}, false, 3.0f));
    // Makes a second entry called "run". Lookup returns the earlier one, and removal returns that
    // one while taking both out.
    collection.spriteAnimations.back().Name = "run";
    collection.SortSpritesByName();
    const SpriteAnimation* run = collection.GetAnimation("run");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Sprites.front()->name, "run_1");
    // Sorting as text would put run_2 last, after run_10.
    EXPECT_EQ(run->Sprites.back()->name, "run_10");
    EXPECT_FLOAT_EQ(run->FPS, 25.0f);
    const auto removed = collection.RemoveAnimation("run");
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(removed->FrameCount(), 3);
    EXPECT_TRUE(collection.spriteAnimations.empty());
}

}  // namespace

// A window left untouched sleeps between frames: while playing, the animator says when its next
// picture is due, and nothing once it is done.
TEST_F(SpriteAnimatorTest, TellsTheEngineWhenItsNextPictureIsDue) {
    HopperAnimator& a = makeAnimator();
    step(0.0f);
    EXPECT_TRUE(std::isinf(engine.secondsUntilDue()));
    a.PlayAnimation("hop");
    // Each row steps on from the one before: 0.03 s leaves 0.07 s to the change at 0.1; 0.13 s
    // leaves 0.07 s to 0.2; 0.18 s leaves 0.02 s.
    const std::pair<float, double> rows[] = {{0.03f, 0.07}, {0.1f, 0.07}, {0.05f, 0.02}};
    for (const auto& [seconds, due] : rows) {
        step(seconds);
        EXPECT_NEAR(engine.secondsUntilDue(), due, 1e-4) << "after " << seconds;
    }
    step(0.1f);
    step(0.1f);  // past its last picture's full time
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(std::isinf(engine.secondsUntilDue()));
}

// Frames that repeat the sprite on screen are no reason to wake a sleeping window: the wake is
// asked for when the picture next changes, across a loop's wrap, or when a one-shot ends.
TEST_F(SpriteAnimatorTest, AsksToBeWokenWhenThePictureNextChanges) {
    // Traced for "aaab": b appears at 0.3 s, so 0.3 s is due at the start and 0.15 s after 0.15 s.
    // At 0.35 s b is showing and the end at 0.4 s is 0.05 s away. A rate of 0 never moves on, so
    // nothing is due.
    const struct {
        const char* frames;  // a sprite a letter: a is "hop_1", b "hop_2"
        bool loop;
        float fps;
        std::vector<std::pair<float, double>> dueAfter;  // after this long in 0.05 s frames
    } cases[] = {
        {"aaab", false, 10.0f, {{0.0f, 0.3}, {0.15f, 0.15}, {0.2f, 0.05}}},
        {"abbb", false, 10.0f, {{0.0f, 0.1}, {0.15f, 0.25}}},  // then the end
        {"abb", true, 10.0f, {{0.15f, 0.15}, {0.2f, 0.05}}},   // back to a at the wrap
        {"bba", true, 10.0f, {{0.25f, 0.05}, {0.1f, 0.15}}},
        {"aaa", true, 10.0f, {{0.0f, 0.3}, {0.15f, 0.15}, {0.2f, 0.25}}},  // once a cycle
        {"a", true, 10.0f, {{0.0f, 0.1}, {0.15f, 0.05}}},
        {"ab", true, 0.0f, {{0.0f, INFINITY}, {1.0f, INFINITY}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frames) + (c.loop ? " looping" : " once"));
        // The plain class is needed: a subclass with a frame hook is woken at each frame, which
        // would hide the grouping of equal sprites.
        auto& a = makeAnimator<SpriteAnimator>();
        std::vector<SpriteAnimator::SpritePtr> sprites;
        for (const char* f = c.frames; *f != '\0'; ++f) {
            sprites.push_back(a.GetSpriteFromString(*f == 'a' ? "hop_1" : "hop_2"));
        }
        a.AddAnimation("it", SpriteAnimation(sprites, c.loop, c.fps));
        step(0.0f);  // started
        a.PlayAnimation("it");
        double at = 0.0;
        for (const auto& [seconds, due] : c.dueAfter) {
            // Counts down in steps of 0.05 s. The small threshold keeps a rounding remainder from
            // adding a step, and a span of 0 reads the due time straight after the start.
            for (float left = seconds; left > 1e-6f; left -= 0.05f) {
                step(0.05f);
                at += 0.05;
            }
            // Infinity minus infinity is not a number, so EXPECT_NEAR could not accept this case.
            if (std::isinf(due)) {
                EXPECT_TRUE(std::isinf(engine.secondsUntilDue())) << "at " << at;
            } else {
                EXPECT_NEAR(engine.secondsUntilDue(), due, 1e-4) << "at " << at;
            }
        }
        // The due time belongs to the whole engine, and this animator lives on into the next case,
        // so it has to stop asking first.
        a.StopAnimation();
        step(0.0f);  // this case's wake is done with
    }
}

// A subclass's frame hook may change what is seen at any frame: it is woken for every one.
TEST_F(SpriteAnimatorTest, AFrameHookIsWokenForEveryFrame) {
    HopperAnimator& a = makeAnimator();
    const auto hop = a.GetSpriteFromString("hop_1");
    a.AddAnimation("stand", SpriteAnimation({hop, hop, hop, hop}, true, 10.0f));
    a.PlayAnimation("stand");
    // After 0.15 s there has been one change, at 0.1 s, and the next is due at 0.2 s. With equal
    // sprites and no hook the wake would wait for the end of the 0.4 s cycle, 0.25 s away.
    for (int i = 0; i < 3; ++i) {
        step(0.05f);
    }
    EXPECT_EQ(a.frameChanges.size(), 1u);
    EXPECT_NEAR(engine.secondsUntilDue(), 0.05, 1e-4);
}

// After the loop slept on a still screen, the clocks skip ahead and the animation with them; an
// animation that begins in the frame after the sleep starts from its first frame all the same.
TEST_F(SpriteAnimatorTest, SkippedTimeMovesThePlayingAnimationOn) {
    class Starter : public platform::Component {
    public:
        platform::Ref<SpriteAnimator> animator;
        bool start = false;

    protected:
        void onTick() override {
            // Reads the flag and clears it in one go, so the animation is started in a single tick
            // and not restarted in the following ones.
            if (std::exchange(start, false) && animator) {
                animator->PlayAnimation("again");
            }
        }
    };
    // Made first, so it ticks before the animator, as a routine's wait ending would.
    auto& starter = engine.createObject("starter").addComponent<Starter>();
    auto& a = makeAnimator<SpriteAnimator>();
    const auto one = a.GetSpriteFromString("hop_1");
    const auto two = a.GetSpriteFromString("hop_2");
    a.AddAnimation("it", SpriteAnimation({one, one, one, two}, true, 10.0f));
    a.AddAnimation("again", SpriteAnimation({one, two}, false, 10.0f));
    starter.animator = platform::Ref<SpriteAnimator>(&a);
    a.PlayAnimation("it");
    step(0.01f);
    // Together 0.01 + 0.28 + 0.02 = 0.31 s, which lands in the fourth frame. The steps alone would
    // give 0.03 s and still show the first.
    engine.skipTime(0.28);
    step(0.02f);
    EXPECT_EQ(a.CurrentAnimationFrame(), 3);
    EXPECT_EQ(shown(a), "hop_2");

    starter.start = true;
    // "again" lasts just 0.2 s. Were the skipped 0.5 s charged to it, it would be over by the
    // first check; it must count from its own start and still be in frame 0.
    engine.skipTime(0.5);
    step(0.02f);
    step(0.02f);
    EXPECT_EQ(a.CurrentAnimationName(), "again");
    EXPECT_EQ(a.CurrentAnimationFrame(), 0);
    EXPECT_EQ(shown(a), "hop_1");
}
