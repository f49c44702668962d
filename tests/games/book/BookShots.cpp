// Pictures of the Book game's moments for people to look at (not a test):
//   pemmo_book_shots <out-dir> [WxH]
// writes flight.png, catch.png, stool.png, ball.png, raven-path.png and raven.png.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "games/book/BookScene.h"
#include "games/book/BookTemplates.h"
#include "games/book/FlyingbookGame.h"
#include "games/book/PaperObject.h"
#include "games/book/Raven.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"
#include "scenes/SceneCatalog.h"
#include "stickers/StickersManager.h"

namespace {

using State = book::FlyingbookState;

// Drives the engine for the pictures: steps it, plays a finger and saves what was drawn last. It
// holds a reference to the engine, which must outlive it.
struct Shots {
    platform::Engine& engine;
    std::filesystem::path dir;

    // Game time moves by a fixed 1/60 s a step however long the step really takes, so 60 frames
    // are one second of play.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(1.0f / 60.0f);
        }
    }
    // Captures the renderer's current draw list without stepping the engine, so the picture shows
    // the last frame run. A failure is printed and the program goes on to the next picture, with
    // its exit code unchanged.
    void shoot(const std::string& name) {
        std::string error;
        const auto image =
            platform::Screenshot::capture(platform::Renderer::of(engine).drawList(), error);
        if (!image || !platform::Screenshot::writePng(*image, dir / (name + ".png"), error)) {
            std::cerr << name << ": " << error << "\n";
        }
    }
    // The touch is queued before the steps that are to see it. The release needs one more frame to
    // be taken in, so a call runs n + 1 frames in all.
    void hold(float x, float y, int n) {
        engine.input().queue({platform::PointerPhase::Down, 0, {x, y}});
        frames(n);
        engine.input().queue({platform::PointerPhase::Up, 0, {x, y}});
        frames(1);
    }
};

}  // namespace

