/*
 * Compares GoldenFile's line difference with exact expected texts, then writes summaries to a
 * temporary file and checks that reading them back gives the same text and matching hashes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GoldenFile.h"

using golden::GoldenFile;

namespace {

// In the second case c becomes X: the neighbours b and d are printed, while a and e each fold into
// a "..." line.
TEST(GoldenFileTest, TheDifferenceShowsChangedLinesWithTheirNeighboursOnly) {
    const struct {
        const char* stored;
        const char* current;
        const char* expected;
    } cases[] = {
        {"a\nb\nc\n", "a\nb\nc\n", ""},
        {"a\nb\nc\nd\ne\n", "a\nb\nX\nd\ne\n", "  ...\n  b\n- c\n+ X\n  d\n  ...\n"},
        {"a\nb\n", "a\nb\nc\n", "  ...\n  b\n+ c\n"},
        {"a\nb\nc\n", "b\nc\n", "- a\n  b\n  ...\n"},
        {"", "a\n", "+ a\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GoldenFile::difference(c.stored, c.current), c.expected)
            << c.stored << "->" << c.current;
    }
}

TEST(GoldenFileTest, WrittenEntriesReadBackWithTheHashOfTheirSummary) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       ("golden-" + std::to_string(::getpid()) + ".txt");
    // The empty summary checks that an entry without lines is still stored and found.
    const std::map<std::string, std::string> summaries = {
        {"Some Scene", "active Some Scene\nobject A 1.00 -2.50\n"}, {"Empty", ""}};
    std::string error;
    ASSERT_TRUE(GoldenFile::write(file, summaries, error)) << error;
    const auto entries = GoldenFile::read(file);
    // Removed before the assertions, because a failed ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(file);
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& [scene, summary] : summaries) {
        ASSERT_TRUE(entries.contains(scene)) << scene;
        EXPECT_EQ(entries.at(scene).summary, summary);
        EXPECT_EQ(entries.at(scene).hash, GoldenFile::hashOf(summary));
    }
    // One hundredth, the smallest step a summary prints, must change the hash.
    EXPECT_NE(GoldenFile::hashOf("object A 1.00\n"), GoldenFile::hashOf("object A 1.01\n"));
    EXPECT_EQ(GoldenFile::hashOf(""), "cbf29ce484222325");  // FNV-1a's offset basis
}

}  // namespace
