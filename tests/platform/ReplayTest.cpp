/*
 * Feeds replay text to the parser and checks both the events it yields and the wording of its
 * errors. A successful parse gives events grouped by frame number; a failed one gives no replay
 * and fills the error string, which names the line and quotes the offending text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Replay.h"

using platform::PointerPhase;
using platform::Replay;

TEST(ReplayTest, ReadsEventsOfSeveralFingersKeyedByFrame) {
    // Comment and blank lines yield no events, so six lines give four. Frames may be skipped, and
    // coordinates may have fractions.
    std::istringstream in(
        "# a two-finger pinch\n"
        "\n"
        "3 down 0 100 200\n"
        "3 down 1 300.5 200\n"
        "4 move 0 110 200\n"
        "9 up 1 300 200\n");
    std::string error;
    const auto replay = Replay::parse(in, error);
    // Stops the test on failure, because the lines below dereference the result.
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->eventCount(), 4u);
    EXPECT_EQ(replay->lastFrame(), 9u);
    // Events of one frame keep the order of the file, so index 1 is finger 1.
    ASSERT_EQ(replay->eventsFor(3).size(), 2u);
    EXPECT_EQ(replay->eventsFor(3)[1].pointerId, 1);
    EXPECT_EQ(replay->eventsFor(3)[1].position, (platform::Vec2{300.5f, 200}));
    EXPECT_EQ(replay->eventsFor(4)[0].phase, PointerPhase::Move);
    EXPECT_TRUE(replay->eventsFor(5).empty());
}

TEST(ReplayTest, MalformedLinesAreRejectedWithTheirLineNumber) {
    // Each text breaks one rule. Missing and surplus fields get the same message, and the case
    // starting with a comment shows that skipped lines still count towards the line number.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 tap 0 1 1", "line 1: action must be down, move or up, not \"tap\""},
        {"0 down 0 1 1", "line 1: frame must be a whole number from 1, not \"0\""},
        {"x down 0 1 1", "line 1: frame must be a whole number from 1, not \"x\""},
        {"1 down -1 1 1", "line 1: finger must be a whole number from 0 to 31, not \"-1\""},
        {"1 down 32 1 1", "line 1: finger must be a whole number from 0 to 31, not \"32\""},
        {"1 down 9223372036854775807 1 1",
         "line 1: finger must be a whole number from 0 to 31, not \"9223372036854775807\""},
        {"1 down 0 1", "line 1: expected `<frame> <down|move|up> <finger> <x> <y>`"},
        {"1 down 0 1 2 3", "line 1: expected `<frame> <down|move|up> <finger> <x> <y>`"},
        {"# ok\n2 up 0 a 1",
         "line 2: x and y must be numbers of pixels from -1000000 to 1000000, "
         "not \"a\" and \"1\""},
        // Read as floats these are numbers, but no touch lands there: a NaN lies under every
        // button and a coordinate past a float's whole numbers is no pixel.
        {"3 down 0 nan 1",
         "line 1: x and y must be numbers of pixels from -1000000 to 1000000, "
         "not \"nan\" and \"1\""},
        {"3 down 0 1 -inf",
         "line 1: x and y must be numbers of pixels from -1000000 to 1000000, "
         "not \"1\" and \"-inf\""},
        {"3 move 0 1e30 1",
         "line 1: x and y must be numbers of pixels from -1000000 to 1000000, "
         "not \"1e30\" and \"1\""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        std::string error;
        EXPECT_FALSE(Replay::parse(in, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ReplayTest, AFolderIsNoReplayFile) {
    std::string error;
    EXPECT_FALSE(Replay::load(::testing::TempDir(), error));
    // Only a fragment is compared, since the temporary folder's path differs between machines.
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}
