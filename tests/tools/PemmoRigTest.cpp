// The hero rig: the painter drawing poses, timelines and the atlases baked from them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "PemmoMoves.h"
#include "PemmoPainter.h"
#include "PoseAtlas.h"
#include "PoseTimeline.h"

namespace {

// One drawn frame's pixels (premultiplied ARGB, as cairo leaves them).
struct Frame {
    int width = PemmoPainter::kWidth, height = PemmoPainter::kHeight;
    std::vector<std::uint32_t> pixels;
    cairo_status_t status = CAIRO_STATUS_SUCCESS;

    std::uint8_t alpha(int x, int y) const { return pixels[y * width + x] >> 24; }
};

Frame draw(const PemmoPose& pose, bool mirrored = false) {
    Frame f;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.width, f.height), cairo_surface_destroy);
    {
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(s.get()),
                                                                    cairo_destroy);
        if (mirrored) {
            cairo_translate(cr.get(), f.width, 0);
            cairo_scale(cr.get(), -1, 1);
        }
        PemmoPainter::draw(cr.get(), pose);
        f.status = cairo_status(cr.get());
    }
    cairo_surface_flush(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < f.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        f.pixels.insert(f.pixels.end(), row, row + f.width);
    }
    return f;
}

// FNV-1a over the bytes of every pixel, in memory order.
std::uint64_t hashOf(const Frame& f) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t p : f.pixels) {
        for (int b = 0; b < 4; ++b) {
            h ^= reinterpret_cast<const unsigned char*>(&p)[b];
            h *= 1099511628211ull;
        }
    }
    return h;
}

int differingPixels(const Frame& a, const Frame& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        n += a.pixels[i] != b.pixels[i];
    }
    return n;
}

}  // namespace

// The first hero atlases and the intro videos were drawn before the painter knew views, legs,
// spins or props. These poses exercise every field it knew then; their pixels were recorded
// from that painter, so a change to the front view shows here. After changing the front view
// on purpose, look at the baked atlases and videos and put the new hashes in.
TEST(PemmoRigTest, TodaysFieldsAloneDrawTheFrontViewAsBefore) {
    PemmoPose slipped;
    slipped.trousersDrop = 20;
    slipped.mouthOpen = 0.6;
    slipped.surprise = 1;
    slipped.lookY = 1;
    slipped.headTilt = -4;
    slipped.leftArm = 45;
    slipped.rightArm = 45;
    PemmoPose hop;
    hop.trousersDrop = -2;
    hop.bodyY = 26;
    hop.squash = -0.5;
    hop.lookX = -0.7;
    hop.lookY = -0.3;
    hop.headTilt = 4;
    hop.mouthOpen = 0.5;
    hop.tailSwing = -14;
    hop.leftArm = -8;
    hop.rightArm = -8;
    hop.leftArmLength = 36;
    hop.rightArmLength = 36;
    PemmoPose cheer;
    cheer.bodyY = 34;
    cheer.squash = -0.6;
    cheer.leftArm = 128;
    cheer.rightArm = 152;
    cheer.leftArmLength = 74;
    cheer.rightArmLength = 70;
    cheer.happyEyes = 1;
    cheer.mouthOpen = 1;
    cheer.tailSwing = -18;
    cheer.blush = 1;
    PemmoPose crouch;
    crouch.squash = 0.7;
    crouch.eyeOpen = 0.1;
    crouch.mouthOpen = 0.2;
    crouch.blush = 0.3;
    crouch.tailSwing = 8;
    PemmoPose half;
    half.eyeOpen = 0.5;
    half.happyEyes = 0.3;
    half.surprise = 0.4;
    half.mouthOpen = 0.35;
    half.lookX = 0.6;
    half.headTilt = -7.5;

    const struct {
        const char* name;
        PemmoPose pose;
        std::uint64_t hash;
    } cases[] = {
        {"stand", PemmoPose{}, 0x079485e2625b4a19}, {"slipped", slipped, 0x49fe49af4119f245},
        {"hop", hop, 0x84b09c2b82d25ea0},           {"cheer", cheer, 0x00c578665e46b49e},
        {"crouch", crouch, 0x428cb78dcbeeb970},     {"half", half, 0xbc5c6e7b4c1879a9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hashOf(draw(c.pose)), c.hash) << c.name;
    }
}

