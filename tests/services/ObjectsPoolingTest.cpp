/*
 * Exercises the object pool from preloading to unloading: copies handed out in turn, copies
 * limited to inactive ones, growth on demand, and an effect that returns by deactivating itself.
 * Tests ask for copies through static calls that reach the current pool, which makePool has
 * created and stepped once so that its copies exist. Log messages are part of the checked
 * behaviour, so the fixture starts with an empty log.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"
#include "services/AutoDisableParticle.h"
#include "services/ObjectsPooling.h"

using platform::Engine;
using platform::ObjectTemplate;
using platform::SceneObject;
using services::ObjectsPooling;

namespace {

class ObjectsPoolingTest : public ::testing::Test {
protected:
    ObjectsPoolingTest() {
        // The log is reached through static calls and outlives a fixture, so without this a
        // message left by an earlier test could satisfy a contains check here.
        platform::Log::clear();
        platform::Log::setEcho(false);
    }
    ~ObjectsPoolingTest() override { platform::Log::setEcho(true); }

    ObjectsPooling& makePool(int copies, bool onlyInactive, bool instantiateIfNeeded) {
        SceneObject& holder = engine.createObject("Pool");
        ObjectsPooling& pool = holder.addComponent<ObjectsPooling>();
        // The fields can be set after addComponent because they are read only at the first frame;
        // the step below must therefore come last. The template and its copy count share an index
        // in the two lists.
        pool.onlyGetInactiveObjects = onlyInactive;
        pool.instantiateIfNeeded = instantiateIfNeeded;
        pool.objectsToPreload = {ObjectsPooling::Template(sparks)};
        pool.objectsToPreloadTimes = {copies};
        engine.step(1.0f / 60.0f);  // preloads at its first frame
        return pool;
    }

    // Declared before the engine and so destroyed after it: the template outlives the pool that
    // was filled from it. Its builder adds nothing, as these tests need only plain objects.
    const ObjectTemplate sparks{"Sparks", [](SceneObject&) {}};
    Engine engine;
};

TEST_F(ObjectsPoolingTest, PreloadsInactiveChildCopiesAtItsFirstFrame) {
    ObjectsPooling& pool = makePool(3, false, false);
    EXPECT_TRUE(ObjectsPooling::AllObjectsLoaded());
    ASSERT_EQ(pool.object().childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pool.object().child(i).name(), "Sparks(Clone)");
        EXPECT_FALSE(pool.object().child(i).activeSelf());
    }
}

TEST_F(ObjectsPoolingTest, HandsOutCopiesInTurnWhetherOrNotInUse) {
    ObjectsPooling& pool = makePool(3, false, false);
    SceneObject* a = ObjectsPooling::GetNextObject(sparks, true);
    SceneObject* b = ObjectsPooling::GetNextObject(sparks, true);
    // Passing false returns copy 2 without activating it, yet the turn still moves on: the fourth
    // call wraps from index 2 to 0 and returns copy 0 although that is still active.
    SceneObject* c = ObjectsPooling::GetNextObject(sparks, false);
    SceneObject* d = ObjectsPooling::GetNextObject(sparks, true);
    EXPECT_EQ(a, &pool.object().child(0));
    EXPECT_EQ(b, &pool.object().child(1));
    EXPECT_EQ(c, &pool.object().child(2));
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(d, a);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(ObjectsPoolingTest, OnlyInactiveCopiesWarnWhenAllAreBusy) {
    makePool(2, true, false);
    ASSERT_NE(ObjectsPooling::GetNextObject(sparks, true), nullptr);
    ASSERT_NE(ObjectsPooling::GetNextObject(sparks, true), nullptr);
    // Both copies were activated by the calls above and growth is off, so the pool has nothing to
    // give and answers null with a warning.
    EXPECT_EQ(ObjectsPooling::GetNextObject(sparks, true), nullptr);
    EXPECT_TRUE(platform::Log::contains(
        platform::LogLevel::Warning,
        "[ObjectsPooling.GetNextObject()] There are no active instances available in the pool "
        "for \"Sparks\"\nYou may need to increase the preloaded object count for this prefab?"));
}

TEST_F(ObjectsPoolingTest, AFreedCopyIsHandedOutAgain) {
    makePool(2, true, false);
    SceneObject* first = ObjectsPooling::GetNextObject(sparks, true);
    ObjectsPooling::GetNextObject(sparks, true);
    first->setActive(false);  // its effect died out
    // Activity alone marks a copy as busy. The other copy is still active, so the freed one is the
    // only possible answer.
    EXPECT_EQ(ObjectsPooling::GetNextObject(sparks, true), first);
}

TEST_F(ObjectsPoolingTest, MakesANewCopyWhenAllowedAndAllAreBusy) {
    ObjectsPooling& pool = makePool(2, true, true);
    ObjectsPooling::GetNextObject(sparks, true);
    ObjectsPooling::GetNextObject(sparks, true);
    SceneObject* third = ObjectsPooling::GetNextObject(sparks, true);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->activeSelf());
    // Two preloaded copies plus the new one: it joins the pool's children instead of standing
    // loose in the scene.
    EXPECT_EQ(pool.object().childCount(), 3u);
    EXPECT_TRUE(platform::Log::contains(
        platform::LogLevel::Info,
        "[ObjectsPooling.GetNextObject()] A new instance has been created for \"Sparks\" because "
        "no active instance were found in the pool.\n"));
}

TEST_F(ObjectsPoolingTest, UnknownTemplatesAndUnloadingAreReported) {
    ObjectsPooling& pool = makePool(2, false, false);
    const ObjectTemplate other{"Smoke", [](SceneObject&) {}};
    EXPECT_EQ(ObjectsPooling::GetNextObject(other, true), nullptr);
    EXPECT_TRUE(
        platform::Log::contains(platform::LogLevel::Error,
                                "[ObjectsPooling.GetNextObject()] Object hasn't been preloaded: "
                                "Smoke (ID:" +
                                    std::to_string(other.instanceId()) + ")\n"));

    ObjectsPooling::UnloadObjects(sparks);
    // The children are counted after a frame, so the check does not rely on their removal being
    // immediate.
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(pool.object().childCount(), 0u);
    ObjectsPooling::UnloadObjects(sparks);
    EXPECT_TRUE(platform::Log::contains(
        platform::LogLevel::Warning,
        "[ObjectsPooling.removeObjectsFromPool()] There aren't any preloaded object for: Sparks "
        "(ID:" +
            std::to_string(sparks.instanceId()) + ")\n"));
}

TEST_F(ObjectsPoolingTest, APooledEffectGoesBackToThePoolWhenItsParticlesDie) {
    const ObjectTemplate burst{"Burst", [](SceneObject& root) {
                                   SceneObject& child = root.engine().createObject("fx", &root);
                                   auto& system = child.addComponent<platform::ParticleSystem>();
                                   system.duration = 0.2f;  // one short burst
                                   system.lifetime = 0.3f;
                                   root.addComponent<services::AutoDisableParticle>();
                               }};
    SceneObject& holder = engine.createObject("Pool");
    auto& pool = holder.addComponent<ObjectsPooling>();
    pool.objectsToPreload = {ObjectsPooling::Template(burst)};
    pool.objectsToPreloadTimes = {1};
    engine.step(1.0f / 60.0f);

    SceneObject* effect = ObjectsPooling::GetNextObject(burst, true);
    ASSERT_NE(effect, nullptr);
    const platform::Ref<SceneObject> ref(effect);
    // Sixty steps are one second, twice the 0.2 s of emission plus the 0.3 s a particle lives, so
    // the effect has died out by the end.
    for (int i = 0; i < 60; ++i) {
        engine.step(1.0f / 60.0f);
    }
    ASSERT_TRUE(ref.alive());  // deactivated, not destroyed
    EXPECT_FALSE(ref->activeSelf());
    EXPECT_EQ(ObjectsPooling::GetNextObject(burst, true), effect);
}

TEST_F(ObjectsPoolingTest, ASecondPoolWarnsAndBecomesCurrent) {
    makePool(1, false, false);
    ObjectsPooling& second = engine.createObject("Pool2").addComponent<ObjectsPooling>();
    // No frame has run since the second pool was added: adding the component is enough to replace
    // the current instance.
    EXPECT_EQ(ObjectsPooling::instance(), &second);
    EXPECT_TRUE(platform::Log::contains(
        platform::LogLevel::Warning,
        "ObjectsPooling: There should only be one instance of ObjectsPooling per Scene!\n"));
}

}  // namespace
