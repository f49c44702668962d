#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "LogWatcher.h"
#include "StateHash.h"
#include "StickerLedger.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Vec2.h"

namespace platform {
class Engine;
class SceneRegistry;
}  // namespace platform

namespace monkey {

// What the monkey does with the screen, one gesture per event.
enum class Gesture {
    Tap,          // a short press and release
    Drag,         // press, slide, release (sometimes a fling, sometimes off the screen)
    LongHold,     // a press held for half a second to a second and a half, wobbling a little
    MultiTap,     // several quick taps on one spot
    MultiFinger,  // two to five fingers at once, sliding together, lifted in any order
    PauseResume,  // the application goes to the background and comes back
    FocusLoss,    // the application loses the focus in the middle of a touch
    Stall,        // one slow frame
    Idle,         // nothing for a while (the mouse may hover)
};
inline constexpr std::size_t kGestureCount = 9;
std::string_view gestureName(Gesture gesture);

struct MonkeyOptions {
    // The run's seed; each scene plays from its own seed drawn from it and the scene's name
    // (Monkey::sceneSeed), so that runs of several scenes with one seed differ.
    std::uint64_t seed = 1;
    std::uint64_t events = 1000;
    std::string scene = "StartUp";
    // The screen in pixels, as the window would report it.
    int screenWidth = 1280;
    int screenHeight = 800;
    // Emptied and used as the data folder of the run.
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    // Scenes of a test's own, registered after the game's.
    std::function<void(platform::SceneRegistry&)> extraScenes;
    // Gestures the monkey spends outside the scene it started in before it brings that scene
    // back (as a grown-up would hand the game back to the child); 0: it never does. Runs that
    // start in a game use it so that most gestures play the game rather than the menus.
    std::uint64_t returnAfter = 0;
    // Each event as a line, when set.
    std::ostream* trace = nullptr;
    // A progress line every this many events, when set.
    std::ostream* progress = nullptr;
    std::uint64_t progressEvery = 100000;
};

struct MonkeyResult {
    bool passed = true;
    std::uint64_t eventsRun = 0;
    // When it failed: the event (from 0), its gesture, the check and what it saw.
    std::uint64_t failedEvent = 0;
    Gesture failedGesture = Gesture::Idle;
    std::string failedCheck;
    std::string detail;
    std::vector<std::string> recentLog;  // the last log lines before the failure

    // Fingerprints of every input given (with its frame) and of the state at the end.
    std::uint64_t eventLogHash = 0;
    std::uint64_t endStateHash = 0;
    std::uint64_t frames = 0;
    std::array<std::uint64_t, kGestureCount> gestures{};
    int confirmedResets = 0;
    int cancelledConfirmations = 0;
    std::uint64_t targetedPresses = 0;  // presses aimed at something pressable
    std::set<std::string> scenesEntered;
    // Gestures by the scene they began in, and the share that began in the starting scene.
    std::map<std::string, std::uint64_t> gesturesPerScene;
    double startSceneShare = 0.0;
    int returnsToStart = 0;  // times the monkey brought the starting scene back
    bool quitRequested = false;
};

// A seeded monkey: random gestures through the engine's real input queue and application
// notices into one scene, checking after every frame that no unexpected error was logged and
// that no sticker was lost, and after every event that the saved progress parses. The same
// options give the same run, so a failing seed replays exactly.
class Monkey {
public:
    static MonkeyResult run(const MonkeyOptions& options);
    // The seed a scene's run plays from.
    static std::uint64_t sceneSeed(std::uint64_t seed, std::string_view scene);
    // One of the five games' scenes (stickers::GamesTable).
    static bool isGameScene(std::string_view scene);
    // What `returnAfter` is for runs that start in a game.
    static constexpr std::uint64_t kGameReturnAfter = 5;
    // The failure with the command that replays it.
    static std::string report(const MonkeyOptions& options, const MonkeyResult& result);

private:
    Monkey(const MonkeyOptions& options, platform::Engine& engine);

    void play();
    void gesture(Gesture kind);
    void tap();
    void drag();
    void longHold();
    void multiTap();
    void multiFinger();
    void pauseResume();
    void focusLoss();
    void stall();
    void idle();
    void returnToStart();

    // One frame of `seconds` real time, then the checks.
    void frame(float seconds = kFrameSeconds);
    void frames(int count);
    void press(platform::PointerPhase phase, std::int64_t pointer, platform::Vec2 at);
    void pause(bool paused);
    // A spot on something pressable most of the time, anywhere on the screen otherwise.
    platform::Vec2 pickPoint();
    platform::Vec2 jitter(platform::Vec2 at, float pixels);
    std::int64_t pickPointer();

    void checkFrame();
    void checkSaveFile();
    void fail(std::string check, std::string detail);
    bool failed() const { return !result_.passed; }
    std::uint64_t endState() const;

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    const MonkeyOptions& options_;
    platform::Engine& engine_;
    platform::Random random_;
    std::uint64_t logAtStart_ = 0;
    LogWatcher log_;
    StickerLedger ledger_;
    StateHash events_;
    MonkeyResult result_;
    std::uint64_t current_ = 0;
    Gesture currentGesture_ = Gesture::Idle;
    std::uint64_t awayFromStart_ = 0;  // gestures in a row begun outside the starting scene
};

}  // namespace monkey
