#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Atlases.h"
#include "platform/render/Screenshot.h"

using namespace platform;

namespace {

constexpr WorkQueue::Mode kModes[] = {WorkQueue::Mode::Worker, WorkQueue::Mode::Inline};

const char* modeName(WorkQueue::Mode mode) {
    return mode == WorkQueue::Mode::Worker ? "worker" : "inline";
}

// Atlases for prefetching: two on one small page, one on a page big enough that its decode is
// still running when the test moves on, and one whose page is no PNG at all.
std::filesystem::path makePrefetchAssets() {
    const auto root = std::filesystem::path(::testing::TempDir()) /
                      ("atlas-prefetch-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "atlases");
    std::string error;
    Texture small(64, 32);
    small.clear(Color::white());
    EXPECT_TRUE(Screenshot::writePng(small, root / "atlases" / "small.png", error)) << error;
    // Noise does not compress, so the big page takes a while to inflate.
    Texture big(1024, 1024);
    Random noise(7);
    for (auto& byte : big.editPixels()) {
        byte = static_cast<std::uint8_t>(noise.range(0, 256));
    }
    EXPECT_TRUE(Screenshot::writePng(big, root / "atlases" / "big.png", error)) << error;
    std::ofstream(root / "atlases" / "damaged.png") << "\x89PNG\r\n\x1a\n not a picture after all";
    const auto manifest = [&root](const std::string& name, const std::string& page) {
        std::ofstream(root / "atlases" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "texture": ")" << page
            << R"(", "sprites": [{"name": ")" << name
            << R"(_1", "x": 0, "y": 0, "w": 16, "h": 16}]})";
    };
    manifest("hat", "small.png");
    std::ofstream(root / "atlases" / "boots@2x.json") << R"({
      "name": "boots", "texture": "small.png", "pixelsPerUnit": 200,
      "sprites": [{"name": "boots_1", "x": 0, "y": 0, "w": 32, "h": 32}]})";
    manifest("boots", "small.png");
    manifest("meadow", "big.png");
    manifest("broken", "damaged.png");
    return root;
}

struct PrefetchScene {
    Engine engine;
    Atlases& atlases;
    PrefetchScene(const std::filesystem::path& assets, WorkQueue::Mode mode)
        : engine([&] {
              EngineConfig config;
              config.assetDir = assets;
              return config;
          }()),
          atlases(engine.addModule<Atlases>(engine, mode)) {
        engine.scenes().add("Empty", [](Engine&) {});
        engine.scenes().add("Other", [](Engine&) {});
    }
};

}  // namespace

// A prefetched atlas is the same as one decoded on the spot, shares its page with atlases found
// the ordinary way, and is not loaded until asked for, so no frame sees the worker's timing.
TEST(AtlasPrefetchTest, APrefetchedAtlasIsFoundWhetherItsDecodeIsDoneRunningOrWaiting) {
    const auto assets = makePrefetchAssets();
    for (const WorkQueue::Mode mode : kModes) {
        SCOPED_TRACE(modeName(mode));
        PrefetchScene scene(assets, mode);
        scene.engine.startScene("Empty");
        const std::size_t texturesBefore = Texture::liveCount();
        // The big one first: the small ones are asked for while it still decodes (worker) or
        // before anything ran (inline), and "hat" is wanted at once, mid-queue.
        scene.atlases.prefetch(std::vector<std::string>{"meadow", "hat", "boots"}, 0);
        EXPECT_EQ(scene.atlases.prefetchedCount(), 3u);
        EXPECT_FALSE(scene.atlases.isLoaded("hat"));
        const auto hat = scene.atlases.find("hat");
        ASSERT_TRUE(hat);
        EXPECT_TRUE(scene.atlases.isLoaded("hat"));
        EXPECT_EQ(hat->spriteCount(), 1);
        EXPECT_EQ(hat->texture()->width(), 64);
        EXPECT_EQ(hat->texture()->pixel(3, 3), Color::white());
        const auto boots = scene.atlases.find("boots");
        const auto meadow = scene.atlases.find("meadow");
        ASSERT_TRUE(boots && meadow);
        EXPECT_EQ(boots->texture(), hat->texture());  // one page, decoded once
        EXPECT_EQ(meadow->texture()->width(), 1024);
        EXPECT_EQ(scene.atlases.prefetchedCount(), 0u);
        EXPECT_EQ(Texture::liveCount(), texturesBefore + 2);
        // Asking again finds the same atlas, and prefetching what is alive does nothing.
        scene.atlases.prefetch("hat");
        EXPECT_EQ(scene.atlases.prefetchedCount(), 0u);
        EXPECT_EQ(scene.atlases.find("hat"), hat);
    }
}

