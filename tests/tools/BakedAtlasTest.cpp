// The baked atlases: manifests against their PNG pages, frame naming, the sprites other pieces
// of the game ask for by name.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The directory comes from a macro set at build time, so these tests read files already baked to
// disk and bake nothing themselves.
const fs::path kAtlases = fs::path(PEMMO_BAKED_DIR) / "atlases";

// Parses the manifest afresh on each call. If the file can't be opened, the parser meets an empty
// stream and throws, which GoogleTest reports as a failure of the running test.
nlohmann::json manifest(const std::string& atlas) {
    std::ifstream in(kAtlases / (atlas + ".json"));
    return nlohmann::json::parse(in);
}

// Collects stored and mirrored sprites alike, since both carry a name. The set would hide a
// repeated name; repeats are caught in the manifest test instead.
std::set<std::string> spriteNames(const std::string& atlas) {
    std::set<std::string> names;
    // The manifest needs a variable of its own: at() returns a reference into it, and looping over
    // a temporary's member would leave that reference dangling.
    const auto m = manifest(atlas);
    for (const auto& s : m.at("sprites")) {
        names.insert(s.at("name").get<std::string>());
    }
    return names;
}

// Bit depth and colour type from the PNG header (IHDR follows the 8-byte signature).
std::pair<int, int> pngFormat(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, and 4 each for width and height put
    // the bit depth at byte 24 and the colour type at byte 25. The zero fill makes a file that is
    // too short read as (0, 0), which the format check rejects.
    unsigned char head[26] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return {head[24], head[25]};
}

}  // namespace

