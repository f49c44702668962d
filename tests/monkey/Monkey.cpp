/*
 * Plays random gestures on a scene and checks the log, the stickers and the save file along the
 * way. Monkey::run() prepares the folder, the process-wide state and the engine, then play() draws
 * gestures by weight until the event count, a failure or a quit request ends it. Gestures act
 * through press(), pause() and frame(), which do nothing once a check has failed. The gestures
 * draw from one seeded generator, so adding, removing or reordering a draw changes the rest of the
 * run for each seed. One hash covers the input that was fed in, another the state at the end.
 */
#include "Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <system_error>
#include <utility>
#include <vector>

#include "ErrorAllowList.h"
#include "TargetFinder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/ConfirmDialog.h"
#include "platform/system/UrlOpener.h"
#include "scenes/SceneCatalog.h"
#include "services/SceneTransitionManager.h"
#include "services/VideoPlaybackScene.h"
#include "stickers/GamesTable.h"
#include "stickers/JsonHelper.h"
#include "stickers/StickersList.h"
#include "stickers/StickersManager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define PEMMO_MONKEY_SANITIZED 1
#endif

namespace monkey {
namespace {

using platform::PointerPhase;
using platform::Vec2;

// How often each gesture comes, out of the sum. Taps and idle spells dominate, as with a child;
// the rest come often enough that a few thousand events meet each of them many times.
constexpr std::array<int, kGestureCount> kWeights{
    30,  // Tap
    14,  // Drag
    6,   // LongHold
    10,  // MultiTap
    6,   // MultiFinger
    5,   // PauseResume
    5,   // FocusLoss
    4,   // Stall
    20,  // Idle
};
// Presses go to something pressable this often (when there is something), else anywhere.
constexpr float kTargetedShare = 0.7f;

// Sanitizer findings replay only in the sanitized build.
#ifdef PEMMO_MONKEY_SANITIZED
constexpr const char* kReplayBuild = " --sanitize";
#else
constexpr const char* kReplayBuild = "";
#endif

// The event under way, kept formatted so a dying process can print it without allocating.
char crashLine[512] = "monkey: no event under way";

// Works on a ready buffer with write() alone, because the process may have died inside malloc or
// stdio, where allocating or printing could hang.
void printCrashContext() {
    const ssize_t written = ::write(STDERR_FILENO, crashLine, std::strlen(crashLine));
    (void)written;
    const ssize_t newline = ::write(STDERR_FILENO, "\n", 1);
    (void)newline;
}

// Restores the default action and raises the signal again, so the process still dies of the
// original signal and its parent sees the true cause.
[[maybe_unused]] void onFatalSignal(int signal) {
    printCrashContext();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Sanitizer reports end in their death callback; other deaths come as signals. The sanitizers
// handle the memory signals themselves, so only aborts get our own handler there.
void installCrashReport() {
    // Handlers belong to the process, so repeated runs install them just once.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
#ifdef PEMMO_MONKEY_SANITIZED
    __sanitizer_set_death_callback(printCrashContext);
    std::signal(SIGABRT, onFatalSignal);
#else
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        std::signal(signal, onFatalSignal);
    }
#endif
}

// Some progress already earned, drawn from the seed, so that losing any of it shows.
void seedProgress(const platform::Engine& engine, std::uint64_t seed) {
    // If the catalogue is absent, fails to load or is empty, no progress is written.
    const auto catalogue = engine.assets().find(platform::AssetKind::Data, "StickersList");
    if (!catalogue) {
        return;
    }
    std::string error;
    const std::optional<stickers::StickersList> list =
        stickers::StickersList::load(*catalogue, error);
    if (!list || list->Stickers.empty()) {
        return;
    }
    // A separate generator, so these draws move neither the game's shared one nor the monkey's
    // own. The constant makes its sequence differ from theirs, which start from the plain seed.
    platform::Random draw(seed ^ 0x5eedc0ffeeULL);
    std::vector<stickers::StickerCollectionData> records;
    bool any = false;
    for (const stickers::Sticker& sticker : list->Stickers) {
        // About four stickers in ten get an amount of 1 to 3. The upper end of an integer range()
        // is exclusive, which the indexing by range(0, size) further down relies on.
        const int amount = draw.value() < 0.4f ? draw.range(1, 4) : 0;
        // The second draw happens only for a sticker with an amount, so a glued sticker here has
        // at least one copy.
        records.emplace_back(sticker.name, amount, amount > 0 && draw.value() < 0.5f);
        any = any || amount > 0;
    }
    // When chance gave nothing, the first sticker gets one copy, so there is something to lose
    // with any seed.
    if (!any) {
        records.front().amount = 1;
    }
    platform::AtomicFile::write(engine.dataDir() / "data.gd", stickers::JsonHelper::ToJson(records),
                                error);
}

// Process-wide state a previous run may have left behind.
void forgetProcessState() {
    stickers::StickersManager::resetInstance();
    services::VideoPlaybackScene::nextVideoToPlay.reset();
    services::VideoPlaybackScene::sceneAfterVideoEnd.reset();
}

// Whole thousandths, so 1.5 becomes 1500 and tiny float noise mostly stays out of the hash.
// Infinity and NaN become -1, because llround has no defined result for them.
std::int64_t rounded(float value) {
    return std::isfinite(value) ? std::llround(static_cast<double>(value) * 1000.0) : -1;
}

}  // namespace

// Mixes the seed with the scene's name, so one seed gives each scene its own sequence. run() and
// the constructor both call it with the same arguments and so get the same value.
std::uint64_t Monkey::sceneSeed(std::uint64_t seed, std::string_view scene) {
    StateHash name;
    name.add(scene);
    // SplitMix64's finaliser, so that neighbouring seeds and names land far apart.
    std::uint64_t z = seed ^ name.value();
    // The shifts and the odd multipliers are reversible steps, so two different seeds never end up
    // equal for the same scene.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

bool Monkey::isGameScene(std::string_view scene) {
    return std::any_of(stickers::GamesTable::kGames.begin(), stickers::GamesTable::kGames.end(),
                       [scene](const auto& game) { return game.scene == scene; });
}

// Returns views of string literals, which end in a null character; play() relies on that when it
// passes data() to a %s. Idle and values outside the enum share the last return.
std::string_view gestureName(Gesture gesture) {
    switch (gesture) {
        case Gesture::Tap:
            return "tap";
        case Gesture::Drag:
            return "drag";
        case Gesture::LongHold:
            return "long hold";
        case Gesture::MultiTap:
            return "multi-tap";
        case Gesture::MultiFinger:
            return "multi-finger";
        case Gesture::PauseResume:
            return "pause and resume";
        case Gesture::FocusLoss:
            return "focus loss";
        case Gesture::Stall:
            return "slow frame";
        case Gesture::Idle:
            break;
    }
    return "idle";
}

MonkeyResult Monkey::run(const MonkeyOptions& options) {
    installCrashReport();
    forgetProcessState();
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
    std::filesystem::create_directories(options.dataDir, ec);
    platform::Log::setEcho(false);

    platform::EngineConfig config;
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    config.dataDir = options.dataDir;
    config.assetDir = options.assetDir;
    config.applicationVersion = "monkey";

    MonkeyResult result;
    {
        // Declared outside the engine's block so that it outlives the engine and can read what
        // closing it logged.
        LogWatcher teardown;
        {
            platform::Engine engine(config);
            scenes::SceneCatalog::registerAll(engine.scenes());
            if (options.extraScenes) {
                options.extraScenes(engine.scenes());
            }
            const std::uint64_t seed = sceneSeed(options.seed, options.scene);
            // Seeded before play() starts the scene, so the game's own draws repeat along with the
            // gestures.
            platform::Random::shared().seed(seed);
            platform::Renderer::of(engine);
            seedProgress(engine, seed);

            Monkey monkey(options, engine);
            monkey.play();
            result = std::move(monkey.result_);
            // The responder and the launcher hold a pointer to this monkey, so both must go before
            // it is destroyed at the end of the block.
            platform::ConfirmDialog::clearResponder();
            platform::UrlOpener::resetLauncher();
            // Starts the count afresh here, so that only lines written from now on, while the
            // monkey and the engine close, are judged below.
            teardown = LogWatcher();
        }
        // Closing the game must not fail either.
        for (const platform::LogEntry& entry : teardown.takeNews().entries) {
            // A failure found during play is kept, and of several closing errors the first one is
            // reported. The event number is then the count of events run, one past the last
            // event's index.
            if (result.passed && entry.level == platform::LogLevel::Error &&
                !ErrorAllowList::allows(entry.message)) {
                result.passed = false;
                result.failedEvent = result.eventsRun;
                result.failedCheck = "error log";
                result.detail = "while closing the game: " + entry.message;
            }
        }
    }
    // Leaves nothing behind for whatever uses these singletons next in the same process.
    forgetProcessState();
    platform::Log::setEcho(true);
    // A later death in this process must not be blamed on the event that was last under way.
    std::snprintf(crashLine, sizeof crashLine, "monkey: no event under way");
    return result;
}

Monkey::Monkey(const MonkeyOptions& options, platform::Engine& engine)
    : options_(options),
      engine_(engine),
      random_(sceneSeed(options.seed, options.scene)),
      logAtStart_(platform::Log::totalWritten()) {
    // Answers a dialog at random in the middle of an event. The answer comes from the same
    // generator as the gestures and goes into the event hash, so a replay gives the same one.
    platform::ConfirmDialog::setResponder([this](const platform::ConfirmDialog::Request& request) {
        const bool confirm = random_.value() < 0.5f;
        events_.add(confirm ? "confirm" : "cancel");
        events_.add(request.title);
        if (confirm) {
            ++result_.confirmedResets;
            // Noted before the answer is returned, so the ledger knows of the reset before the
            // game can act on it.
            ledger_.noteConfirmedReset();
        } else {
            ++result_.cancelledConfirmations;
        }
        if (options_.trace != nullptr) {
            *options_.trace << "  \"" << request.title
                            << "\": " << (confirm ? "confirmed" : "cancelled") << "\n";
        }
        return confirm;
    });
    // A child must never get out to a browser; the address is only noted.
    platform::UrlOpener::setLauncher([this](const std::string& url) {
        events_.add(url);
        return true;
    });
}

void Monkey::play() {
    try {
        // An exception here becomes a failed "stickers" check instead of escaping from play().
        ledger_.start(stickers::StickersManager::Instance());
    } catch (const std::exception& e) {
        fail("stickers", e.what());
        return;
    }
    // Filled in before the scene is built, as a crash there happens before any event. One event is
    // enough for the replay, because the scene is built first.
    std::snprintf(crashLine, sizeof crashLine,
                  "monkey: died in seed %llu, scene %s, while building it; replay: "
                  "scripts/monkey.sh --seed %llu --events 1 --scene %s%s",
                  static_cast<unsigned long long>(options_.seed), options_.scene.c_str(),
                  static_cast<unsigned long long>(options_.seed), options_.scene.c_str(),
                  kReplayBuild);
    if (!engine_.startScene(options_.scene)) {
        fail("scene", "cannot start the scene \"" + options_.scene + "\"");
        return;
    }
    result_.scenesEntered.insert(engine_.activeSceneName());
    // Errors logged while the scene was being built are caught here, before the first gesture.
    checkFrame();

    int total = 0;
    for (const int w : kWeights) {
        total += w;
    }
    // The counter is a member because fail() records it as the failed event.
    for (current_ = 0; current_ < options_.events && !failed(); ++current_) {
        // A pick of 47 passes Tap (47 - 30 = 17) and Drag (17 - 14 = 3) and stops at LongHold,
        // since 3 is below 6. The pick is below the sum of the weights, so the walk ends inside
        // the table.
        int pick = random_.range(0, total);
        std::size_t kind = 0;
        while (pick >= kWeights[kind]) {
            pick -= kWeights[kind];
            ++kind;
        }
        // The weights must stand in the order of the enum, because a position in the table is cast
        // straight to a gesture.
        currentGesture_ = static_cast<Gesture>(kind);
        if (engine_.activeSceneName() == options_.scene) {
            // Counts events in a row that begin away from the start scene. With returnAfter at 3,
            // three are played elsewhere and the fourth goes back first, then plays its gesture; 0
            // turns the return off.
            awayFromStart_ = 0;
        } else if (options_.returnAfter > 0 && ++awayFromStart_ > options_.returnAfter) {
            returnToStart();
            if (failed()) {
                break;
            }
        }
        // Counted under the scene in which the gesture begins, even if it leads to another one.
        ++result_.gesturesPerScene[engine_.activeSceneName()];
        // Written before the gesture so that a crash names it. Events count from 0, so dying in
        // event 41 needs a replay of 42 events.
        std::snprintf(
            crashLine, sizeof crashLine,
            "monkey: died in seed %llu, scene %s, event %llu of %llu (%s); replay: "
            "scripts/monkey.sh --seed %llu --events %llu --scene %s%s",
            static_cast<unsigned long long>(options_.seed), options_.scene.c_str(),
            static_cast<unsigned long long>(current_),
            static_cast<unsigned long long>(options_.events), gestureName(currentGesture_).data(),
            static_cast<unsigned long long>(options_.seed),
            static_cast<unsigned long long>(current_ + 1), options_.scene.c_str(), kReplayBuild);
        events_.add(static_cast<int>(kind));
        if (options_.trace != nullptr) {
            *options_.trace << current_ << " " << gestureName(currentGesture_) << " in "
                            << engine_.activeSceneName() << "\n";
        }
        gesture(currentGesture_);
        ++result_.gestures[kind];
        // The save file is checked once after each gesture, whereas the log and the amounts are
        // checked after each frame.
        if (!failed()) {
            checkSaveFile();
        }
        if (failed()) {
            break;
        }
        if (engine_.quitRequested()) {
            result_.quitRequested = true;
            // The break skips the loop's own increment, so the event that led to quitting is
            // counted by hand.
            ++current_;
            break;
        }
        if (options_.progress != nullptr && options_.progressEvery > 0 &&
            (current_ + 1) % options_.progressEvery == 0) {
            *options_.progress << "monkey: " << (current_ + 1) << " events, " << result_.frames
                               << " frames, in " << engine_.activeSceneName() << std::endl;
        }
    }
    // A failing event leaves the counter on its own index, so failing in event 5 means 6 events
    // run. Otherwise the counter already equals the number completed.
    result_.eventsRun = failed() ? current_ + 1 : current_;
    std::uint64_t counted = 0;
    for (const auto& [scene, count] : result_.gesturesPerScene) {
        counted += count;
    }
    // With no gesture played the share keeps its initial value, which avoids dividing zero by
    // zero.
    if (counted > 0) {
        result_.startSceneShare = static_cast<double>(result_.gesturesPerScene[options_.scene]) /
                                  static_cast<double>(counted);
    }
    result_.eventLogHash = events_.value();
    result_.endStateHash = endState();
}

void Monkey::gesture(Gesture kind) {
    switch (kind) {
        case Gesture::Tap:
            return tap();
        case Gesture::Drag:
            return drag();
        case Gesture::LongHold:
            return longHold();
        case Gesture::MultiTap:
            return multiTap();
        case Gesture::MultiFinger:
            return multiFinger();
        case Gesture::PauseResume:
            return pauseResume();
        case Gesture::FocusLoss:
            return focusLoss();
        case Gesture::Stall:
            return stall();
        case Gesture::Idle:
            return idle();
    }
}

// Holds for 1 to 6 frames and lifts at the same spot. The frame after the lift lets the game
// handle it before the next gesture.
void Monkey::tap() {
    const Vec2 at = pickPoint();
    const std::int64_t pointer = pickPointer();
    press(PointerPhase::Down, pointer, at);
    frames(random_.range(1, 7));
    press(PointerPhase::Up, pointer, at);
    frame();
}

void Monkey::drag() {
    const Vec2 from = pickPoint();
    const std::int64_t pointer = pickPointer();
    // Half the drags head for another picked point, perhaps a second target; the others go up to
    // 500 pixels sideways and 400 up or down.
    Vec2 to = random_.value() < 0.5f
                  ? pickPoint()
                  : from + Vec2{random_.range(-500.0f, 500.0f), random_.range(-400.0f, 400.0f)};
    // A held mouse may leave the window; a finger stops at its edge.
    const float margin = pointer == platform::PointerEvent::kMouseId ? 60.0f : 0.0f;
    to.x = std::clamp(to.x, -margin, static_cast<float>(engine_.screenWidth()) + margin);
    to.y = std::clamp(to.y, -margin, static_cast<float>(engine_.screenHeight()) + margin);
    const int steps = random_.range(2, 26);
    press(PointerPhase::Down, pointer, from);
    frame();
    // Takes 2 to 25 equal steps, one a frame, with a tremble of up to 2 pixels. At the last step k
    // is 1, so the path ends at the target, and the lift then uses the exact point.
    for (int s = 1; s <= steps && !failed(); ++s) {
        const float k = static_cast<float>(s) / static_cast<float>(steps);
        press(PointerPhase::Move, pointer, jitter(from + (to - from) * k, 2.0f));
        frame();
    }
    // Held still at the end there is no fling.
    if (random_.value() < 0.5f) {
        frames(random_.range(1, 21));
    }
    press(PointerPhase::Up, pointer, to);
    frame();
}

void Monkey::longHold() {
    const Vec2 at = pickPoint();
    const std::int64_t pointer = pickPointer();
    press(PointerPhase::Down, pointer, at);
    frame();
    const int held = random_.range(30, 91);  // half a second to a second and a half
    for (int i = 0; i < held && !failed(); ++i) {
        // In about three frames of ten the pointer trembles by up to 3 pixels. The offset is taken
        // from the first point each time, so it does not add up to a drag.
        if (random_.value() < 0.3f) {
            press(PointerPhase::Move, pointer, jitter(at, 3.0f));
        }
        frame();
    }
    press(PointerPhase::Up, pointer, at);
    frame();
}

void Monkey::multiTap() {
    const Vec2 at = pickPoint();
    const std::int64_t pointer = pickPointer();
    const int taps = random_.range(2, 8);
    // Gives 2 to 7 taps, each held for one frame, with 1 to 3 frames after the lift before the
    // next press.
    for (int i = 0; i < taps && !failed(); ++i) {
        const Vec2 spot = jitter(at, 6.0f);
        press(PointerPhase::Down, pointer, spot);
        frame();
        press(PointerPhase::Up, pointer, spot);
        frame();
        frames(random_.range(0, 3));
    }
}

void Monkey::multiFinger() {
    const int fingers = random_.range(2, 6);
    std::vector<Vec2> spots;
    // Finger i uses pointer id i and the position spots[i]; the loops below depend on that match.
    // They go by the size of spots, which is smaller than the finger count if a check fails on the
    // way.
    for (int i = 0; i < fingers && !failed(); ++i) {
        spots.push_back(pickPoint());
        press(PointerPhase::Down, i, spots.back());
        frames(random_.range(0, 3));  // together, or one after another
    }
    frame();
    const bool sliding = random_.value() < 0.5f;
    const Vec2 drift{random_.range(-8.0f, 8.0f), random_.range(-8.0f, 8.0f)};
    const int held = random_.range(2, 31);
    for (int f = 0; f < held && !failed(); ++f) {
        if (sliding) {
            for (std::size_t i = 0; i < spots.size(); ++i) {
                // Spread or pinch a little as well as slide.
                const float spread = (static_cast<float>(i) - 1.5f) * 0.5f;
                // Finger 0 gets -0.75 and finger 3 gets +0.75 a frame, added to x and taken from
                // y, so the fingers move apart or together while they share the drift.
                spots[i] += drift + Vec2{spread, -spread};
                press(PointerPhase::Move, static_cast<std::int64_t>(i), spots[i]);
            }
        }
        frame();
    }
    std::vector<std::size_t> order(spots.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // A Fisher-Yates shuffle, so the fingers lift in any order. It is written out because
    // std::shuffle may give different orders with different standard libraries, and a seed has to
    // replay alike.
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1],
                  order[static_cast<std::size_t>(random_.range(0, static_cast<int>(i)))]);
    }
    for (const std::size_t i : order) {
        press(PointerPhase::Up, static_cast<std::int64_t>(i), spots[i]);
        frames(random_.range(0, 3));
    }
    frame();
}

