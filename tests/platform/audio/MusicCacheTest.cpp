// Effects stay decoded while their scene is on; music is streamed, and a track opened ahead of its
// scene waits for it only that long.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

using namespace platform;

namespace {

// A short 16-bit mono WAV file.
void writeShortWav(const std::filesystem::path& path) {
    const std::uint32_t rate = 8000, frames = 800, bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        u16(static_cast<std::uint16_t>((i % 40) * 400));
    }
}

std::filesystem::path musicAssets() {
    const auto root = std::filesystem::path(::testing::TempDir()) /
                      ("music-cache-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "music");
    std::filesystem::create_directories(root / "sounds");
    for (const char* track : {"menu", "house", "car"}) {
        writeShortWav(root / "music" / (std::string(track) + ".wav"));
    }
    for (const char* effect : {"pop", "click", "splash"}) {
        writeShortWav(root / "sounds" / (std::string(effect) + ".wav"));
    }
    return root;
}

}  // namespace

TEST(MusicCacheTest, APreparedTrackWaitsOneSceneForItsPlayAndIsOpenedOnlyOnce) {
    EngineConfig config;
    config.assetDir = musicAssets();
    Engine engine(config);
    AudioSystem& audio = AudioSystem::of(engine);
    engine.scenes().add("StartUp", [](Engine&) {});
    engine.scenes().add("Menu", [](Engine&) {});
    engine.scenes().add("Game", [](Engine&) {});
    engine.startScene("StartUp");
    audio.prepareMusic("menu");
    EXPECT_TRUE(audio.isPrepared("menu"));
    const std::weak_ptr<MusicStream> prepared = audio.openMusic("menu");
    EXPECT_TRUE(prepared.expired()) << "taken by the first open, and nobody held it";
    EXPECT_FALSE(audio.isPrepared("menu"));

    audio.prepareMusic("menu");
    engine.startScene("Menu");  // the scene it was prepared for: still there for its first play
    ASSERT_TRUE(audio.isPrepared("menu"));
    const auto menu = audio.openMusic("menu");
    ASSERT_TRUE(menu);
    EXPECT_NE(audio.openMusic("menu"), menu) << "a second open is a stream of its own";

    audio.prepareMusic("house");
    engine.startScene("Game");
    engine.startScene("Menu");
    EXPECT_FALSE(audio.isPrepared("house")) << "never asked for: given back";
    // Missing tracks are logged, never prepared.
    audio.prepareMusic("nothing");
    EXPECT_FALSE(audio.isPrepared("nothing"));
}

TEST(MusicCacheTest, EffectsStayWhileTheirSceneIsOnAndGoWithIt) {
    EngineConfig config;
    config.assetDir = musicAssets();
    Engine engine(config);
    AudioSystem& audio = AudioSystem::of(engine);
    std::weak_ptr<const AudioClip> clickWhileBuilding;
    engine.scenes().add("Pond", [&audio, &clickWhileBuilding](Engine&) {
        clickWhileBuilding = audio.clip(AssetKind::Sound, "click");
    });
    engine.scenes().add("Meadow", [](Engine&) {});

    engine.startScene("Meadow");
    const std::weak_ptr<const AudioClip> pop = audio.clip(AssetKind::Sound, "pop");
    const std::weak_ptr<const AudioClip> click = audio.clip(AssetKind::Sound, "click");
    const std::shared_ptr<const AudioClip> splash = audio.clip(AssetKind::Sound, "splash");
    engine.step(1.0f / 60.0f);
    EXPECT_TRUE(audio.isLoaded(AssetKind::Sound, "pop"));  // kept though nobody holds it

    engine.startScene("Pond");
    // Asked for while the new scene was built: the same clip, still kept.
    EXPECT_EQ(clickWhileBuilding.lock(), click.lock());
    EXPECT_TRUE(audio.isLoaded(AssetKind::Sound, "click"));
    // Not asked for: given back.
    EXPECT_TRUE(pop.expired());
    EXPECT_FALSE(audio.isLoaded(AssetKind::Sound, "pop"));
    // Still held by someone (a source playing it): alive, and found again without decoding.
    EXPECT_TRUE(audio.isLoaded(AssetKind::Sound, "splash"));
    EXPECT_EQ(audio.clip(AssetKind::Sound, "splash"), splash);
    // A given-back effect is decoded again when asked for.
    EXPECT_TRUE(audio.clip(AssetKind::Sound, "pop"));
}
