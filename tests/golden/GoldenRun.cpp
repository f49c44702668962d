/*
 * Plays a fixed script of touches and one pause against a fresh engine and turns the end state
 * into text. run() first empties the data folder and resets what lives outside the engine, then
 * steps a fixed number of frames, handing over the cues due at a frame just before that frame's
 * step. The scene, stickers, errors and objects are read while the engine is alive, the
 * preferences only after it has closed. Equal runs must give equal text, so time, seed and screen
 * size are constants here.
 */
#include "GoldenRun.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SceneRegistry.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"
#include "scenes/SceneCatalog.h"
#include "services/SceneTransitionManager.h"
#include "services/VideoPlaybackScene.h"
#include "stickers/StickersManager.h"

namespace golden {
namespace {

using platform::PointerPhase;
using platform::Vec2;

// What the script does at a frame: pointer events, or a pause notice.
struct Cue {
    // Counted from 0. Cues must stand in rising frame order: run() walks them once, and a cue
    // whose frame had already passed would hold back itself and all cues after it.
    int frame;
    enum class Kind { Down, Move, Up, Pause, Resume } kind;
    std::int64_t pointer = 0;
    Vec2 position{};
};

// A child's few seconds in a 1280 × 800 screen: a tap in the middle, taps near the corners where
// the buttons are, a drag across, a long hold, a quick double tap, two fingers at once, and the
// game sent to the background and back.
std::vector<Cue> script() {
    using K = Cue::Kind;
    std::vector<Cue> cues = {
        {45, K::Down, 0, {640, 400}},  {47, K::Up, 0, {640, 400}},     {80, K::Down, 0, {120, 90}},
        {82, K::Up, 0, {120, 90}},     {110, K::Down, 0, {1160, 710}}, {112, K::Up, 0, {1160, 710}},
        {140, K::Down, 0, {300, 500}},
    };
    // Moves fall on frames 141 to 170. At i = 15 the finger is at (640, 400), and at i = 30 it
    // reaches (980, 300), where the next cue lifts it.
    for (int i = 1; i <= 30; ++i) {
        const float t = static_cast<float>(i) / 30.0f;
        cues.push_back({140 + i, K::Move, 0, {300 + 680 * t, 500 - 200 * t}});
    }
    // The hold lasts 60 frames, from 190 to 250. The second tap of the double tap starts 3 frames
    // after the first ends, and at frame 300 pointers 0 and 1 go down together.
    const std::vector<Cue> rest = {
        {171, K::Up, 0, {980, 300}},
        {190, K::Down, 0, {640, 600}},
        {250, K::Up, 0, {640, 600}},
        {270, K::Down, 0, {1000, 200}},
        {271, K::Up, 0, {1000, 200}},
        {274, K::Down, 0, {1000, 200}},
        {275, K::Up, 0, {1000, 200}},
        {300, K::Down, 0, {400, 300}},
        {300, K::Down, 1, {900, 500}},
        {304, K::Up, 0, {400, 300}},
        {305, K::Up, 1, {900, 500}},
        {320, K::Pause},
        {330, K::Resume},
        {340, K::Down, 0, {640, 400}},
        {342, K::Up, 0, {640, 400}},
    };
    cues.insert(cues.end(), rest.begin(), rest.end());
    return cues;
}

// Hundredths, with no "-0.00".
std::string rounded(float value) {
    double r = std::round(static_cast<double>(value) * 100.0) / 100.0;
    // Negative zero compares equal to zero, so this assignment drops the sign: -0.004 rounds to
    // -0.0 and would otherwise print as "-0.00".
    if (r == 0.0) {
        r = 0.0;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", r);
    return text;
}

// Climbs to the root first and appends names on the way back, giving "root/child/leaf". Siblings
// of the same name share a path, so just their order in the summary tells them apart.
std::string pathOf(const platform::SceneObject& object) {
    return object.parent() != nullptr ? pathOf(*object.parent()) + "/" + object.name()
                                      : object.name();
}

std::string summarize(const platform::Engine& engine) {
    std::ostringstream out;
    out << "active " << engine.activeSceneName() << "\n";
    out << "history";
    // Without the transition module the history line is still written, with nothing after the
    // word.
    if (const auto* transitions = engine.module<services::SceneTransitionManager>()) {
        for (const std::string& entry : transitions->previousStates()) {
            out << " " << entry;
        }
    }
    out << "\n";
    int earned = 0;
    for (const auto& record : stickers::StickersManager::Instance().StickersData) {
        // A glued sticker counts even when its amount is 0.
        if (record.amount != 0 || record.glued) {
            out << "sticker " << record.stickerName << " " << record.amount
                << (record.glued ? " glued" : "") << "\n";
            ++earned;
        }
    }
    if (earned == 0) {
        out << "sticker none\n";
    }
    // run() clears the log before the engine is built, so errors of an earlier run are not carried
    // into this line.
    out << "errors " << platform::Log::count(platform::LogLevel::Error) << "\n";
    engine.forEachObject([&out](platform::SceneObject& object) {
        const platform::Vec3 at = object.transform().position();
        out << "object " << pathOf(object) << " " << rounded(at.x) << " " << rounded(at.y);
        if (const auto* rect = object.getComponent<platform::RectTransform>()) {
            Vec2 corners[4];
            platform::Canvas::screenCorners(*rect, corners);
            out << " screen " << rounded(corners[0].x) << " " << rounded(corners[0].y) << " "
                << rounded(corners[2].x) << " " << rounded(corners[2].y);
        }
        out << "\n";
    });
    return out.str();
}

}  // namespace

GoldenRun::GoldenRun(std::filesystem::path assetDir, std::filesystem::path dataDir)
    : assetDir_(std::move(assetDir)), dataDir_(std::move(dataDir)) {}

// Fills a registry of its own, so the names can be had without building an engine.
std::vector<std::string> GoldenRun::sceneNames() {
    platform::SceneRegistry registry;
    scenes::SceneCatalog::registerAll(registry);
    return registry.names();
}

// Deletes the whole data folder before and after the run, so the folder must belong to the test
// alone.
std::string GoldenRun::run(std::string_view scene) const {
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    // What outlives an engine in this process is set back as a fresh start of the program has it.
    stickers::StickersManager::resetInstance();
    services::VideoPlaybackScene::nextVideoToPlay.reset();
    services::VideoPlaybackScene::sceneAfterVideoEnd.reset();
    platform::Log::clear();

    // Declared outside the block below because the text must outlive the engine, whose closing the
    // preferences part depends on.
    std::string summary;
    {
        platform::EngineConfig config;
        config.screenWidth = 1280;
        config.screenHeight = 800;
        config.assetDir = assetDir_;
        config.dataDir = dataDir_;
        platform::Engine engine(config);
        scenes::SceneCatalog::registerAll(engine.scenes());
        // Seeded before the scene starts, so that draws made while the scene sets itself up
        // already come from the known sequence.
        platform::Random::shared().seed(kSeed);
        engine.startScene(scene);

        const std::vector<Cue> cues = script();
        auto next = cues.begin();
        for (int frame = 0; frame < kFrames; ++frame) {
            // Takes all cues of this frame before the step, so both fingers of frame 300 are
            // queued for the same step.
            for (; next != cues.end() && next->frame == frame; ++next) {
                switch (next->kind) {
                    case Cue::Kind::Down:
                        engine.input().queue({PointerPhase::Down, next->pointer, next->position});
                        break;
                    case Cue::Kind::Move:
                        engine.input().queue({PointerPhase::Move, next->pointer, next->position});
                        break;
                    case Cue::Kind::Up:
                        engine.input().queue({PointerPhase::Up, next->pointer, next->position});
                        break;
                    case Cue::Kind::Pause:
                        engine.notifyApplicationPause(true);
                        break;
                    case Cue::Kind::Resume:
                        engine.notifyApplicationPause(false);
                        break;
                }
            }
            // A constant step instead of the real clock: 360 frames are 6 seconds of game time
            // however fast the machine is.
            engine.step(kFrameSeconds);
        }
        summary = summarize(engine);
    }
    // As the closing engine left them: unsaved settings are written when the store goes.
    std::ifstream preferences(dataDir_ / platform::PreferenceStore::kFileName, std::ios::binary);
    std::ostringstream text;
    text << preferences.rdbuf();
    // A file that is missing and one that is empty both read as an empty string and are reported
    // as "none".
    summary += "preferences " + (text.str().empty() ? std::string("none") : text.str()) + "\n";
    stickers::StickersManager::resetInstance();
    std::filesystem::remove_all(dataDir_);
    return summary;
}

}  // namespace golden
