// CPU time per frame of every scene the game registers, over a scripted minute of play, and the
// peak resident memory of one run through all of them.
//
//   pemmo_scene_bench [--frames N] [--runs N] [--scene NAME] [--memory] [--smoke] [--list]
//
// Each scene starts in a fresh engine with the baked assets and an empty data folder, then runs
// N frames (default 3600: a minute at 1/60 s) while a seeded script taps, drags and holds all
// over the screen through the engine's input queue. A touch that leaves the scene (a button
// to another screen, a skipped video) ends that frame uncounted and the scene starts again, so
// every counted frame is a frame of the scene itself.
//
// Times are the main thread's CPU time (CLOCK_THREAD_CPUTIME_ID):
//   update: the whole engine step except its render hooks (starts, physics, ticks, routines,
//           tweens, late ticks, end-of-frame work, destruction);
//   draw:   the render hooks (the draw list: culling, sorting, transforms, batching) plus what
//           the window does with it: the still-frame check and, for a changed frame, the SDL
//           draw calls into an OpenGL renderer of a hidden window. The GL driver's own work at
//           SDL_RenderPresent is outside the figure (a GPU's on a tablet).
// With --runs N each scene is measured N times and the medians of the runs' figures are shown.
//
// --memory instead walks every scene once in one engine (N frames each, default 600, presented
// the same way) and prints the peak resident memory of the process (getrusage ru_maxrss).
// --list prints the names of the scenes, one a line.
// --smoke runs a few frames of everything and checks nothing but that it runs (for ctest).
#include <SDL.h>
#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineModule.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/Texture.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"
#include "services/VideoPlaybackScene.h"
#include "stickers/GamesTable.h"

#ifndef PEMMO_ASSET_DIR
#define PEMMO_ASSET_DIR "assets"
#endif

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr double kTargetP99Ms = 2.0;

std::int64_t threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Added before every other module, so its render hook opens the render phase and its
// end-of-frame hook (the first of them) closes it.
class RenderPhaseClock : public platform::EngineModule {
public:
    void render() override { start_ = threadCpuNs(); }
    void endOfFrame() override { spent_ += threadCpuNs() - start_; }
    // CPU time of the render phases since the last call.
    std::int64_t take() {
        const std::int64_t spent = spent_;
        spent_ = 0;
        return spent;
    }

private:
    std::int64_t start_ = 0;
    std::int64_t spent_ = 0;
};

