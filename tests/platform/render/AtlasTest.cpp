#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Atlases.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

// An asset root with two atlases on one 64 × 32 page and one broken manifest, one for each
// test process (ctest runs tests side by side).
std::filesystem::path makeAssets() {
    const auto root =
        std::filesystem::path(::testing::TempDir()) / ("atlas-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "atlases");
    Texture page(64, 32);
    page.clear(Color::white());
    std::string error;
    EXPECT_TRUE(Screenshot::writePng(page, root / "atlases" / "shared-page.png", error)) << error;
    std::ofstream(root / "atlases" / "pemmo-trousers.json") << R"({
      "name": "pemmo-trousers", "texture": "shared-page.png", "pixelsPerUnit": 16,
      "sprites": [
        {"name": "pemmo-trousers_1", "x": 0, "y": 0, "w": 32, "h": 32},
        {"name": "pemmo-trousers_2", "x": 32, "y": 0, "w": 16, "h": 32, "pivotX": 0, "pivotY": 1},
        {"name": "pemmo-trousers_4", "x": 48, "y": 0, "w": 16, "h": 16},
        {"name": "button-face", "x": 48, "y": 16, "w": 16, "h": 16}
      ]})";
    std::ofstream(root / "atlases" / "hat.json") << R"({
      "name": "hat", "texture": "shared-page.png",
      "sprites": [{"name": "hat_1", "x": 0, "y": 0, "w": 10, "h": 10}]})";
    std::ofstream(root / "atlases" / "broken.json")
        << R"({"name": "broken", "sprites": [{"x": 1}]})";
    return root;
}

}  // namespace

TEST(AtlasTest, AtlasesAreFoundByNameWithNumberedFramesSizesAndPivots) {
    EngineConfig config;
    config.assetDir = makeAssets();
    Engine engine(config);
    Atlases& atlases = Atlases::of(engine);

    const auto trousers = atlases.find("pemmo-trousers");
    ASSERT_TRUE(trousers);
    EXPECT_EQ(trousers->spriteCount(), 2);  // frames 1 and 2; 4 is past the gap
    const auto second = trousers->frame(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, "pemmo-trousers_2");
    EXPECT_EQ(second->size(), Vec2(1.0f, 2.0f));
    EXPECT_EQ(second->pivot, Vec2(0.0f, 1.0f));
    EXPECT_EQ(trousers->frame(1)->pivot, Vec2(0.5f, 0.5f));  // the default
    EXPECT_FALSE(trousers->frame(0));
    EXPECT_FALSE(trousers->frame(3));
    EXPECT_TRUE(trousers->sprite("button-face"));
    EXPECT_EQ(atlases.find("pemmo-trousers"), trousers);  // loaded once

    // Atlases on the same page share its texture.
    const auto hat = atlases.sprite("hat", "hat_1");
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->texture, second->texture);
    EXPECT_EQ(hat->size(), Vec2(0.1f, 0.1f));  // 100 pixels a unit by default

    Log::clear();
    Log::setEcho(false);
    EXPECT_FALSE(atlases.find("broken"));
    EXPECT_FALSE(atlases.find("missing"));
    EXPECT_FALSE(atlases.find("missing"));
    EXPECT_EQ(Log::count(LogLevel::Warning), 2u);  // one each, not one a lookup
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "No sprite atlas named \"missing\""));
    Log::setEcho(true);
}

namespace {

// Two atlases on one page, as `makeAssets` writes them, in an engine with a scene for each use.
struct LifetimeScene {
    Engine engine;
    explicit LifetimeScene(const std::filesystem::path& assets)
        : engine([&] {
              EngineConfig config;
              config.assetDir = assets;
              return config;
          }()) {
        engine.scenes().add("Empty", [](Engine&) {});
        // A scene whose only object shows the hat.
        engine.scenes().add("HatScene", [](Engine& e) {
            e.createObject("hat").addComponent<SpriteRenderer>().setSprite(
                Atlases::of(e).sprite("hat", "hat_1"));
        });
        engine.scenes().add("Declared", [](Engine&) {});
        engine.scenes().declareAtlases("Declared", {"pemmo-trousers"});
    }
};

}  // namespace

TEST(AtlasTest, AnAtlasLivesAsLongAsItsSpritesAndIsDecodedAgainAfter) {
    const auto assets = makeAssets();
    LifetimeScene scene(assets);
    Atlases& atlases = Atlases::of(scene.engine);
    const std::size_t texturesBefore = Texture::liveCount();

    auto frame = atlases.sprite("pemmo-trousers", "pemmo-trousers_1");
    auto hat = atlases.sprite("hat", "hat_1");
    ASSERT_TRUE(frame && hat);
    EXPECT_EQ(Texture::liveCount(), texturesBefore + 1);  // one page for both
    EXPECT_GE(Texture::liveBytes(), 64u * 32u * 4u);
    const std::weak_ptr<const SpriteAtlas> first = atlases.find("pemmo-trousers");
    // A sprite keeps its whole atlas: its other sprites are still there.
    EXPECT_TRUE(atlases.isLoaded("pemmo-trousers"));
    frame.reset();
    EXPECT_FALSE(atlases.isLoaded("pemmo-trousers"));
    EXPECT_TRUE(first.expired());
    // The shared page stays while the hat holds it.
    EXPECT_EQ(Texture::liveCount(), texturesBefore + 1);
    const auto again = atlases.find("pemmo-trousers");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->frame(1)->texture, hat->texture);  // found the living page
    hat.reset();
    EXPECT_EQ(Texture::liveCount(), texturesBefore + 1);  // `again` holds it
}

