// Pictures of the Book game's moments for people to look at (not a test):
//   pemmo_book_shots <out-dir> [WxH]
// writes flight.png, catch.png, stool.png, ball.png, raven-path.png and raven.png.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "games/book/BookScene.h"
#include "games/book/BookTemplates.h"
#include "games/book/FlyingbookGame.h"
#include "games/book/Raven.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/Atlases.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"
#include "scenes/SceneCatalog.h"
#include "stickers/StickersManager.h"

namespace {

using State = book::FlyingbookState;

struct Shots {
    platform::Engine& engine;
    std::filesystem::path dir;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(1.0f / 60.0f);
        }
    }
    void shoot(const std::string& name) {
        std::string error;
        const auto image =
            platform::Screenshot::capture(platform::Renderer::of(engine).drawList(), error);
        if (!image || !platform::Screenshot::writePng(*image, dir / (name + ".png"), error)) {
            std::cerr << name << ": " << error << "\n";
        }
    }
    void hold(float x, float y, int n) {
        engine.input().queue({platform::PointerPhase::Down, 0, {x, y}});
        frames(n);
        engine.input().queue({platform::PointerPhase::Up, 0, {x, y}});
        frames(1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <out-dir> [WxH]\n";
        return 2;
    }
    int w = 1280, h = 800;
    if (argc > 2) {
        std::sscanf(argv[2], "%dx%d", &w, &h);
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "data");
    platform::EngineConfig config;
    config.screenWidth = w;
    config.screenHeight = h;
    config.assetDir = PEMMO_TEST_ASSET_DIR;
    config.dataDir = dir / "data";
    platform::Engine engine(config);
    scenes::SceneCatalog::registerAll(engine.scenes());
    platform::Random::shared().seed(3);
    platform::Renderer::of(engine);
    const auto rss = [](const char* when) {
        if (!std::getenv("BOOK_RSS")) {
            return;
        }
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS")) {
                std::cout << when << ": " << line << "\n";
            }
        }
    };
    rss("before the scene");
    std::vector<std::shared_ptr<const platform::SpriteAtlas>> held;
    if (std::getenv("BOOK_RSS")) {
        for (const std::string& name : book::BookScene::atlases()) {
            held.push_back(platform::Atlases::of(engine).find(name));
        }
        std::cout << "atlases " << platform::Texture::liveBytes() << " bytes\n";
        rss("atlases loaded");
    }
    engine.startScene("FlyingBookGame");
    rss("scene built");
    Shots s{engine, dir};
    s.frames(2);
    std::cout << "textures alive: " << platform::Texture::liveCount() << ", "
              << platform::Texture::liveBytes() << " bytes of pixels\n";
    if (std::getenv("BOOK_RSS")) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM") || line.starts_with("VmRSS")) {
                std::cout << line << "\n";
            }
        }
        return 0;
    }
    book::FlyingbookGame& game = *book::FlyingbookGame::find(engine);
    stickers::StickersManager::Instance().IncreaseStickerAmount("book-star");

    // Flight at level 2: the hero chasing, letters in the sky.
    game.SetDifficulty(2, false);
    game.pemmo->transform().setPosition({-3, -1.2f, 0});
    game.SetState(State::RunRight);
    s.hold(static_cast<float>(w) * 0.6f, static_cast<float>(h) * 0.55f, 200);
    s.shoot("flight");

    // A catch: the book low over him.
    game.StopWaitOrScratchTimer();
    game.workbookObject->transform().setPosition(game.pemmo->transform().position() +
                                                 platform::Vec3{0.4f, 0.6f, 0});
    s.frames(10);
    s.shoot("catch");
    s.frames(200);

    // A stool climbed.
    platform::SceneObject& stool = engine.instantiate(book::BookTemplates::stool());
    stool.transform().setPosition({1.5f, -2.58f, 0});
    s.frames(60);
    game.StopWaitOrScratchTimer();
    game.workbookObject->transform().setPosition({-5, 2.5f, 0});
    game.SetState(State::None);
    game.pemmo->transform().setPosition({1.5f, -1.2f, 0});
    s.frames(70);
    s.shoot("stool");
    s.frames(300);

    // A ball on the track, then the trip.
    platform::SceneObject& ball = engine.instantiate(book::BookTemplates::ball());
    ball.transform().setPosition({3.5f, -2.58f, 0});
    s.frames(70);
    game.StopWaitOrScratchTimer();
    game.SetState(State::None);
    game.pemmo->transform().setPosition({2.3f, -1.2f, 0});
    game.SetState(State::RunRight);
    s.frames(30);
    s.shoot("ball");
    s.frames(200);

    // The raven on its level 3 path, then at level 4 closing in on the book.
    game.SetDifficulty(3, false);
    s.frames(300);
    s.shoot("raven-path");
    game.SetDifficulty(4, false);
    s.frames(150);
    s.shoot("raven");
    return 0;
}