// A hidden window's OpenGL renderer that takes each changed draw list, as the real window does.
class HiddenWindow {
public:
    HiddenWindow() {
        // The X server's when there is one (like the game's window), else SDL's offscreen
        // driver, which renders through EGL.
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (window_ != nullptr) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    ~HiddenWindow() {
        backend_.reset();
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    std::string rendererName() const {
        SDL_RendererInfo info;
        if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) {
            return "none";
        }
        return info.name;
    }
    // Bytes of pixels the driver holds for the textures uploaded.
    std::size_t uploadedBytes() const { return backend_ ? backend_->uploadedBytes() : 0; }
    // A new engine's textures start afresh.
    void reset() {
        backend_.reset();
        hasLast_ = false;
    }
    // CPU time of the submission; the driver's work at present is left out.
    std::int64_t present(const platform::DrawList& list) {
        if (renderer_ == nullptr) {
            return 0;
        }
        if (!backend_) {
            // As the window's presenter does: uploaded pictures give their CPU pixels back.
            backend_ = std::make_unique<platform::SdlBackend>(
                renderer_, platform::SdlBackend::Options{.releasePixels = true});
        }
        const std::int64_t start = threadCpuNs();
        if (hasLast_ && list == last_) {
            return threadCpuNs() - start;
        }
        // Let go of the last list's pictures before this one's go up, as the window does.
        last_ = platform::DrawList{};
        backend_->draw(list);
        last_ = list;
        hasLast_ = true;
        const std::int64_t spent = threadCpuNs() - start;
        SDL_RenderPresent(renderer_);
        return spent;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::SdlBackend> backend_;
    platform::DrawList last_;
    bool hasLast_ = false;
};

// Taps, drags and long holds one after another with short pauses between, at seeded places.
class TouchScript {
public:
    explicit TouchScript(std::uint64_t seed) : random_(seed) {}

    void feed(platform::Input& input) {
        if (framesLeft_ == 0) {
            next();
        }
        --framesLeft_;
        const int done = length_ - framesLeft_;
        if (kind_ == Kind::Pause) {
            return;
        }
        const float t = length_ > 1 ? static_cast<float>(done) / static_cast<float>(length_) : 1;
        const platform::Vec2 at{from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t};
        if (done == 1) {
            input.queue({platform::PointerPhase::Down, 0, from_});
        } else if (framesLeft_ == 0) {
            input.queue({platform::PointerPhase::Up, 0, at});
        } else if (kind_ == Kind::Drag) {
            input.queue({platform::PointerPhase::Move, 0, at});
        }
    }

private:
    enum class Kind { Pause, Tap, Drag, Hold };

    void next() {
        if (kind_ != Kind::Pause) {
            kind_ = Kind::Pause;
            length_ = pick(10, 40);
        } else {
            const int roll = pick(0, 9);
            kind_ = roll < 6 ? Kind::Tap : roll < 9 ? Kind::Drag : Kind::Hold;
            length_ = kind_ == Kind::Tap    ? pick(3, 8)
                      : kind_ == Kind::Drag ? pick(20, 60)
                                            : pick(60, 120);
            from_ = place();
            to_ = kind_ == Kind::Drag ? place() : from_;
        }
        framesLeft_ = length_;
    }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    platform::Vec2 place() {
        return {static_cast<float>(pick(0, kWidth - 1)), static_cast<float>(pick(0, kHeight - 1))};
    }

    std::mt19937_64 random_;
    Kind kind_ = Kind::Hold;
    int length_ = 0;
    int framesLeft_ = 0;
    platform::Vec2 from_;
    platform::Vec2 to_;
};

struct FrameCosts {
    std::vector<std::int64_t> update;
    std::vector<std::int64_t> draw;
    std::vector<std::int64_t> total;
    int restarts = 0;
};

double percentileMs(std::vector<std::int64_t> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // Nearest rank.
    auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size()));
    rank = std::min(rank, values.size() - 1);
    return static_cast<double>(values[rank]) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

class Bench {
public:
    Bench()
        : dataRoot_(std::filesystem::temp_directory_path() /
                    ("pemmo-scene-bench-" + std::to_string(getpid()))) {}
    ~Bench() { std::filesystem::remove_all(dataRoot_); }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    HiddenWindow& window() { return window_; }

    std::unique_ptr<platform::Engine> newEngine(RenderPhaseClock*& clock) {
        platform::EngineConfig config;
        config.screenWidth = kWidth;
        config.screenHeight = kHeight;
        config.assetDir = assetDir();
        config.dataDir = dataRoot_ / std::to_string(++engines_);
        std::filesystem::create_directories(config.dataDir);
        auto engine = std::make_unique<platform::Engine>(config);
        clock = &engine->addModule<RenderPhaseClock>();
        platform::Renderer::of(*engine);
        scenes::SceneCatalog::registerAll(engine->scenes());
        platform::Random::shared().seed(1);
        window_.reset();
        return engine;
    }

    static void enter(platform::Engine& engine, const std::string& scene) {
        // The video scene plays the first game's intro, as after a tap on that game's card.
        const auto& game = stickers::GamesTable::kGames.front();
        services::VideoPlaybackScene::nextVideoToPlay = std::string(game.introVideo);
        services::VideoPlaybackScene::sceneAfterVideoEnd = std::string(game.scene);
        engine.startScene(scene);
    }

