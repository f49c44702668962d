/*
 * Plays whole boards through CarBoard and checks how a drawn road is judged. A road leaves Drawing
 * for Driving when it is accepted, or for FailedRoad when it enters the finish wrongly, crosses
 * itself, misses a corner or is let go too early; both lead back to Drawing, apart from a closed
 * road, which is driven until the next touch. Tests that need corners at known places call
 * layOut() after play(), since it rebuilds the board the menu has opened. Further tests cover the
 * layout, the hint, the chalk sound and closing the board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "CarBoard.h"
#include "games/car/RoadCornerTemplates.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderable.h"

using car::RoadDrawingGameState;
using platform::Vec3;

namespace {

class RoadDrawingGameTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers

    static platform::Color roadColor(CarBoard& b) {
        // The road's tint sits on its first material; the red blink and the see-through hint road
        // both show there.
        return b.board().roadObject->getComponent<platform::MeshRenderer>()->materials()[0]->color;
    }
    // A circle of the given radius from `start`, turning left, ending where it began.
    static std::vector<Vec3> circle(Vec3 start, float radius, int pieces, float upTo = 1.0f) {
        std::vector<Vec3> points;
        const Vec3 centre = start + Vec3{0, radius, 0};
        for (int i = 0; i <= pieces; ++i) {
            // The angle starts at -90 degrees, so `start` is the lowest point of the circle and
            // the first one returned. There are pieces + 1 points, and upTo below 1 leaves a gap
            // at the end.
            const float a = -std::numbers::pi_v<float> / 2 +
                            2 * std::numbers::pi_v<float> * upTo * static_cast<float>(i) / pieces;
            points.push_back(centre + Vec3{radius * std::cos(a), radius * std::sin(a), 0});
        }
        return points;
    }
};

TEST_F(RoadDrawingGameTest, ARoadIntoTheBackOfTheFinishDrivesAndCompletesTheBoard) {
    CarBoard b;
    b.play("Van");
    ASSERT_EQ(b.state(), RoadDrawingGameState::Drawing);
    EXPECT_EQ(b.carAt(), Vec3(-4.6f, -1, 0)) << "the first board starts at the first places";
    EXPECT_EQ(b.board().currentObjects().size(), 0u);
    const int plays = b.board().totalPlays();

    b.press(b.carAt() + Vec3{0.4f, 0, 0});
    // The finish stands at (4.6, -1) and is entered moving right, so the last leg runs through it
    // from its back. The point at 5.2 need not be reached: drawThrough() returns as soon as the
    // road is accepted.
    b.drawThrough({{-1, 0.5f, 0}, {2, 0.3f, 0}, {4.0f, -1, 0}, {5.2f, -1, 0}});
    EXPECT_EQ(b.state(), RoadDrawingGameState::Driving) << "accepted while the finger is down";
    b.release();
    EXPECT_TRUE(b.car().IsDriving());
    // Checked before the car arrives, so that the sparkle found later must come from the arrival.
    EXPECT_EQ(b.game.find("Sparkle"), nullptr);
    ASSERT_TRUE(b.waitFor(RoadDrawingGameState::Drawing));
    EXPECT_EQ(b.board().totalPlays(), plays + 1);
    EXPECT_NE(b.game.find("Sparkle"), nullptr) << "the car's arrival sparkles";
    EXPECT_EQ(b.board().currentCornerCount(), 1) << "the next board of the van's series";
    EXPECT_NEAR(b.carAt().x, 4.6f, 0.8f) << "the next board starts where the car stopped";
    EXPECT_EQ(b.road().PointCount(), 0);
}

TEST_F(RoadDrawingGameTest, BadRoadsBlinkRedAndAreCleared) {
    struct Case {
        const char* what;
        std::vector<Vec3> path;  // from the car's front
        bool letGo;
    };
    // The first path goes over and round the finish and comes back through it moving left, against
    // its direction; it has to fail with the finger still down. The second ends at x = 1.5, well
    // short of the finish, and fails because the finger is lifted.
    const Case cases[] = {
        {"entering the finish from its front",
         {{-4.2f, -1, 0}, {0, 2, 0}, {6.4f, 1.5f, 0}, {7, 0, 0}, {6.2f, -1, 0}, {4.0f, -1, 0}},
         false},
        {"letting go before the finish", {{-4.2f, -1, 0}, {-1, 0, 0}, {1.5f, -0.5f, 0}}, true},
    };
    for (const Case& c : cases) {
        // A new board for each case, so that no road, colour or car position carries over from the
        // one before.
        CarBoard b;
        b.play("Van");
        b.press(c.path.front());
        b.drawThrough({c.path.begin() + 1, c.path.end()});
        if (c.letGo) {
            b.release();
        }
        b.game.frames(1);
        EXPECT_EQ(b.state(), RoadDrawingGameState::FailedRoad) << c.what;
        EXPECT_TRUE(b.board().animatingFailedRoad()) << c.what;
        EXPECT_TRUE(b.board().failedRoadUIObject->activeSelf()) << c.what;
        EXPECT_GT(roadColor(b).r, 0.9f) << c.what;
        EXPECT_LT(roadColor(b).g, 0.5f) << c.what << ": red";
        // Here the road failed under a held finger, so the Up arrives during the blink and must
        // not disturb the clearing that follows.
        if (!c.letGo) {
            b.release();
        }
        ASSERT_TRUE(b.waitFor(RoadDrawingGameState::Drawing, 200)) << c.what;
        EXPECT_EQ(b.road().PointCount(), 0) << c.what << ": cleared";
        EXPECT_FALSE(b.board().failedRoadUIObject->activeSelf()) << c.what;
        EXPECT_EQ(roadColor(b), platform::Color::white()) << c.what;
        EXPECT_FALSE(b.car().IsDriving()) << c.what;
        EXPECT_EQ(b.carAt(), Vec3(-4.6f, -1, 0)) << c.what << ": never driven";
    }
}

TEST_F(RoadDrawingGameTest, DrawingAcrossTheOwnRoadStopsHalfARoadWidthShort) {
    CarBoard b;
    b.play("Van");
    // Out to the right, round and back down across the road at x = -1.
    b.press({-4.2f, -1, 0});
    b.drawThrough({{0, -1, 0}, {1.2f, 0.2f, 0}, {0, 1.5f, 0}, {-1, 1.2f, 0}});
    // Fast, so that the finger passes the road between two frames.
    b.drawThrough({{-1, -3, 0}}, 0.45f);
    ASSERT_EQ(b.state(), RoadDrawingGameState::FailedRoad);
    // The road lies at y = -1 and is cut off 0.3 above it, at about -0.7. Steps of 0.45 from y =
    // 1.2 would take the finger from -0.6 to -1.05, right over the line in one move, so the place
    // of the crossing cannot be read from the finger's positions alone.
    const Vec3 end = *b.road().lastInterpolatorPoint();
    EXPECT_NEAR(end.x, -1.0f, 0.05f);
    EXPECT_NEAR(end.y, -1.0f + 0.3f, 0.05f) << "half the road's width (0.3) before the crossing";
    b.release();
}

TEST_F(RoadDrawingGameTest, AClosedRoadIsDrivenRoundAndRoundUntilTheNextTouch) {
    CarBoard b;
    b.play("Van");
    const Vec3 start = b.carAt() + Vec3{0.4f, 0, 0};
    b.press(start);
    // 0.97 of a turn ends at 349.2 degrees, about 0.36 units short of where the ring began. The
    // road is therefore still open, and the state can be checked as Drawing before the closing
    // move.
    std::vector<Vec3> ring = circle(start + Vec3{0.5f, 0, 0}, 1.9f, 48, 0.97f);
    b.drawThrough(ring);
    ASSERT_EQ(b.state(), RoadDrawingGameState::Drawing);
    // Home to the road's first point, from behind it.
    const Vec3 first = b.road().WorldPoints().front();
    // The targets stop 0.05 units before the first point: the road has to close when its end comes
    // near, without an exact hit.
    b.drawThrough({first - Vec3{0.3f, 0, 0}, first - Vec3{0.05f, 0, 0}}, 0.1f);

    ASSERT_EQ(b.state(), RoadDrawingGameState::Driving);
    EXPECT_TRUE(b.board().isLooping());
    EXPECT_TRUE(b.road().loops);
    b.release();
    b.game.frames(600);  // ten seconds: several times round
    EXPECT_EQ(b.state(), RoadDrawingGameState::Driving);
    EXPECT_TRUE(b.car().IsDriving());
    EXPECT_TRUE(b.car().looping());
    // The touch lands away from the car. It stops the car, clears the road and returns the board
    // to Drawing within the one frame that press() runs.
    b.press({3, 3, 0});
    EXPECT_EQ(b.state(), RoadDrawingGameState::Drawing) << "a touch ends the loop";
    EXPECT_FALSE(b.car().IsDriving());
    EXPECT_EQ(b.road().PointCount(), 0);
    b.release();
}

TEST_F(RoadDrawingGameTest, TheFinishNeverLandsInTheCarsQuarterAndFacesItsCorner) {
    CarBoard b;
    b.play("Van");
    car::RoadDrawingGame& board = b.board();
    const platform::Camera& camera = *platform::Camera::main(b.game.engine);
    // Car positions come from a generator of their own. The shared one is seeded anew for each
    // draw, and taking the car from it as well would tie the car's place to the finish's.
    platform::Random cars(42);
    const auto quarter = [&](Vec3 world) {
        const Vec3 v = camera.worldToViewportPoint(world);
        // Bit 0 is the right half and bit 1 the upper half: a viewport point at (0.7, 0.2) gives
        // 1, and (0.7, 0.8) gives 3.
        return (v.x > 0.5f ? 1 : 0) + (v.y > 0.5f ? 2 : 0);
    };
    for (int i = 0; i < 400; ++i) {
        platform::Random::shared().seed(static_cast<std::uint64_t>(i));
        const Vec3 car =
            camera.viewportToWorldPoint({cars.range(0.02f, 0.98f), cars.range(0.02f, 0.98f), 10});
        board.GenerateNextFinishLinePosition({car.x, car.y, 0});
        const Vec3 finish = b.finish().transform().position();
        ASSERT_NE(quarter(finish), quarter({car.x, car.y, 0})) << "draw " << i;
        // Its down direction points into the corner of the view it stands in.
        const int q = quarter(finish);
        // Turns the quarter back into its corner of the view: 1 becomes (1, 0), the lower right.
        const Vec3 corner =
            camera.viewportToWorldPoint({(q & 1) ? 1.0f : 0.0f, (q & 2) ? 1.0f : 0.0f, 10});
        const Vec3 down = -b.finish().transform().up();
        // A positive dot product asks for less than 90 degrees between the two directions, so the
        // finish has to face towards the corner but need not point straight at it.
        EXPECT_GT(Vec3::dot(down, (Vec3{corner.x, corner.y, 0} - finish).normalized()), 0.0f)
            << "draw " << i;
    }
}

TEST_F(RoadDrawingGameTest, TheChalkFallsSilentATenthOfASecondAfterTheRoadStops) {
    CarBoard b;
    b.play("Van");
    platform::AudioSource* chalk = b.board().chalkLoopSound();
    ASSERT_NE(chalk, nullptr);
    EXPECT_FALSE(chalk->isPlaying());
    b.press(b.carAt() + Vec3{0.4f, 0, 0});
    b.drawThrough({{-2, 0, 0}});
    EXPECT_TRUE(chalk->isPlaying()) << "the road grows: chalk on the board";
    int quiet = 0;
    // No event is queued here, so the finger stays down without moving and the road stops growing.
    // A tenth of a second is 6 frames, with up to 8 allowed; the limit of 60 ends the loop if the
    // sound never stops.
    while (chalk->isPlaying() && quiet < 60) {
        b.game.frames(1);  // the finger rests
        ++quiet;
    }
    EXPECT_GE(quiet, 6);
    EXPECT_LE(quiet, 8) << "0.1 s at 60 frames a second";
    b.drawThrough({{-1, 0.5f, 0}});
    EXPECT_TRUE(chalk->isPlaying()) << "and on again";
    b.release();
}

TEST_F(RoadDrawingGameTest, ARoadThroughTheCarNeverCountsTheCarAsACorner) {
    CarBoard b;
    b.play("Van");
    // The star stands at y = 3, well above the whole path, so a corner collected here could not
    // have come from it.
    b.layOut({{0, 3.0f, 0}}, &car::RoadCornerTemplates::star());
    // Up from the car's nose, round to its left and right through the car, on to the finish:
    // the star is left out, so the road must not be accepted.
    b.press({-4.4f, -0.8f, 0});
    b.drawThrough({{-4.2f, 1.2f, 0}, {-6.2f, 1.0f, 0}, {-6.6f, -1, 0}});
    b.drawThrough({{-4.6f, -1, 0}, {-2, -1.2f, 0}}, 0.35f);  // brisk over the car
    b.drawThrough({{2, -1.2f, 0}, {4.0f, -1, 0}, {5.2f, -1, 0}});
    for (const auto& corner : b.board().collectedObjects()) {
        EXPECT_NE(corner.get(), b.board().carObject.get());
    }
    EXPECT_TRUE(b.board().collectedObjects().empty());
    // The road does reach the finish from its back; the star left out is what makes it fail.
    EXPECT_EQ(b.state(), RoadDrawingGameState::FailedRoad) << "the star was not reached";
    b.release();
}

TEST_F(RoadDrawingGameTest, ReachingEveryCornerIsNeededAndStarsAreDrivenOver) {
    CarBoard b;
    b.play("Van");
    b.layOut({{-1, 0.5f, 0}, {2, -2, 0}}, &car::RoadCornerTemplates::star());
    b.press(b.carAt() + Vec3{0.4f, 0, 0});
    b.drawThrough({{-1, 0.5f, 0}, {2, -2, 0}, {3.6f, -1.1f, 0}, {5.2f, -1, 0}});
    ASSERT_EQ(b.state(), RoadDrawingGameState::Driving);
    // Corners are collected while the road is drawn, before the car has moved. The stars stay
    // visible until the car drives over them, which the loop below waits for.
    EXPECT_EQ(b.board().collectedObjects().size(), 2u);
    b.release();
    const auto drawn = [](platform::SceneObject& o) {
        // A star that has been picked up keeps its object and just has its renderer switched off,
        // so the object's active state would not show it.
        return o.getComponent<platform::Renderable>()->enabled();
    };
    // Taken from the current board and used before waitFor() below, since the next board brings
    // corners of its own.
    platform::SceneObject& first = *b.board().currentObjects()[0];
    for (int i = 0; i < 300 && drawn(first); ++i) {
        b.game.frames(1);
    }
    EXPECT_FALSE(drawn(first)) << "the car picks the star up";
    ASSERT_TRUE(b.waitFor(RoadDrawingGameState::Drawing));
    EXPECT_EQ(b.board().currentCornerCount(), 1) << "the van's next board";
}

TEST_F(RoadDrawingGameTest, InLastCornerModeTheLastCornerEndsTheRoadAndTheFinishFollowsIt) {
    CarBoard b;
    b.play("Van");
    // Set before layOut(), so that the new game started there already runs in this mode and hides
    // the finish.
    b.board().lastCollectedObjectIsFinishLine = true;
    b.layOut({{-1, 0.5f, 0}, {2, -1.5f, 0}}, &car::RoadCornerTemplates::star());
    EXPECT_FALSE(b.finish().activeSelf()) << "no goal is shown in this mode";
    const int plays = b.board().totalPlays();

    // draw() lifts the finger at the first star, with the second not yet reached, so the road
    // fails and the same board can be tried again.
    b.draw({b.carAt() + Vec3{0.4f, 0, 0}, {-1, 0.5f, 0}});
    EXPECT_EQ(b.state(), RoadDrawingGameState::FailedRoad) << "let go with a corner left";
    ASSERT_TRUE(b.waitFor(RoadDrawingGameState::Drawing));
    EXPECT_FALSE(b.finish().activeSelf());

    b.press(b.carAt() + Vec3{0.4f, 0, 0});
    // The last target lies 2 units beyond the last star, giving the road room to run on past it;
    // drawThrough() stops as soon as the board takes the road.
    b.drawThrough({{-1, 0.5f, 0}, {2, -1.5f, 0}, {4, -1.5f, 0}});
    ASSERT_EQ(b.state(), RoadDrawingGameState::Driving)
        << "reaching the last corner ends the drawing with the finger still down";
    ASSERT_TRUE(b.finish().activeSelf());
    const std::vector<Vec3> points = b.road().WorldPoints();
    ASSERT_GT(points.size(), 2u);
    const Vec3 end = points.back();
    const Vec3 finishAt = b.finish().transform().position();
    EXPECT_LT(Vec3::distance(finishAt, end), 0.3f)
        << "the finish stands at the road's end (within one spacing of its centre points)";
    EXPECT_LT(Vec3::distance(finishAt, {2, -1.5f, 0}), 1.5f + 1.0f)
        << "just beyond the last corner";
    // The direction is taken over the last two spacings, hence the check for more than two points
    // above. A dot product over 0.9 allows about 26 degrees between the road and the way through
    // the finish.
    const Vec3 along = (end - points[points.size() - 3]).normalized();
    EXPECT_GT(Vec3::dot(-b.finish().transform().up(), along), 0.9f)
        << "the road runs into its back";
    b.release();
    EXPECT_TRUE(b.car().IsDriving());
    ASSERT_TRUE(b.waitFor(RoadDrawingGameState::Drawing));
    EXPECT_EQ(b.board().totalPlays(), plays + 1) << "the board is complete";
    EXPECT_FALSE(b.finish().activeSelf()) << "the next board hides the goal again";
}

TEST_F(RoadDrawingGameTest, ARoadPieceJoinsDashedAndIsTracedSolid) {
    CarBoard b;
    b.play("Van");
    b.layOut({{0, -1, 0}}, &car::RoadCornerTemplates::wave());
    car::RoadGenerator2& piece =
        *b.board().currentObjects()[0]->getComponent<car::RoadGenerator2>();
    // Read before the road touches the piece, because joining it switches the piece's own object
    // off. The same points then serve as the path to trace.
    const std::vector<Vec3> along = piece.WorldPoints();
    ASSERT_GT(along.size(), 8u);
    b.press(b.carAt() + Vec3{0.4f, 0, 0});
    // Comes from 0.4 units to the left, so the finger is moving right when it meets the piece's
    // first point. Touching that end is enough to collect the piece and add its path to the road.
    b.drawThrough({along.front() - Vec3{0.4f, 0, 0}, along.front()});
    EXPECT_FALSE(b.board().currentObjects()[0]->activeSelf()) << "its own object goes";
    EXPECT_TRUE(b.road().IsDashedInTheEnd()) << "its path is the road's dashed end";
    EXPECT_EQ(b.board().collectedObjects().size(), 1u);
    // Follows the piece point by point in small steps; the dashed end turns solid as the finger
    // passes along it.
    b.drawThrough(along, 0.1f);
    EXPECT_FALSE(b.road().IsDashedInTheEnd()) << "traced solid";
    b.drawThrough({{3.6f, -1, 0}, {5.2f, -1, 0}});
    EXPECT_EQ(b.state(), RoadDrawingGameState::Driving);
    b.release();
}

TEST_F(RoadDrawingGameTest, CornersAreLaidOutOnEveryScreenShapeEvenWhenTheyCannotFit) {
    for (const auto& [w, h] : {std::pair{2400, 1080}, std::pair{1024, 768}}) {
        CarBoard b(w, h);
        b.play("Van");
        for (const int corners : {5, 12}) {
            b.board().StartNewGame(corners);  // more than fit three units apart on a tablet
            // Every corner asked for has to be placed, even when the wanted distance cannot be
            // kept. The check below then asks for each to stand inside the view, not on its edge
            // or beyond it.
            ASSERT_EQ(b.board().currentObjects().size(), static_cast<std::size_t>(corners));
            const platform::Camera& camera = *platform::Camera::main(b.game.engine);
            for (const auto& corner : b.board().currentObjects()) {
                const Vec3 v = camera.worldToViewportPoint(corner->transform().position());
                EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << w << "x" << h;
            }
        }
    }
}

TEST_F(RoadDrawingGameTest, TheHintDrawsTheWayOnABoardWithoutCorners) {
    CarBoard b;
    b.play("Van");
    EXPECT_FALSE(b.board().isTutorialShowing());
    b.game.frames(95);  // 1.5 s after the board started
    ASSERT_TRUE(b.board().isTutorialShowing());
    // Two more seconds, by which time the hand has moved more than 3 units right of the car and
    // drawn part of the road.
    b.game.frames(120);
    const Vec3 hand = b.board().tutorialHandObject->transform().position();
    EXPECT_GT(hand.x, b.carAt().x + 3) << "on its way to the finish";
    EXPECT_GT(b.road().PointCount(), 5) << "drawing a road as it goes";
    // The hint draws with the board's own road at an alpha of 0.6. A touch has to turn it back to
    // full white, or the child's road would be see-through as well.
    EXPECT_NEAR(roadColor(b).a, 0.6f, 1e-4f);
    b.press(b.carAt() + Vec3{0.4f, 0, 0});
    EXPECT_FALSE(b.board().isTutorialShowing()) << "a touch puts it away";
    EXPECT_EQ(roadColor(b), platform::Color::white());
    b.release();

    // In last-corner mode a board without corners has no target: the hint aims where a single
    // corner would stand.
    b.game.frames(200);
    b.board().lastCollectedObjectIsFinishLine = true;
    b.board().StartNewGame(0);
    // Called directly instead of waiting for the delay; the result has to be true even though the
    // board has neither a corner nor a visible finish to aim at.
    ASSERT_TRUE(b.board().ShowTutorial());
    b.game.frames(200);
    const Vec3 aim =
        platform::Camera::main(b.game.engine)
            ->worldToViewportPoint(b.board().tutorialHandObject->transform().position());
    EXPECT_NEAR(aim.x, 0.86f, 0.03f);
    EXPECT_NEAR(aim.y, 0.5f, 0.03f);
}

TEST_F(RoadDrawingGameTest, ABoardHiddenWhileItsRoadBlinksStaysHidden) {
    CarBoard b;
    b.play("Van");
    // draw() ends by lifting the finger short of the finish, which fails the road and starts the
    // blink.
    b.draw({b.carAt() + Vec3{0.4f, 0, 0}, {-1, 0, 0}});
    b.game.frames(2);
    ASSERT_TRUE(b.board().animatingFailedRoad());
    b.game.tap("CloseButton");
    b.game.frames(120);  // past the end of the blink
    // A blink that runs to its end puts the board back to Drawing. Closing the board has to cancel
    // that and restore the white road at once, or the hidden board would come back to life behind
    // the menu.
    EXPECT_EQ(b.state(), RoadDrawingGameState::Waiting);
    EXPECT_FALSE(b.board().animatingFailedRoad());
    EXPECT_EQ(roadColor(b), platform::Color::white());
    EXPECT_TRUE(b.game.find("CarMenu") != nullptr);
}

}  // namespace
