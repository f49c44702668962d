#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace platform {
class SceneRegistry;
}

namespace app {

// The `pemmo` program: reads its options, sets up the engine and the game's scenes and runs them
// headless or in a window.
class App {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;
    // Another copy of the game is running on the same data folder.
    static constexpr int kExitDataFolderInUse = 3;

    using SceneSetup = std::function<void(platform::SceneRegistry&)>;

    // Parses `args` (without the program name) and runs; returns the exit code. `extraScenes`
    // lets tests add scenes of their own.
    static int main(const std::vector<std::string>& args, const SceneSetup& extraScenes = {});
    static int run(const Options& options, const SceneSetup& extraScenes = {});
    // $PEMMO_DATA_DIR, else $XDG_DATA_HOME/pemmo, else ~/.local/share/pemmo (--data-dir wins).
    static std::filesystem::path defaultDataDir();
    // $PEMMO_ASSET_DIR, else share/pemmo beside an installed program's bin/, else the folder the
    // build bakes assets into.
    static std::filesystem::path assetDir();
};

}  // namespace app
