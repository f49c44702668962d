/*
 * Plays three boards of the van's series from the menu to the sticker with a computed finger path,
 * and writes the touches to a replay file. On each board plan() turns the places of the car,
 * corners and finish into a smoothed way, which the test walks in steps of 0.12 units, one pointer
 * event a frame. Each touch has to go through Recorder::put: input queued elsewhere would leave no
 * line, and the written file would no longer match the run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CarBoard.h"
#include "platform/Random.h"
#include "platform/render/Renderer.h"
#include "ui/GameScreen.h"

using car::RoadDrawingGameState;
using platform::Vec3;

namespace {

// Touches put in and written down, frame by frame, in the replay format `pemmo --replay`
// reads; positions go in as written, so the program sees exactly what the test saw.
class Recorder {
public:
    explicit Recorder(CarBoard& board) : b_(board) {}

    void put(platform::PointerPhase phase, platform::Vec2 pixels) {
        char x[32];
        char y[32];
        std::snprintf(x, sizeof x, "%.2f", static_cast<double>(pixels.x));
        std::snprintf(y, sizeof y, "%.2f", static_cast<double>(pixels.y));
        platform::Vec2 written;
        std::from_chars(x, x + std::strlen(x), written.x);
        std::from_chars(y, y + std::strlen(y), written.y);
        const char* name = phase == platform::PointerPhase::Down ? "down"
                           : phase == platform::PointerPhase::Up ? "up"
                                                                 : "move";
        // The number is that of the frame about to run, taken before frames(1) moves the count on.
        // A line reads like "57 down 0 640.00 400.00": frame, phase, pointer 0, x, y.
        lines_.push_back(std::to_string(b_.game.engine.time().frameCount() + 1) + " " + name +
                         " 0 " + x + " " + y);
        b_.game.engine.input().queue({phase, 0, written});
        b_.game.frames(1);
    }
    // Idle frames leave no line; they show as a gap before the next touch's frame number.
    void frames(int n) { b_.game.frames(n); }
    void write(const std::string& path, std::uint64_t frames) const {
        std::ofstream out(path);
        out << "# The van's series of the Car game drawn by a steered finger (CarReplayTest).\n"
            << "# frames " << frames << "\n";
        for (const std::string& line : lines_) {
            out << line << "\n";
        }
    }

private:
    CarBoard& b_;
    std::vector<std::string> lines_;
};

// Rounds the corners of a path (corner cutting, ends kept), so no turn is too sharp for the
// road to follow.
std::vector<Vec3> rounded(std::vector<Vec3> points, int passes) {
    // Each pass doubles the number of points. (0,0), (4,0), (4,4) becomes (0,0), (1,0), (3,0),
    // (4,1), (4,3), (4,4): the bend at (4,0) is cut off, so the way passes near a corner's
    // position instead of through it. The path must not be empty.
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<Vec3> next{points.front()};
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            next.push_back(points[i] * 0.75f + points[i + 1] * 0.25f);
            next.push_back(points[i] * 0.25f + points[i + 1] * 0.75f);
        }
        next.push_back(points.back());
        points = std::move(next);
    }
    return points;
}

// The way through a board: from the car's nose to each corner in turn (the nearest first;
// a road piece entered at its nearer end and traced), then round behind the finish and in.
std::vector<Vec3> plan(CarBoard& b) {
    car::RoadDrawingGame& board = b.board();
    const Vec3 car = b.carAt();
    std::vector<platform::SceneObject*> left;
    for (const auto& corner : board.currentObjects()) {
        left.push_back(corner.get());
    }
    const platform::Transform& finish = b.finish().transform();
    // The finish is entered against its up direction. Turned 90 degrees at (4.6, -1), its up
    // points left, so the way goes to (2.8, -1) first and ends 0.8 past the finish at (5.4, -1).
    const Vec3 behind = finish.position() + finish.up() * 1.8f;
    Vec3 at = car + (behind - car).normalized() * 0.3f;
    std::vector<Vec3> way{at};
    while (!left.empty()) {
        auto nearest = std::min_element(left.begin(), left.end(), [&at](auto* a, auto* c) {
            return Vec3::distance(a->transform().position(), at) <
                   Vec3::distance(c->transform().position(), at);
        });
        platform::SceneObject& corner = **nearest;
        left.erase(nearest);
        if (auto* piece = corner.getComponent<car::RoadGenerator2>()) {
            std::vector<Vec3> along = piece->WorldPoints();
            if (Vec3::distance(along.back(), at) < Vec3::distance(along.front(), at)) {
                std::reverse(along.begin(), along.end());
            }
            // Both directions point outwards from the piece, measured over three spacings, so it
            // needs at least four points. The 1.2 units added at either end lie in line with the
            // piece, so the way joins and leaves it without a sharp turn.
            const Vec3 in = (along.front() - along[3]).normalized();
            const Vec3 out = (along.back() - along[along.size() - 4]).normalized();
            way.push_back(along.front() + in * 1.2f);
            way.insert(way.end(), along.begin(), along.end());
            way.push_back(along.back() + out * 1.2f);
        } else {
            way.push_back(corner.transform().position());
        }
        at = way.back();
    }
    way.push_back(behind);
    way.push_back(finish.position() - finish.up() * 0.8f);
    return rounded(way, 3);
}

TEST(CarReplayTest, ASteeredFingerDrawsThroughTheVansSeriesAndWinsItsSticker) {
    CarBoard b;
    platform::Renderer::of(b.game.engine);  // as the program has one
    // Seeded before the scene opens, so that draws from the shared generator repeat from run to
    // run.
    platform::Random::shared().seed(1);
    b.open();
    Recorder finger(b);
    finger.frames(20);
    const platform::Vec2 van = b.game.centreOf(*b.game.find("Van"));
    finger.put(platform::PointerPhase::Down, van);
    finger.put(platform::PointerPhase::Up, van);
    finger.frames(10);

    for (int board = 0; board < 3; ++board) {
        ASSERT_EQ(b.state(), RoadDrawingGameState::Drawing) << "board " << board;
        const int before = b.board().totalPlays();
        const std::vector<Vec3> way = plan(b);
        finger.put(platform::PointerPhase::Down, b.pixels(way.front()));
        Vec3 at = way.front();
        for (std::size_t i = 1; i < way.size() && b.state() == RoadDrawingGameState::Drawing;) {
            const Vec3 to = way[i] - at;
            // A point within one step is taken over without an event. A gap of 0.30 gives moves at
            // 0.12 and 0.24, and the last 0.06 is skipped; closely spaced points of a traced piece
            // merge in the same way.
            if (to.length() <= 0.12f) {
                at = way[i++];
                continue;
            }
            at = at + to.normalized() * 0.12f;
            finger.put(platform::PointerPhase::Move, b.pixels(at));
        }
        // The road has to be accepted with the finger still down; the Up below just ends the
        // touch.
        ASSERT_EQ(b.state(), RoadDrawingGameState::Driving)
            << "board " << board << " with " << b.board().currentObjects().size() << " corners";
        finger.put(platform::PointerPhase::Up, b.pixels(at));
        for (int i = 0; i < 900 && b.board().totalPlays() == before; ++i) {
            finger.frames(1);
        }
        ASSERT_EQ(b.board().totalPlays(), before + 1) << "board " << board << " completed";
        finger.frames(5);
    }
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("car-van"), 1);
    EXPECT_TRUE(b.game.engine.findObjectOfType<ui::GameScreen>()->IsRewardPopupShowing());
    finger.frames(30);

    // A failed ASSERT above returns before this point and leaves an earlier replay file as it was,
    // while a failed EXPECT still writes. The frame count in the header includes the 30 idle
    // frames after the last touch.
    const char* out = std::getenv("PEMMO_CAR_REPLAY_OUT");
    finger.write(out != nullptr ? out : PEMMO_CAR_REPLAY_DEFAULT,
                 b.game.engine.time().frameCount());
}

}  // namespace
