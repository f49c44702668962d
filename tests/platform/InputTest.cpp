/*
 * Feeds queued pointer events through beginFrame and looks at what a frame then reports. Queueing
 * alone shows nothing: events are applied in order at the next beginFrame, which also clears the
 * down and up marks of the frame before. The tests follow one finger, then several with one
 * leading, then presses that are lost, and last bad positions and floods. Each press has a number
 * of its own, apart from the finger's id, which can return.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Input.h"
#include "platform/Log.h"

using platform::Input;
using platform::PointerEvent;
using platform::PointerPhase;

namespace {

PointerEvent touch(PointerPhase phase, std::int64_t finger, float x, float y) {
    return {phase, finger, {x, y}};
}

// Searches the recorded entries for a warning that contains the text. Older entries count too, so
// a test clears the log first.
bool warned(const std::string& part) {
    for (const auto& entry : platform::Log::entries()) {
        if (entry.level == platform::LogLevel::Warning &&
            entry.message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(InputTest, ATapGoesDownIsHeldAndGoesUpOnSeparateFrames) {
    Input input;
    input.queue(touch(PointerPhase::Down, 0, 100, 200));
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{100, 200}));

    // A move changes the position but is no new press, so the down mark lasts one frame while the
    // hold goes on.
    input.queue(touch(PointerPhase::Move, 0, 110, 210));
    input.beginFrame();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{110, 210}));

    input.queue(touch(PointerPhase::Up, 0, 120, 220));
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());

    // A lifted pointer stays listed for the frame of its lift, so that the lift can be seen, and
    // is gone in the next.
    input.beginFrame();
    EXPECT_FALSE(input.pointerUp());
    EXPECT_TRUE(input.pointers().empty());
}

// A tap quicker than a frame must not vanish: both marks are set, though the finger is no longer
// held when the frame is read.
TEST(InputTest, DownAndUpInOneFrameAreBothSeen) {
    Input input;
    input.queue(touch(PointerPhase::Down, 0, 5, 5));
    input.queue(touch(PointerPhase::Up, 0, 5, 5));
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
}

TEST(InputTest, TheFirstFingerDownIsThePrimaryPointerUntilItLifts) {
    Input input;
    input.queue(touch(PointerPhase::Down, 3, 10, 10));
    input.queue(touch(PointerPhase::Down, 7, 50, 50));
    input.beginFrame();
    EXPECT_EQ(input.pointers().size(), 2u);
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{10, 10}));

    input.queue(touch(PointerPhase::Move, 7, 60, 60));  // the second finger does not steer
    input.beginFrame();
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{10, 10}));

    // The leading finger still answers for the frame in which it lifts. After that nobody leads,
    // as a finger already down is not promoted.
    input.queue(touch(PointerPhase::Up, 3, 10, 10));
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    input.beginFrame();
    EXPECT_FALSE(input.pointerHeld());  // finger 7 still touches but was not first
    EXPECT_EQ(input.pointers().size(), 1u);
}

TEST(InputTest, AnUpWithoutADownIsIgnored) {
    Input input;
    input.queue(touch(PointerPhase::Up, 1, 0, 0));
    input.beginFrame();
    EXPECT_FALSE(input.pointerUp());
    EXPECT_TRUE(input.pointers().empty());
}

TEST(InputTest, APressLostWithoutItsLiftIsNoLongerListedAndTheNextPressLeads) {
    // One way for a press to end without an Up of its own. Each must leave the input ready for
    // another finger to lead.
    struct Way {
        const char* what;
        void (*lose)(Input&);
    };
    const Way ways[] = {
        {"reset", [](Input& in) { in.reset(); }},
        {"every press cancelled", [](Input& in) { in.cancelAll(); }},
        {"the touch cancelled", [](Input& in) { in.queue(touch(PointerPhase::Cancel, 4, 0, 0)); }},
        {"the finger down again", [](Input& in) { in.queue(touch(PointerPhase::Down, 4, 9, 9)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Input input;
        input.queue(touch(PointerPhase::Down, 4, 1, 1));
        input.beginFrame();
        // The number is copied because the next frame changes the list that primary points into.
        const std::uint64_t lost = input.primary()->press;
        way.lose(input);
        // In the last case this Up ends the second press of finger 4; in the others it finds
        // nothing to end. Either way no finger is held when 8 goes down, so 8 leads.
        input.queue(touch(PointerPhase::Up, 4, 1, 1));  // no second end for the lost press
        input.queue(touch(PointerPhase::Down, 8, 5, 5));
        input.beginFrame();
        EXPECT_EQ(input.findPress(lost), nullptr);
        ASSERT_NE(input.primary(), nullptr);
        EXPECT_EQ(input.primary()->id, 8);
        EXPECT_TRUE(input.pointerDown());
        // Press numbers keep rising, even over a reset, so an old number cannot match a new press.
        EXPECT_GT(input.primary()->press, lost);
    }
}

TEST(InputTest, CancellingEndsOnlyThePressesQueuedBeforeIt) {
    Input input;
    input.queue(touch(PointerPhase::Down, 1, 0, 0));
    input.queue(touch(PointerPhase::Down, 2, 0, 0));
    // The cancel takes its place in the order of the queue. Fingers 1 and 2 go down and are lost
    // before any frame shows them, while finger 3 comes later and is kept.
    input.cancelAll();
    input.queue(touch(PointerPhase::Down, 3, 7, 7));
    input.beginFrame();
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].id, 3);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{7, 7}));
}

TEST(InputTest, AFingerLiftedAndPressedAgainInOneFrameIsTwoPresses) {
    Input input;
    input.queue(touch(PointerPhase::Down, 0, 1, 1));
    input.beginFrame();
    input.queue(touch(PointerPhase::Up, 0, 1, 1));
    input.queue(touch(PointerPhase::Down, 0, 2, 2));
    input.queue(touch(PointerPhase::Move, 0, 3, 3));
    input.beginFrame();
    const auto& list = input.pointers();
    ASSERT_EQ(list.size(), 2u);
    // The lift and the new press have separate entries, and the move to (3, 3) belongs to the
    // second. The first stays where it ended, at (1, 1).
    EXPECT_TRUE(list[0].wentUp && !list[0].held);
    EXPECT_EQ(list[0].position, (platform::Vec2{1, 1}));
    EXPECT_TRUE(list[1].wentDown && list[1].held);
    EXPECT_EQ(list[1].position, (platform::Vec2{3, 3}));
    EXPECT_NE(list[0].press, list[1].press);
    EXPECT_EQ(input.primary(), &list[1]);  // nothing else was held when it went down
}

}  // namespace

namespace {

TEST(InputTest, PositionsThatAreNoNumbersPressNothingAndALiftThereEndsWhereThePressWas) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    platform::Log::setEcho(false);
    // Entries from earlier tests are dropped, so the warning found below must come from this one.
    platform::Log::clear();
    Input input;
    input.queue(touch(PointerPhase::Down, 0, nan, 10));
    input.queue(touch(PointerPhase::Down, 1, 10, -inf));
    input.queue(touch(PointerPhase::Down, 2, 40, 50));
    input.queue(touch(PointerPhase::Move, 2, inf, 50));
    input.beginFrame();
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].id, 2);
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{40, 50}));

    // A lift is not dropped for its bad position, or the finger would stay held for good; it ends
    // at the last usable point, (40, 50).
    input.queue(touch(PointerPhase::Up, 2, nan, nan));
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointers()[0].position, (platform::Vec2{40, 50}));
    // The three are the presses of fingers 0 and 1 and the move of finger 2. The lift is not among
    // them.
    EXPECT_TRUE(warned("3 pointer events ignored: their positions were not numbers of pixels"));
    platform::Log::setEcho(true);
}

// A flood of fingers (a broken driver, a made-up replay) is bounded: a hundred thousand presses
// once took seconds a frame, each looked up among all the others.
TEST(InputTest, NoMoreFingersAreFollowedThanTheBoundAndTheRestAreReported) {
    platform::Log::setEcho(false);
    platform::Log::clear();
    Input input;
    constexpr std::int64_t kFlood = 100000;
    for (std::int64_t finger = 0; finger < kFlood; ++finger) {
        input.queue(touch(PointerPhase::Down, finger, 1, 1));
    }
    input.beginFrame();
    EXPECT_EQ(input.pointers().size(), Input::kMaxHeld);
    // With 32 fingers followed, 100000 - 32 = 99968 are reported as ignored.
    EXPECT_TRUE(warned(std::to_string(kFlood - static_cast<std::int64_t>(Input::kMaxHeld)) +
                       " touches ignored: no more than 32 are followed at once"));

    // One finger tapping without end within one frame is bounded too.
    input.reset();
    // Each tap is over before the next begins, so the limit on held fingers does not stop this.
    // Lifted presses stay listed until the next frame, and kMaxListed bounds those.
    for (int i = 0; i < kFlood; ++i) {
        input.queue(touch(PointerPhase::Down, 0, 1, 1));
        input.queue(touch(PointerPhase::Up, 0, 1, 1));
    }
    input.beginFrame();
    EXPECT_EQ(input.pointers().size(), Input::kMaxListed);
    // The fingers lifted, a new one is followed at once.
    input.beginFrame();
    // The frame without events just before this cleared the lifted presses, so the new finger
    // finds room.
    input.queue(touch(PointerPhase::Down, 5, 7, 7));
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    platform::Log::setEcho(true);
}

}  // namespace
