// pemmo_chase_record_replay OUTPUT: plays a first visit to the chase as `pemmo --headless --seed 1
// --scene ChasingFlyingObjectsGame` does in a fresh data folder, dragging four toys onto the
// hero, and writes its touches as a replay script. Run it again after a change to the scene
// that moves the toys, and keep the new script with the tests.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "ChasePlayer.h"
#include "app/App.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/Renderer.h"
#include "scenes/SceneCatalog.h"
#include "stickers/StickersManager.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT.replay\n";
        return 2;
    }
    const auto data = std::filesystem::temp_directory_path() /
                      ("pemmo-chase-record-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    int code = 0;
    {
        // Set up as the program does it.
        platform::EngineConfig config;
        config.dataDir = data;
        config.assetDir = app::App::assetDir();
        platform::Engine engine(config);
        scenes::SceneCatalog::registerAll(engine.scenes());
        platform::Random::shared().seed(1);
        platform::Renderer::of(engine);
        engine.startScene("ChasingFlyingObjectsGame");

        ChasePlayer player(engine);
        for (int toy = 1; toy <= 4; ++toy) {
            if (!player.fetchToy()) {
                std::cerr << argv[0] << ": toy " << toy << " never came\n";
                code = 1;
                break;
            }
        }
        std::ofstream out(argv[1]);
        out << "# A first visit to the chase (pemmo --headless --seed 1 --scene\n"
               "# ChasingFlyingObjectsGame, fresh data folder): four toys dragged onto the hero.\n"
               "# Written by pemmo_chase_record_replay.\n";
        player.writeReplay(out);
        if (!out) {
            code = 1;
        }
    }
    stickers::StickersManager::resetInstance();
    std::filesystem::remove_all(data);
    return code;
}