// About half the time 1 to 60 frames are stepped while paused; otherwise the resume follows
// directly.
void Monkey::pauseResume() {
    pause(true);
    // A desktop window keeps running while it is away; a phone stops.
    if (random_.value() < 0.5f) {
        frames(random_.range(1, 61));
    }
    pause(false);
    // The first frame back counts all the time away.
    frame(random_.range(0.1f, 30.0f));
}

void Monkey::focusLoss() {
    const Vec2 at = pickPoint();
    // Fingers 0 to 2 only, never the mouse.
    const std::int64_t pointer = random_.range(0, 3);
    press(PointerPhase::Down, pointer, at);
    frames(random_.range(1, 11));
    pause(true);
    // One draw chooses among three equal cases: the lift is heard, the input is reset, or nothing
    // is sent.
    const float way = random_.value();
    if (way < 1.0f / 3.0f) {
        press(PointerPhase::Up, pointer, at);  // the finger lifted while away, and it was heard
    } else if (way < 2.0f / 3.0f) {
        engine_.input().reset();  // the pointers are forgotten
        // A reset passes through neither press() nor pause(), so it is added to the event hash by
        // hand.
        events_.add("reset");
    }
    // Otherwise the lift was lost. Either way the pause notice has already ended the press.
    frames(random_.range(0, 16));
    pause(false);
    frame();
}

