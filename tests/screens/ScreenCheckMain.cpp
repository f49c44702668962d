// pemmo-screen-check [--out DIR] [--scene NAME]... [--no-pictures]
// Looks at every scene (or the named ones) in each of its views at the five screen sizes and
// prints what a child could not press; writes DIR/<scene>.png contact sheets (all views and
// sizes, problems outlined in red) and DIR/report.txt. Exit code 1 when something was found.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenCheck.h"
#include "app/App.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/SceneCatalog.h"

int main(int argc, char** argv) {
    std::filesystem::path out = "screen-check";
    std::vector<std::string> only;
    bool pictures = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--scene" && i + 1 < argc) {
            only.emplace_back(argv[++i]);
        } else if (arg == "--no-pictures") {
            pictures = false;
        } else {
            std::cerr << "usage: " << argv[0] << " [--out DIR] [--scene NAME]... [--no-pictures]\n";
            return 2;
        }
    }
    platform::Log::setConsoleLevel(platform::LogLevel::Error);
    std::vector<std::string> names = only;
    if (names.empty()) {
        platform::Engine engine{platform::EngineConfig{}};
        scenes::SceneCatalog::registerAll(engine.scenes());
        names = engine.scenes().names();
    }
    const std::filesystem::path assets = app::App::assetDir();
    const std::filesystem::path scratch = out / "scratch";
    std::vector<screens::Look> all;
    int problems = 0;
    for (const std::string& scene : names) {
        std::vector<screens::Look> looks;
        for (const auto& [w, h] : screens::ScreenCheck::kSizes) {
            for (screens::Look& look :
                 screens::ScreenCheck::looks(assets, scratch, scene, w, h, pictures)) {
                problems += static_cast<int>(look.findings.size());
                looks.push_back(std::move(look));
            }
        }
        std::cout << scene << ": " << looks.size() << " looks\n";
        if (pictures) {
            std::string error;
            if (!screens::ScreenCheck::writeContactSheet(looks, out / (scene + ".png"), error)) {
                std::cerr << error << "\n";
                return 2;
            }
        }
        for (auto& look : looks) {
            look.picture.reset();
            all.push_back(std::move(look));
        }
    }
    std::filesystem::remove_all(scratch);
    const std::string report = screens::ScreenCheck::report(all);
    std::ofstream(out / "report.txt") << report;
    std::cout << report << problems << " problem" << (problems == 1 ? "" : "s") << " in "
              << all.size() << " looks; contact sheets in " << out.string() << "\n";
    return problems == 0 ? 0 : 1;
}
