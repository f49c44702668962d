// The atlas baker's trimming and mirroring, read back through the game's own loader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AtlasWriter.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteOutline.h"

namespace fs = std::filesystem;

namespace {

// A 20 × 16 frame: an opaque block at columns 5..12, rows 3..10, with a wedge to its right.
void blob(cairo_t* cr) {
    cairo_set_source_rgba(cr, 0.8, 0.3, 0.1, 1.0);
    cairo_rectangle(cr, 5, 3, 8, 8);
    cairo_fill(cr);
    cairo_move_to(cr, 13, 3);
    cairo_line_to(cr, 17, 3);
    cairo_line_to(cr, 13, 7);
    cairo_close_path(cr);
    cairo_fill(cr);
}

fs::path bake(const std::string& dir) {
    const fs::path out = fs::path(::testing::TempDir()) / (dir + "-" + std::to_string(::getpid()));
    fs::remove_all(out);
    art::AtlasWriter atlas("sample", 50);
    atlas.add("blob", 20, 16, blob, 0.3, 0.2);
    atlas.add("full", 10, 10, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0.5, 1);
        cairo_paint(cr);
    });
    atlas.add("nothing", 6, 6, [](cairo_t*) {});
    atlas.mirror("blob-left", "blob");
    atlas.alias("blob-too", "blob");
    atlas.mirror("blob-too-left", "blob-too");  // a mirror of an alias mirrors the picture
    atlas.alias("blob-left-too", "blob-left");  // an alias of a mirror is a mirror
    atlas.addFrame(20, 16, blob);
    atlas.mirrorFrame("sample_1");
    atlas.write(out);
    return out;
}

