// Cost of one finger position offered to the Car game's road, with the road rebuilt (curve,
// centre points and mesh), on a road of 300 centre points, the length of a long drawing: the
// finger moving the road's end, and the finger starting a new control point. For comparison, a
// rebuild of the whole road from its control points.
//
// Run: build/release/bench/car/pemmo_car_bench

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "games/car/RoadGenerator2.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/MeshRenderer.h"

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

}  // namespace

BENCHMARK_MAIN();