TEST(AtlasTest, ScenesHoldTheirAtlasesUntilTheNextSceneIsBuilding) {
    const auto assets = makeAssets();
    LifetimeScene scene(assets);
    Atlases& atlases = Atlases::of(scene.engine);
    const std::size_t texturesBefore = Texture::liveCount();

    // A scene's objects hold what they show; leaving for an unrelated scene gives it back.
    scene.engine.startScene("HatScene");
    EXPECT_TRUE(atlases.isLoaded("hat"));
    scene.engine.startScene("Empty");
    EXPECT_FALSE(atlases.isLoaded("hat"));
    EXPECT_EQ(Texture::liveCount(), texturesBefore);

    // A declared atlas is held while its scene is on. A next scene that declares it too finds
    // it decoded; one that does not is built with it given back, so two scenes' art is never
    // alive at once.
    scene.engine.startScene("Declared");
    ASSERT_TRUE(atlases.isLoaded("pemmo-trousers"));
    const std::weak_ptr<const SpriteAtlas> declared = atlases.find("pemmo-trousers");
    scene.engine.scenes().add("AlsoDeclares", [&declared](Engine& e) {
        EXPECT_EQ(Atlases::of(e).find("pemmo-trousers"), declared.lock());
    });
    scene.engine.scenes().declareAtlases("AlsoDeclares", {"pemmo-trousers"});
    scene.engine.startScene("AlsoDeclares");
    EXPECT_TRUE(atlases.isLoaded("pemmo-trousers"));
    bool heldWhileBuilding = true;
    scene.engine.scenes().add("Unrelated", [&heldWhileBuilding](Engine& e) {
        heldWhileBuilding = Atlases::of(e).isLoaded("pemmo-trousers");
    });
    scene.engine.startScene("Unrelated");
    EXPECT_FALSE(heldWhileBuilding);
    EXPECT_FALSE(atlases.isLoaded("pemmo-trousers"));

    // A hold for the next scene lasts through one scene change.
    atlases.holdForNextScene(atlases.find("hat"));
    EXPECT_TRUE(atlases.isLoaded("hat"));
    scene.engine.startScene("HatScene");
    EXPECT_TRUE(atlases.isLoaded("hat"));  // its objects took it up
    scene.engine.startScene("Empty");
    EXPECT_FALSE(atlases.isLoaded("hat"));
    EXPECT_EQ(Texture::liveCount(), texturesBefore);
}

TEST(AtlasTest, SharedAtlasesStayForTheRun) {
    const auto assets = makeAssets();
    LifetimeScene scene(assets);
    scene.engine.scenes().declareSharedAtlases({"hat"});
    Atlases& atlases = Atlases::of(scene.engine);
    scene.engine.startScene("HatScene");
    scene.engine.startScene("Empty");
    scene.engine.startScene("Declared");
    scene.engine.startScene("Empty");
    EXPECT_TRUE(atlases.isLoaded("hat"));
    EXPECT_FALSE(atlases.isLoaded("pemmo-trousers"));
    EXPECT_EQ(atlases.loadedNames(), std::vector<std::string>{"hat"});
}

// Big screens load the finer bake of an atlas that has one, under the same name and with the
// same sizes in units; an atlas baked once is the same everywhere.
TEST(AtlasTest, BigScreensLoadTheFinerBakeWhereThereIsOne) {
    const auto root = makeAssets();
    Texture page(64, 64);
    std::string error;
    ASSERT_TRUE(Screenshot::writePng(page, root / "atlases" / "hat@2x.png", error)) << error;
    std::ofstream(root / "atlases" / "hat@2x.json") << R"({
      "name": "hat", "texture": "hat@2x.png", "pixelsPerUnit": 200,
      "sprites": [{"name": "hat_1", "x": 0, "y": 0, "w": 20, "h": 20}]})";
    const struct Case {
        int width, height;
        int density;
    } screens[] = {{1024, 768, 1},  {1280, 800, 1},  {1560, 720, 1},
                   {2340, 1080, 2}, {2732, 2048, 2}, {1920, 1080, 2}};
    for (const Case& screen : screens) {
        EngineConfig config;
        config.assetDir = root;
        config.screenWidth = screen.width;
        config.screenHeight = screen.height;
        Engine engine(config);
        Atlases& atlases = Atlases::of(engine);
        EXPECT_EQ(atlases.density(), screen.density) << screen.width;
        const auto hat = atlases.sprite("hat", "hat_1");
        ASSERT_TRUE(hat);
        EXPECT_EQ(hat->size(), Vec2(0.1f, 0.1f)) << screen.width;
        EXPECT_EQ(hat->pixelsPerUnit, 100.0f * static_cast<float>(screen.density));
        EXPECT_TRUE(atlases.isLoaded("hat"));
        const auto trousers = atlases.find("pemmo-trousers");
        ASSERT_TRUE(trousers);
        EXPECT_EQ(trousers->frame(1)->pixelsPerUnit, 16.0f);
    }
}