TEST(PemmoRigTest, CyclesLoopWithoutASeam) {
    const struct {
        const char* name;
        PoseTimeline cycle;
        int frames;
    } cases[] = {
        {"walk, side", PemmoMoves::walk(1), 8},
        {"run, side", PemmoMoves::run(1), 8},
        {"run, three-quarter left", PemmoMoves::run(-0.5), 8},
        {"run, six frames", PemmoMoves::run(1, 6), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pose one period on is the first one exactly, so the last frame leads into the
        // first as any frame into the next: no bigger a step, and no frame shown twice.
        EXPECT_EQ(c.cycle.at(1 + c.frames), c.cycle.at(1));
        std::vector<Frame> frames;
        for (const PemmoPose& p : c.cycle.frames(c.frames + 1)) {
            frames.push_back(draw(p));
        }
        int largest = 0;
        for (int i = 0; i + 1 < c.frames; ++i) {
            const int step = differingPixels(frames[i], frames[i + 1]);
            EXPECT_GT(step, 0) << "frame " << i + 1 << " shown twice";
            largest = std::max(largest, step);
        }
        const int wrap = differingPixels(frames[c.frames - 1], frames[c.frames]);
        EXPECT_GT(wrap, 0) << "the last frame repeats the first";
        EXPECT_LE(wrap, largest * 5 / 4) << "the loop jumps";
    }
}

TEST(PemmoRigTest, TimelineKeysEaseTheStretchArrivingAtThem) {
    auto lift = [](double y) {
        PemmoPose p;
        p.bodyY = y;
        return p;
    };
    PoseTimeline t;
    t.key(1, lift(0)).key(5, lift(100), PoseTimeline::Ease::Linear);
    t.key(9, lift(20), PoseTimeline::Ease::Hold).key(13, lift(60), PoseTimeline::Ease::Out);
    EXPECT_DOUBLE_EQ(t.at(3).bodyY, 50);     // linear
    EXPECT_DOUBLE_EQ(t.at(8.9).bodyY, 100);  // held until its key
    EXPECT_DOUBLE_EQ(t.at(9).bodyY, 20);
    EXPECT_DOUBLE_EQ(t.at(11).bodyY, 50);  // 20 + 40 * (1 - 0.25)
    EXPECT_DOUBLE_EQ(t.at(20).bodyY, 60);  // past the end: the last key

    PoseTimeline loop;
    loop.key(1, lift(0)).key(3, lift(40)).loop(4, PoseTimeline::Ease::Linear);
    EXPECT_DOUBLE_EQ(loop.at(4).bodyY, 20);                     // halfway back to the first key
    EXPECT_DOUBLE_EQ(loop.at(-1).bodyY, 40);                    // a period earlier is the same
    EXPECT_THROW(loop.key(5, lift(0)), std::invalid_argument);  // beyond one period
}

// Blends between far-apart poses pass through views and angles no key shows; every frame of
// them must still be a whole hero inside his frame.
TEST(PemmoRigTest, BlendsBetweenViewsAndSpinsStayWholeAndInsideTheFrame) {
    PemmoPose front, right, left, quarter;
    right.turn = 1;
    left.turn = -1;
    quarter.turn = -0.5;
    quarter.headTurn = 0.9;
    PemmoPose tumbled = right;
    tumbled.spin = 315;
    PemmoPose tripping = PemmoMoves::falling();
    tripping.bodyY = 6;
    tripping.spin = 30;
    tripping.leftArmForward = tripping.rightArmForward = 120;
    tripping.leftArm = tripping.rightArm = 20;
    PemmoPose ball = right;
    ball.prop = "beach-ball";
    ball.leftArmForward = 60;
    const struct {
        const char* name;
        PemmoPose a, b;
    } cases[] = {
        {"front to side", front, right},
        {"right about to left", right, left},
        {"front to looking back", front, quarter},
        {"tumbling over", right, tumbled},
        {"falling flat", tripping, PemmoMoves::lying(1)},
        {"seated to leap", PemmoMoves::seated(-1), PemmoMoves::leap(-1)},
        {"taking a prop", right, ball},
    };
    for (const auto& c : cases) {
        for (int i = 0; i <= 8; ++i) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(i) + "/8");
            const Frame f = draw(blend(c.a, c.b, i / 8.0));
            ASSERT_EQ(f.status, CAIRO_STATUS_SUCCESS);
            int drawn = 0, onEdge = 0;
            for (int y = 0; y < f.height; ++y) {
                for (int x = 0; x < f.width; ++x) {
                    const bool opaque = f.alpha(x, y) > 0;
                    drawn += opaque;
                    onEdge += opaque && (x == 0 || y == 0 || x == f.width - 1);
                }
            }
            EXPECT_EQ(onEdge, 0) << "cut off by the frame";
            EXPECT_GT(drawn, 20000) << "parts missing";
        }
    }
}

