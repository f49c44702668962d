// pemmo-monkey: a long seeded monkey run over one scene or all of them.
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Monkey.h"
#include "app/App.h"
#include "platform/SceneRegistry.h"
#include "scenes/SceneCatalog.h"

namespace {

// The defaults named in this text are typed by hand, so they change together with the code: the
// million events with the value set at the start of main, the 5 with Monkey::kGameReturnAfter, and
// the seed, scene and window with MonkeyOptions.
constexpr const char* kUsage =
    "usage: pemmo-monkey [--events N] [--seed S] [--scene NAME|all] [--window WxH] [--data-dir "
    "DIR]\n"
    "                    [--return-after N] [--trace]\n"
    "  --events N    gestures to play in each scene (default 1000000)\n"
    "  --seed S      seed of the run (default 1)\n"
    "  --scene NAME  the scene to start in (default StartUp); all: every scene in turn\n"
    "  --window WxH  the screen size in pixels (default 1280x800)\n"
    "  --data-dir    the data folder to use (emptied first; default a fresh temporary one)\n"
    "  --return-after N  gestures outside the starting scene before the monkey brings it back\n"
    "                (default: 5 for a game's scene, never for the others; 0: never)\n"
    "  --trace       print every gesture and input\n";

// The whole text has to be one unsigned decimal number. from_chars skips no blanks and takes no
// sign, so " 5", "+5" and "-5" fail, as do an empty text and a value past 64 bits. The check on
// `end` rejects leftovers: "12x" stops at the x and returns false, though `out` already holds 12,
// so a caller must not use `out` after a false.
bool parseNumber(std::string_view text, std::uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Status 2 keeps a bad command line apart from a failed run, for which main returns 1.
int usage(const std::string& message) {
    std::cerr << "pemmo-monkey: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    monkey::MonkeyOptions options;
    options.events = 1000000;
    options.assetDir = app::App::assetDir();
    options.progress = &std::cerr;
    bool everyScene = false;
    // Left empty until --return-after is given, so that an explicit 0 (never bring the scene back)
    // differs from no option at all (the default chosen per scene below).
    std::optional<std::uint64_t> returnAfter;
    std::filesystem::path dataDir;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that wants a value but stands last matches none of its branches and ends in
        // the final else, hence "incomplete" in that message.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--trace") {
            options.trace = &std::cout;
        } else if (arg == "--events" && hasValue) {
            if (!parseNumber(args[++i], options.events)) {
                return usage("--events wants a whole number");
            }
        } else if (arg == "--seed" && hasValue) {
            if (!parseNumber(args[++i], options.seed)) {
                return usage("--seed wants a whole number");
            }
        } else if (arg == "--scene" && hasValue) {
            options.scene = args[++i];
            everyScene = options.scene == "all";
        } else if (arg == "--window" && hasValue) {
            const std::string& size = args[++i];
            const std::size_t x = size.find('x');
            std::uint64_t w = 0;
            std::uint64_t h = 0;
            // The test for a missing x comes first because npos + 1 would wrap to 0 and parse the
            // whole text as the height. "1280x" fails through its empty second half. The upper
            // limit also keeps both casts to int below in range.
            if (x == std::string::npos || !parseNumber(std::string_view(size).substr(0, x), w) ||
                !parseNumber(std::string_view(size).substr(x + 1), h) || w == 0 || h == 0 ||
                w > 16384 || h > 16384) {
                return usage("--window wants a size such as 1280x800");
            }
            options.screenWidth = static_cast<int>(w);
            options.screenHeight = static_cast<int>(h);
        } else if (arg == "--return-after" && hasValue) {
            std::uint64_t n = 0;
            if (!parseNumber(args[++i], n)) {
                return usage("--return-after wants a whole number");
            }
            returnAfter = n;
        } else if (arg == "--data-dir" && hasValue) {
            dataDir = args[++i];
        } else {
            return usage("unknown or incomplete option \"" + arg + "\"");
        }
    }

    // Serves here to check and list the scene names; a wrong name ends the program before a run
    // has touched the data folder.
    platform::SceneRegistry registry;
    scenes::SceneCatalog::registerAll(registry);
    std::vector<std::string> scenes;
    if (everyScene) {
        scenes = registry.names();
    } else if (registry.contains(options.scene)) {
        scenes.push_back(options.scene);
    } else {
        return usage("unknown scene \"" + options.scene + "\"");
    }
    const bool ownFolder = dataDir.empty();
    if (ownFolder) {
        dataDir =
            std::filesystem::temp_directory_path() / ("pemmo-monkey-" + std::to_string(::getpid()));
    }

    int failures = 0;
    for (const std::string& scene : scenes) {
        options.scene = scene;
        // One subfolder for each scene, since a run empties the folder it is given: with a shared
        // one, the next scene would wipe the data kept from a failed one.
        options.dataDir = dataDir / scene;
        options.returnAfter = returnAfter.value_or(
            monkey::Monkey::isGameScene(scene) ? monkey::Monkey::kGameReturnAfter : 0);
        const monkey::MonkeyResult result = monkey::Monkey::run(options);
        // The hashes are printed in hex, and std::dec then puts the stream back, because the
        // counts by scene below go to the same stream: 26 gestures would otherwise show as 1a.
        std::cout << monkey::Monkey::report(options, result) << " (" << result.frames << " frames, "
                  << result.targetedPresses << " aimed presses, " << result.confirmedResets
                  << " confirmed and " << result.cancelledConfirmations
                  << " cancelled confirmations, " << result.scenesEntered.size()
                  << " scenes entered, " << std::fixed << std::setprecision(1)
                  << result.startSceneShare * 100.0 << " % of gestures in " << scene << " ("
                  << result.returnsToStart << " returns); event log " << std::hex
                  << result.eventLogHash << ", end state " << result.endStateHash << std::dec << ")"
                  << std::endl;
        std::cout << "  gestures by scene:";
        for (const auto& [name, count] : result.gesturesPerScene) {
            std::cout << " " << name << " " << count;
        }
        std::cout << std::endl;
        if (!result.passed) {
            ++failures;
            std::cout << "  its data folder is kept: " << options.dataDir.string() << std::endl;
        }
    }
    std::error_code ec;
    // A folder named with --data-dir is left in place. The temporary one goes only if every scene
    // passed, as one failure keeps the whole tree. The error code stops a failed removal from
    // throwing, so it does not alter the exit status.
    if (ownFolder && failures == 0) {
        std::filesystem::remove_all(dataDir, ec);
    }
    return failures == 0 ? 0 : 1;
}
