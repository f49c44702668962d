#include "app/App.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/StartupMarks.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"
#include "platform/Replay.h"
#include "platform/WindowDriver.h"
#ifdef __EMSCRIPTEN__
#include "platform/WebDriver.h"
#endif
#include "platform/audio/AudioSystem.h"
#include "platform/render/Atlases.h"
#include "platform/render/FramePresenter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/system/CrashHandler.h"
#include "platform/system/DataFolderLock.h"
#include "platform/video/VideoModule.h"
#include "platform/video/VideoPacing.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"
#include "scenes/StartUpScene.h"
#include "services/LoadMainMenu.h"
#include "services/SceneTransitionManager.h"

#ifndef PEMMO_VERSION
#define PEMMO_VERSION "unknown"
#endif
#ifndef PEMMO_ASSET_DIR
#define PEMMO_ASSET_DIR "assets"
#endif

namespace app {
namespace {

int usageError(const std::string& message) {
    std::cerr << "pemmo: " << message << "\n"
              << "Try 'pemmo --help'.\n";
    return App::kExitUsage;
}

// A headless frame counts as shown once it has run.
class MarksAtEndOfFrame : public platform::EngineModule {
public:
    MarksAtEndOfFrame(platform::Engine& engine, StartupMarks& marks)
        : engine_(&engine), marks_(&marks) {}
    void endOfFrame() override { marks_->frameShown(*engine_); }

private:
    platform::Engine* engine_;
    StartupMarks* marks_;
};

// When the child leaves the main menu (for the game selection's previews, a game's intro), the
// video libraries load on a thread of their own during the fade-out, so the first video does
// not wait for them; a run that stays on the menu never loads them.
class VideoModuleWarmUp : public platform::EngineModule {
public:
    explicit VideoModuleWarmUp(platform::Engine& engine) : engine_(&engine) {}
    void endOfFrame() override {
        if (started_ || engine_->activeSceneName() != scenes::SceneNames::MainMenu) {
            return;
        }
        const auto* transitions = engine_->module<services::SceneTransitionManager>();
        const bool leaving = transitions != nullptr && transitions->isTransitioning();
        if (!leaving) {
            menuShown_ = true;
        } else if (menuShown_) {
            started_ = true;
            platform::VideoModule::loadInBackground();
        }
    }

private:
    platform::Engine* engine_;
    bool menuShown_ = false;  // a frame of the menu with no scene change under way
    bool started_ = false;
};

}  // namespace

std::filesystem::path App::assetDir() {
    if (const char* dir = std::getenv("PEMMO_ASSET_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    // Installed, the data sits in share/pemmo beside the program's bin/.
    if (const std::filesystem::path folder = platform::programFolder(); !folder.empty()) {
        const std::filesystem::path installed = folder.parent_path() / "share/pemmo";
        std::error_code failed;
        if (std::filesystem::is_directory(installed / "atlases", failed)) {
            return installed;
        }
    }
    return PEMMO_ASSET_DIR;
}

std::filesystem::path App::defaultDataDir() {
    if (const char* dir = std::getenv("PEMMO_DATA_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "pemmo";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "pemmo";
    }
    return std::filesystem::current_path() / "pemmo-data";
}

int App::main(const std::vector<std::string>& args, const SceneSetup& extraScenes) {
    std::string error;
    const std::optional<Options> options = CommandLine::parse(args, error);
    if (!options) {
        return usageError(error);
    }
    return run(*options, extraScenes);
}

int App::run(const Options& options, const SceneSetup& extraScenes) {
    if (options.help) {
        std::cout << CommandLine::usage();
        return kExitOk;
    }
    if (options.version) {
        std::cout << "pemmo " << PEMMO_VERSION << "\n";
        return kExitOk;
    }

    std::optional<platform::Replay> replay;
    if (!options.replayFile.empty()) {
        std::string error;
        replay = platform::Replay::load(options.replayFile.string(), error);
        if (!replay) {
            return usageError(error);
        }
    }
    // The console is for what needs a look; the log file and the viewer keep every line.
    platform::Log::setConsoleLevel(options.verbose ? platform::LogLevel::Info
                                                   : platform::LogLevel::Warning);
    if (!options.logFile.empty() && !platform::Log::openFile(options.logFile)) {
        return usageError("cannot write the log file \"" + options.logFile.string() + "\"");
    }
    StartupMarks marks;
    if (!options.marksFile.empty() && !marks.open(options.marksFile)) {
        return usageError("cannot write the marks file \"" + options.marksFile.string() + "\"");
    }

    platform::EngineConfig config;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    config.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    config.assetDir = assetDir();
    config.applicationVersion = PEMMO_VERSION;
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) {
        platform::Log::warning("Cannot create the data folder \"" + config.dataDir.string() +
                               "\": " + ec.message());
    }
    // One copy of the game per data folder: a second one would save over the first one's
    // stickers with its own. Held until the engine below has saved and gone.
    platform::DataFolderLock::Outcome lockOutcome{};
    std::string lockMessage;
    const auto lock = platform::DataFolderLock::take(config.dataDir, lockOutcome, lockMessage);
    if (lockOutcome == platform::DataFolderLock::Outcome::InUse) {
        std::cerr << "pemmo: " << lockMessage
                  << "; close that one first, or give this one another --data-dir\n";
        return kExitDataFolderInUse;
    }
    if (lockOutcome == platform::DataFolderLock::Outcome::Failed) {
        platform::Log::warning("Playing without the data folder's lock: " + lockMessage);
    }
    platform::CrashHandler::install(config.dataDir);

    platform::Engine engine(config);
    scenes::SceneCatalog::registerAll(engine.scenes());
    if (extraScenes) {
        extraScenes(engine.scenes());
    }
    const std::string scene =
        options.scene.empty() ? std::string(scenes::SceneCatalog::kStartUp) : options.scene;
    // The first screen's pictures decode beside SDL's and the window's set-up (for the bake
    // the window's size asks for; a window that turns out bigger has them decoded again). Only
    // those: the main menu's would take the cores the GL context is being made on, so the
    // start-up screen asks for them once it is shown.
    if (engine.scenes().contains(scene)) {
        auto& atlases = platform::Atlases::of(engine);
        if (scene == scenes::SceneCatalog::kStartUp) {
            atlases.prefetch(scenes::StartUpScene::firstAtlases(), 1);
        } else {
            atlases.prefetch(engine.scenes().declaredAtlases(scene), 1);
        }
    }
    if (options.startupDelay) {
        // Set once the start-up scene is built, before its first frame starts the wait.
        engine.onSceneLoaded().addListener(
            [&engine, delay = *options.startupDelay](const std::string& loaded) {
                if (loaded == scenes::SceneCatalog::kStartUp) {
                    for (auto* loader : engine.findObjectsOfType<services::LoadMainMenu>()) {
                        loader->delayInSeconds = delay;
                    }
                }
            });
    }
    if (!engine.scenes().contains(scene)) {
        std::string known;
        for (const std::string& name : engine.scenes().names()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        return usageError("unknown scene \"" + scene + "\" (scenes: " + known + ")");
    }

    const auto seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    platform::Random::shared().seed(seed);

    platform::Renderer& renderer = platform::Renderer::of(engine);
    // Set up before the first scene is built, since a scene's builder may already ask for
    // sound. It starts silent; the window opens the sound card after its first frame.
    platform::AudioSystem& audio = platform::AudioSystem::of(engine);
    engine.addModule<VideoModuleWarmUp>(engine);
    engine.startScene(scene);
    const platform::Replay* script = replay ? &*replay : nullptr;
    const auto writeScreenshot = [&options, &renderer]() {
        if (options.screenshotFile.empty()) {
            return true;
        }
        std::string error;
        const auto image = platform::Screenshot::capture(renderer.drawList(), error);
        if (!image || !platform::Screenshot::writePng(*image, options.screenshotFile, error)) {
            std::cerr << "pemmo: " << error << "\n";
            return false;
        }
        return true;
    };
    if (options.headless) {
        if (marks.isOpen()) {
            engine.addModule<MarksAtEndOfFrame>(engine, marks);
        }
        platform::HeadlessRun run;
        run.frames = options.frames.value_or(run.frames);
        run.replay = script;
        platform::HeadlessDriver::run(engine, run);
        return writeScreenshot() ? kExitOk : kExitFailure;
    }

    // Drawn in real time, a frame never waits for a video's first picture (the file is opened
    // on its decoder's thread); headless, it does, so runs stay the same frame for frame.
    engine.addModule<platform::VideoPacing>(false);
    platform::WindowRun run;
    run.width = options.width;
    run.height = options.height;
    run.fullscreen = options.fullscreen;
    run.frames = options.frames;
    run.replay = script;
    std::unique_ptr<platform::FramePresenter> presenter;
    // A screenshot at the end draws the last frame again in software, from the CPU's pixels.
    const bool releasePixels = options.screenshotFile.empty();
    run.present = [&presenter, &renderer, &marks, &engine, &audio, releasePixels](
                      SDL_Renderer* target, bool exposed) {
        if (!presenter) {
            presenter = std::make_unique<platform::FramePresenter>(target, releasePixels);
        }
        if (exposed) {
            presenter->invalidate();
        }
        const bool drawn = presenter->present(renderer.drawList());
        marks.frameShown(engine);
        // What plays meanwhile goes on through the card once it is open.
        audio.openDeviceInBackground();
        return drawn;
    };
    run.closing = [&presenter, &audio]() {
        presenter.reset();
        audio.settleDevice();  // SDL's audio is not left half opened under the window's end
    };
    std::string error;
#ifdef __EMSCRIPTEN__
    // The page runs the frames from here on; this stack stays as it is while it does.
    if (!platform::WebDriver::run(engine, run, error)) {
#else
    if (!platform::WindowDriver::run(engine, run, error)) {
#endif
        std::cerr << "pemmo: " << error << "\n";
        return kExitFailure;
    }
    return writeScreenshot() ? kExitOk : kExitFailure;
}

}  // namespace app