// A single step of 0.05 to 2 seconds with no new input, as when the device hangs for a moment.
void Monkey::stall() {
    frame(random_.range(0.05f, 2.0f));
}

void Monkey::idle() {
    const int count = random_.range(3, 41);
    // In about three idle spells of ten the mouse moves with no press, on the first frame and each
    // fifth one after it.
    const bool hovering = random_.value() < 0.3f;
    for (int i = 0; i < count && !failed(); ++i) {
        if (hovering && i % 5 == 0) {
            const Vec2 at{random_.range(0.0f, static_cast<float>(engine_.screenWidth() - 1)),
                          random_.range(0.0f, static_cast<float>(engine_.screenHeight() - 1))};
            press(PointerPhase::Move, platform::PointerEvent::kMouseId, at);
        }
        frame();
    }
}

void Monkey::returnToStart() {
    // Straight back, as the run began; the way out and back in was played already.
    events_.add("return");
    if (options_.trace != nullptr) {
        *options_.trace << "  back to " << options_.scene << "\n";
    }
    // Pointers from the scene being left must not carry over into the fresh start.
    engine_.input().reset();
    engine_.time().setTimeScale(1.0f);  // as leaving a paused game through "Home" does
    if (!engine_.startScene(options_.scene)) {
        fail("scene", "cannot start the scene \"" + options_.scene + "\" again");
        return;
    }
    ++result_.returnsToStart;
    awayFromStart_ = 0;
    // Steps once so that errors from starting the scene are found here, before the drawn gesture
    // begins.
    frame();
}

