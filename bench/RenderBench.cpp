// Measures the CPU cost of submitting a frame (building the draw list for 500 sprites and a
// 2,000-triangle mesh: sorting, transforms, batching), of a whole engine frame of that scene, of
// the still-frame check, and of drawing the list in software. Run: <build>/bench/pemmo_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

struct BenchScene {
    Engine engine{EngineConfig{1280, 800, {}, {}}};

    explicit BenchScene(int pageCount = 4) {
        SceneObject& eye = engine.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -10});
        eye.addComponent<Camera>();
        // Atlas pages, sprites spread over them and over five sorting orders.
        std::vector<std::shared_ptr<const Texture>> pages;
        for (int p = 0; p < pageCount; ++p) {
            pages.push_back(std::make_shared<Texture>(256, 256));
        }
        for (int i = 0; i < 500; ++i) {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = pages[static_cast<std::size_t>(i % pageCount)];
            sprite->x = (i % 8) * 32;
            sprite->width = 32;
            sprite->height = 32;
            SceneObject& o = engine.createObject("sprite");
            o.transform().setPosition({static_cast<float>(i % 25) * 0.6f - 7.5f,
                                       static_cast<float>(i / 25) * 0.45f - 4.5f,
                                       static_cast<float>(i % 7) * 0.1f});
            o.transform().setLocalEulerAngles({0, 0, static_cast<float>(i)});
            auto& r = o.addComponent<SpriteRenderer>();
            r.setSprite(sprite);
            r.setSortingOrder(i % 5);
        }
        auto mesh = std::make_shared<Mesh>();
        std::vector<int> band;
        for (int i = 0; i <= 1000; ++i) {
            const float x = -8.0f + 16.0f * static_cast<float>(i) / 1000.0f;
            mesh->vertices.push_back({x, -0.3f, 0});
            mesh->vertices.push_back({x, 0.3f, 0});
            mesh->uvs.push_back({static_cast<float>(i) / 1000.0f, 0});
            mesh->uvs.push_back({static_cast<float>(i) / 1000.0f, 1});
            if (i > 0) {
                const int b = (i - 1) * 2;
                band.insert(band.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
            }
        }
        mesh->setTriangles(band, 0);  // 2,000 triangles
        SceneObject& road = engine.createObject("road");
        road.addComponent<MeshRenderer>().setMesh(mesh);
        Renderer::of(engine);
    }
};

// Argument: atlas pages the sprites are spread over (4: neighbours in drawing order never share
// a page, the worst case for batching; 1: all on one page).
void BM_SubmitSpritesAndMesh(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)));
    Renderer& renderer = Renderer::of(scene.engine);
    for (auto _ : state) {
        renderer.render();
        benchmark::DoNotOptimize(renderer.drawList().triangleCount());
    }
    state.counters["triangles"] = static_cast<double>(renderer.drawList().triangleCount());
    state.counters["batches"] = static_cast<double>(renderer.drawList().batchCount());
}
BENCHMARK(BM_SubmitSpritesAndMesh)->Arg(4)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole frame of the same scene: every engine phase, the draw list included.
void BM_WholeFrame(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        scene.engine.step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

// The idle check: comparing a frame's list with the last presented one.
void BM_CompareStillFrame(benchmark::State& state) {
    BenchScene scene;
    Renderer& renderer = Renderer::of(scene.engine);
    renderer.render();
    const DrawList last = renderer.drawList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(last == renderer.drawList());
    }
}
BENCHMARK(BM_CompareStillFrame)->Unit(benchmark::kMicrosecond);

// Drawing the same list with SDL's software renderer into a 1280 × 800 image (what a screenshot
// costs, and a window without graphics acceleration).
void BM_SoftwareDraw(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)));
    Renderer& renderer = Renderer::of(scene.engine);
    renderer.render();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    {
        SdlBackend backend(target);
        for (auto _ : state) {
            backend.draw(renderer.drawList());
            SDL_RenderFlush(target);
        }
        state.counters["drawCalls"] = static_cast<double>(backend.drawCalls());
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareDraw)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
