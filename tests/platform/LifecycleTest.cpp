/*
 * Records the notices that components receive and compares them, in order, with the promised life
 * cycle: create, enable, start, then physics, tick and late in each frame, and disable and destroy
 * at the end. Recorders write "name.notice" lines into a shared journal, which tests clear to look
 * at one stretch alone. runFrames advances the engine by sixtieths of a second, and the expected
 * physics lines depend on how many frames went before. The later tests change the object tree from
 * inside destruction handlers, where the order of notices decides what survives.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Engine;
using platform::Ref;
using platform::SceneObject;
using testing_support::Recorder;
using testing_support::runFrames;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The log is shared by the whole program, so entries from earlier tests would otherwise answer
    // for this one.
    void SetUp() override { platform::Log::clear(); }

    // A scene of two objects, A and B, each with a recorder.
    void loadTwoObjectScene() {
        engine.scenes().add("Two", [this](Engine& e) {
            e.createObject("A").addComponent<Recorder>(journal, "A");
            e.createObject("B").addComponent<Recorder>(journal, "B");
        });
        engine.startScene("Two");
    }

    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
};

TEST_F(LifecycleTest, SceneObjectsAreAllCreatedThenEnabledThenStartedInTheFirstFrame) {
    loadTwoObjectScene();
    // Starting the scene goes through all objects one stage at a time, so a component can rely on
    // the others being created when it is enabled. Start waits for the first frame.
    EXPECT_EQ(journal, (Journal{"A.create", "B.create", "A.enable", "B.enable"}));

    journal.clear();
    runFrames(engine, 1);  // 1/60 s: not yet a whole physics step of 0.02 s
    EXPECT_EQ(journal, (Journal{"A.start", "B.start", "A.tick", "B.tick", "A.late", "B.late"}));

    journal.clear();
    runFrames(engine, 1);  // 2/60 s: one physics step, which runs before the frame tick
    EXPECT_EQ(journal, (Journal{"A.physics", "B.physics", "A.tick", "B.tick", "A.late", "B.late"}));
}

// The number given to the Recorder is its execution order, and the lower one goes first. Early is
// built second but leads in each stage with -10 against 0, creation included.
TEST_F(LifecycleTest, ExecutionOrderPutsAComponentTypeFirst) {
    engine.scenes().add("Ordered", [this](Engine& e) {
        e.createObject("Late").addComponent<Recorder>(journal, "late", 0);
        e.createObject("Early").addComponent<Recorder>(journal, "early", -10);
    });
    engine.startScene("Ordered");
    runFrames(engine, 1);
    EXPECT_EQ(journal,
              (Journal{"early.create", "late.create", "early.enable", "late.enable", "early.start",
                       "late.start", "early.tick", "late.tick", "early.late", "late.late"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeIsCreatedAtOnceAndStartsNextFrame) {
    // An empty first frame puts 1/60 s on the clock, so the next one passes 0.02 s and includes a
    // physics step.
    runFrames(engine, 1);
    SceneObject& o = engine.createObject("Runtime");
    o.addComponent<Recorder>(journal, "R");
    // Outside a scene's building, create and enable have both run by the time addComponent
    // returns, and start waits for the next frame.
    EXPECT_EQ(journal, (Journal{"R.create", "R.enable"}));
    runFrames(engine, 1);  // the second frame, which takes a physics step after the start
    EXPECT_EQ(journal,
              (Journal{"R.create", "R.enable", "R.start", "R.physics", "R.tick", "R.late"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationAndDisabledOnDeactivation) {
    SceneObject& parent = engine.createObject("Parent");
    // Switched off before the child exists, so the child is inactive through its parent though its
    // own switch was never touched.
    parent.setActive(false);
    SceneObject& child = engine.createObject("Child", &parent);
    child.addComponent<Recorder>(journal, "C");
    runFrames(engine, 2);
    EXPECT_TRUE(journal.empty());

    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"C.create", "C.enable"}));
    journal.clear();
    // Both changes take effect at once, without a frame between them, and the second activation
    // does not create again.
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"C.disable", "C.enable"}));  // created only once
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
    engine.scenes().add("S", [&](Engine& e) {
        // Disabled while the scene is still being built, before any notice is sent. Creation
        // depends on the object being active, so it happens anyway; enable and start depend on the
        // component.
        e.createObject("Holder").addComponent<Recorder>(journal, "D").setEnabled(false);
    });
    engine.startScene("S");
    runFrames(engine, 2);
    EXPECT_EQ(journal, (Journal{"D.create"}));

    journal.clear();
    engine.find("Holder")->getComponent<Recorder>()->setEnabled(true);
    runFrames(engine, 1);
    // The two frames before left 2/60 - 0.02 = 0.0133 s over. This frame brings that to 0.03 s,
    // enough for one physics step.
    EXPECT_EQ(journal, (Journal{"D.enable", "D.start", "D.physics", "D.tick", "D.late"}));
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
    loadTwoObjectScene();
    runFrames(engine, 1);
    SceneObject* a = engine.find("A");
    // Refs can be asked after the destruction whether their target lives; the plain pointer must
    // not be followed by then.
    const Ref<SceneObject> objectRef(a);
    const Ref<Recorder> componentRef(a->getComponent<Recorder>());
    journal.clear();

    engine.destroy(*a);
    engine.destroy(*a);  // twice is harmless
    EXPECT_TRUE(objectRef.alive());
    EXPECT_EQ(engine.find("A"), a);  // still there for the rest of the frame

    runFrames(engine, 1);
    // A takes part in the whole frame, physics to late, and hears disable and destroy after the
    // last late. B hears nothing of it.
    EXPECT_EQ(journal, (Journal{"A.physics", "B.physics", "A.tick", "B.tick", "A.late", "B.late",
                                "A.disable", "A.destroy"}));
    EXPECT_FALSE(objectRef.alive());
    EXPECT_FALSE(componentRef.alive());
    EXPECT_EQ(engine.find("A"), nullptr);
}

TEST_F(LifecycleTest, ImmediateDestroyRunsHandlersAndClearsReferencesAtOnce) {
    SceneObject& parent = engine.createObject("Parent");
    SceneObject& child = engine.createObject("Child", &parent);
    child.addComponent<Recorder>(journal, "C");
    const Ref<SceneObject> childRef(child);

    engine.destroyImmediate(parent);
    // The child goes with its parent, and all four notices are there before any frame has run.
    EXPECT_EQ(journal, (Journal{"C.create", "C.enable", "C.disable", "C.destroy"}));
    EXPECT_FALSE(childRef.alive());
    EXPECT_EQ(engine.rootCount(), 0u);
    runFrames(engine, 1);  // nothing left to touch
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& o = engine.createObject("O");
    Recorder& r = o.addComponent<Recorder>(journal, "R");
    const Ref<Recorder> ref(r);
    engine.destroy(r);
    runFrames(engine, 1);
    // The reference r is dead by now, so the Ref is asked instead. The object o was not destroyed
    // and can still be used.
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(o.componentCount(), 0u);
    EXPECT_EQ(journal.back(), "R.destroy");
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    SceneObject& o = engine.createObject("Doomed");
    const Ref<SceneObject> ref(o);
    engine.destroy(o, 0.5f);
    runFrames(engine, 29);  // 0.483 s
    EXPECT_TRUE(ref.alive());
    // Two frames, to 31/60 = 0.517 s, because 30 frames would land right on 0.5 s, where float
    // rounding decides.
    runFrames(engine, 2);
    EXPECT_FALSE(ref.alive());
}

class Thrower : public platform::Component {
protected:
    // Fails in each tick, to show that one component's exception neither ends the frame nor
    // reaches the test.
    void onTick() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    platform::Log::setEcho(false);
    // Bad is created first, so its tick throws before Good's turn; G.tick in the journal then
    // shows that the frame went on.
    engine.createObject("Bad").addComponent<Thrower>();
    engine.createObject("Good").addComponent<Recorder>(journal, "G");
    runFrames(engine, 1);
    platform::Log::setEcho(true);
    EXPECT_TRUE(
        platform::Log::contains(platform::LogLevel::Error, "Failure in tick of \"Bad\": boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "G.tick"), journal.end());
}

TEST_F(LifecycleTest, PauseNoticeReachesActiveComponentsOnly) {
    engine.createObject("On").addComponent<Recorder>(journal, "on");
    engine.createObject("Off").addComponent<Recorder>(journal, "off").setEnabled(false);
    // Drops the create and enable lines, and the disable line of the component switched off,
    // leaving the pause notices alone.
    journal.clear();
    engine.notifyApplicationPause(true);
    engine.notifyApplicationPause(false);
    EXPECT_EQ(journal, (Journal{"on.paused", "on.resumed"}));
}

// Moves `target` to the scene root from one of its handlers.
class Mover : public platform::Component {
public:
    enum class When { Disable, Destroy };
    // The target is kept as a Ref, so a handler that runs after the target has died moves nothing.
    Mover(When when, SceneObject& target) : when_(when), target_(target) {}

protected:
    void onDisable() override {
        if (when_ == When::Disable) {
            move();
        }
    }
    void onDestroy() override {
        if (when_ == When::Destroy) {
            move();
        }
    }

private:
    void move() {
        if (SceneObject* t = target_.get()) {
            t->setParent(nullptr);
        }
    }
    When when_;
    Ref<SceneObject> target_;
};

// A child taken out of a subtree by the subtree's own destruction handlers: it survives whole if
// none of its components was destroyed yet (what heard onDisable hears onEnable again), or dies
// whole otherwise. A scene change takes every object of the old scene, moved or not.
TEST_F(LifecycleTest, AChildTakenOutOfADyingSubtreeSurvivesWholeOrDiesWhole) {
    // The three ways differ in reach and time: destroy waits for the end of the frame,
    // destroyImmediate acts inside the call, and a scene change takes all objects, so moving to
    // the root is no escape.
    enum class How { Destroy, DestroyImmediate, SceneChange };
    struct Case {
        const char* what;
        bool moverOnChild;
        Mover::When when;
        How how;
        Journal heard;  // the child's disable, enable and destroy notices
        bool survives;
    };
    using W = Mover::When;
    // A child rescued after the subtree was disabled has heard disable and must hear enable to be
    // whole again. One rescued earlier, from the parent's onDisable, has heard nothing yet.
    const Journal rescued{"child.disable", "child.enable"};
    const Journal destroyed{"child.disable", "child.destroy"};
    // The parent's handlers run before the child's at each stage, so its onDestroy still finds the
    // child's components intact and the child lives. From the child's own onDestroy it is too
    // late, as one of its components is already being destroyed.
    const Case cases[] = {
        {"the parent's onDisable, destroy", false, W::Disable, How::Destroy, {}, true},
        {"the parent's onDisable, destroyImmediate",
         false,
         W::Disable,
         How::DestroyImmediate,
         {},
         true},
        {"the parent's onDisable, scene change", false, W::Disable, How::SceneChange, destroyed,
         false},
        {"the parent's onDestroy, destroy", false, W::Destroy, How::Destroy, rescued, true},
        {"the parent's onDestroy, destroyImmediate", false, W::Destroy, How::DestroyImmediate,
         rescued, true},
        {"the parent's onDestroy, scene change", false, W::Destroy, How::SceneChange, destroyed,
         false},
        {"its own onDisable, destroy", true, W::Disable, How::Destroy, rescued, true},
        {"its own onDisable, destroyImmediate", true, W::Disable, How::DestroyImmediate, rescued,
         true},
        {"its own onDisable, scene change", true, W::Disable, How::SceneChange, destroyed, false},
        {"its own onDestroy, destroy", true, W::Destroy, How::Destroy, destroyed, false},
        {"its own onDestroy, destroyImmediate", true, W::Destroy, How::DestroyImmediate, destroyed,
         false},
        {"its own onDestroy, scene change", true, W::Destroy, How::SceneChange, destroyed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal heard;
        Engine e;
        Ref<SceneObject> parentRef;
        Ref<SceneObject> childRef;
        Ref<Recorder> recorderRef;
        // The builder fills the Refs of this round by reference. The Grandchild carries no
        // component; it is there to show later that a rescued child brings its own subtree along.
        e.scenes().add("Old", [&](Engine& built) {
            SceneObject& parent = built.createObject("Parent");
            SceneObject& child = built.createObject("Child", &parent);
            built.createObject("Grandchild", &child);
            recorderRef = &child.addComponent<Recorder>(heard, "child");
            (c.moverOnChild ? child : parent).addComponent<Mover>(c.when, child);
            parentRef = parent;
            childRef = child;
        });
        e.scenes().add("New", [](Engine&) {});
        e.startScene("Old");
        runFrames(e, 1);
        // Forgets the creation and the first frame, so what follows is the answer to the
        // destruction alone.
        heard.clear();

        switch (c.how) {
            case How::Destroy:
                e.destroy(*parentRef);
                break;
            case How::DestroyImmediate:
                e.destroyImmediate(*parentRef);
                break;
            case How::SceneChange:
                e.loadScene("New");
                break;
        }
        runFrames(e, 1);
        // A survivor goes on ticking in the frame just run, and a dying child may tick before its
        // end. Those lines differ from case to case and say nothing about survival, so they are
        // taken out.
        std::erase_if(heard, [](const std::string& line) {
            return line.ends_with(".physics") || line.ends_with(".tick") ||
                   line.ends_with(".late") || line.ends_with(".start");
        });
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(parentRef.alive());
        // Stops here on a mismatch, since the lines below follow childRef when the case expects
        // survival.
        ASSERT_EQ(childRef.alive(), c.survives);
        EXPECT_EQ(recorderRef.alive(), c.survives);
        if (!c.survives) {
            // The new scene is empty, and in the other cases the parent was the single root, so
            // anything left over would be the child at the root.
            EXPECT_EQ(e.rootCount(), 0u);
            continue;
        }
        SceneObject& child = *childRef;
        EXPECT_EQ(child.parent(), nullptr);
        // Being alive is not enough: a mark left from the parent's destruction would let the child
        // die later or be passed over.
        EXPECT_FALSE(child.isBeingDestroyed());
        EXPECT_TRUE(recorderRef->isActiveAndEnabled());
        ASSERT_EQ(child.childCount(), 1u);  // its own subtree came along
        EXPECT_FALSE(child.child(0).isBeingDestroyed());
        heard.clear();
        e.destroyImmediate(child);  // and it can still be destroyed
        // A rescued child must end like any other, with one disable and one destroy, which shows
        // that nothing was used up or left half done by the first attempt.
        EXPECT_EQ(heard, destroyed);
        EXPECT_FALSE(childRef.alive());
        EXPECT_EQ(e.rootCount(), 0u);
    }
}

// Whatever a dying object's handlers put under it goes with it, handlers and all.
TEST_F(LifecycleTest, ObjectsPutUnderADyingObjectByItsHandlersDieWithIt) {
    // Puts two objects under its own while that is being disabled: one made on the spot and one
    // that already stood elsewhere in the scene.
    class Adopter : public platform::Component {
    public:
        Adopter(Journal& journal, SceneObject& outsider)
            : journal_(&journal), outsider_(outsider) {}

    protected:
        void onDisable() override {
            // The object is still active enough for a component under it to be created and enabled
            // at once, which is why the journal begins with new.create and new.enable.
            engine().createObject("Newcomer", &object()).addComponent<Recorder>(*journal_, "new");
            if (SceneObject* o = outsider_.get()) {
                // The outsider was a root of its own and would have lived on; from here it shares
                // the fate of the dying object.
                o->setParent(&object());
            }
        }

    private:
        Journal* journal_;
        Ref<SceneObject> outsider_;
    };
    SceneObject& outsider = engine.createObject("Outsider");
    outsider.addComponent<Recorder>(journal, "outsider");
    SceneObject& dying = engine.createObject("Dying");
    dying.addComponent<Adopter>(journal, outsider);
    const Ref<SceneObject> outsiderRef(outsider);
    runFrames(engine, 1);
    // The outsider's create, enable and frame notices go, so that the journal holds the
    // destruction alone.
    journal.clear();

    engine.destroyImmediate(dying);
    // Both latecomers are disabled before either is destroyed, in the order they were put there,
    // just as if they had been children from the start.
    EXPECT_EQ(journal, (Journal{"new.create", "new.enable", "new.disable", "outsider.disable",
                                "new.destroy", "outsider.destroy"}));
    EXPECT_FALSE(outsiderRef.alive());
    // Nothing may stay behind as a root, neither the newcomer nor the adopted outsider.
    EXPECT_EQ(engine.rootCount(), 0u);
}

}  // namespace