// Each step is checked at once, so a fault is tied to the frame that caused it. Gestures go
// through here and never step the engine themselves.
void Monkey::frame(float seconds) {
    if (failed()) {
        return;
    }
    engine_.step(seconds);
    ++result_.frames;
    checkFrame();
}

void Monkey::frames(int count) {
    for (int i = 0; i < count && !failed(); ++i) {
        frame();
    }
}

// Queues the event without stepping, so a gesture has to call frame() for the game to react.
void Monkey::press(PointerPhase phase, std::int64_t pointer, Vec2 at) {
    if (failed()) {
        return;
    }
    engine_.input().queue({phase, pointer, at});
    // The frame number is part of the hash, so the same touches at other moments give another
    // value.
    events_.add(result_.frames);
    events_.add(static_cast<int>(phase));
    events_.add(pointer);
    events_.add(at.x);
    events_.add(at.y);
    if (options_.trace != nullptr) {
        // Indexed by the phase, so the names must follow the order of PointerPhase.
        static constexpr const char* kPhases[] = {"down", "move", "up"};
        *options_.trace << "  frame " << result_.frames << " " << kPhases[static_cast<int>(phase)]
                        << " " << pointer << " at " << at.x << "," << at.y << "\n";
    }
}

void Monkey::pause(bool paused) {
    if (failed()) {
        return;
    }
    engine_.notifyApplicationPause(paused);
    events_.add(result_.frames);
    events_.add(paused ? "pause" : "resume");
    if (options_.trace != nullptr) {
        *options_.trace << "  frame " << result_.frames << (paused ? " paused" : " resumed")
                        << "\n";
    }
}