nlohmann::json entry(const nlohmann::json& manifest, const std::string& name) {
    for (const auto& s : manifest.at("sprites")) {
        if (s.at("name") == name) {
            return s;
        }
    }
    ADD_FAILURE() << "no sprite " << name;
    return {};
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(AtlasWriterTest, SpritesAreStoredTrimmedWithTheirFrameAndOutlinesInTheManifest) {
    const fs::path out = bake("atlas-writer-trim");
    std::ifstream in(out / "sample.json");
    const auto manifest = nlohmann::json::parse(in);

    const auto b = entry(manifest, "blob");
    EXPECT_EQ(b.at("frameW"), 20);
    EXPECT_EQ(b.at("frameH"), 16);
    // The visible pixels (the wedge's tip is anti-aliased, so it reaches column 16 or 17) with
    // one transparent pixel round them.
    const auto visible = b.at("visible");
    EXPECT_EQ(visible.at(0), 5);
    EXPECT_EQ(visible.at(1), 3);
    EXPECT_EQ(visible.at(3), 8);
    EXPECT_EQ(b.at("trimX"), 4);
    EXPECT_EQ(b.at("trimY"), 2);
    EXPECT_EQ(b.at("w").get<int>(), visible.at(2).get<int>() + 2);
    EXPECT_EQ(b.at("h"), 10);
    // A picture that fills its frame keeps it all, with no border beyond the frame.
    const auto full = entry(manifest, "full");
    EXPECT_EQ(full.at("trimX"), 0);
    EXPECT_EQ(full.at("w"), 10);
    EXPECT_EQ(full.at("h"), 10);
    // An empty frame stores one clear pixel and outlines nothing.
    const auto nothing = entry(manifest, "nothing");
    EXPECT_EQ(nothing.at("w"), 1);
    EXPECT_EQ(nothing.at("visible"), nlohmann::json::array({0, 0, 0, 0}));
    EXPECT_TRUE(nothing.at("hull").empty());
    // Mirrors name the sprite whose pixels they share; aliases repeat entries.
    EXPECT_EQ(entry(manifest, "blob-left"),
              (nlohmann::json{{"name", "blob-left"}, {"mirrorOf", "blob"}}));
    EXPECT_EQ(entry(manifest, "blob-too-left").at("mirrorOf"), "blob");
    EXPECT_EQ(entry(manifest, "blob-left-too").at("mirrorOf"), "blob");
    auto again = entry(manifest, "blob-too");
    again["name"] = "blob";
    EXPECT_EQ(again, b);
    EXPECT_EQ(entry(manifest, "sample_2").at("mirrorOf"), "sample_1");

    // Baking is deterministic.
    const fs::path second = bake("atlas-writer-trim-again");
    EXPECT_EQ(bytesOf(out / "sample.png"), bytesOf(second / "sample.png"));
    EXPECT_EQ(bytesOf(out / "sample.json"), bytesOf(second / "sample.json"));
}

TEST(AtlasWriterTest, BakedOutlinesMatchWhatTheGameWorksOutFromThePixels) {
    const fs::path out = bake("atlas-writer-outline");
    std::string error;
    const auto atlas = platform::SpriteAtlas::load(out / "sample.json", error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_TRUE(atlas->texture()->hasPixels());
    for (const char* name : {"blob", "blob-left", "full", "nothing", "sample_2"}) {
        SCOPED_TRACE(name);
        const auto baked = atlas->sprite(name);
        ASSERT_TRUE(baked);
        ASSERT_TRUE(baked->hull && baked->visibleRect);
        platform::Sprite measured = *baked;  // the same picture with its outlines forgotten
        measured.hull.reset();
        measured.visibleRect.reset();
        EXPECT_EQ(platform::SpriteOutline::visibleRect(measured), baked->visibleRect);
        // The same polygon, in the same turning sense, from whichever point it starts.
        const auto& hull = platform::SpriteOutline::convexHull(measured);
        const std::vector<platform::Vec2>& expected = *baked->hull;
        ASSERT_EQ(hull.size(), expected.size());
        std::size_t start = 0;
        while (start < hull.size() && !(std::abs(hull[start].x - expected[0].x) < 1e-6f &&
                                        std::abs(hull[start].y - expected[0].y) < 1e-6f)) {
            ++start;
        }
        ASSERT_TRUE(expected.empty() || start < hull.size());
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const platform::Vec2 p = hull[(start + i) % hull.size()];
            EXPECT_NEAR(p.x, expected[i].x, 1e-6f);
            EXPECT_NEAR(p.y, expected[i].y, 1e-6f);
        }
    }
    // The mirror image's outline is the picture's, flipped.
    const auto right = atlas->sprite("blob");
    const auto left = atlas->sprite("blob-left");
    EXPECT_EQ(left->visibleRect->x, 20 - right->visibleRect->x - right->visibleRect->width);
    EXPECT_FLOAT_EQ(left->pivot.x, 0.7f);
    EXPECT_EQ(left->size().x, right->size().x);
}

// The finer bake: the same sprites, each frame drawn twice as wide and high at twice the pixels
// per unit, so the game sees the same sizes; borders scale with it.
TEST(AtlasWriterTest, ASecondDensityDrawsEveryFrameTwiceAsFineUnderTheSameNames) {
    const fs::path out = fs::path(::testing::TempDir()) / ("density-" + std::to_string(::getpid()));
    fs::remove_all(out);
    for (const int density : {1, 2}) {
        art::AtlasWriter atlas("sample", 50, density);
        atlas.add("blob", 20, 16, blob, 0.3, 0.2);
        atlas.border("blob", 2, 3, 4, 5);
        atlas.addFrame(20, 16, blob);
        EXPECT_EQ(atlas.fileStem(), density == 1 ? "sample" : "sample@2x");
        atlas.write(out);
    }
    std::string error;
    const auto base = platform::SpriteAtlas::load(out / "sample.json", error);
    ASSERT_TRUE(base) << error;
    const auto fine = platform::SpriteAtlas::load(out / "sample@2x.json", error);
    ASSERT_TRUE(fine) << error;
    EXPECT_EQ(fine->name(), "sample");
    EXPECT_EQ(fine->spriteCount(), 1);
    const auto a = base->sprite("blob");
    const auto b = fine->sprite("blob");
    EXPECT_EQ(b->width, 2 * a->width);
    EXPECT_EQ(b->pixelsPerUnit, 2 * a->pixelsPerUnit);
    EXPECT_EQ(b->size(), a->size());
    EXPECT_EQ(b->pivot, a->pivot);
    EXPECT_EQ(a->border, (platform::Sprite::Border{2, 3, 4, 5}));
    EXPECT_EQ(b->border, (platform::Sprite::Border{4, 6, 8, 10}));
    // The block's visible pixels, drawn finer, cover twice the span.
    EXPECT_EQ(b->visibleRect->width, 2 * a->visibleRect->width);
    EXPECT_THROW(art::AtlasWriter("sample", 50, 5), std::invalid_argument);
    EXPECT_THROW(art::AtlasWriter("sa@mple"), std::invalid_argument);
}
