/*
 * Checks that records described by a macro go to JSON text and back, and that whole numbers are
 * accepted only inside a given range. Two small nested records serve the write and read tests; a
 * failed read must give no record and a filled error. The number test works on parsed values
 * directly, without the records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/Json.h"

using platform::Json;

namespace {

// The field names are the JSON keys, so renaming one changes the text expected below. The
// initialisers supply the value when a key is missing.
struct Progress {
    std::string stickerName;
    int amount = 0;
    bool glued = false;
};
// The order of the names here is the order in which the keys are written.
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
    // An empty list is still written as an array, not left out or written as null.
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
    // The text has no amount key, so the initialiser's 0 remains.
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

// Numbers above INT64_MAX arrive unsigned; the library's own comparison would take the largest
// of them for small negative numbers.
TEST(JsonTest, AWholeNumberIsTakenOnlyWhenItIsOneInTheRange) {
    // The limits are those of int, but held in 64 bits, so that values one step outside, such as
    // 2147483648, can be told from those inside.
    constexpr std::int64_t kLow = std::numeric_limits<int>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
    const struct {
        const char* text;
        // Empty means refused. The type must be a whole number too: 1.0, a quoted 1 and true are
        // all turned down.
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"0", 0},
        {"2147483647", kHigh},
        {"-2147483648", kLow},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},  // would read as -1
        {"18446744071562067968", std::nullopt},  // would read as INT_MIN
        {"9223372036854775808", std::nullopt},
        {"1.0", std::nullopt},
        {"\"1\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto value = nlohmann::json::parse(c.text);
        EXPECT_EQ(Json::wholeNumber(value, kLow, kHigh), c.expected) << c.text;
        // The ordered variant is a separate type in the library, so the same table is run through
        // it as well.
        EXPECT_EQ(Json::wholeNumber(nlohmann::ordered_json::parse(c.text), kLow, kHigh), c.expected)
            << c.text;
    }
    // The parser stores 5 as unsigned. Compared as unsigned, the upper limit -1 would become a
    // huge number and let 5 through.
    EXPECT_EQ(Json::wholeNumber(nlohmann::json::parse("5"), -10, -1), std::nullopt);
    EXPECT_EQ(Json::wholeNumber(nlohmann::json::parse("-5"), 1, 10), std::nullopt);
}
