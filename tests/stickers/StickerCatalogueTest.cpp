// The baked sticker catalogue against what the games ask of it, and its pictures against the
// baked sticker atlas.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "stickers/StickersList.h"
#include "stickers/StickersManager.h"

using stickers::Minigame;

namespace fs = std::filesystem;

namespace {

const fs::path kBaked = PEMMO_BAKED_DIR;

stickers::StickersList bakedCatalogue() {
    std::string error;
    auto list = stickers::StickersList::load(kBaked / "data" / "StickersList.json", error);
    if (!list) {
        ADD_FAILURE() << error;
        return {};
    }
    return *list;
}

constexpr Minigame kGames[] = {Minigame::Car, Minigame::Downhill, Minigame::Chase, Minigame::Book,
                               Minigame::House};

}  // namespace

TEST(StickerCatalogueTest, NamesAreUniqueLowercaseWordsWithExactlyOneGamePrefix) {
    const auto list = bakedCatalogue();
    ASSERT_FALSE(list.Stickers.empty());
    const std::regex words("[a-z]+(-[a-z]+)+");
    std::set<std::string> seen;
    for (const auto& sticker : list.Stickers) {
        SCOPED_TRACE(sticker.name);
        EXPECT_TRUE(seen.insert(sticker.name).second) << "repeated";
        EXPECT_TRUE(std::regex_match(sticker.name, words));
        EXPECT_FALSE(sticker.sprite.empty());
        // StickersForGame matches by prefix alone: exactly one game's name, then a hyphen.
        int games = 0;
        bool hyphen = false;
        for (const Minigame game : kGames) {
            const std::string_view prefix = stickers::lowercaseName(game);
            if (sticker.name.rfind(prefix, 0) == 0) {
                ++games;
                hyphen = sticker.name.size() > prefix.size() && sticker.name[prefix.size()] == '-';
            }
        }
        EXPECT_EQ(games, 1);
        EXPECT_TRUE(hyphen);
    }
}

// The games pick their n-th sticker: these lists, in this order, are what they award.
TEST(StickerCatalogueTest, EachGameFindsTheStickersItAwardsInAwardOrder) {
    const std::map<Minigame, std::vector<std::string>> expected = {
        // One per car level, in the order of the car types.
        {Minigame::Car, {"car-van", "car-car", "car-jeep", "car-cabrio", "car-racingcar"}},
        // The eleven level kinds in unlock order, then the ramp's special flying object.
        {Minigame::Downhill,
         {"downhill-basketball", "downhill-football", "downhill-paperplane", "downhill-bookflying",
          "downhill-clothflying", "downhill-beachball", "downhill-paperflying", "downhill-fork",
          "downhill-towelflying", "downhill-underpants", "downhill-eraser",
          "downhill-specialflying"}},
        // Helicopter, Plane, PlaneFast, Rocket, Ufo: the flying toy of difficulty 0 to 4.
        {Minigame::Chase,
         {"chase-helicopter", "chase-plane", "chase-fast-plane", "chase-rocket", "chase-ufo"}},
        // One per letter task "A" to "I".
        {Minigame::Book,
         {"book-star", "book-heart", "book-moon", "book-sun", "book-flower", "book-rainbow",
          "book-balloon", "book-crown", "book-snowflake"}},
        // Entry itemCollected - 1: Book, Butterfly, Frog, Ghost, Scarf, Scissors, Socks.
        {Minigame::House,
         {"house-book", "house-butterfly", "house-frog", "house-ghost", "house-scarf",
          "house-scissors", "house-socks"}},
    };

    // Through the manager, as the games ask: the asset found by name in the baked asset root.
    const fs::path data = fs::path(::testing::TempDir()) / "sticker-catalogue";
    fs::remove_all(data);
    fs::create_directories(data);
    platform::EngineConfig config;
    config.dataDir = data;
    config.assetDir = kBaked;
    auto engine = std::make_unique<platform::Engine>(config);
    stickers::StickersManager::resetInstance();
    const auto& manager = stickers::StickersManager::Instance();
    std::size_t total = 0;
    for (const auto& [game, names] : expected) {
        SCOPED_TRACE(std::string(stickers::lowercaseName(game)));
        std::vector<std::string> found;
        for (const auto& sticker : manager.StickersForGame(game)) {
            found.push_back(sticker.name);
        }
        EXPECT_EQ(found, names);
        total += found.size();
    }
    EXPECT_EQ(total, manager.stickersList.Stickers.size()) << "a sticker no game awards";
    stickers::StickersManager::resetInstance();
}

TEST(StickerCatalogueTest, EveryStickerHasItsOwnPictureWithAWhiteRim) {
    const auto list = bakedCatalogue();
    std::ifstream in(kBaked / "atlases" / "stickers.json");
    const auto manifest = nlohmann::json::parse(in);
    std::map<std::string, nlohmann::json> sprites;
    for (const auto& s : manifest.at("sprites")) {
        sprites[s.at("name").get<std::string>()] = s;
    }
    const fs::path png = kBaked / "atlases" / manifest.at("texture").get<std::string>();
    cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    const int stride = cairo_image_surface_get_stride(page);
    const unsigned char* data = cairo_image_surface_get_data(page);

    std::set<std::string> usedSprites;
    std::set<std::vector<std::uint32_t>> pictures;
    for (const auto& sticker : list.Stickers) {
        SCOPED_TRACE(sticker.name);
        EXPECT_TRUE(usedSprites.insert(sticker.sprite).second) << "picture shared";
        const auto it = sprites.find(sticker.sprite);
        ASSERT_NE(it, sprites.end()) << "no sprite " << sticker.sprite;
        const int x = it->second.at("x"), y = it->second.at("y");
        const int w = it->second.at("w"), h = it->second.at("h");
        std::vector<std::uint32_t> pixels;
        int rows = 0, paleEdges = 0;
        for (int j = y; j < y + h; ++j) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + j * stride);
            pixels.insert(pixels.end(), row + x, row + x + w);
            // Seen from either side, the first solid pixel of a row belongs to the pale rim,
            // not to the coloured picture inside it.
            auto pale = [](std::uint32_t p) {
                return ((p >> 16) & 0xff) >= 0xc0 && ((p >> 8) & 0xff) >= 0xc0 &&
                       (p & 0xff) >= 0xc0;
            };
            int left = x, right = x + w - 1;
            while (left < x + w && (row[left] >> 24) != 0xff) {
                ++left;
            }
            while (right >= x && (row[right] >> 24) != 0xff) {
                --right;
            }
            if (left <= right) {
                ++rows;
                paleEdges += pale(row[left]) && pale(row[right]) ? 1 : 0;
            }
        }
        EXPECT_GT(rows, h / 2) << "the picture should fill its sprite";
        EXPECT_EQ(paleEdges, rows) << "rows whose outermost solid pixels are not the rim";
        EXPECT_TRUE(pictures.insert(pixels).second) << "same picture as another sticker";
    }
    cairo_surface_destroy(page);
}
