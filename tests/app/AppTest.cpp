/*
 * Tests the command line parser, the log's split between console and file, and short headless runs
 * of the whole program through App::main. The runs are judged by their exit codes, by the log and
 * by the files they leave. App::main is called inside the test process, so the log's console
 * level, the environment and TouchProbe's record carry over from one test to the next. That is why
 * tests clear such state before they use it or put it back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneRegistry.h"
#include "platform/system/DataFolderLock.h"

using app::App;
using app::CommandLine;

namespace {

// A path of this test process's own: runs of the suite side by side (two checkouts on one
// machine) would otherwise share data folders, and one copy's lock fails the other.
std::filesystem::path scratch(const std::string& name) {
    struct Folder {
        std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                     ("pemmo-app-tests-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            // The overload with an error_code reports a failed removal instead of throwing; an
            // exception leaving a destructor would end the process.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    // Built at the first call and destroyed at normal process exit, which removes the folder with
    // whatever the tests left in it.
    static const Folder folder;
    return folder.path / name;
}

std::filesystem::path tempFile(const std::string& name, const std::string& text) {
    const auto path = scratch(name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path reaches code that reads the file.
    std::ofstream(path) << text;
    return path;
}

TEST(CommandLineTest, ReadsEveryOption) {
    const std::vector<std::string> args{
        "--headless", "--frames",        "120",          "--seed",  "7",
        "--window",   "800x600",         "--fullscreen", "--scene", "MainMenu",
        "--data-dir", "/tmp/p",          "--log-file",   "/tmp/l",  "--replay",
        "/tmp/r",     "--startup-delay", "0.5",          "--marks", "/tmp/m",
        "--verbose"};
    std::string error;
    const auto options = CommandLine::parse(args, error);
    // Has to be an ASSERT: the checks below dereference options, which is empty after a failed
    // parse.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_EQ(options->frames, 120u);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
    EXPECT_EQ(options->scene, "MainMenu");
    EXPECT_EQ(options->dataDir, "/tmp/p");
    EXPECT_EQ(options->logFile, "/tmp/l");
    EXPECT_EQ(options->replayFile, "/tmp/r");
    // 0.5 has an exact binary form, so plain equality is enough for this float.
    EXPECT_EQ(options->startupDelay, 0.5f);
    EXPECT_EQ(options->marksFile, "/tmp/m");
    EXPECT_TRUE(options->verbose);
}

TEST(CommandLineTest, DefaultsToATabletSizedWindow) {
    std::string error;
    const auto options = CommandLine::parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 1280);
    EXPECT_EQ(options->height, 800);
    EXPECT_FALSE(options->headless);
}

TEST(CommandLineTest, BadOptionsAreRefusedWithExitCode2) {
    // The cases cover an unknown option, a missing value, numbers that are malformed or out of
    // range, names and paths that do not exist, and empty values. Those that name a scene or a
    // file also carry --headless, so one accepted by mistake would not open a window.
    const std::vector<std::vector<std::string>> cases{
        {"--bogus"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--window", "800"},
        {"--window", "10x10"},
        {"--seed", "-1"},
        {"--scene", "Nowhere", "--headless"},
        {"--replay", "/no/such/file", "--headless"},
        {"--startup-delay", "-1"},
        {"--startup-delay", "soon"},
        {"--startup-delay", "inf"},
        {"--marks"},
        {"--marks", "/no/such/folder/marks.txt", "--headless"},
        // An empty value (an unset variable in a script) was ignored, and an empty --data-dir
        // played on the real progress.
        {"--data-dir", "", "--headless"},
        {"--scene", "", "--headless"},
        {"--replay", "", "--headless"},
        {"--log-file", "", "--headless"},
        {"--screenshot", "", "--headless"},
        {"--marks", "", "--headless"},
        // A folder played as an empty replay.
        {"--replay", ::testing::TempDir(), "--headless"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(App::main(args), App::kExitUsage) << args[0] << " " << args[1];
    }
}

// What the console shows, with everything still reaching the log file and the viewer's sink.
TEST(LogTest, TheConsoleShowsWarningsAndErrorsWhileTheFileAndSinkKeepEveryLine) {
    using platform::Log;
    using platform::LogLevel;
    const auto file = scratch("pemmo-console.log");
    // The file's whole text is compared at the end, so lines from an earlier pass in the same
    // process must not be in it.
    std::filesystem::remove(file);
    ASSERT_TRUE(Log::openFile(file));
    Log::clear();
    std::ostringstream console;
    // Captures what goes to std::cerr. No ASSERT may stand between here and the line that puts the
    // old buffer back: its early return would leave std::cerr writing to a destroyed buffer.
    std::streambuf* const stderrBuffer = std::cerr.rdbuf(console.rdbuf());
    const LogLevel before = Log::consoleLevel();
    Log::setConsoleLevel(LogLevel::Warning);
    Log::info("an info line");
    Log::warning("a warning line");
    Log::error("an error line");
    Log::setConsoleLevel(LogLevel::Info);
    Log::info("a verbose line");
    Log::setConsoleLevel(before);
    std::cerr.rdbuf(stderrBuffer);
    // Closed before it is read back, so that lines still held in a buffer are in the file.
    Log::closeFile();

    // The first info line is missing here because the level was Warning when it was logged; the
    // one after the switch to Info appears. Info lines carry no prefix.
    EXPECT_EQ(console.str(), "warning: a warning line\nerror: an error line\na verbose line\n");
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written,
              "an info line\nwarning: a warning line\nerror: an error line\na verbose line\n");
    EXPECT_TRUE(Log::contains(LogLevel::Info, "an info line"));
    // One entry for each of the four calls since Log::clear, whatever the console level was at the
    // time.
    EXPECT_EQ(Log::entries().size(), 4u);
}

TEST(AppTest, TheProgramShowsWarningsOnTheConsoleAndEverythingWithVerbose) {
    using platform::LogLevel;
    const auto dataDir = scratch("pemmo-verbose");
    const LogLevel before = platform::Log::consoleLevel();
    const std::vector<std::string> run{"--headless", "--frames", "1", "--data-dir",
                                       dataDir.string()};
    ASSERT_EQ(App::main(run), App::kExitOk);
    // App::main leaves the level it chose in place, so it can be read after the run. The level
    // from before the test is put back at the end.
    EXPECT_EQ(platform::Log::consoleLevel(), LogLevel::Warning);
    std::vector<std::string> verbose = run;
    verbose.push_back("--verbose");
    ASSERT_EQ(App::main(verbose), App::kExitOk);
    EXPECT_EQ(platform::Log::consoleLevel(), LogLevel::Info);
    platform::Log::setConsoleLevel(before);
    std::filesystem::remove_all(dataDir);
}

// Arguments for a run of two frames. The scene "Empty" is registered by emptyScene, so the two are
// handed to App::main together.
std::vector<std::string> headlessProbe(const std::filesystem::path& dataDir) {
    return {"--headless", "--frames", "2",          "--seed",        "1",
            "--scene",    "Empty",    "--data-dir", dataDir.string()};
}

void emptyScene(platform::SceneRegistry& scenes) {
    scenes.add("Empty", [](platform::Engine& engine) { engine.createObject("Nothing"); });
}

// A screenshot the disk could not take was reported as written.
TEST(AppTest, AScreenshotThatCannotBeWrittenIsAFailure) {
    const auto dataDir = scratch("pemmo-shot");
    std::vector<std::string> args = headlessProbe(dataDir);
    // On Linux /dev/full can be opened like a file but answers writes with "no space left", so the
    // failure comes while writing and not at opening.
    args.insert(args.end(), {"--screenshot", "/dev/full"});
    EXPECT_EQ(App::main(args, emptyScene), App::kExitFailure);
    std::filesystem::remove_all(dataDir);
}

// Two copies on one data folder lost stickers, each saving only what it held itself. The second
// copy now says so and stops with its own exit code; once the first is gone it starts.
TEST(AppTest, ASecondCopyOnTheSameDataFolderStopsWithItsOwnExitCode) {
    const auto dataDir = scratch("pemmo-two-copies");
    std::filesystem::create_directories(dataDir);
    {
        // This process takes the lock itself and plays the first copy. The lock belongs to first
        // and is given up at the closing brace, before the run that has to succeed. The refusal
        // must therefore also work between two holders in one process.
        platform::DataFolderLock::Outcome outcome{};
        std::string message;
        const auto first = platform::DataFolderLock::take(dataDir, outcome, message);
        ASSERT_TRUE(first) << message;
        EXPECT_EQ(App::main(headlessProbe(dataDir), emptyScene), App::kExitDataFolderInUse);
    }
    EXPECT_EQ(App::main(headlessProbe(dataDir), emptyScene), App::kExitOk);
    std::filesystem::remove_all(dataDir);
}

TEST(AppTest, TheDataFolderComesFromTheEnvironmentBeforeTheDesktopDefault) {
    // The value is copied because setenv may invalidate the pointer getenv returned. The null test
    // keeps an unset variable apart from one set to an empty text.
    const char* saved = std::getenv("PEMMO_DATA_DIR");
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    ::setenv("PEMMO_DATA_DIR", "/tmp/pemmo-env-test", 1);
    // With both variables set, PEMMO_DATA_DIR wins and is used exactly as given.
    EXPECT_EQ(App::defaultDataDir(), "/tmp/pemmo-env-test");
    ::unsetenv("PEMMO_DATA_DIR");
    // The fallback adds a folder of the program's own below XDG_DATA_HOME.
    EXPECT_EQ(App::defaultDataDir(), "/tmp/xdg-test/pemmo");
    ::unsetenv("XDG_DATA_HOME");
    if (saved != nullptr) {
        ::setenv("PEMMO_DATA_DIR", savedValue.c_str(), 1);
    }
}

TEST(AppTest, AMalformedReplayFileExitsWith2) {
    // The first line is well formed and the second has an unknown action, so one bad line is
    // enough to refuse the whole replay.
    const auto replay = tempFile("bad.replay", "1 down 0 10 10\n2 wiggle 0 10 10\n");
    EXPECT_EQ(App::main({"--headless", "--replay", replay.string()}), App::kExitUsage);
}

// Notes the primary pointer's state on every frame something happens.
class TouchProbe : public platform::Component {
public:
    // App::main creates the engine and the component out of the test's reach, so the record is
    // kept by the class and can still be read after the run.
    static std::vector<std::string>& seen() {
        static std::vector<std::string> s;
        return s;
    }

protected:
    // Adds lines such as "5 down 100,200", with the coordinates cut to whole numbers. A frame can
    // add several, in the order down, up, fingers.
    void onTick() override {
        const auto& in = engine().input();
        const auto frame = std::to_string(engine().time().frameCount());
        const auto at = std::to_string(static_cast<int>(in.pointerPosition().x)) + "," +
                        std::to_string(static_cast<int>(in.pointerPosition().y));
        if (in.pointerDown()) {
            seen().push_back(frame + " down " + at);
        }
        if (in.pointerUp()) {
            seen().push_back(frame + " up " + at);
        }
        if (in.pointers().size() > 1) {
            seen().push_back(frame + " fingers " + std::to_string(in.pointers().size()));
        }
    }
};

TEST(AppTest, ReplayedTouchesReachAComponentOnTheFramesTheyName) {
    // A replay line gives the frame, the action, the finger and the position; the line starting
    // with # is passed over.
    const auto replay = tempFile("probe.replay",
                                 "# tap, then two fingers\n"
                                 "5 down 0 100 200\n"
                                 "7 up 0 120 210\n"
                                 "10 down 0 50 60\n"
                                 "10 down 1 400 300\n"
                                 "11 up 1 400 300\n"
                                 "12 up 0 50 60\n");
    TouchProbe::seen().clear();
    const auto dataDir = scratch("pemmo-data");
    const int code = App::main({"--headless", "--frames", "15", "--seed", "1", "--scene", "Probe",
                                "--data-dir", dataDir.string(), "--replay", replay.string()},
                               [](platform::SceneRegistry& scenes) {
                                   scenes.add("Probe", [](platform::Engine& engine) {
                                       engine.createObject("Probe").addComponent<TouchProbe>();
                                   });
                               });
    EXPECT_EQ(code, App::kExitOk);
    // The second finger's press on frame 10 and release on frame 11 make no down or up line, since
    // those follow the first finger; it shows in the count alone. A finger still counts on the
    // frame it lifts, hence "11 fingers 2", and is gone on frame 12.
    EXPECT_EQ(TouchProbe::seen(),
              (std::vector<std::string>{"5 down 100,200", "7 up 120,210", "10 down 50,60",
                                        "10 fingers 2", "11 fingers 2", "12 up 50,60"}));
    // The test did not create this folder; the run had to.
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Info, "Scene entered: Probe"));
}

}  // namespace

namespace {

// Returns the names in file order and checks on the way that the times do not go backwards; equal
// times pass. Reading stops at the first pair that does not parse, and a missing file gives an
// empty list.
std::vector<std::string> markNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string name;
    long long at = 0;
    long long previous = 0;
    while (in >> name >> at) {
        EXPECT_GE(at, previous) << name << " comes before the mark ahead of it";
        previous = at;
        names.push_back(name);
    }
    return names;
}

}  // namespace

TEST(AppTest, WithNoStartUpDelayTheMainMenuIsReachedAndMarked) {
    const auto dir = scratch("pemmo-marks");
    std::filesystem::create_directories(dir);
    const auto marks = dir / "marks.txt";
    const std::vector<std::string> run{
        "--headless", "--frames",    "60", "--seed", "1", "--data-dir", (dir / "data").string(),
        "--marks",    marks.string()};

    // The start-up screen's own wait outlasts a second of frames.
    ASSERT_EQ(App::main(run), App::kExitOk);
    EXPECT_EQ(markNames(marks), std::vector<std::string>{"first-frame"});

    std::vector<std::string> noDelay = run;
    noDelay.insert(noDelay.end(), {"--startup-delay", "0"});
    ASSERT_EQ(App::main(noDelay), App::kExitOk);
    // Both runs write to the same marks file. The exact list also shows that the second run
    // replaced the first one's marks: had it added to them, "first-frame" would stand there twice.
    EXPECT_EQ(markNames(marks),
              (std::vector<std::string>{"first-frame", "menu-interactive", "menu-settled"}));
    std::filesystem::remove_all(dir);
}
