/*
 * Checks the Book game's rules and layout piece by piece. The formula tests call static functions
 * such as WaitingThreshold and MinGap directly and need no game. The others build a fresh
 * BookGameDriver, so no scene is passed from test to test, and change the game through its own
 * objects before reading back positions, counts or flags. Where behaviour unfolds over time, the
 * test advances the engine with frames() and looks at the state between steps. The camera and
 * letter-flight tests repeat their checks with a new driver for each screen shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "BookGameDriver.h"
#include "games/book/CameraAspectCorrectionFlyingBook.h"
#include "games/book/PaperSpawner.h"
#include "games/book/RespawnComponent.h"
#include "games/book/SpawnerItems.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"

namespace {

using book::FlyingbookGame;

TEST(BookParts, TheCameraFitsTabletsAndWideScreens) {
    struct Case {
        int w, h;
        float size;
        float cameraY;
    };
    // The expected size is a half height, found by dividing a fixed half width by the aspect
    // ratio: 7.05 / 1.333 = 5.29 on the 4:3 tablet, 8.05 / 1.778 = 4.53 at 16:9 and 8.05 / 1.6 =
    // 5.03 at 16:10. Of the three shapes, 16:9 alone also lowers the camera, by 0.6.
    for (const Case c : {Case{2048, 1536, 7.05f / (2048.0f / 1536.0f), 0.0f},
                         Case{1920, 1080, 8.05f / (1920.0f / 1080.0f), -0.6f},
                         Case{1280, 800, 8.05f / 1.6f, 0.0f}}) {
        BookGameDriver d(c.w, c.h);
        const platform::Camera* camera = platform::Camera::main(d.engine);
        EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-4f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(camera->transform().position().y, c.cameraY) << c.w << "x" << c.h;
        // The ceiling lies just above the top edge; the walls stand at the sides.
        const float top = c.cameraY + c.size;
        // At 1920x1080 the top edge is -0.6 + 4.53 = 3.93, so the collider's centre belongs at
        // about 4.43.
        const float ceiling = d.find("TopCollider")->transform().position().y;
        EXPECT_NEAR(ceiling, top + 0.5f, 1e-3f);
        // Multiplying by the aspect ratio undoes the division above, so the right wall must stand
        // at 7.05 on the tablet and at 8.05 on the two wider screens.
        const float half = c.size * static_cast<float>(c.w) / static_cast<float>(c.h);
        EXPECT_NEAR(d.find("RightBookWall")->transform().position().x, half, 1e-3f);
    }
}

TEST(BookParts, TheIdleChanceGrowsWithTimeAndTheBookHighAndStill) {
    struct Case {
        float timer;
        bool high, sight, still;
        float threshold;
    };
    // The rows fit 1 - 0.1 * timer, with the time term multiplied by 5 for high and by 5 again for
    // still, and 0.85 added for sight. High and still at timer 1 gives 1 - 2.5 = -1.5; sight and
    // still at timer 2 gives 1 - 1 + 0.85 = 0.85.
    for (const Case c : {Case{0, false, false, false, 1.0f}, Case{1, false, false, false, 0.9f},
                         Case{1, true, false, false, 0.5f}, Case{1, true, false, true, -1.5f},
                         Case{1, false, true, false, 1.75f}, Case{2, false, true, true, 0.85f}}) {
        EXPECT_NEAR(FlyingbookGame::WaitingThreshold(c.timer, c.high, c.sight, c.still),
                    c.threshold, 1e-5f)
            << c.timer << " " << c.high << c.sight << c.still;
    }
    // The chance a check starts a chain, 1 - threshold, is 25 times larger high and still.
    const float plain = 1 - FlyingbookGame::WaitingThreshold(0.2f, false, false, false);
    // At timer 0.2 the two chances are 0.02 and 0.5, both still inside 0 to 1, so their ratio is a
    // true ratio of probabilities.
    const float highStill = 1 - FlyingbookGame::WaitingThreshold(0.2f, true, false, true);
    EXPECT_NEAR(highStill / plain, 25.0f, 1e-3f);
}

TEST(BookParts, TheLetterGapStaysPositiveAtEveryLevel) {
    EXPECT_FLOAT_EQ(book::PaperSpawner::MinGap(0), 2.0f);
    EXPECT_FLOAT_EQ(book::PaperSpawner::MinGap(2), 1.8f);
    // The two values above fall by 0.1 a level, and a straight line through them would reach zero
    // at level 20. Levels 19 to 21 straddle that point, and the large ones show that the floor
    // holds far beyond it.
    for (int level : {19, 20, 21, 40, 1000}) {
        EXPECT_GE(book::PaperSpawner::MinGap(level), book::PaperSpawner::kMinSpawnGap) << level;
    }
}

TEST(BookParts, EachObstacleOnTheGroundLengthensTheNextGapByHalf) {
    BookGameDriver d;
    book::SpawnerItems& spawner = *d.game().SpawnerItems;
    spawner.StartSpawningItems(true);
    EXPECT_FLOAT_EQ(spawner.NextGap(4.0f), 4.0f);
    spawner.SpawnItem();
    spawner.SpawnItem();
    ASSERT_EQ(spawner.ItemsCount(), 2);
    // Each item adds half of the base gap: 4 * (1 + 2 * 0.5) = 8. The count is asserted first
    // because this number means nothing with another number of items.
    EXPECT_FLOAT_EQ(spawner.NextGap(4.0f), 8.0f) << "twice the base gap with two on the ground";
    spawner.DestroyCurrentItems();
    EXPECT_EQ(spawner.ItemsCount(), 0);
}

TEST(BookParts, TheLetterSetsWeightTheCurrentLetter) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    g.SetDifficulty(2, false);
    // The current letter at level 2 is C and is listed twice, so an even pick from the four
    // entries gives it half the time.
    EXPECT_EQ(g.AvailableSymbols, (std::vector<char>{'A', 'B', 'C', 'C'}));
    int current = 0;
    for (int i = 0; i < 2000; ++i) {
        current += g.paperSpawner->ChooseSymbol() == 'C' ? 1 : 0;
    }
    // The spread of this share over 2000 draws is about 0.011, so a tolerance of 0.05 leaves more
    // than four standard deviations for chance.
    EXPECT_NEAR(current / 2000.0, 0.5, 0.05) << "one in two at level 2";
    g.AvailableSymbols.clear();
    // With no letters to choose from, the result is the zero character, not a letter, and
    // SpawnPaper answers true to say that spawning is over.
    EXPECT_EQ(g.paperSpawner->ChooseSymbol(), 0);
    EXPECT_TRUE(g.paperSpawner->SpawnPaper()) << "no letters: spawning stops";
}

TEST(BookParts, AHighLetterBobsLessAndNotAtAllFromThree) {
    BookGameDriver d;
    // Both limits equal the room left below y = 3, cut off at zero: 3 - 2.5 = 0.5, while 3.2 is
    // already above it and leaves none.
    for (const auto& [y, most] : {std::pair{2.5f, 0.5f}, std::pair{3.2f, 0.0f}}) {
        for (int i = 0; i < 20; ++i) {
            platform::SceneObject& paper = d.engine.instantiate(book::BookTemplates::paper());
            // The height has to be in place before Init, since the magnitude read afterwards is
            // judged by it.
            paper.transform().setPosition({0, y, 0});
            auto* letter = paper.getComponent<book::PaperObject>();
            letter->Init(1);
            EXPECT_LE(letter->magnitude, most + 1e-5f) << y;
            d.engine.destroyImmediate(paper);
        }
    }
}

// On wide screens the sky is lower: the top rows of letters would pass hidden under the progress
// picture as they come in from the left. They come in below it and climb to their rows after.
TEST(BookParts, LettersComeInBelowTheProgressPictureAtEveryShape) {
    for (const auto& [w, h] :
         {std::pair{2048, 1536}, std::pair{1920, 1080}, std::pair{2340, 1080}}) {
        BookGameDriver d(w, h);
        FlyingbookGame& g = d.game();
        g.paperSpawner->object().setActive(true);  // as at the first touch
        g.SetDifficulty(2, false);
        const platform::Vec2 hud = g.HudCornerWorld();
        // A corner far above the screen would make the overlap check below pass for every letter,
        // so the test stops here if the picture is not in view.
        ASSERT_LT(hud.y, 10.0f) << "the progress picture is on the screen";
        for (int i = 0; i < 40; ++i) {
            g.paperSpawner->SpawnPaper();
        }
        std::set<float> rows;
        int clearOnTopRows = 0;  // letters of the two top rows seen well past the interface
        for (int frame = 0; frame < 1200; ++frame) {
            for (const auto& point : g.paperSpawner->PaperSpawnPositions) {
                for (std::size_t k = 0; k < point->childCount(); ++k) {
                    const auto* letter = point->child(k).getComponent<book::PaperObject>();
                    ASSERT_NE(letter, nullptr);
                    const platform::Vec3 at = letter->transform().position();
                    // pos.y is the height of the letter's row, while the transform also carries
                    // the bobbing and the climb. The set compares floats exactly, so letters of
                    // one row must share the very same value to count as one.
                    rows.insert(letter->pos.y);
                    // A letter is hidden when its left edge is left of the corner and its top edge
                    // is above it. The small margin lets a letter touch the picture's lower edge
                    // exactly.
                    const bool underHud = at.x - book::PaperObject::kHalfWidth < hud.x &&
                                          at.y + book::PaperObject::kHalfHeight > hud.y + 1e-4f;
                    ASSERT_FALSE(underHud)
                        << w << "x" << h << " frame " << frame << " at " << at.x << ", " << at.y;
                    if (at.x - book::PaperObject::kHalfWidth >
                        hud.x + book::PaperObject::kClimbDistance) {
                        // Past it, every letter flies on its own row.
                        EXPECT_FALSE(letter->entering);
                        EXPECT_LE(std::abs(at.y - letter->pos.y), letter->magnitude + 1e-4f);
                        // Counted so that the checks in this branch cannot pass merely because no
                        // letter from a high row ever got this far.
                        clearOnTopRows += letter->pos.y > 1.0f ? 1 : 0;
                    }
                }
            }
            d.frames(1);
        }
        EXPECT_EQ(rows.size(), 5u) << "the five rows stay apart, " << w << "x" << h;
        EXPECT_GT(clearOnTopRows, 0) << w << "x" << h;
    }
}

TEST(BookParts, LinkedZonesMoveAThingAcrossOnce) {
    BookGameDriver d;
    constexpr int layer = 12;
    // Builds a trigger zone that reacts to the one layer and shifts things by 20 towards the other
    // side: from -10 to 10, or from 10 to -10.
    auto zone = [&](const char* name, float x) -> book::RespawnComponent& {
        platform::SceneObject& z = d.engine.createObject(name);
        z.transform().setPosition({x, 8, 0});
        z.addComponent<platform::BoxCollider2D>(platform::Vec2{1, 1}).setTrigger(true);
        auto& r = z.addComponent<book::RespawnComponent>();
        r.respawnObjectMask = platform::Layers::bit(layer);
        r.respawnOffset = {x < 0 ? 20.0f : -20.0f, 0, 0};
        return r;
    };
    book::RespawnComponent& left = zone("LeftZone", -10);
    book::RespawnComponent& right = zone("RightZone", 10);
    // The link has to go both ways. The thing lands inside the right zone, whose own offset would
    // take it straight back to -10 if the arrival were treated as a new entry.
    left.linkedRespawner = right.object();
    right.linkedRespawner = left.object();
    platform::SceneObject& thing = d.engine.createObject("Thing");
    thing.setLayer(layer);
    thing.addComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
    thing.addComponent<platform::BoxCollider2D>(platform::Vec2{0.5f, 0.5f}).setTrigger(true);
    thing.transform().setPosition({-10, 8, 0});
    d.frames(3);
    EXPECT_FLOAT_EQ(thing.transform().position().x, 10) << "moved into the partner zone";
    // Three more frames give the right zone time to react to the thing now lying in it.
    d.frames(3);
    EXPECT_FLOAT_EQ(thing.transform().position().x, 10) << "and not sent back";
}

}  // namespace