Vec2 Monkey::pickPoint() {
    if (random_.value() < kTargetedShare) {
        // Searched anew for each press, since the last frame may have moved, added or removed
        // targets.
        const std::vector<Target> targets = TargetFinder::find(engine_);
        if (!targets.empty()) {
            const Target& t = targets[static_cast<std::size_t>(
                random_.range(0, static_cast<int>(targets.size())))];
            ++result_.targetedPresses;
            return {random_.range(t.min.x, t.max.x), random_.range(t.min.y, t.max.y)};
        }
    }
    // Reached when the draw missed the targeted share and also when nothing pressable was found.
    // One less than the size keeps the point on the last pixel.
    return {random_.range(0.0f, static_cast<float>(engine_.screenWidth() - 1)),
            random_.range(0.0f, static_cast<float>(engine_.screenHeight() - 1))};
}

Vec2 Monkey::jitter(Vec2 at, float pixels) {
    // Values in braces are evaluated from left to right, so x is drawn before y with any compiler
    // and a seed stays replayable.
    return at + Vec2{random_.range(-pixels, pixels), random_.range(-pixels, pixels)};
}

// The mouse about three times in ten, otherwise finger 0, 1 or 2.
std::int64_t Monkey::pickPointer() {
    return random_.value() < 0.3f ? platform::PointerEvent::kMouseId : random_.range(0, 3);
}