// Sets up one engine and scene, then follows one of four paths: a memory report when BOOK_RSS is
// set, the frame timing for "letters", the long session for "play", or else the staged pictures.
// The first three return before any picture is taken. The mode word is the third argument, so a
// size has to be given before it.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <out-dir> [WxH]\n";
        return 2;
    }
    int w = 1280, h = 800;
    if (argc > 2) {
        // Text that does not start with a number leaves 1280x800 as it is, and a lone width
        // changes w but keeps the height of 800.
        std::sscanf(argv[2], "%dx%d", &w, &h);
    }
    const std::filesystem::path dir = argv[1];
    // Creates the output folder along with its data folder, so the pictures can be written
    // straight into dir later.
    std::filesystem::create_directories(dir / "data");
    platform::EngineConfig config;
    config.screenWidth = w;
    config.screenHeight = h;
    config.assetDir = PEMMO_TEST_ASSET_DIR;
    config.dataDir = dir / "data";
    platform::Engine engine(config);
    scenes::SceneCatalog::registerAll(engine.scenes());
    // Seeded before the scene starts, so the random draws made while it is built come from the
    // same sequence on each run.
    platform::Random::shared().seed(3);
    platform::Renderer::of(engine);
    // Prints the resident memory at a named moment, and does nothing unless BOOK_RSS is set. The
    // numbers come from Linux's /proc; where that file cannot be opened, the loop simply finds no
    // lines.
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
    // Keeps the preloaded atlases alive until main returns, so that they stay loaded through the
    // later readings. Without BOOK_RSS it stays empty.
    std::vector<std::shared_ptr<const platform::SpriteAtlas>> held;
    // Loading the atlases ahead of the scene separates their share of the memory from what
    // building the scene adds.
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
            // VmHWM is the peak so far and VmRSS the present use; a gap between them shows memory
            // that was needed for a while during loading.
            if (line.starts_with("VmHWM") || line.starts_with("VmRSS")) {
                std::cout << line << "\n";
            }
        }
        return 0;
    }
    book::FlyingbookGame& game = *book::FlyingbookGame::find(engine);
    if (argc > 3 && std::string(argv[3]) == "letters") {
        // The frame cost with twenty letters alive: the game at level 4 (hero, raven, obstacles)
        // with the book held, twenty letters kept in the sky; thread CPU time of whole frames
        // (update and the renderer's draw list; no back end).
        game.SetDifficulty(4, false);
        // The finger is never lifted in this mode, so the book stays held for the whole
        // measurement.
        engine.input().queue({platform::PointerPhase::Down, 0, {640, 300}});
        std::vector<double> ms;
        for (int frame = 0; frame < 3600; ++frame) {
            int alive = static_cast<int>(engine.findObjectsOfType<book::PaperObject>().size());
            // Replaces the letters that have gone since the last frame. This comes before the
            // clock is read, so the cost of making letters here is not counted in the frame.
            for (; alive < 20; ++alive) {
                platform::SceneObject& paper = engine.instantiate(book::BookTemplates::paper());
                auto* letter = paper.getComponent<book::PaperObject>();
                letter->pos = {platform::Random::shared().range(-7.5f, 7.5f),
                               platform::Random::shared().range(-1.0f, 2.5f), 0};
                paper.transform().setPosition(letter->pos);
                letter->Init(1);
                // Spreads the new letters over A to E by their place in the count: the one made
                // when 7 are alive becomes C.
                letter->SetSymbol('A' + static_cast<char>(alive % 5));
            }
            timespec a{}, b{};
            // This clock counts the CPU time of this thread alone, so waiting and the work of
            // other threads stay out of the result.
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
            engine.step(1.0f / 60.0f);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
            // Seconds times 1000 plus nanoseconds over a million gives milliseconds: 0 s and
            // 2500000 ns make 2.5 ms.
            ms.push_back((b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        // With 3600 sorted samples the median is the entry at index 1800 and the p99 the one at
        // 3564, which leaves 35 entries after it.
        std::cout << "frames " << ms.size() << ", median " << ms[ms.size() / 2] << " ms, p99 "
                  << ms[ms.size() * 99 / 100] << " ms, letters alive 20\n";
        return 0;
    }
    if (argc > 3 && std::string(argv[3]) == "play") {
        // A long session: a finger steering the book to the letter asked for; prints the
        // levels reached and how long the hero stayed in one state at most.
        const auto* camera = platform::Camera::main(engine);
        // Level -1 stands for none seen yet, so the first frame prints the starting level without
        // a summary of catches before it.
        int level = -1, longest = 0, same = 0, catches = 0, byRaven = 0, mostHeld = 0;
        auto last = game.CurrentState();
        bool down = false, caught = false;
        // 21600 frames, which is six minutes of game time.
        for (int frame = 0; frame < 60 * 60 * 6; ++frame) {
            platform::Vec3 aim{-6, 1.8f, 0};
            const float heroX = game.pemmo->transform().position().x;
            float best = 1e9f;
            for (auto* letter : engine.findObjectsOfType<book::PaperObject>()) {
                const platform::Vec3 at = letter->pos;
                const float d = (at - game.workbookObject->transform().position()).length();
                // A letter is worth steering to if it hangs above 1.3 or is more than 4 units to
                // the side of the hero. One at height 1 and 3 units from him is passed over, even
                // if it is the nearest.
                const bool safe = at.y > 1.3f || std::abs(at.x - heroX) > 4.0f;
                if (letter->Symbol == game.CurrentSymbolToCollect() && at.x > -7.8f && safe &&
                    d < best) {
                    best = d;
                    aim = at;
                }
            }
            // Away from the raven when it comes close.
            if (game.raven->object().activeInHierarchy()) {
                const platform::Vec3 bookAt = game.workbookObject->transform().position();
                const platform::Vec3 away = bookAt - game.raven->transform().position();
                if (away.length() < 3.0f) {
                    // Replaces the letter as the target with a point 2 units from the book,
                    // directly away from the raven. With the raven 1.5 units to the left, the
                    // factor is 2 / 1.5 and the aim lies 2 units to the right. The lower bound of
                    // 0.1 avoids dividing by zero when the two meet.
                    aim = bookAt + away * (2.0f / std::max(away.length(), 0.1f));
                    aim.y = std::max(aim.y, 1.5f);  // never down into the hero's paws
                }
            }
            // The aim is meant for the book, so the finger goes 2 units below it. The clamp that
            // follows keeps the touch at least 2 pixels inside the screen.
            const platform::Vec3 px = camera->worldToScreenPoint(aim - platform::Vec3{0, 2, 0});
            engine.input().queue(
                {down ? platform::PointerPhase::Move : platform::PointerPhase::Down,
                 0,
                 {std::clamp(px.x, 2.0f, w - 2.0f), std::clamp(px.y, 2.0f, h - 2.0f)}});
            down = true;
            s.frames(1);
            // Counts the frame on which the book becomes caught, not each frame it stays so;
            // caught is updated after this check for that reason.
            if (game.IsBookCaught() && !caught) {
                ++catches;
                const auto st = game.CurrentState();
                // A catch is put down to the raven when the hero is in none of his three catching
                // states at that moment.
                byRaven +=
                    st != State::CatchLeft && st != State::CatchRight && st != State::ChairJumpBook;
            }
            caught = game.IsBookCaught();
            mostHeld = std::max(mostHeld, game.SymbolsCollectedCount());
            // The totals belong to the level just left, so they are printed before level is
            // updated and the counters go back to zero.
            if (game.Difficulty() != level) {
                if (level >= 0) {
                    std::cout << "  " << catches << " catches (" << byRaven
                              << " by the raven), at most " << mostHeld << " letters held\n";
                }
                level = game.Difficulty();
                catches = byRaven = mostHeld = 0;
                std::cout << "level " << level << " at " << frame / 60 << " s\n";
            }
            if (game.CurrentState() == last && game.pemmo->activeSelf()) {
                // Counts frames in a row with the same state and an active hero. A change of
                // state, or the hero being inactive, starts the count again from zero.
                longest = std::max(longest, ++same);
            } else {
                same = 0;
                last = game.CurrentState();
            }
        }
        // The loop prints totals when the level changes, so those of the last level are still to
        // be printed here.
        std::cout << "  " << catches << " catches (" << byRaven << " by the raven), at most "
                  << mostHeld << " letters held\n";
        std::cout << "longest in one state: " << longest / 60.0 << " s (state "
                  << static_cast<int>(last) << "), errors "
                  << platform::Log::count(platform::LogLevel::Error) << "\n";
        return 0;
    }
    stickers::StickersManager::Instance().IncreaseStickerAmount("book-star");

    // Flight at level 2: the hero chasing, letters in the sky.
    game.SetDifficulty(2, false);
    game.pemmo->transform().setPosition({-3, -1.2f, 0});
    game.SetState(State::RunRight);
    // At 1280x800 this holds the finger at 768, 440 for 200 frames; the picture is taken one frame
    // after it is lifted.
    s.hold(static_cast<float>(w) * 0.6f, static_cast<float>(h) * 0.55f, 200);
    s.shoot("flight");

    // A catch: the book low over him.
    game.StopWaitOrScratchTimer();
    // Placed relative to wherever the chase has left the hero, so the staging does not depend on
    // his exact position.
    game.workbookObject->transform().setPosition(game.pemmo->transform().position() +
                                                 platform::Vec3{0.4f, 0.6f, 0});
    s.frames(10);
    s.shoot("catch");
    // Lets the scene play on for over three seconds before the next moment is staged in the same
    // running game.
    s.frames(200);

    // A stool climbed.
    platform::SceneObject& stool = engine.instantiate(book::BookTemplates::stool());
    stool.transform().setPosition({1.5f, -2.58f, 0});
    s.frames(60);
    game.StopWaitOrScratchTimer();
    // The book is put well away from the hero, who is then set down at x = 1.5, right where the
    // stool stands.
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
    // The hero starts 1.2 units to the left of the ball and is sent right, towards it; half a
    // second later the picture is taken.
    game.pemmo->transform().setPosition({2.3f, -1.2f, 0});
    game.SetState(State::RunRight);
    s.frames(30);
    s.shoot("ball");
    s.frames(200);

    // The raven on its level 3 path, then at level 4 closing in on the book.
    game.SetDifficulty(3, false);
    s.frames(300);
    s.shoot("raven-path");
    // The level is raised in the same game without a restart, so the raven goes on from where the
    // 300 frames at level 3 have brought it.
    game.SetDifficulty(4, false);
    s.frames(150);
    s.shoot("raven");
    return 0;
}