// A page that is no picture fails its own atlas, once, with the decoder's reason, on the main
// thread's log; the atlases queued behind it still come.
TEST(AtlasPrefetchTest, ADamagedPageInTheQueueFailsOnlyItsAtlasWithOneWarning) {
    const auto assets = makePrefetchAssets();
    for (const WorkQueue::Mode mode : kModes) {
        SCOPED_TRACE(modeName(mode));
        PrefetchScene scene(assets, mode);
        scene.engine.startScene("Empty");
        Log::clear();
        Log::setEcho(false);
        scene.atlases.prefetch(std::vector<std::string>{"broken", "hat"}, 0);
        EXPECT_FALSE(scene.atlases.find("broken"));
        EXPECT_FALSE(scene.atlases.find("broken"));
        EXPECT_TRUE(scene.atlases.find("hat"));
        EXPECT_EQ(Log::count(LogLevel::Warning), 1u);
        const auto& said = Log::entries();
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const LogEntry& entry) {
            return entry.message.find("damaged.png") != std::string::npos;
        }));
        // Known to be missing now: not queued again.
        scene.atlases.prefetch("broken");
        EXPECT_EQ(scene.atlases.prefetchedCount(), 0u);
        Log::setEcho(true);
    }
}

// Leaving a screen before what it prefetched was taken up gives the decodes back (none piles
// up, none is used after it went), and an engine that ends mid-decode ends cleanly.
TEST(AtlasPrefetchTest, DecodesNobodyTookUpAreGivenBackWhenTheirScenesAreOver) {
    const auto assets = makePrefetchAssets();
    for (const WorkQueue::Mode mode : kModes) {
        SCOPED_TRACE(modeName(mode));
        const std::size_t texturesBefore = Texture::liveCount();
        {
            PrefetchScene scene(assets, mode);
            scene.engine.startScene("Empty");
            // For the next scene: kept through it, given back when the one after begins.
            scene.atlases.prefetch(std::vector<std::string>{"meadow", "hat"}, 1);
            scene.engine.startScene("Other");
            EXPECT_EQ(scene.atlases.prefetchedCount(), 2u);
            scene.engine.startScene("Empty");
            EXPECT_EQ(scene.atlases.prefetchedCount(), 0u);
            EXPECT_FALSE(scene.atlases.isLoaded("meadow"));
            // A new prefetch after the old ones were dropped works as ever.
            scene.atlases.prefetch("hat", 0);
            EXPECT_TRUE(scene.atlases.find("hat"));
            // And one still decoding when the engine goes.
            scene.atlases.prefetch("meadow", 0);
        }
        // Whatever decode was running has ended and freed its page with the engine.
        EXPECT_EQ(Texture::liveCount(), texturesBefore);
    }
}

// A scene's declared atlases are held from the start of its build: a builder that copies a
// picture out and lets the sprite go does not give the atlas back and decode it again.
TEST(AtlasPrefetchTest, ADeclaredAtlasDecodesOnceForItsWholeBuild) {
    const auto assets = makePrefetchAssets();
    for (const bool prefetched : {true, false}) {
        SCOPED_TRACE(prefetched ? "prefetched" : "cold");
        PrefetchScene scene(assets, WorkQueue::Mode::Worker);
        scene.engine.scenes().add("Builder", [](Engine& engine) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_TRUE(Atlases::of(engine).sprite("hat", "hat_1"));  // and let go at once
            }
        });
        scene.engine.scenes().declareAtlases("Builder", {"hat"});
        scene.engine.startScene("Empty");
        if (prefetched) {
            scene.atlases.prefetch("hat");
        }
        scene.engine.startScene("Builder");
        EXPECT_EQ(scene.atlases.decodesOnTheSpot(), prefetched ? 0u : 1u);
        EXPECT_TRUE(scene.atlases.isLoaded("hat"));
    }
}

// Pictures are prefetched before the window is open, for the bake its asked-for size needs; a
// window that comes out bigger gets the finer bake all the same.
TEST(AtlasPrefetchTest, APrefetchForTheWrongBakeIsGivenBackOnceTheScreenIsKnown) {
    const auto assets = makePrefetchAssets();
    PrefetchScene scene(assets, WorkQueue::Mode::Worker);
    scene.engine.setScreenSize(1280, 800);
    scene.engine.startScene("Empty");
    scene.atlases.prefetch(std::vector<std::string>{"boots", "meadow"}, 0);
    scene.engine.setScreenSize(2560, 1600);  // the window is open: a big screen after all
    const auto boots = scene.atlases.find("boots");
    ASSERT_TRUE(boots);
    EXPECT_EQ(scene.atlases.density(), 2);
    EXPECT_EQ(boots->frame(1)->pixelsPerUnit, 200.0f);
    EXPECT_EQ(scene.atlases.prefetchedCount(), 0u);
}

// Without threads the decodes are spread over frames, one at the end of each.
TEST(AtlasPrefetchTest, WithoutThreadsOneDecodeRunsAtTheEndOfEachFrame) {
    const auto assets = makePrefetchAssets();
    PrefetchScene scene(assets, WorkQueue::Mode::Inline);
    scene.engine.startScene("Empty");
    scene.atlases.prefetch(std::vector<std::string>{"hat", "boots"}, 0);
    EXPECT_FALSE(scene.atlases.isReady("hat"));
    scene.engine.step(1.0f / 60.0f);
    EXPECT_TRUE(scene.atlases.isReady("hat"));
    EXPECT_FALSE(scene.atlases.isReady("boots"));
    EXPECT_FALSE(scene.atlases.isLoaded("hat"));  // decoded, waiting to be asked for
    scene.engine.step(1.0f / 60.0f);
    EXPECT_TRUE(scene.atlases.isReady("boots"));
}