void Monkey::checkFrame() {
    const LogWatcher::News news = log_.takeNews();
    // Lines the sink has already dropped cannot be judged, so losing any counts as a failure in
    // itself.
    if (news.missed > 0) {
        fail("error log", std::to_string(news.missed) +
                              " log lines in one frame went by unread (a flood of messages)");
        return;
    }
    for (const platform::LogEntry& entry : news.entries) {
        if (entry.level == platform::LogLevel::Error && !ErrorAllowList::allows(entry.message)) {
            fail("error log", entry.message);
            return;
        }
    }
    // Goes through the sticker manager's memory; the file on disk is compared separately after the
    // gesture.
    if (auto fault = ledger_.checkAmounts(stickers::StickersManager::Instance())) {
        fail("stickers", *fault);
        return;
    }
    result_.scenesEntered.insert(engine_.activeSceneName());
}

// Compares the file with what the manager holds in memory, so a save that was lost or fell behind
// can show.
void Monkey::checkSaveFile() {
    const stickers::StickersManager& manager = stickers::StickersManager::Instance();
    if (auto fault = StickerLedger::checkSaveFile(manager.savegameFilepath, manager)) {
        fail("save file", *fault);
    }
}

// The first failure wins: later calls change nothing, and failed() then stops the gesture and the
// loop.
void Monkey::fail(std::string check, std::string detail) {
    if (failed()) {
        return;
    }
    result_.passed = false;
    result_.failedEvent = current_;
    result_.failedGesture = currentGesture_;
    result_.failedCheck = std::move(check);
    result_.detail = std::move(detail);
    constexpr std::size_t kLines = 12;
    const auto& sink = platform::Log::entries();
    const std::uint64_t ofThisRun = platform::Log::totalWritten() - logAtStart_;
    // Shows at most 12 lines, all from this run and still in the sink. With 200 in the sink and 5
    // from this run, it starts at index 195; with 40 from this run, at 188.
    const std::size_t shown = static_cast<std::size_t>(
        std::min<std::uint64_t>({kLines, ofThisRun, static_cast<std::uint64_t>(sink.size())}));
    const std::size_t first = sink.size() - shown;
    for (std::size_t i = first; i < sink.size(); ++i) {
        // Indexed by the log level, so the prefixes must follow the order of LogLevel.
        static constexpr const char* kLevels[] = {"", "warning: ", "error: "};
        result_.recentLog.push_back(kLevels[static_cast<int>(sink[i].level)] + sink[i].message);
    }
}

