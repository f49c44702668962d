// A child's first ride: taps as the first ball comes bouncing, until its sticker is won. The
// taps are written out as a replay (steered-basketball.replay beside this file is such a run,
// played by the program itself in the ctest "downhill.replay_wins_the_basketball";
// record-replay.sh records it again).
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "DownhillDriver.h"
#include "games/downhill/BouncingObject.h"

using downhill::CartState;

namespace {

TEST_F(DownhillTest, ASteeredRideCatchesTheFirstBallAndItsStickerComesOnceTheRoadIsClear) {
    DownhillDriver d;
    std::vector<std::string> replay;
    const auto record = [&](const char* phase) {
        const platform::Vec2 at = d.roadPoint();
        replay.push_back(std::to_string(d.engine().time().frameCount() + 1) + " " + phase + " 0 " +
                         std::to_string(static_cast<int>(at.x)) + " " +
                         std::to_string(static_cast<int>(at.y)));
    };
    // Tap when a bouncing thing is a few units ahead of the cart: it comes into the catching
    // zone while the hop is still rising.
    const auto ballAhead = [&d] {
        const float cart = d.cart().transform().position().x;
        for (platform::SceneObject* o : d.engine().findAllWithTag("object")) {
            const float ahead = o->transform().position().x - cart;
            if (o->getComponent<downhill::BouncingObject>() != nullptr && ahead > 3.0f &&
                ahead < 4.4f) {
                return true;
            }
        }
        return false;
    };

    bool lift = false;
    bool popupSeen = false;
    float barAfterCatch = -1;
    for (int frame = 0; frame < 600 && !popupSeen; ++frame) {
        const CartState state = d.cart().state;
        if (lift) {
            record("up");
            d.liftRoad();
            lift = false;
        } else if ((state == CartState::DriveFF || state == CartState::DriveFC) && ballAhead()) {
            record("down");
            d.pressRoad();
            lift = true;
        }
        d.frames(1);
        if (barAfterCatch < 0 && d.game().NumberOfCollectedObjects() == 1) {
            barAfterCatch = d.barFill();
        }
        if (d.screen().IsRewardPopupShowing()) {
            popupSeen = true;
            EXPECT_EQ(d.engine().findAllWithTag("object").size(), 0u);
            EXPECT_EQ(d.engine().findAllWithTag("obstacle").size(), 0u);
        }
    }
    ASSERT_TRUE(popupSeen) << "the basketball was caught within the program's 600 frames";
    EXPECT_FLOAT_EQ(barAfterCatch, 1.0f) << "the bar shows 1 of 1";
    EXPECT_EQ(d.amount("downhill-basketball"), 1);
    EXPECT_TRUE(d.game().IsJumpTutorialComplete());
    if (lift) {
        record("up");
    }

    const char* out = std::getenv("PEMMO_DOWNHILL_REPLAY_OUT");
    std::ofstream file(out != nullptr ? std::string(out)
                                      : (SceneDriver::dataDir() / "steered.replay").string());
    file << "# The Downhill ride from its start (seed 1, 1280x800): taps that catch the first\n"
            "# basketball. Recorded by tests/games/downhill/record-replay.sh.\n";
    for (const std::string& line : replay) {
        file << line << "\n";
    }
}

}  // namespace