TEST(BakedAtlasTest, ManifestsDescribeTheirPagesAndNumberFramesFromOne) {
    int atlases = 0;
    for (const auto& entry : fs::directory_iterator(kAtlases)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++atlases;
        const std::string atlas = entry.path().stem();
        SCOPED_TRACE(atlas);
        const auto m = manifest(atlas);
        // A finer bake ("<atlas>@2x") names the atlas it is a bake of.
        EXPECT_EQ(m.at("name"), atlas.substr(0, atlas.find('@')));
        // The underscore is kept for joining an atlas name to a frame number, as in
        // "pemmo-trousers_12".
        EXPECT_EQ(atlas.find('_'), std::string::npos);
        EXPECT_GT(m.at("pixelsPerUnit").get<double>(), 0);
        const fs::path png = kAtlases / m.at("texture").get<std::string>();
        // 8-bit palette (alpha included) or, where a palette would show, 8-bit RGBA.
        const auto format = pngFormat(png);
        EXPECT_TRUE(format == std::make_pair(8, 3) || format == std::make_pair(8, 6))
            << "8-bit palette or RGBA expected";
        // Cairo reports a failed load through the surface's status, not a null pointer, so the
        // status must pass before the size and pixels are used.
        cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
        const int pw = cairo_image_surface_get_width(page);
        const int ph = cairo_image_surface_get_height(page);
        // The stride is in bytes and may be more than four times the width, so rows are stepped by
        // it and not by the width.
        const int stride = cairo_image_surface_get_stride(page);
        const unsigned char* data = cairo_image_surface_get_data(page);

        std::set<std::string> names;
        // Integer keys keep the frames in numeric order, with 10 after 9, whatever order the
        // manifest lists them in.
        std::map<int, bool> frames;
        for (const auto& s : m.at("sprites")) {
            const std::string name = s.at("name");
            SCOPED_TRACE(name);
            EXPECT_TRUE(names.insert(name).second) << "repeated";
            const std::string prefix = atlas + "_";
            if (name.rfind(prefix, 0) == 0) {
                // For "pemmo-trousers_12" the prefix is 15 characters long, and the remaining "12"
                // becomes key 12. A suffix that doesn't start with a number makes stoi throw,
                // which fails the test.
                frames[std::stoi(name.substr(prefix.size()))] = true;
            }
            if (s.contains("mirrorOf")) {
                // Shares the pixels of a sprite listed before it.
                EXPECT_TRUE(names.count(s.at("mirrorOf").get<std::string>())) << "no twin";
                // A mirror's entry has no rectangle, trim or outline of its own, so the lookups
                // below would throw on it.
                continue;
            }
            const int x = s.at("x"), y = s.at("y"), w = s.at("w"), h = s.at("h");
            // This has to be an ASSERT: the pixel scan below indexes the page with these numbers
            // and would read outside it if the rectangle didn't fit.
            ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= pw && y + h <= ph);
            // The stored part lies inside the frame, and the visible pixels inside the part.
            const int frameW = s.at("frameW"), frameH = s.at("frameH");
            const int trimX = s.at("trimX"), trimY = s.at("trimY");
            EXPECT_TRUE(trimX >= 0 && trimY >= 0 && trimX + w <= frameW && trimY + h <= frameH);
            // The visible rectangle is x, y, width, height in frame coordinates, not page
            // coordinates, hence the comparison with the trim offsets. With trimY 2 and h 10 the
            // stored part ends at row 12, so visible rows starting at 3 and 8 high end at 11 and
            // fit.
            const auto v = s.at("visible");
            EXPECT_TRUE(v[0] >= trimX && v[1] >= trimY &&
                        v[0].get<int>() + v[2].get<int>() <= trimX + w &&
                        v[1].get<int>() + v[3].get<int>() <= trimY + h);
            // Coordinates come in x, y pairs, so an odd count would leave a point incomplete. An
            // empty hull passes.
            EXPECT_EQ(s.at("hull").size() % 2, 0u);
            for (const char* key : {"pivotX", "pivotY"}) {
                EXPECT_GE(s.at(key).get<double>(), 0.0);
                EXPECT_LE(s.at(key).get<double>(), 1.0);
            }
            // Something is drawn inside the rectangle.
            bool drawn = false;
            for (int j = y; j < y + h && !drawn; ++j) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + j * stride);
                for (int i = x; i < x + w && !drawn; ++i) {
                    // Cairo packs a pixel into a native 32-bit word with alpha in the top byte, so
                    // the shift works on either byte order. One pixel that isn't fully clear ends
                    // both loops.
                    drawn = (row[i] >> 24) > 0;
                }
            }
            EXPECT_TRUE(drawn) << "empty sprite";
        }
        int expected = 1;
        // Walks the sorted keys against a counter: frames 1, 2, 4 fail at 4, where 3 was due. An
        // atlas without numbered frames passes.
        for (const auto& [n, seen] : frames) {
            EXPECT_EQ(n, expected++) << "frames must count 1, 2, 3 ... without gaps";
        }
        cairo_surface_destroy(page);
    }
    // Without a minimum, an empty directory would pass, as the loop above would have nothing to
    // check.
    EXPECT_GE(atlases, 4);
}

TEST(BakedAtlasTest, SpritesTheGameAsksForByNameExist) {
    // The menu and the reward popup play these whole atlases, and show frame index 1 as a still.
    for (const char* atlas : {"pemmo-trousers", "pemmo-hands-up"}) {
        const auto names = spriteNames(atlas);
        for (int n = 1; n <= 12; ++n) {
            EXPECT_TRUE(names.count(std::string(atlas) + "_" + std::to_string(n))) << atlas << n;
        }
    }
    const auto kit = spriteNames("ui-kit");
    for (const char* sprite : {"button-play",
                               "button-back",
                               "button-pause",
                               "button-settings",
                               "button-album",
                               "button-home",
                               "button-close",
                               "button-music-on",
                               "button-music-off",
                               "button-sound-on",
                               "button-sound-off",
                               "arrow-left",
                               "arrow-right",
                               "panel",
                               "progress-back",
                               "progress-fill",
                               "progress-frame",
                               "progress-bar-back",
                               "progress-bar-fill",
                               "progress-bar-frame",
                               "star"}) {
        // Extra sprites in the kit are fine; only a missing one fails. EXPECT lets one run list
        // all the missing names.
        EXPECT_TRUE(kit.count(sprite)) << sprite;
    }
    const auto hand = spriteNames("tutorial-hand");
    EXPECT_TRUE(hand.count("tutorial-hand-released"));
    EXPECT_TRUE(hand.count("tutorial-hand-pressed"));
}
