// The chase as the child plays it: toys dragged onto the hero, trips, catches and stickers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ChaseFixture.h"
#include "games/chase/ChaseBackdrop.h"
#include "games/chase/ChaseLayers.h"
#include "games/chase/FlyingPlane.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "services/RepeatingBackground.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"
#include "ui/ProgressIndicator.h"

using chase::ChasingFlyingObjectsGame;
using chase::FlyingPlaneType;

namespace {

class ChaseGameTest : public ChaseFixture {};

float barValue(SceneDriver& driver) {
    const auto* bar = driver.engine.findObjectOfType<ui::ProgressIndicator>();
    return bar != nullptr && bar->fullImage ? bar->fullImage->fillAmount() : -1.0f;
}

// Every ground piece of the meadow side by side covers the camera's view: no gap ever shows.
bool groundCoversTheView(SceneDriver& driver) {
    auto* camera = platform::Camera::main(driver.engine);
    const float left = camera->viewportToWorldPoint({0, 0, 0}).x;
    const float right = camera->viewportToWorldPoint({1, 0, 0}).x;
    platform::SceneObject* ground = driver.find("Ground", "");
    std::vector<std::pair<float, float>> spans;
    for (auto* layer : driver.engine.findObjectsOfType<services::RepeatingBackground>()) {
        if (layer->object().name() != "Ground") {
            continue;
        }
        for (const auto& piece : layer->repeatableObjects) {
            const float x = piece->transform().position().x;
            const float half = services::RepeatingBackground::widthOf(*piece) * 0.5f;
            spans.emplace_back(x - half, x + half);
        }
    }
    (void)ground;
    std::sort(spans.begin(), spans.end());
    float covered = left;
    for (const auto& [from, to] : spans) {
        if (from > covered + 0.01f) {
            break;
        }
        covered = std::max(covered, to);
    }
    return covered >= right;
}

TEST_F(ChaseGameTest, FourToysAtTheFirstLevelWinTheHelicopterAndBringThePlane) {
    SceneDriver driver;
    start(driver);
    ChasePlayer player(driver.engine);
    ChasingFlyingObjectsGame& game = player.game();
    auto& album = stickers::StickersManager::Instance();
    EXPECT_EQ(game.Difficulty(), 0);
    EXPECT_EQ(game.chasingObject->getComponent<chase::FlyingPlane>()->flyingPlaneType(),
              FlyingPlaneType::Helicopter);

    for (int received = 1; received <= 4; ++received) {
        ASSERT_TRUE(player.fetchToy()) << "toy " << received;
        SCOPED_TRACE(received);
        EXPECT_FLOAT_EQ(game.ProgressMax(), 0.125f + 0.875f * static_cast<float>(received) / 4);
        EXPECT_FLOAT_EQ(barValue(driver), static_cast<float>(received) / 4)
            << "the bar shows the share of the level's toys received";
        EXPECT_TRUE(groundCoversTheView(driver));
    }
    EXPECT_EQ(game.ProgressMax(), 1.0f) << "exactly the ceiling after the fourth toy";

    // He closes in and jumps once the progress passes 0.999; no toy comes meanwhile.
    std::set<int> toysBefore;
    for (auto* toy : driver.engine.findObjectsOfType<chase::GroundObject>()) {
        toysBefore.insert(toy->object().instanceId());
    }
    bool spawnedLate = false;
    ASSERT_TRUE(player.until(
        [&] {
            if (game.Progress() >= 0.99f) {
                for (auto* toy : driver.engine.findObjectsOfType<chase::GroundObject>()) {
                    spawnedLate |= !toysBefore.contains(toy->object().instanceId());
                }
            }
            return game.DidJump();
        },
        900));
    EXPECT_GT(game.Progress(), 0.999f);
    EXPECT_FALSE(spawnedLate) << "no toys come once the hero is that close";
    EXPECT_EQ(player.hero().CurrentAnimationName(), "pemmo-grab-helicopter");

    // 0.35 s later the flying toy is his and the sticker counts twice, saved before the popup.
    driver.frames(22);
    EXPECT_TRUE(game.PlaneCaught());
    EXPECT_FALSE(game.chasingObject->activeSelf());
    EXPECT_EQ(album.GetStickerAmount("chase-helicopter"), 2);
    EXPECT_TRUE(game.StickerPopupEnabled());
    EXPECT_TRUE(driver.engine.findObjectOfType<ui::GameScreen>()->IsRewardPopupShowing());

    // The received toys rode on him and are done with; the popup goes, he is left behind and
    // the next level brings the plane, the hero blinking in from the left.
    ASSERT_TRUE(player.until([&] { return game.Difficulty() == 1; }, 1800));
    EXPECT_EQ(game.chasingObject->getComponent<chase::FlyingPlane>()->flyingPlaneType(),
              FlyingPlaneType::Plane);
    EXPECT_EQ(game.Progress(), 0.0f);
    EXPECT_EQ(game.ProgressMax(), 0.125f);
    EXPECT_FLOAT_EQ(barValue(driver), 0.0f);
    EXPECT_TRUE(player.hero().isInvincible);
    EXPECT_EQ(player.hero().CurrentAnimationName(), "pemmo-run");
    EXPECT_FALSE(game.StickerPopupEnabled());
    EXPECT_TRUE(groundCoversTheView(driver));
    std::set<int> oldToys;
    for (auto* toy : driver.engine.findObjectsOfType<chase::GroundObject>()) {
        oldToys.insert(toy->object().instanceId());
    }
    ASSERT_TRUE(player.until(
        [&] {
            for (auto* toy : driver.engine.findObjectsOfType<chase::GroundObject>()) {
                if (!oldToys.contains(toy->object().instanceId())) {
                    return true;
                }
            }
            return false;
        },
        600))
        << "toys come again after the reset";
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

}  // namespace
