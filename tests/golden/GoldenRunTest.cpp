/*
 * Plays each registered scene to its end state and compares the result with the stored file, or
 * rewrites that file when the update variable is set. Each scene runs twice in a row, so state
 * leaking from one run into the next shows as a difference between the two. The comparison goes
 * both ways: scenes without a stored entry fail, and so do stored entries without a scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "GoldenFile.h"
#include "GoldenRun.h"
#include "platform/Log.h"

using golden::GoldenFile;
using golden::GoldenRun;

namespace {

// Set to write the current end states into golden.txt instead of comparing with it.
constexpr const char* kUpdateVariable = "PEMMO_GOLDEN_UPDATE";

// The process id keeps test processes running side by side apart; each run deletes this folder, so
// sharing it would destroy the other's data.
std::filesystem::path dataDir() {
    return std::filesystem::path(::testing::TempDir()) /
           ("pemmo-golden-" + std::to_string(::getpid()));
}

// Every scene, run twice in this process: the two runs must end alike, and as the stored run did.
TEST(GoldenRunTest, EverySceneEndsAsStoredAndTheSameEachTime) {
    platform::Log::setEcho(false);
    const GoldenRun golden(PEMMO_TEST_ASSET_DIR, dataDir());
    std::map<std::string, std::string> summaries;
    for (const std::string& scene : GoldenRun::sceneNames()) {
        const std::string first = golden.run(scene);
        const std::string second = golden.run(scene);
        // EXPECT rather than ASSERT, so one differing scene does not keep the remaining scenes
        // from being run.
        EXPECT_EQ(first, second) << scene << " ended otherwise the second time:\n"
                                 << GoldenFile::difference(first, second);
        summaries[scene] = first;
    }
    platform::Log::setEcho(true);

    const std::filesystem::path stored = PEMMO_GOLDEN_FILE;
    const char* update = std::getenv(kUpdateVariable);
    // Unset, empty and "0" all mean compare; any other value, such as "1", means write. The null
    // check has to come first.
    if (update != nullptr && *update != '\0' && std::string(update) != "0") {
        std::string error;
        ASSERT_TRUE(GoldenFile::write(stored, summaries, error)) << error;
        std::cout << "golden: wrote " << summaries.size() << " end states to " << stored << "\n";
        return;
    }

    const std::map<std::string, GoldenFile::Entry> expected = GoldenFile::read(stored);
    const std::string howToUpdate =
        "\nIf the change is intended, run scripts/golden-update.sh and review the difference in "
        "tests/golden/golden.txt.";
    for (const auto& [scene, summary] : summaries) {
        const auto entry = expected.find(scene);
        if (entry == expected.end()) {
            ADD_FAILURE() << "no stored end state for the scene " << scene << howToUpdate;
            continue;
        }
        // The hash decides; the stored summary serves to show what changed.
        if (GoldenFile::hashOf(summary) != entry->second.hash) {
            ADD_FAILURE() << scene << " ended otherwise than stored (- stored, + now):\n"
                          << GoldenFile::difference(entry->second.summary, summary) << howToUpdate;
        } else if (GoldenFile::hashOf(entry->second.summary) != entry->second.hash) {
            // Reached when the run agrees with the stored hash but the stored text no longer
            // hashes to it, so the text was changed without its hash.
            ADD_FAILURE() << "the run of " << scene
                          << " matches its stored hash but not the stored summary, which was "
                             "edited (- stored, + now):\n"
                          << GoldenFile::difference(entry->second.summary, summary) << howToUpdate;
        }
    }
    for (const auto& [scene, entry] : expected) {
        EXPECT_TRUE(summaries.contains(scene)) << "a stored end state for " << scene
                                               << ", which the game no longer has" << howToUpdate;
    }
}

}  // namespace
