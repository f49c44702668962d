#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Color.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"

namespace testing_support {

// An asset root with small frame atlases on one 64 x 8 page, at 8 pixels per unit:
// "hop" 3 frames (the second twice as wide), "blob" (see below), "walk" 11 frames, "empty" none,
// "gap" frames 1 and 3, and "bad_name", whose frame names cannot be split into atlas and number;
// and animation collections "hero-moves", "lost-frame" (a frame that is not there) and "garbled".
// Each test process gets its own folder.
inline std::filesystem::path writeTestAtlases() {
    const auto root = std::filesystem::path(::testing::TempDir()) /
                      ("frame-atlases-" + std::to_string(::getpid()));
    const auto atlases = root / "atlases";
    std::filesystem::create_directories(atlases);
    platform::Texture page(64, 8);
    page.clear(platform::Color::white());
    std::string error;
    EXPECT_TRUE(platform::Screenshot::writePng(page, atlases / "page.png", error)) << error;
    auto write = [&atlases](const std::string& name, const std::string& sprites) {
        std::ofstream(atlases / (name + ".json"))
            << R"({"name": ")" << name << R"(", "texture": "page.png", "pixelsPerUnit": 8, )"
            << R"("sprites": [)" << sprites << "]}";
    };
    auto sprite = [](const std::string& name, int x, int w) {
        return R"({"name": ")" + name + R"(", "x": )" + std::to_string(x) + R"(, "y": 0, "w": )" +
               std::to_string(w) + R"(, "h": 8})";
    };
    write("hop",
          sprite("hop_1", 0, 8) + "," + sprite("hop_2", 8, 16) + "," + sprite("hop_3", 24, 8));
    std::string walk;
    for (int n = 1; n <= 11; ++n) {
        if (n > 1) {
            walk += ",";
        }
        walk += sprite("walk_" + std::to_string(n), (n - 1) * 4, 4);
    }
    write("walk", walk);
    write("empty", "");
    write("gap", sprite("gap_1", 0, 8) + "," + sprite("gap_3", 8, 8));
    write("bad_name", sprite("bad_name_1", 0, 8));
    // "blob": one 8 x 8 frame on its own page, visible only in columns 1..3 of rows 0..2 (from
    // the top): its upper left corner.
    platform::Texture blob(8, 8);
    blob.clear(platform::Color{0, 0, 0, 0});
    auto& pixels = blob.editPixels();
    for (int row = 0; row <= 2; ++row) {
        for (int column = 1; column <= 3; ++column) {
            pixels[static_cast<std::size_t>(row * 8 + column) * 4 + 3] = 255;
        }
    }
    EXPECT_TRUE(platform::Screenshot::writePng(blob, atlases / "blob.png", error)) << error;
    std::ofstream(atlases / "blob.json")
        << R"({"name": "blob", "texture": "blob.png", "pixelsPerUnit": 8, "sprites": [)"
        << sprite("blob_1", 0, 8) << "]}";
    // Animation collections.
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "data" / "hero-moves.json") << R"({"spriteAnimations": [
        {"Name": "hop-back", "FPS": 5, "Loop": true, "Sprites": ["hop_3", "hop_2", "hop_1"]},
        {"Name": "stand", "Sprites": ["walk_1"]}]})";
    std::ofstream(root / "data" / "lost-frame.json")
        << R"({"spriteAnimations": [{"Name": "x", "Sprites": ["hop_9"]}]})";
    std::ofstream(root / "data" / "garbled.json") << R"({"spriteAnimations": [{"FPS": "fast"}]})";
    return root;
}

}  // namespace testing_support
