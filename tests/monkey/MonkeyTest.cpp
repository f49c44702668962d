/*
 * Runs the monkey inside GoogleTest, both over the real scenes and over small fixture scenes built
 * to go wrong in a known way. The fixtures reach a run through MonkeyOptions::extraScenes, and the
 * tests then read the MonkeyResult to see that the right check fired, or that none did. Other
 * tests compare the hashes of two runs to hold the monkey to its promise of replaying from a seed.
 * Each run works on files in its own data folder, which a test removes after its last look at the
 * result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogWatcher.h"
#include "Monkey.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneRegistry.h"
#include "platform/system/ConfirmDialog.h"
#include "scenes/SceneCatalog.h"
#include "stickers/StickersManager.h"
#include "ui/ScreenKit.h"

namespace {

using monkey::Monkey;
using monkey::MonkeyOptions;
using monkey::MonkeyResult;

// The short runs ctest makes: each scene with two seeds, so that the runs spread over the
// test jobs; scripts/monkey.sh runs long ones.
constexpr std::uint64_t kShortRun = 500;
constexpr std::uint64_t kShortRunSeeds[] = {1, 2};

// The process id keeps test processes that run side by side out of each other's folders.
std::filesystem::path dataDir(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) /
           ("pemmo-monkey-" + std::to_string(::getpid())) / name;
}

// The folder follows from scene and seed alone, so two runs with the same pair in one process
// share it. The replay tests do this one run after the other and count on Monkey::run emptying the
// folder first.
MonkeyOptions options(const std::string& scene, std::uint64_t seed, std::uint64_t events) {
    MonkeyOptions o;
    o.scene = scene;
    o.seed = seed;
    o.events = events;
    o.assetDir = PEMMO_TEST_ASSET_DIR;
    o.dataDir = dataDir(scene + "-" + std::to_string(seed));
    o.returnAfter = Monkey::isGameScene(scene) ? Monkey::kGameReturnAfter : 0;
    return o;
}

struct ShortRun {
    std::string scene;
    std::uint64_t seed = 1;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShortRun; without it a failing parameter would be printed as raw bytes.
void PrintTo(const ShortRun& run, std::ostream* out) {
    *out << run.scene << " with seed " << run.seed;
}

// Called while GoogleTest registers the tests, before a test body runs. The names come from the
// catalog, so a scene added there gets its short runs with no change here.
std::vector<ShortRun> everyScene() {
    platform::SceneRegistry registry;
    scenes::SceneCatalog::registerAll(registry);
    std::vector<ShortRun> runs;
    for (const std::string& scene : registry.names()) {
        for (const std::uint64_t seed : kShortRunSeeds) {
            runs.push_back({scene, seed});
        }
    }
    return runs;
}

class SceneMonkey : public ::testing::TestWithParam<ShortRun> {};

// Each scene started directly (it may lead on into others), under the sanitizers of the build.
TEST_P(SceneMonkey, SurvivesAShortRun) {
    const MonkeyOptions o = options(GetParam().scene, GetParam().seed, kShortRun);
    const MonkeyResult result = Monkey::run(o);
    EXPECT_TRUE(result.passed) << Monkey::report(o, result)
                               << "\n  its data folder is kept: " << o.dataDir.string();
    // Guards against a run that reports success but stopped before playing all its gestures.
    EXPECT_EQ(result.eventsRun, kShortRun);
    // A game's run plays the game, not mostly the menus it can leave to.
    if (Monkey::isGameScene(o.scene)) {
        EXPECT_GT(result.startSceneShare, 0.5) << "of the gestures in " << o.scene;
    }
    if (result.passed) {
        std::filesystem::remove_all(o.dataDir);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneMonkey, ::testing::ValuesIn(everyScene()),
                         [](const auto& run) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, which binds the scene names too. StartUp with
                             // seed 2 becomes StartUp_seed2.
                             return run.param.scene + "_seed" + std::to_string(run.param.seed);
                         });

TEST(MonkeyReplay, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
    const MonkeyOptions first = options("MainMenu", 11, 150);
    // Both runs use the same options and folder, so the second matches the first only if nothing
    // is carried over, neither from the emptied folder nor from state left in the process.
    const MonkeyResult a = Monkey::run(first);
    const MonkeyResult b = Monkey::run(first);
    ASSERT_TRUE(a.passed) << Monkey::report(first, a);
    EXPECT_EQ(a.eventLogHash, b.eventLogHash);
    EXPECT_EQ(a.endStateHash, b.endStateHash);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.gestures, b.gestures);
    EXPECT_EQ(a.scenesEntered, b.scenesEntered);
    // Keeps the comparisons above meaningful: they should cover scene changes as well, not just
    // presses on one screen.
    EXPECT_GT(a.scenesEntered.size(), 1u) << "the monkey never left the main menu";

    const MonkeyResult other = Monkey::run(options("MainMenu", 12, 150));
    EXPECT_NE(other.eventLogHash, a.eventLogHash);
    EXPECT_NE(other.endStateHash, a.endStateHash);
    std::filesystem::remove_all(first.dataDir);
}

// Every scene played from the same seed once got the same gestures, so five game runs that
// looked alike were one run five times over; each scene now has its own seed drawn from it.
TEST(MonkeyReplay, TwoScenesWithTheSameSeedGetDifferentGestures) {
    // Both scenes build the same screen, so a difference between their event logs comes from the
    // seeds and not from what there was to press.
    const auto twins = [](platform::SceneRegistry& registry) {
        for (const char* name : {"TwinA", "TwinB"}) {
            registry.add(name, [](platform::Engine& engine) {
                const ui::ScreenKit kit(engine);
                kit.menuScreen("Twin");
            });
        }
    };
    MonkeyOptions a = options("TwinA", 3, 60);
    MonkeyOptions b = options("TwinB", 3, 60);
    a.extraScenes = twins;
    b.extraScenes = twins;
    const MonkeyResult first = Monkey::run(a);
    const MonkeyResult second = Monkey::run(b);
    ASSERT_TRUE(first.passed) << Monkey::report(a, first);
    EXPECT_NE(first.eventLogHash, second.eventLogHash);
    EXPECT_NE(Monkey::sceneSeed(3, "TwinA"), Monkey::sceneSeed(3, "TwinB"));
    EXPECT_EQ(Monkey::sceneSeed(3, "TwinA"), Monkey::sceneSeed(3, "TwinA"));
    std::filesystem::remove_all(a.dataDir);
    std::filesystem::remove_all(b.dataDir);
}

// A run that has wandered off its starting scene is brought back to it.
TEST(MonkeyReplay, AMonkeyThatLeftItsSceneIsBroughtBack) {
    const auto leaving = [](platform::SceneRegistry& registry) {
        registry.add("Leaves", [](platform::Engine& engine) {
            const ui::ScreenKit kit(engine);
            platform::SceneObject& canvas = kit.menuScreen("Leaves");
            kit.button(canvas, "Away", "Away", "button-play", {0, 0},
                       [] { platform::Engine::current()->loadScene("Elsewhere"); });
        });
        // This fixture adds no button that leads back, so the return is left to the monkey.
        registry.add("Elsewhere", [](platform::Engine& engine) {
            const ui::ScreenKit kit(engine);
            kit.menuScreen("Elsewhere");
        });
    };
    MonkeyOptions o = options("Leaves", 4, 200);
    o.extraScenes = leaving;
    o.returnAfter = 3;
    const MonkeyResult result = Monkey::run(o);
    ASSERT_TRUE(result.passed) << Monkey::report(o, result);
    EXPECT_GT(result.returnsToStart, 0);
    // Never more than three gestures in a row elsewhere.
    EXPECT_GT(result.gesturesPerScene.at("Elsewhere"), 0u);
    // Each stay elsewhere lasts at most returnAfter = 3 gestures and ends in a return, except
    // perhaps a last one cut off by the end of the run, hence the + 1. With 4 returns the limit is
    // 3 * 5 = 15.
    EXPECT_LE(result.gesturesPerScene.at("Elsewhere"),
              3u * (static_cast<std::uint64_t>(result.returnsToStart) + 1));
    std::filesystem::remove_all(o.dataDir);
}

// Screens with one big button that does something wrong (or right) when pressed.
void faultyScreen(platform::Engine& engine, std::function<void()> pressed) {
    const ui::ScreenKit kit(engine);
    platform::SceneObject& canvas = kit.menuScreen("Fixture");
    kit.button(canvas, "Press", "Press", "button-play", {0, 0}, std::move(pressed));
}

void writeBrokenSave() {
    // The text breaks off inside a key, so no JSON parser can accept it. The temporary stream
    // replaces the old contents and closes at the end of the statement, which puts the broken file
    // on disk before the check that follows the event.
    std::ofstream(stickers::StickersManager::Instance().savegameFilepath) << "{\"Items\":[{\"sti";
}

// Under AddressSanitizer a read after free, so that its report is what ends the process;
// elsewhere a memory fault.
void crash() {
#if defined(__SANITIZE_ADDRESS__)
    int* freed = new int(7);
    delete freed;
    // The volatile read has to be carried out, so the optimizer cannot drop it and with it the
    // report the test waits for.
    volatile int* const stale = freed;
    platform::Log::info("read " + std::to_string(*stale));
#else
    std::raise(SIGSEGV);
#endif
}

void askToReset() {
    // The reset is the same call the LosesStickers fixture makes directly; here it runs from the
    // dialog's callback, and that confirmation is what makes the loss acceptable to the monkey.
    platform::ConfirmDialog::show({"Reset progress", "Sure?", "OK", "Cancel"},
                                  [] { stickers::StickersManager::Instance().ResetData(); });
}

// The tests pick these scenes by name, and the name also goes into the scene's seed, so renaming
// one changes the gestures it gets.
void fixtures(platform::SceneRegistry& registry) {
    registry.add("LogsAnError", [](platform::Engine& engine) {
        faultyScreen(engine, [] { platform::Log::error("The press went wrong"); });
    });
    registry.add("LosesStickers", [](platform::Engine& engine) {
        faultyScreen(engine, [] { stickers::StickersManager::Instance().ResetData(); });
    });
    registry.add("BreaksTheSave",
                 [](platform::Engine& engine) { faultyScreen(engine, writeBrokenSave); });
    registry.add("Crashes", [](platform::Engine& engine) { faultyScreen(engine, crash); });
    registry.add("AsksToReset", [](platform::Engine& engine) { faultyScreen(engine, askToReset); });
}

TEST(MonkeyChecks, EachFaultIsCaughtAtItsEventAndReplaysThere) {
    // `check` has to equal the reported name exactly, while `detail` need only occur somewhere in
    // the message.
    const struct {
        const char* scene;
        const char* check;
        const char* detail;
    } cases[] = {
        {"LogsAnError", "error log", "The press went wrong"},
        {"LosesStickers", "stickers", "without a confirmed reset"},
        {"BreaksTheSave", "save file", "does not parse"},
    };
    for (const auto& c : cases) {
        MonkeyOptions o = options(c.scene, 5, 500);
        o.extraScenes = fixtures;
        const MonkeyResult result = Monkey::run(o);
        ASSERT_FALSE(result.passed) << c.scene;
        EXPECT_EQ(result.failedCheck, c.check) << c.scene;
        EXPECT_NE(result.detail.find(c.detail), std::string::npos) << result.detail;
        const std::string report = Monkey::report(o, result);
        // Events count from 0 but --events is a number of gestures, so the command needs one more:
        // a failure at event 41 replays with --events 42.
        EXPECT_NE(report.find("--seed 5 --events " + std::to_string(result.failedEvent + 1) +
                              " --scene " + c.scene),
                  std::string::npos)
            << report;

        // Replayed up to the failing event, the same fault comes at the same event.
        o.events = result.failedEvent + 1;
        const MonkeyResult replay = Monkey::run(o);
        EXPECT_FALSE(replay.passed) << c.scene;
        EXPECT_EQ(replay.failedEvent, result.failedEvent) << c.scene;
        // Equal hashes also show that the limit on events does not influence the gestures, as the
        // first run was allowed 500 and the replay stops right after the failure.
        EXPECT_EQ(replay.eventLogHash, result.eventLogHash) << c.scene;
        std::filesystem::remove_all(o.dataDir);
    }
}

// A crash (here a memory fault; in the sanitized build the sanitizer's report) names the seed,
// scene and gesture that caused it, with the command that replays it.
TEST(MonkeyChecks, ACrashTellsWhereToReplayIt) {
    // In this style the child process starts the test binary afresh instead of going on from a
    // fork, which avoids inheriting locks held by other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MonkeyOptions o = options("Crashes", 5, 500);
    o.extraScenes = fixtures;
    // The run dies in the child, and the pattern is matched against what the child wrote to
    // stderr. The seed is the 5 from the options, not the one sceneSeed draws from it, because the
    // replay command draws it again. The event number stays open, since it depends on when the
    // button is hit.
    EXPECT_DEATH(Monkey::run(o),
                 "monkey: died in seed 5, scene Crashes, event [0-9]+ of 500 \\([a-z -]+\\); "
                 "replay: scripts/monkey.sh --seed 5 --events [0-9]+ --scene Crashes");
    std::filesystem::remove_all(o.dataDir);
}

TEST(MonkeyChecks, AConfirmedResetMayTakeStickersAway) {
    MonkeyOptions o = options("AsksToReset", 5, 300);
    o.extraScenes = fixtures;
    const MonkeyResult result = Monkey::run(o);
    EXPECT_TRUE(result.passed) << Monkey::report(o, result);
    // Both counts have to be above zero, or the run could pass without a reset ever having been
    // confirmed or turned down.
    EXPECT_GT(result.confirmedResets, 0);
    EXPECT_GT(result.cancelledConfirmations, 0);
    std::filesystem::remove_all(o.dataDir);
}

TEST(MonkeyLogWatcher, TellsHowManyLinesWentByUnseen) {
    // Keeps the flood of lines out of the test's output. The echo is switched back on before the
    // ASSERT below, which would leave the function early on a failure.
    platform::Log::setEcho(false);
    monkey::LogWatcher watcher;
    platform::Log::info("before the flood");
    // Takes the first line, so the watcher is up to date and the count of missed lines starts from
    // the flood.
    EXPECT_EQ(watcher.takeNews().entries.size(), 1u);
    for (std::size_t i = 0; i < platform::Log::kSinkCapacity + 7; ++i) {
        platform::Log::info("line " + std::to_string(i));
    }
    const monkey::LogWatcher::News news = watcher.takeNews();
    platform::Log::setEcho(true);
    EXPECT_EQ(news.missed, 7u);
    ASSERT_EQ(news.entries.size(), platform::Log::kSinkCapacity);
    EXPECT_EQ(news.entries.front().message, "line 7");
    // Taking the news uses it up, so a second call with nothing logged in between comes back
    // empty.
    EXPECT_TRUE(watcher.takeNews().entries.empty());
}

}  // namespace
