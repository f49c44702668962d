#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Atlases.h"
#include "platform/render/Screenshot.h"

using namespace platform;

namespace {

// An asset root with two atlases on one 64 × 32 page and one broken manifest.
std::filesystem::path makeAssets() {
    const auto root = std::filesystem::path(::testing::TempDir()) / "atlas-test";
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
