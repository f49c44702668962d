#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/Json.h"

using platform::Json;

namespace {

struct Progress {
    std::string stickerName;
    int amount = 0;
    bool glued = false;
};
PEMMO_JSON_RECORD(Progress, stickerName, amount, glued)

struct Saved {
    std::vector<Progress> Items;
};
PEMMO_JSON_RECORD(Saved, Items)

TEST(JsonTest, WritesCompactTextInDeclaredKeyOrderAndReadsItBack) {
    const Saved saved{{{"car-1", 2, false}, {"book-a", 0, true}}};
    const std::string text = Json::write(saved);
    EXPECT_EQ(text, R"({"Items":[{"stickerName":"car-1","amount":2,"glued":false},)"
                    R"({"stickerName":"book-a","amount":0,"glued":true}]})");
    EXPECT_EQ(Json::write(Saved{}), R"({"Items":[]})");

    std::string error;
    const auto back = Json::read<Saved>(text, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->Items.size(), 2u);
    EXPECT_EQ(back->Items[0].stickerName, "car-1");
    EXPECT_EQ(back->Items[0].amount, 2);
    EXPECT_TRUE(back->Items[1].glued);
}

TEST(JsonTest, ReadingIgnoresOrderAndWhitespaceAndMissingKeysKeepDefaults) {
    std::string error;
    const auto back = Json::read<Saved>(
        "{ \"Items\" : [ { \"glued\" : true , \"stickerName\" : \"x\" } ] }\n", error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->Items.size(), 1u);
    EXPECT_EQ(back->Items[0].stickerName, "x");
    EXPECT_EQ(back->Items[0].amount, 0);
    EXPECT_TRUE(back->Items[0].glued);
}

TEST(JsonTest, MalformedInputGivesAnErrorAndNoRecord) {
    const char* cases[] = {
        "",
        "{\"Items\":[{\"stickerName\":\"car-1\",\"amou",  // cut off
        "{\"Items\":[1,2]}",                              // wrong element type
        "{\"Items\":[{\"amount\":\"two\"}]}",             // wrong field type
        "{\"Items\":{}}",                                 // not an array
        "nul",
        "\xff\xfe{}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Json::read<Saved>(text, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
