/*
 * Checks how the engine enters scenes and what a change of scene keeps. A scene is a name with a
 * builder function that creates its objects. startScene enters one immediately, whereas loadScene
 * only asks for the change, which is why the tests run a frame before looking at the result. The
 * fixture registers two scenes, the first with one ordinary object and one that is kept.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Engine;
using platform::Ref;
using platform::SceneObject;
using testing_support::Recorder;
using testing_support::runFrames;

namespace {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        platform::Log::clear();
        engine.scenes().add("First", [](Engine& e) {
            e.createObject("background-color");
            e.keepAcrossScenes(e.createObject("SoundManager"));
        });
        engine.scenes().add("Second", [](Engine& e) { e.createObject("SecondOnly"); });
    }
    // Declared before the engine, so it is destroyed later and recorders can write to it until the
    // end.
    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(SceneTest, ASceneChangeKeepsTheSurvivorsAndDestroysTheRest) {
    engine.startScene("First");
    // Refs are used because they can still be asked whether their target lives after the change
    // has destroyed it.
    const Ref<SceneObject> survivor(engine.find("SoundManager"));
    const Ref<SceneObject> sceneObject(engine.find("background-color"));
    // The child is not marked as kept itself; it survives because its parent does.
    SceneObject& child = engine.createObject("UnderSurvivor", survivor.get());

    engine.loadScene("Second");
    runFrames(engine, 1);

    EXPECT_EQ(engine.activeSceneName(), "Second");
    EXPECT_TRUE(survivor.alive());
    EXPECT_EQ(survivor->childCount(), 1u);
    EXPECT_EQ(&survivor->child(0), &child);
    EXPECT_FALSE(sceneObject.alive());
    EXPECT_NE(engine.find("SecondOnly"), nullptr);
}

TEST_F(SceneTest, TheOldSceneStaysForTheRestOfTheFrameThatAskedForTheChange) {
    engine.startScene("First");

    // A component that asks for the change in its tick and then still looks at the old scene.
    class Asker : public platform::Component {
    public:
        bool sawOldScene = false;

    protected:
        void onTick() override {
            // The asker outlives the change, so without this test it would ask again in every
            // later tick.
            if (engine().activeSceneName() == "First") {
                engine().loadScene("Second");
                sawOldScene = engine().find("background-color") != nullptr &&
                              engine().activeSceneName() == "First";
            }
        }
    };
    SceneObject& holder = engine.createObject("Holder");
    // Keeps the asker alive through the change, so that its result can be read afterwards.
    engine.keepAcrossScenes(holder);
    Asker& asker = holder.addComponent<Asker>();

    runFrames(engine, 1);
    EXPECT_TRUE(asker.sawOldScene);
    EXPECT_EQ(engine.activeSceneName(), "Second");
}

TEST_F(SceneTest, EnteringASceneIsLoggedAndRaisesTheLoadedEvent) {
    std::string loaded;
    // Added before startScene, which raises the event before it returns; no frame is run here.
    engine.onSceneLoaded().addListener([&loaded](const std::string& name) { loaded = name; });
    engine.startScene("First");
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Info, "Scene entered: First"));
    EXPECT_EQ(loaded, "First");
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndNothingChanges) {
    engine.startScene("First");
    platform::Log::setEcho(false);
    engine.loadScene("Nowhere");
    // Gives a pending change the chance to happen, so that the unchanged scene name means
    // something.
    runFrames(engine, 1);
    platform::Log::setEcho(true);
    EXPECT_EQ(engine.activeSceneName(), "First");
    EXPECT_TRUE(platform::Log::contains(
        platform::LogLevel::Error, "Scene \"Nowhere\" cannot be loaded: no scene has that name"));
}

TEST_F(SceneTest, TimeSinceSceneLoadRestartsWithEachScene) {
    engine.startScene("First");
    runFrames(engine, 30);
    engine.loadScene("Second");
    runFrames(engine, 1);
    // The frame that makes the change leaves the clock at zero, and the six frames after it add
    // 6/60 = 0.1 s.
    EXPECT_NEAR(engine.time().timeSinceSceneLoad(), 0.0, 1e-9);
    runFrames(engine, 6);
    EXPECT_NEAR(engine.time().timeSinceSceneLoad(), 0.1, 1e-6);
}

TEST_F(SceneTest, ACreationHandlerSeesEveryObjectOfItsSceneCreatedBeforeAnyStart) {
    engine.scenes().add("Album", [this](Engine& e) {
        e.createObject("Book").addComponent<Recorder>(journal, "book");
        SceneObject& later = e.createObject("Later");
        later.addComponent<Recorder>(journal, "later");
    });
    engine.startScene("Album");
    runFrames(engine, 1);
    const auto firstStart = std::find(journal.begin(), journal.end(), "book.start");
    const auto lastCreate = std::find(journal.begin(), journal.end(), "later.create");
    // Iterators into one vector compare by position, so this says that the last creation was
    // written before the first start.
    EXPECT_LT(lastCreate, firstStart);
}

}  // namespace
