#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "platform/audio/AudioSystem.h"
#include "services/SoundManager.h"

namespace {

// What the menus' music sounds like through every way the game starts, silences, changes and
// stops it, recorded from the mixer: no moment of change may jump further between two samples
// than the music itself does at its steepest moments.
TEST(SoundWithoutClicksTest, MusicStartsStopsAndChangesAsSmoothlyAsItPlays) {
    std::vector<float> heard;
    SceneDriver game;
    platform::AudioSystem::install(game.engine,
                                   {.openDevice = false,
                                    .clock = {},
                                    .record = [&heard](const float* samples, std::size_t frames) {
                                        heard.insert(heard.end(), samples, samples + 2 * frames);
                                    }});
    auto& sound = services::SoundManager::Instance();
    std::vector<std::size_t> changes;  // frames of the recording where something changed
    const auto then = [&](const std::function<void()>& change, int frames) {
        changes.push_back(heard.size() / 2);
        change();
        game.frames(frames);
    };
    then([&] { sound.PlayMusic("menu-music"); }, 90);
    then([&] { sound.SetEnableMusic(false); }, 20);
    then([&] { sound.SetEnableMusic(true); }, 60);
    then([&] { sound.PauseMusic(); }, 20);
    then([&] { sound.ResumeMusic(); }, 60);
    then([&] { sound.PlayMusic("house-music"); }, 60);
    then([&] { sound.StopMusic(); }, 20);
    then([&] { sound.ResumeMusic(); }, 60);  // from the start again
    then([&] { game.engine.destroy(*game.engine.find("SoundManager")); }, 20);

    std::vector<float> steps;
    for (std::size_t i = 2; i < heard.size(); ++i) {
        steps.push_back(std::abs(heard[i] - heard[i - 2]));
    }
    ASSERT_GT(steps.size(), 44100u * 4);
    std::vector<float> sorted = steps;
    const auto p999 = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() * 999 / 1000);
    std::nth_element(sorted.begin(), p999, sorted.end());
    ASSERT_GT(*p999, 0.0f) << "the music was heard";
    // A change is heard from the next mixed sample on; 20 ms cover its fade.
    constexpr std::size_t kAfter = 2 * 882;
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const std::size_t from = std::min(steps.size(), 2 * changes[k]);
        const std::size_t to = std::min(steps.size(), from + kAfter);
        const float jump = *std::max_element(steps.begin() + static_cast<std::ptrdiff_t>(from),
                                             steps.begin() + static_cast<std::ptrdiff_t>(to));
        EXPECT_LE(jump, *p999 * 1.5f) << "change " << k;
    }
    EXPECT_EQ(heard.back(), 0.0f);
}

}  // namespace
