// Cost of one finger position offered to the Car game's road, with the road rebuilt (curve,
// centre points and mesh), on a road of 300 centre points, the length of a long drawing: the
// finger moving the road's end, and the finger starting a new control point. For comparison, a
// rebuild of the whole road from its control points. And a whole frame of the real scene while
// the child draws (the board's checks, the crossing test, the road, the draw list), with its
// 99th percentile as a counter.
//
// Run: build/release/bench/car/pemmo_car_bench

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "games/car/RoadDrawingGame.h"
#include "games/car/RoadGenerator2.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"
#include "scenes/SceneCatalog.h"

namespace {

using car::RoadGenerator2;
using platform::Vec3;

constexpr int kCentrePoints = 300;
constexpr float kFingerStep = 0.12f;  // units a frame: a brisk finger

// A gently winding finger path, the same on every run.
Vec3 fingerAt(int step) {
    const float s = static_cast<float>(step) * kFingerStep;
    return {s * 0.8f, 3.0f * std::sin(s * 0.15f), 0};
}

struct Road {
    platform::Engine engine;
    RoadGenerator2* road = nullptr;
    int step = 0;

    explicit Road(int smoothing) {
        platform::Log::setEcho(false);
        platform::SceneObject& o = engine.createObject("Road");
        o.addComponent<platform::MeshRenderer>();
        road = &o.addComponent<RoadGenerator2>();
        road->roadSmoothhingSteps = smoothing;
        grow();
    }
    // Back to a road of 300 centre points.
    void grow() {
        road->Clear();
        step = 0;
        while (road->PointCount() < kCentrePoints) {
            road->AddPoint(fingerAt(step++));
        }
    }
};

// The finger wiggles about the road's end: each position moves the end and rebuilds.
void BM_AddPointMovingTheEnd(benchmark::State& state) {
    Road r(static_cast<int>(state.range(0)));
    const Vec3 end = fingerAt(r.step);
    int i = 0;
    for (auto _ : state) {
        const float wiggle = (i++ % 2 == 0) ? 0.05f : -0.05f;
        r.road->AddPoint({end.x, end.y + wiggle, 0});
        benchmark::DoNotOptimize(r.road->mesh());
    }
}
BENCHMARK(BM_AddPointMovingTheEnd)->Arg(0)->Arg(3);

// The finger goes on along its path; the road grows by a control point every dozen frames.
// Every 100 positions the road is cut back to 300 centre points, off the clock.
void BM_AddPointGrowingTheRoad(benchmark::State& state) {
    Road r(static_cast<int>(state.range(0)));
    int sinceReset = 0;
    for (auto _ : state) {
        r.road->AddPoint(fingerAt(r.step++));
        benchmark::DoNotOptimize(r.road->mesh());
        if (++sinceReset == 100) {
            state.PauseTiming();
            r.grow();
            sinceReset = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AddPointGrowingTheRoad)->Arg(0)->Arg(3);

// The whole road built again from its control points, as a rebuild from nothing does.
void BM_RebuildWholeRoad(benchmark::State& state) {
    Road r(static_cast<int>(state.range(0)));
    const std::vector<Vec3> points = r.road->interpolator().controlPoints();
    for (auto _ : state) {
        r.road->Clear();
        for (const Vec3& p : points) {
            r.road->interpolator().AddControlPoint(p);
        }
        r.road->UpdateRoad(false);
        benchmark::DoNotOptimize(r.road->mesh());
    }
}
BENCHMARK(BM_RebuildWholeRoad)->Arg(0)->Arg(3);

std::int64_t threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The finger on the board: from the car's nose along a serpentine over the whole board (three
// rows joined by round turns, clear of the finish), the longest road a board holds without
// crossing itself; then lifted, and again.
std::vector<Vec3> serpentine(Vec3 from) {
    std::vector<Vec3> corners{from, {3.0f, -1, 0}};
    const auto turn = [&corners](Vec3 centre, float radius, float side) {
        for (int i = 1; i <= 12; ++i) {
            const float a = -1.5708f + 3.14159f * static_cast<float>(i) / 12.0f;
            corners.push_back(centre + Vec3{side * radius * std::cos(a), radius * std::sin(a), 0});
        }
    };
    turn({3.0f, 0.1f, 0}, 1.1f, 1.0f);
    corners.push_back({-6.0f, 1.2f, 0});
    turn({-6.0f, 2.3f, 0}, 1.1f, -1.0f);
    corners.push_back({6.0f, 3.4f, 0});
    std::vector<Vec3> path{from};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        while (Vec3::distance(path.back(), corners[i]) > kFingerStep) {
            path.push_back(path.back() + (corners[i] - path.back()).normalized() * kFingerStep);
        }
    }
    return path;
}

void BM_SceneFrameWhileDrawing(benchmark::State& state) {
    platform::EngineConfig config;
    config.assetDir = PEMMO_ASSET_DIR;
    config.dataDir = std::filesystem::temp_directory_path() / "pemmo-car-bench";
    std::filesystem::remove_all(config.dataDir);
    std::filesystem::create_directories(config.dataDir);
    platform::Engine engine(config);
    platform::Renderer::of(engine);
    scenes::SceneCatalog::registerAll(engine.scenes());
    platform::Random::shared().seed(1);
    engine.startScene("RoadDrawingGame");
    const auto step = [&engine] { engine.step(1.0f / 60.0f); };
    step();
    // Pick the van.
    platform::Vec2 corners[4];
    platform::Canvas::screenCorners(*engine.find("Van")->getComponent<platform::RectTransform>(),
                                    corners);
    const platform::Vec2 van{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine.input().queue({platform::PointerPhase::Down, 0, van});
    step();
    engine.input().queue({platform::PointerPhase::Up, 0, van});
    for (int i = 0; i < 5; ++i) {
        step();
    }
    auto* board = engine.findObjectOfType<car::RoadDrawingGame>();
    const platform::Camera& camera = *platform::Camera::main(engine);
    const auto pixels = [&camera](Vec3 world) {
        const Vec3 p = camera.worldToScreenPoint(world);
        return platform::Vec2{p.x, p.y};
    };
    const Vec3 start = board->carObject->transform().position() + Vec3{0.3f, 0, 0};
    const std::vector<Vec3> path = serpentine(start);
    std::size_t along = 0;
    bool pressed = false;
    std::vector<std::int64_t> frames;
    double roadPoints = 0;
    for (auto _ : state) {
        const bool drawing = board->gameState() == car::RoadDrawingGameState::Drawing;
        if (!pressed || !drawing || along + 1 >= path.size()) {
            state.PauseTiming();
            // Lift, let the board settle, and press again at the car.
            engine.input().queue({platform::PointerPhase::Up, 0, pixels(start)});
            for (int i = 0; i < 120 && !(board->gameState() == car::RoadDrawingGameState::Drawing &&
                                         board->roadGenerator()->PointCount() == 0);
                 ++i) {
                step();
            }
            engine.input().queue({platform::PointerPhase::Down, 0, pixels(start)});
            step();
            along = 0;
            pressed = true;
            state.ResumeTiming();
        }
        engine.input().queue({platform::PointerPhase::Move, 0, pixels(path[++along])});
        const std::int64_t before = threadCpuNs();
        step();
        frames.push_back(threadCpuNs() - before);
        roadPoints += static_cast<double>(board->roadGenerator()->PointCount());
    }
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        state.counters["p99_ms"] = static_cast<double>(frames[frames.size() * 99 / 100]) / 1e6;
        state.counters["median_ms"] = static_cast<double>(frames[frames.size() / 2]) / 1e6;
        state.counters["road_points"] = roadPoints / static_cast<double>(frames.size());
    }
}
BENCHMARK(BM_SceneFrameWhileDrawing)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