    // One frame with the script's touches; its CPU times, or nothing when it left the scene.
    std::optional<std::pair<std::int64_t, std::int64_t>> frame(platform::Engine& engine,
                                                               RenderPhaseClock& clock,
                                                               TouchScript& script,
                                                               const std::string& scene) {
        script.feed(engine.input());
        const std::int64_t start = threadCpuNs();
        engine.step(kFrameSeconds);
        const std::int64_t step = threadCpuNs() - start;
        const std::int64_t render = clock.take();
        const std::int64_t present = window_.present(platform::Renderer::of(engine).drawList());
        if (engine.activeSceneName() != scene) {
            return std::nullopt;
        }
        return std::make_pair(step - render, render + present);
    }

    FrameCosts measure(const std::string& scene, int frames) {
        RenderPhaseClock* clock = nullptr;
        const auto engine = newEngine(clock);
        enter(*engine, scene);
        TouchScript script(1);
        FrameCosts costs;
        for (int i = 0; i < frames; ++i) {
            const auto spent = frame(*engine, *clock, script, scene);
            if (!spent) {
                ++costs.restarts;
                window_.reset();
                enter(*engine, scene);
                continue;
            }
            costs.update.push_back(spent->first);
            costs.draw.push_back(spent->second);
            costs.total.push_back(spent->first + spent->second);
        }
        return costs;
    }

    void walk(const std::vector<std::string>& scenes, int frames) {
        RenderPhaseClock* clock = nullptr;
        const auto engine = newEngine(clock);
        TouchScript script(1);
        for (const std::string& scene : scenes) {
            enter(*engine, scene);
            for (int i = 0; i < frames; ++i) {
                if (!frame(*engine, *clock, script, scene)) {
                    enter(*engine, scene);
                }
            }
            // Where the peak is reached, to stderr so the table stays one line.
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::fprintf(stderr,
                         "walk: after \"%s\": resident %.1f MB, peak so far %.1f MB, %zu textures "
                         "%.1f MB, uploaded %.1f MB%s\n",
                         scene.c_str(), residentMb(), static_cast<double>(usage.ru_maxrss) / 1024.0,
                         platform::Texture::liveCount(), mb(platform::Texture::liveBytes()),
                         mb(window_.uploadedBytes()), heapSummary().c_str());
        }
    }

    static double mb(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

    // The allocator's view: blocks in use in its heaps, free pages it keeps, blocks mapped apart.
    static std::string heapSummary() {
#if defined(__GLIBC__)
        const struct mallinfo2 info = mallinfo2();
        char text[160];
        std::snprintf(text, sizeof text, ", heap in use %.1f MB, kept free %.1f MB, mapped %.1f MB",
                      mb(info.uordblks), mb(info.fordblks), mb(info.hblkhd));
        return text;
#else
        return "";
#endif
    }

    static double residentMb() {
        long pages = 0;
        long resident = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
                resident = 0;
            }
            std::fclose(statm);
        }
        return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
               (1024.0 * 1024.0);
    }

    static std::filesystem::path assetDir() {
        if (const char* dir = std::getenv("PEMMO_ASSET_DIR"); dir != nullptr && *dir != '\0') {
            return dir;
        }
        return PEMMO_ASSET_DIR;
    }

private:
    std::filesystem::path dataRoot_;
    int engines_ = 0;
    HiddenWindow window_;
};

struct Options {
    int frames = 3600;
    int runs = 1;
    bool memory = false;
    bool smoke = false;
    bool list = false;
    std::string scene;
};

bool parse(int argc, char** argv, Options& options) {
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
            framesGiven = true;
        } else if (arg == "--runs" && hasValue) {
            options.runs = std::atoi(argv[++i]);
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--memory") {
            options.memory = true;
        } else if (arg == "--smoke") {
            options.smoke = true;
        } else if (arg == "--list") {
            options.list = true;
        } else {
            std::cerr << "usage: pemmo_scene_bench [--frames N] [--runs N] [--scene NAME] "
                         "[--memory] [--smoke] [--list]\n";
            return false;
        }
    }
    if (!framesGiven) {
        options.frames = options.smoke ? 20 : options.memory ? 600 : 3600;
    }
    return options.frames > 0 && options.runs > 0;
}

