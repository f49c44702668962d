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
#include "platform/video/VideoPlayer.h"
#include "scenes/SceneNames.h"
#include "stickers/GamesTable.h"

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
        const auto& first = stickers::GamesTable::kGames.front();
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
        // Twice: what the last scene had decoded for the one after it waits through one scene.
        enter(kEmptyScene);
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

namespace {

// While a game's intro plays, the video scene has the atlases the game declares decoded away
// from the frame, handed over once the first picture is up, and the game is built from those
// very atlases without decoding any itself.
TEST_F(SceneMemoryWalkTest, TheIntroVideoPreparesTheGamesAtlases) {
    const auto& house = stickers::GamesTable::kGames.front();
    const std::vector<std::string> gameAtlases{"menu", "pemmo-trousers"};
    game.engine.scenes().declareAtlases(house.scene, gameAtlases);
    auto& atlases = platform::Atlases::of(game.engine);
    enter(kEmptyScene, 2);
    ASSERT_FALSE(atlases.isLoaded("menu"));

    services::VideoPlaybackScene::nextVideoToPlay = std::string(house.introVideo);
    services::VideoPlaybackScene::sceneAfterVideoEnd = std::string(house.scene);
    game.engine.loadScene(scenes::SceneNames::VideoPlaybackScene);
    game.frames(1);
    ASSERT_EQ(game.engine.activeSceneName(), scenes::SceneNames::VideoPlaybackScene);
    const auto* player = game.find("Video")->getComponent<platform::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    int frame = 0;
    int pictureFrame = -1;
    int prefetchedAt = -1;
    while (frame < 200 && prefetchedAt < 0) {
        game.frames(1);
        ++frame;
        if (pictureFrame < 0 && !player->frame().empty()) {
            pictureFrame = frame;
        }
        if (std::all_of(gameAtlases.begin(), gameAtlases.end(),
                        [&atlases](const std::string& a) { return atlases.isPrefetched(a); })) {
            prefetchedAt = frame;
        }
    }
    ASSERT_GE(pictureFrame, 0) << "no picture came";
    EXPECT_EQ(prefetchedAt, pictureFrame + 1);
    const std::size_t onTheSpot = atlases.decodesOnTheSpot();
    const std::vector<std::string> loadedBefore = atlases.loadedNames();
    std::vector<std::weak_ptr<const platform::SpriteAtlas>> decoded;

    game.reach(house.scene);
    // The game decoded its other atlases itself (not prepared here), but not these two.
    std::size_t others = 0;
    for (const std::string& name : atlases.loadedNames()) {
        others += std::count(loadedBefore.begin(), loadedBefore.end(), name) == 0 &&
                  std::count(gameAtlases.begin(), gameAtlases.end(), name) == 0;
    }
    EXPECT_EQ(atlases.decodesOnTheSpot(), onTheSpot + others);
    EXPECT_EQ(atlases.prefetchedCount(), 0u);
    for (const std::string& name : gameAtlases) {
        ASSERT_TRUE(atlases.isLoaded(name)) << name;
        decoded.push_back(atlases.find(name));
    }
    enter(kEmptyScene, 2);
    for (const auto& atlas : decoded) {
        EXPECT_TRUE(atlas.expired());
    }
}

}  // namespace
