// pemmo-sound sfx RECIPES.sfx OUTPUT_DIR      every effect of a recipe file, as
// OUTPUT_DIR/<name>.ogg pemmo-sound music SCORE.score OUTPUT.ogg     one music loop at -16 LUFS
// pemmo-sound catalogue OUTPUT.json NAMES.txt RECIPES.sfx... --music SCORE.score...
//                                              the sound catalogue; fails when a name of
//                                              NAMES.txt has no recipe
#include <exception>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "MusicScore.h"
#include "OggWriter.h"
#include "SoundRecipe.h"
#include "SoundSynth.h"

namespace {

constexpr double kMusicLufs = -16;

// One-shot effects are short synthesised sounds heard through a tablet's speaker: they take a
// lower Vorbis quality. Anything that loops (the "-loop" effects, every music track) keeps the
// higher one: at the lower one the coding noise differs across the join and the step at the
// seam grows past what BakedAudioTest allows.
constexpr float kOneShotQuality = 0.25f;
constexpr float kLoopQuality = 0.45f;

bool loops(const std::string& name) {
    return name.size() >= 5 && name.compare(name.size() - 5, 5, "-loop") == 0;
}

int sfx(const std::filesystem::path& recipes, const std::filesystem::path& dir) {
    for (const auto& r : SoundRecipe::readFile(recipes)) {
        OggWriter::write(dir / (r.name + ".ogg"), {SoundSynth::render(r)},
                         loops(r.name) ? kLoopQuality : kOneShotQuality);
    }
    return 0;
}

int music(const std::filesystem::path& scorePath, const std::filesystem::path& out) {
    const MusicScore score = MusicScore::readFile(scorePath);
    OggWriter::write(out, score.render(true, kMusicLufs), kLoopQuality);
    return 0;
}

int catalogue(int argc, char** argv) {
    const std::filesystem::path out = argv[2];
    std::ifstream namesFile(argv[3]);
    if (!namesFile) {
        throw std::runtime_error(std::string("cannot read ") + argv[3]);
    }
    nlohmann::ordered_json effects = nlohmann::ordered_json::array();
    nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
    std::set<std::string> have;
    bool scores = false;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--music") {
            scores = true;
            continue;
        }
        if (scores) {
            const auto score = MusicScore::readFile(arg);
            const std::string name = std::filesystem::path(arg).stem().string();
            tracks.push_back({{"name", name}, {"clip", name}, {"volume", score.volume}});
            continue;
        }
        for (const auto& r : SoundRecipe::readFile(arg)) {
            if (!have.insert(r.name).second) {
                throw std::runtime_error("effect " + r.name + " has two recipes");
            }
            effects.push_back(
                {{"name", r.name}, {"clip", r.name}, {"volume", r.number("volume", 1.0)}});
        }
    }
    for (std::string name; std::getline(namesFile, name);) {
        if (!name.empty() && !have.count(name)) {
            throw std::runtime_error("no recipe for the sound effect " + name);
        }
    }
    std::filesystem::create_directories(out.parent_path());
    std::ofstream file(out, std::ios::binary);
    file << nlohmann::ordered_json{{"soundEffects", effects}, {"music", tracks}}.dump(2) << '\n';
    return file ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "sfx" && argc == 4) {
            return sfx(argv[2], argv[3]);
        }
        if (mode == "music" && argc == 4) {
            return music(argv[2], argv[3]);
        }
        if (mode == "catalogue" && argc >= 4) {
            return catalogue(argc, argv);
        }
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    std::cerr << "usage: " << argv[0]
              << " sfx RECIPES OUTDIR | music SCORE OUT.ogg | catalogue OUT.json NAMES RECIPES..."
                 " --music SCORES...\n";
    return 2;
}