void runMemory(Bench& bench, const std::vector<std::string>& scenes, const Options& options) {
    bench.walk(scenes, options.frames);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (scenes.size() == 1) {
        // A part of the whole, to show where the memory goes; the target is for the whole run.
        std::printf("memory|peak resident memory, \"%s\" alone, %d frames|%.1f MB|-|-\n",
                    scenes.front().c_str(), options.frames, peakMb);
        return;
    }
    if (!bench.window().ok()) {
        // Without a renderer: the game's own share, not held to the target.
        std::printf(
            "memory|peak resident memory, a run through all %zu scenes, %d frames each, "
            "no renderer|%.1f MB|-|-\n",
            scenes.size(), options.frames, peakMb);
        return;
    }
    std::printf(
        "memory|peak resident memory, a run through all %zu scenes, %d frames each|"
        "%.1f MB|< 140 MB|%s\n",
        scenes.size(), options.frames, peakMb, peakMb < 140.0 ? "pass" : "MISS");
}

void runScenes(Bench& bench, const std::vector<std::string>& scenes, const Options& options) {
    for (const std::string& scene : scenes) {
        std::vector<double> updateMed, updateP99, drawMed, drawP99, totalP99;
        int restarts = 0;
        std::size_t counted = 0;
        for (int run = 0; run < options.runs; ++run) {
            const FrameCosts costs = bench.measure(scene, options.frames);
            updateMed.push_back(percentileMs(costs.update, 0.5));
            updateP99.push_back(percentileMs(costs.update, 0.99));
            drawMed.push_back(percentileMs(costs.draw, 0.5));
            drawP99.push_back(percentileMs(costs.draw, 0.99));
            totalP99.push_back(percentileMs(costs.total, 0.99));
            restarts = std::max(restarts, costs.restarts);
            counted = std::max(counted, costs.total.size());
        }
        const double p99 = median(totalP99);
        // One row per scene: update and draw medians and 99th percentiles, then the total's.
        std::printf(
            "scene|%s (%zu frames, %d restarts): update %.3f / %.3f, draw %.3f / %.3f "
            "(median / p99 ms)|%.3f ms|< %.1f ms|%s\n",
            scene.c_str(), counted, restarts, median(updateMed), median(updateP99), median(drawMed),
            median(drawP99), p99, kTargetP99Ms, p99 < kTargetP99Ms ? "pass" : "MISS");
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    if (options.list) {
        platform::SceneRegistry registry;
        scenes::SceneCatalog::registerAll(registry);
        for (const std::string& name : registry.names()) {
            std::cout << name << "\n";
        }
        return 0;
    }
    // Quiet: the game's log lines would drown the table; errors are counted at the end.
    platform::Log::setEcho(false);

    Bench bench;
    if (!bench.window().ok()) {
        std::cerr << "pemmo_scene_bench: no hidden window (" << SDL_GetError()
                  << "); draw figures leave out the SDL draw calls\n";
    } else {
        std::cerr << "pemmo_scene_bench: drawing through SDL's " << bench.window().rendererName()
                  << " renderer\n";
    }

    std::vector<std::string> scenes;
    {
        platform::SceneRegistry registry;
        scenes::SceneCatalog::registerAll(registry);
        scenes = registry.names();
        if (!options.scene.empty()) {
            if (!registry.contains(options.scene)) {
                std::cerr << "pemmo_scene_bench: no scene \"" << options.scene << "\"\n";
                return 2;
            }
            scenes = {options.scene};
        }
    }
    if (options.smoke || !options.memory) {
        runScenes(bench, scenes, options);
    }
    if (options.smoke || options.memory) {
        runMemory(bench, scenes, options);
    }
    if (const std::size_t errors = platform::Log::count(platform::LogLevel::Error); errors > 0) {
        std::cerr << "pemmo_scene_bench: the game logged " << errors << " errors\n";
    }
    return 0;
}