// Facing left is drawn as its own view, yet in profile it must be the right view's mirror image
// in outline (only the lighting of the eyes differs), so that games may use either. (Turned
// three-quarters his tail, which hangs on his left, shows differently on the two sides.)
TEST(PemmoRigTest, LeftViewOutlinesMirrorTheRightView) {
    const struct {
        const char* name;
        PemmoPose right, left;
    } cases[] = {
        {"standing", PemmoMoves::walk(1).at(3), PemmoMoves::walk(-1).at(3)},
        {"running", PemmoMoves::run(1).at(2), PemmoMoves::run(-1).at(2)},
        {"seated", PemmoMoves::seated(1), PemmoMoves::seated(-1)},
        {"face down", PemmoMoves::lying(1), PemmoMoves::lying(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Frame mirrored = draw(c.right, true), left = draw(c.left);
        int outline = 0, differing = 0;
        for (std::size_t i = 0; i < left.pixels.size(); ++i) {
            const bool a = (mirrored.pixels[i] >> 24) > 127, b = (left.pixels[i] >> 24) > 127;
            outline += a;
            differing += a != b;
        }
        EXPECT_LT(differing, outline / 200) << "of " << outline;
    }
}

TEST(PemmoRigTest, PropsComeFromTheArtLibrary) {
    PemmoPose holding;
    holding.rightArm = 150;
    holding.rightArmLength = 70;
    holding.prop = "plane";
    holding.propLayer = PemmoPose::PropLayer::Front;
    PemmoPose empty = holding;
    empty.prop.clear();
    EXPECT_GT(differingPixels(draw(holding), draw(empty)), 2000);
    holding.prop = "no-such-thing";
    EXPECT_THROW(draw(holding), std::invalid_argument);
}

TEST(PemmoRigTest, PoseAtlasNumbersFramesThroughItsClips) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / "pemmo-rig-pose-atlas";
    std::filesystem::remove_all(dir);
    PoseAtlas atlas("pemmo-test");
    atlas.clip("run", PemmoMoves::run(1, 6), 6).clip("stand", {PemmoPose{}, PemmoMoves::crouch()});
    EXPECT_EQ(atlas.firstFrame("stand"), 7);
    std::string program = "bake", out = dir.string();
    char* argv[] = {program.data(), out.data()};
    ASSERT_EQ(atlas.bake(2, argv), 0);

    std::ifstream in(dir / "pemmo-test.json");
    const auto manifest = nlohmann::json::parse(in);
    std::map<std::string, nlohmann::json> sprites;
    for (const auto& s : manifest.at("sprites")) {
        sprites[s.at("name")] = s;
    }
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(sprites.count("pemmo-test_" + std::to_string(n))) << n;
    }
    EXPECT_FALSE(sprites.count("pemmo-test_9"));
    auto rect = [&](const std::string& name) {
        const auto& s = sprites.at(name);
        return std::vector<int>{s.at("x"), s.at("y"), s.at("w"), s.at("h")};
    };
    EXPECT_EQ(rect("run-1"), rect("pemmo-test_1"));
    EXPECT_EQ(rect("run-6"), rect("pemmo-test_6"));
    EXPECT_EQ(rect("stand-2"), rect("pemmo-test_8"));
    EXPECT_NE(rect("stand-1"), rect("stand-2"));
}
