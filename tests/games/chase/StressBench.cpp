// pemmo_chase_stress_bench [--frames N] [--runs N]: the chase at its busiest, timed. At the sixth
// level the hero runs with twenty toys riding on him while an eight-toy tower stands in his way
// (he runs into it and trips, the tower falls apart) and toys keep coming; each frame's engine
// step, the draw list included (no window), is timed in the main thread's CPU time. Prints the
// median and 99th percentile of each run and their medians. Built with the tests, not run by
// ctest; run it from the release build.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ChasePlayer.h"
#include "app/App.h"
#include "games/chase/ChaseToyTemplates.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Renderer.h"
#include "scenes/SceneCatalog.h"
#include "services/PlayerPrefsManager.h"
#include "stickers/StickersManager.h"

namespace {

double now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

struct Figures {
    double median;
    double p99;
    std::size_t received;
    std::size_t toys;
};

Figures run(int frames, int seed) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("pemmo-chase-stress-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Figures f{};
    {
        platform::EngineConfig config;
        config.dataDir = data;
        config.assetDir = app::App::assetDir();
        platform::Engine engine(config);
        scenes::SceneCatalog::registerAll(engine.scenes());
        platform::Random::shared().seed(static_cast<std::uint64_t>(seed));
        platform::Renderer::of(engine);
        services::PlayerPrefsManager::SetTutorialDoneChasingFlyingObject(true);
        engine.startScene("ChasingFlyingObjectsGame");
        ChasePlayer player(engine);
        player.frames(60);
        auto& game = player.game();
        game.SetDifficulty(5);
        game.GameDuration = 1000.0f;  // he never quite catches up while being timed
        for (int i = 0; i < 20; ++i) {
            platform::InstantiateOptions at;
            at.position = player.chest();
            game.ItemCollected(engine.instantiate(
                chase::ChaseToyTemplates::toy(i % 2 == 0 ? "ToyBox" : "BeachBall"), at));
        }
        const float x = player.hero().transform().position().x + 6.0f;
        for (int i = 0; i < 8; ++i) {
            platform::InstantiateOptions at;
            at.position =
                platform::Vec3{x + 0.1f * static_cast<float>(i),
                               -1.2f + 2.0f * static_cast<float>(i), 0.1f * static_cast<float>(i)};
            engine.instantiate(chase::ChaseToyTemplates::toy(i % 2 == 0 ? "Bricks" : "ToyBox"), at);
        }
        player.frames(30);  // the tower settles
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            const double start = now();
            engine.step(ChasePlayer::kFrame);
            times.push_back(now() - start);
        }
        f.median = percentile(times, 0.5);
        f.p99 = percentile(times, 0.99);
        f.received = player.hero().object().childCount();
        f.toys = engine.findObjectsOfType<chase::GroundObject>().size();
    }
    stickers::StickersManager::resetInstance();
    std::filesystem::remove_all(data);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    platform::Log::setEcho(false);
    std::vector<double> medians, p99s;
    for (int r = 0; r < runs; ++r) {
        const Figures f = run(frames, r + 1);
        std::printf(
            "run %d: %d frames, %zu toys riding on the hero, %zu toys in the scene: "
            "median %.3f ms, p99 %.3f ms\n",
            r + 1, frames, f.received, f.toys, f.median, f.p99);
        medians.push_back(f.median);
        p99s.push_back(f.p99);
    }
    std::printf("chase at its busiest: median %.3f ms, p99 %.3f ms (medians of %d runs)\n",
                percentile(medians, 0.5), percentile(p99s, 0.5), runs);
    return 0;
}