// Mixes the values in a fixed sequence, so two runs with the same options can be compared by one
// number. Adding or reordering a value changes the result for all runs.
std::uint64_t Monkey::endState() const {
    StateHash h;
    h.add(engine_.activeSceneName());
    for (const std::string& entry : services::SceneTransitionManager::Instance().previousStates()) {
        h.add(entry);
    }
    for (const auto& record : stickers::StickersManager::Instance().StickersData) {
        h.add(record.stickerName);
        h.add(record.amount);
        h.add(record.glued);
    }
    h.add(engine_.time().frameCount());
    h.add(engine_.time().timeScale());
    engine_.forEachObject(
        [&h](platform::SceneObject& object) {
            h.add(object.name());
            h.add(object.activeSelf());
            const platform::Vec3 p = object.transform().position();
            h.add(rounded(p.x));
            h.add(rounded(p.y));
            h.add(rounded(p.z));
        },
        true);
    return h.value();
}

// Events count from 0, so a failure in event 41 gives a replay of 42 events, just enough to reach
// it again. The recent log lines follow, oldest first.
std::string Monkey::report(const MonkeyOptions& options, const MonkeyResult& result) {
    if (result.passed) {
        return "monkey: seed " + std::to_string(options.seed) + ", scene " + options.scene + ": " +
               std::to_string(result.eventsRun) + " events passed";
    }
    std::string log;
    if (!result.recentLog.empty()) {
        log = "\n  the log before it:";
        for (const std::string& line : result.recentLog) {
            log += "\n    " + line;
        }
    }
    return "monkey: seed " + std::to_string(options.seed) + ", scene " + options.scene +
           ": event " + std::to_string(result.failedEvent) + " of " +
           std::to_string(options.events) + " (" + std::string(gestureName(result.failedGesture)) +
           ") failed the check \"" + result.failedCheck + "\": " + result.detail +
           "\n  replay: scripts/monkey.sh --seed " + std::to_string(options.seed) + " --events " +
           std::to_string(result.failedEvent + 1) + " --scene " + options.scene + kReplayBuild +
           log;
}

}  // namespace monkey
