/*
 * Tests the engine's links to the system around it: opening web addresses, choosing a language,
 * confirmation dialogs, the analytics log, crash reports and the log viewer. Outside effects are
 * replaced or confined: a fake launcher and a fake responder stand in for the browser and the
 * dialog, files go to temporary folders, and crashes happen in child processes. The launcher, the
 * responder and the log are shared by the whole process, so tests that use them clear or reset
 * them around their checks.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/Analytics.h"
#include "platform/system/ConfirmDialog.h"
#include "platform/system/CrashHandler.h"
#include "platform/system/LogViewerModel.h"
#include "platform/system/SystemLanguage.h"
#include "platform/system/UrlOpener.h"

using platform::Log;
using platform::LogLevel;

namespace {

TEST(UrlOpenerTest, OpensOnlyWebAddressesAndRefusesTheRestWithAWarning) {
    std::vector<std::string> launched;
    // The fake launcher only records the address, so no browser starts. It refers to a local list
    // and therefore has to be removed before the test returns.
    platform::UrlOpener::setLauncher([&launched](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    const std::map<std::string, bool> cases{
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/", true},
        {"file:///etc/passwd", false},
        {"file://localhost/home", false},
        {"javascript:alert(1)", false},
        {"intent://scan", false},
        {"httpx://example.org", false},
        {"https:/example.org", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        // Both records are emptied for each address, so the counts below belong to this one alone:
        // either one launch and no warning, or no launch and one warning.
        Log::clear();
        launched.clear();
        EXPECT_EQ(platform::UrlOpener::open(url), allowed);
        EXPECT_EQ(launched.size(), allowed ? 1u : 0u);
        EXPECT_EQ(Log::count(LogLevel::Warning), allowed ? 0u : 1u);
    }
    Log::clear();
    EXPECT_FALSE(platform::UrlOpener::open("file:///home/child/secret.txt"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning,
                              "Refused to open the address \"file:///home/child/secret.txt\": "
                              "only http and https addresses are opened"));
    platform::UrlOpener::resetLauncher();
}

// A headless run (a test, the monkey tapping the privacy button) must not start a browser.
TEST(UrlOpenerTest, WithoutADisplayNothingIsLaunched) {
    platform::UrlOpener::resetLauncher();
    // The test makes sense only while SDL video is off. With the real launcher back in place,
    // going on with a display could start a browser, so the assertion stops here.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    Log::clear();
    EXPECT_FALSE(platform::UrlOpener::open("https://example.org/privacy"));
    EXPECT_TRUE(
        Log::contains(LogLevel::Info, "Not opening \"https://example.org/privacy\": no display"));
}

TEST(SystemLanguageTest, TakesTheFirstLanguageByPosixPrecedence) {
    using Env = std::map<std::string, std::string>;
    // The table fixes the precedence LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE is a list,
    // where C is passed over: \"C:sl_SI\" gives sl. A C in LC_ALL settles the matter instead:
    // LANG=sl_SI below it is not consulted and the result is en.
    const std::vector<std::pair<Env, std::string>> cases{
        {{}, "en"},
        {{{"LANG", "sl_SI.UTF-8"}}, "sl"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "sl_SI"}}, "sl"},
        {{{"LC_MESSAGES", "de_DE"}, {"LC_ALL", "SL_si.utf8"}}, "sl"},
        {{{"LC_ALL", "sl_SI"}, {"LANGUAGE", "fr:de"}}, "fr"},
        {{{"LANGUAGE", "C:sl_SI"}, {"LANG", "de"}}, "sl"},
        {{{"LANGUAGE", ""}, {"LANG", "sl"}}, "sl"},
        {{{"LC_ALL", "C"}, {"LANG", "sl_SI"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "sl@latin"}}, "sl"},
        {{{"LANG", "slv_SI"}}, "en"},  // three-letter codes are not ours
    };
    for (const auto& [env, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(env));
        // Stands in for getenv, with null for an unset variable, so the test neither reads nor
        // changes the real environment. The pointers stay valid because the table outlives the
        // call.
        const auto lookup = [&env](const char* name) -> const char* {
            const auto found = env.find(name);
            return found == env.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(platform::SystemLanguage::fromEnvironment(lookup), expected);
    }
}

TEST(ConfirmDialogTest, TheResponderSeesTheQuestionAndItsAnswerPicksTheAction) {
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        platform::ConfirmDialog::Request seen;
        // The responder writes into a local of this pass. The next pass replaces it, and
        // clearResponder after the loop drops the last one before it could be called with that
        // local gone.
        platform::ConfirmDialog::setResponder([&seen, answer](const auto& request) {
            seen = request;
            return answer;
        });
        int confirmed = 0;
        int cancelled = 0;
        platform::ConfirmDialog::show(
            {"Ponastavi igro", "Ali ste prepričani?", "Da", "Prekliči"},
            [&confirmed] { ++confirmed; }, [&cancelled] { ++cancelled; });
        EXPECT_EQ(seen.title, "Ponastavi igro");
        EXPECT_EQ(seen.message, "Ali ste prepričani?");
        EXPECT_EQ(seen.confirmText, "Da");
        EXPECT_EQ(seen.cancelText, "Prekliči");
        EXPECT_EQ(confirmed, answer ? 1 : 0);
        EXPECT_EQ(cancelled, answer ? 0 : 1);
    }
    // Headless with no one to answer: never confirmed.
    platform::ConfirmDialog::clearResponder();
    bool confirmed = false;
    // No cancel action is passed here; it may be left out.
    platform::ConfirmDialog::show({"Reset progress", "Sure?", "OK", "Cancel"},
                                  [&confirmed] { confirmed = true; });
    EXPECT_FALSE(confirmed);
}

TEST(AnalyticsTest, StartsWithoutBlockingAndKeepsScreensInALocalLog) {
    TempFolder folder;
    platform::EngineConfig config;
    config.dataDir = folder / "data";
    platform::Engine engine(config);
    auto& analytics = platform::Analytics::of(engine);

    std::vector<platform::Analytics::Status> answers;
    analytics.checkAndFixDependencies([&answers](auto status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty());  // the answer never comes inside the call
    // One step of the engine delivers the waiting answer.
    engine.step(1.0f / 60.0f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], platform::Analytics::Status::Available);
    ASSERT_TRUE(analytics.defaultApp());

    analytics.logCurrentScreen("MainMenu", "MainMenu");
    analytics.logCurrentScreen("HouseGame", "HouseGame");
    const std::string log = TempFolder::read(folder / "data" / "analytics.log");
    const auto start = log.find(" start\n");
    const auto menu = log.find(" screen MainMenu class MainMenu\n");
    const auto house = log.find(" screen HouseGame class HouseGame\n");
    EXPECT_NE(start, std::string::npos) << log;
    // A failed find gives npos, the largest value. If the menu line were missing, the next
    // comparison would fail, so the chain proves all three lines present and in order.
    EXPECT_LT(start, menu);
    EXPECT_LT(menu, house);
    EXPECT_NE(house, std::string::npos) << log;
}

TEST(AnalyticsTest, AnUnwritableLogReportsUnavailable) {
    TempFolder folder;
    // A plain file where the log's folder should be makes the path impossible to open, even for
    // root, whom permissions would not stop.
    TempFolder::write(folder / "not-a-folder", "");
    platform::Analytics analytics(folder / "not-a-folder" / "analytics.log");
    std::vector<platform::Analytics::Status> answers;
    analytics.checkAndFixDependencies([&answers](auto status) { answers.push_back(status); });
    // This analytics object has no engine to step, so the test ends the frame by hand to get the
    // answer.
    analytics.endOfFrame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], platform::Analytics::Status::Unavailable);
    EXPECT_FALSE(analytics.defaultApp());
}

// A FIFO as the analytics log once held the start for good, waiting for a reader; a device there
// is no log either.
TEST(AnalyticsTest, ALogThatIsNoRegularFileReportsUnavailableAtOnce) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo.log").c_str(), 0644), 0);
    // Writing to /dev/null succeeds, so being able to open and write is not enough: the kind of
    // file has to be checked.
    std::filesystem::create_symlink("/dev/null", folder / "null.log");
    for (const char* name : {"fifo.log", "null.log"}) {
        SCOPED_TRACE(name);
        platform::Analytics analytics(folder / name);
        std::vector<platform::Analytics::Status> answers;
        analytics.checkAndFixDependencies([&answers](auto status) { answers.push_back(status); });
        analytics.endOfFrame();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], platform::Analytics::Status::Unavailable);
    }
}

using CrashHandlerDeathTest = ::testing::Test;

TEST(CrashHandlerDeathTest, AFatalSignalLeavesAReportAndStillEndsTheProcess) {
    const std::pair<int, const char*> cases[] = {{SIGABRT, "SIGABRT"}, {SIGSEGV, "SIGSEGV"}};
    for (const auto& [signal, name] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        // The block runs in a child process, so the signal ends that child and the test can go on
        // to read the report. The last argument is matched against what the child printed to
        // stderr.
        EXPECT_EXIT(
            {
                platform::CrashHandler::install(folder.path());
                std::raise(signal);
            },
            // Killed by the signal, or by the sanitizer's own handler that it was handed on to.
            [](int status) { return WIFSIGNALED(status) || WEXITSTATUS(status) != 0; },
            "report written to");
        const std::string report = TempFolder::read(folder / "crash-report.txt");
        EXPECT_NE(report.find(std::string("signal: ") + name), std::string::npos) << report;
        EXPECT_NE(report.find("backtrace:\n"), std::string::npos) << report;
        // At least one frame line follows the heading.
        EXPECT_GT(report.size(), report.find("backtrace:\n") + 12) << report;
    }
}

// A FIFO at the report's name once held the crashing process for good (no reader ever came), and
// a link there had its target written over; neither may keep the process from dying of its signal.
TEST(CrashHandlerDeathTest, AReportNameThatIsNoRegularFileIsLeftAloneAndTheProcessStillEnds) {
    enum class Kind { Fifo, Link };
    for (const Kind kind : {Kind::Fifo, Kind::Link}) {
        SCOPED_TRACE(kind == Kind::Fifo ? "FIFO" : "link");
        TempFolder folder;
        const auto report = folder / "crash-report.txt";
        if (kind == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(report.c_str(), 0644), 0);
        } else {
            // The temporary stream is closed at the end of this statement, so the text is on file
            // before the crash.
            std::ofstream(folder / "keep.txt") << "kept";
            std::filesystem::create_symlink(folder / "keep.txt", report);
        }
        // The message must tell that no report was made, and the process must still end by the
        // signal or with a failing status.
        EXPECT_EXIT(
            {
                platform::CrashHandler::install(folder.path());
                std::raise(SIGABRT);
            },
            [](int status) { return WIFSIGNALED(status) || WEXITSTATUS(status) != 0; },
            "no report could be written to");
        // Only the link has a target to compare. Reading the FIFO here would wait for a writer.
        if (kind == Kind::Link) {
            EXPECT_EQ(TempFolder::read(folder / "keep.txt"), "kept");
        }
    }
}

TEST(LogViewerModelTest, ShowsTheLatestLinesAndOpensByCodeOrByItsGestureUnlessSwitchedOff) {
    platform::Engine engine;
    auto& viewer = platform::LogViewerModel::of(engine);
    // Keeps the three sample entries out of the test's output. Echo is a shared setting, so it is
    // turned on again once they are logged.
    Log::setEcho(false);
    Log::clear();
    Log::info("one");
    Log::warning("two");
    Log::error("three");
    Log::setEcho(true);
    // Of three entries the last two come back, oldest first, each with its level put before the
    // text.
    const auto lines = viewer.recentLines(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "warning: two");
    EXPECT_EQ(lines[1].text, "error: three");
    EXPECT_EQ(lines[1].level, LogLevel::Error);

    EXPECT_FALSE(viewer.isOpen());
    // The switch governs the gesture alone: gestureMade does nothing now, while open still works.
    viewer.setOpeningGestureEnabled(false);
    viewer.gestureMade();
    EXPECT_FALSE(viewer.isOpen());
    viewer.open();
    EXPECT_TRUE(viewer.isOpen());
    viewer.close();
    viewer.setOpeningGestureEnabled(true);
    viewer.gestureMade();
    EXPECT_TRUE(viewer.isOpen());
}

}  // namespace
