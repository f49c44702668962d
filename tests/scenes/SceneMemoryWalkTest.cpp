// Every registered scene, walked twice in one engine with no renderer: what the scenes decode
// must be given back, so nothing piles up from one pass to the next, and a scene left for an
// unrelated one leaves none of its own atlases behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "platform/render/Atlases.h"
#include "platform/render/Texture.h"
#include "scenes/SceneNames.h"

namespace {

constexpr int kFramesPerScene = 90;
constexpr const char* kEmptyScene = "TestEmptyScene";

struct Footprint {
    std::size_t textures = 0;
    std::size_t bytes = 0;
    std::vector<std::string> atlases;
    bool operator==(const Footprint&) const = default;
};

Footprint footprint(platform::Engine& engine) {
    return {platform::Texture::liveCount(), platform::Texture::liveBytes(),
            platform::Atlases::of(engine).loadedNames()};
}

class SceneMemoryWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setEcho(false);
        game.engine.scenes().add(kEmptyScene, [](platform::Engine&) {});
    }
    void TearDown() override { platform::Log::setEcho(true); }

    void enter(const std::string& scene, int frames = kFramesPerScene) {
        // The video scene plays the first game's intro, as after a tap on that game's card.
        const auto& first = scenes::SceneNames::Games.front();
        services::VideoPlaybackScene::nextVideoToPlay = std::string(first.introVideo);
        services::VideoPlaybackScene::sceneAfterVideoEnd = std::string(first.scene);
        game.engine.startScene(scene);
        game.frames(frames);
    }
    std::vector<std::string> catalogue() {
        std::vector<std::string> names = game.engine.scenes().names();
        std::erase(names, std::string(kEmptyScene));
        return names;
    }

    SceneDriver game;
};

TEST_F(SceneMemoryWalkTest, ASecondWalkThroughEveryScenePilesNothingUp) {
    const std::vector<std::string> scenes = catalogue();
    ASSERT_GE(scenes.size(), 10u);
    std::vector<Footprint> passes;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& scene : scenes) {
            enter(scene);
        }
        enter(kEmptyScene);
        passes.push_back(footprint(game.engine));
    }
    EXPECT_EQ(passes[1].textures, passes[0].textures);
    EXPECT_EQ(passes[1].bytes, passes[0].bytes);
    EXPECT_EQ(passes[1].atlases, passes[0].atlases);
    // What stays is the shell's shared atlases and nothing of the scenes'.
    for (const std::string& atlas : passes[1].atlases) {
        EXPECT_TRUE(game.engine.scenes().isSharedAtlas(atlas)) << atlas;
    }
}

TEST_F(SceneMemoryWalkTest, LeavingASceneGivesBackItsOwnAtlases) {
    for (const std::string& scene : catalogue()) {
        SCOPED_TRACE(scene);
        enter(scene);
        std::vector<std::string> own;
        for (const std::string& atlas : platform::Atlases::of(game.engine).loadedNames()) {
            if (!game.engine.scenes().isSharedAtlas(atlas)) {
                own.push_back(atlas);
            }
        }
        const std::size_t texturesInScene = platform::Texture::liveCount();
        // A couple of frames only: a fade the scene began may still load its next screen.
        enter(kEmptyScene, 2);
        for (const std::string& atlas : own) {
            EXPECT_FALSE(platform::Atlases::of(game.engine).isLoaded(atlas)) << atlas;
        }
        if (!own.empty()) {
            EXPECT_LT(platform::Texture::liveCount(), texturesInScene);
        }
    }
}

}  // namespace
