// Writes the hero's animation collection of the chase, data/ChasePemmoAnimations.json: the jump
// and the happy aeroplane as playable animations, frame for frame as their atlases hold them.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "ChaseHero.h"

namespace {

nlohmann::ordered_json animation(const std::string& atlas, bool loop) {
    chase_art::Frames frames(atlas);
    chase_art::drawHeroAtlas(atlas, frames);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (int n = 1; n <= frames.frameCount(); ++n) {
        sprites.push_back(atlas + "_" + std::to_string(n));
    }
    return {{"Name", atlas}, {"FPS", 25}, {"Loop", loop}, {"Sprites", sprites}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT.json\n";
        return 2;
    }
    try {
        const nlohmann::ordered_json collection = {
            {"spriteAnimations",
             {animation("pemmo-jump", false), animation("pemmo-run-fast-plane", true)}}};
        const std::filesystem::path out(argv[1]);
        std::filesystem::create_directories(out.parent_path());
        std::ofstream(out) << collection.dump(2) << '\n';
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
