#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "games/book/FlyingbookGame.h"
#include "games/book/PaperObject.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "scenes/SceneCatalog.h"
#include "stickers/StickersManager.h"

namespace {

// A child flying the book through three letters "A", as the program plays it headless with
// `--seed 1` (the same engine, the same first frame): the touches are written as a replay, which
// `pemmo --headless --seed 1 --scene FlyingBookGame --replay FILE` plays back to the first
// sticker (the ctest book.replay_wins_the_first_sticker). With PEMMO_BOOK_RECORD set, the
// replay is written there (tests/games/book/record-replay.sh re-records the stored one).
TEST(BookReplay, AFingerFliesTheBookThroughThreeAs) {
    const std::filesystem::path data =
        std::filesystem::path(::testing::TempDir()) / "book-replay-data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    stickers::StickersManager::resetInstance();
    platform::EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 800;
    config.assetDir = PEMMO_TEST_ASSET_DIR;
    config.dataDir = data;
    std::ostringstream replay;
    int lastFrame = 0;
    {
        platform::Engine engine(config);
        scenes::SceneCatalog::registerAll(engine.scenes());
        platform::Random::shared().seed(1);
        platform::Renderer::of(engine);
        engine.startScene("FlyingBookGame");

        auto& album = stickers::StickersManager::Instance();
        bool down = false;
        int lastX = -1, lastY = -1;
        replay << "# The book flown through three letters A (" << PEMMO_BOOK_REPLAY_NAME
               << "); frame action finger x y\n";
        for (int i = 0; i < 590 && album.GetStickerAmount("book-star") < 2; ++i) {
            const auto frame = engine.time().frameCount() + 1;
            book::FlyingbookGame* game = book::FlyingbookGame::find(engine);
            const platform::Camera* camera = platform::Camera::main(engine);
            ASSERT_NE(game, nullptr);
            ASSERT_NE(camera, nullptr);
            // Aim the book at the nearest letter on the screen, a little ahead of it; hover on
            // the left where they come in while there is none.
            const platform::Vec3 bookAt = game->workbookObject->transform().position();
            platform::Vec3 aim{-6.5f, 0.6f, 0};
            float best = std::numeric_limits<float>::max();
            for (book::PaperObject* letter : engine.findObjectsOfType<book::PaperObject>()) {
                // The middle of its bobbing: it swings through there twice a cycle.
                const platform::Vec3 at = letter->pos;
                const float distance = (at - bookAt).length();
                if (letter->Symbol == 'A' && at.x > -8.2f && distance < best) {
                    best = distance;
                    aim = at + platform::Vec3{letter->moveSpeed * 0.3f, 0, 0};
                }
            }
            const platform::Vec3 finger = aim - platform::Vec3{0, 2.0f, 0};
            const platform::Vec3 screen = camera->worldToScreenPoint(finger);
            const int x = static_cast<int>(std::lround(std::clamp(screen.x, 2.0f, 1278.0f)));
            const int y = static_cast<int>(std::lround(std::clamp(screen.y, 2.0f, 798.0f)));
            if (!down || x != lastX || y != lastY) {
                const auto phase =
                    down ? platform::PointerPhase::Move : platform::PointerPhase::Down;
                engine.input().queue({phase, 0, {static_cast<float>(x), static_cast<float>(y)}});
                replay << frame << (down ? " move 0 " : " down 0 ") << x << " " << y << "\n";
                down = true;
                lastX = x;
                lastY = y;
            }
            engine.step(1.0f / 60.0f);
            lastFrame = static_cast<int>(frame);
        }
        EXPECT_EQ(album.GetStickerAmount("book-star"), 2) << "three As by frame " << lastFrame;
        replay << lastFrame + 1 << " up 0 " << lastX << " " << lastY << "\n";
    }
    stickers::StickersManager::resetInstance();
    EXPECT_LT(lastFrame, 600) << "within the program's 600 headless frames";
    if (const char* record = std::getenv("PEMMO_BOOK_RECORD"); record != nullptr && *record) {
        std::ofstream out(record);
        out << replay.str();
        ASSERT_TRUE(out.good()) << record;
    }
    std::filesystem::remove_all(data);
}

}  // namespace
