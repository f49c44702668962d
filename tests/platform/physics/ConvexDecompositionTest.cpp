/*
 * Tests the splitting of a polygon outline into small convex pieces. The parameterised suite feeds
 * one outline after another to split and judges the result by rules that hold for any valid split,
 * so the choice of cuts may change without breaking it; some cases also pin the number of pieces.
 * Two plain tests cover outlines without area and the limit on points per piece.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/physics/ConvexDecomposition.h"

using platform::ConvexDecomposition;
using platform::Vec2;

namespace {

struct OutlineCase {
    const char* name;
    std::vector<Vec2> outline;
    std::size_t pieces;  // 0: any number
};

// Even steps lie on radius 2 and odd ones on 0.8, so star(5) has 10 corners 36 degrees apart,
// every second one a dent. The angle grows, so the outline runs counter-clockwise.
std::vector<Vec2> star(int points) {
    std::vector<Vec2> outline;
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / points;
        const float r = i % 2 == 0 ? 2.0f : 0.8f;
        outline.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return outline;
}

std::vector<Vec2> circle(int points) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / points;
        outline.push_back({std::cos(angle), std::sin(angle)});
    }
    return outline;
}

class SplitTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(SplitTest, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
    const auto& outline = GetParam().outline;
    const auto pieces = ConvexDecomposition::split(outline);
    ASSERT_FALSE(pieces.empty());
    if (GetParam().pieces > 0) {
        EXPECT_EQ(pieces.size(), GetParam().pieces);
    }
    float area = 0.0f;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), ConvexDecomposition::kMaxPoints);
        EXPECT_TRUE(ConvexDecomposition::isConvex(piece));
        EXPECT_GT(ConvexDecomposition::signedArea2(piece), 0.0f);  // counter-clockwise
        area += ConvexDecomposition::signedArea2(piece);
    }
    // Both sides use the same measure, so a gap or an overlap between pieces shows up as a
    // difference. A clockwise outline measures negative while the pieces are positive, hence the
    // absolute value.
    EXPECT_NEAR(area, std::fabs(ConvexDecomposition::signedArea2(outline)), 1e-3f);
}

std::vector<Vec2> reversed(std::vector<Vec2> v) {
    return {v.rbegin(), v.rend()};
}

// The L has one inward corner, at (1, 1), so one cut gives 2 pieces. In the last case, dropping
// the repeats and (1, 0), which lies on an edge, leaves a plain square and so 1 piece.
INSTANTIATE_TEST_SUITE_P(
    Outlines, SplitTest,
    ::testing::Values(
        OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        OutlineCase{"ClockwiseSquare", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1},
        OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        OutlineCase{"UShape", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 0},
        OutlineCase{"Star", star(5), 0}, OutlineCase{"ClockwiseStar", reversed(star(7)), 0},
        OutlineCase{"ManySidedCircle", circle(40), 0},
        OutlineCase{"RepeatedAndCollinearPoints",
                    {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
                    1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ConvexDecompositionTest, DegenerateOutlinesGiveNoPieces) {
    EXPECT_TRUE(ConvexDecomposition::split(std::vector<Vec2>{}).empty());
    EXPECT_TRUE(ConvexDecomposition::split(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(ConvexDecomposition::split(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_TRUE(
        ConvexDecomposition::split(std::vector<Vec2>{{0, 0}, {0, 0}, {0, 0}, {0, 0}}).empty());
}

TEST(ConvexDecompositionTest, ManySidedConvexOutlineIsSplitWithinThePointLimit) {
    const auto pieces = ConvexDecomposition::split(circle(40));
    // 40 points in pieces of 8 that share edges: at least (40 - 2) / 6 pieces.
    EXPECT_GE(pieces.size(), 7u);
}

}  // namespace
