#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PreferenceFileCheck.h"
#include "SaveFileCheck.h"
#include "platform/Log.h"
#include "platform/system/AtomicFile.h"
#include "stickers/StickersList.h"

namespace {

// The inputs of one fuzzer that the ordinary build replays: the seed corpus and every input a
// fuzzer once failed on (fuzz/regressions), in name order.
std::vector<std::filesystem::path> inputsOf(const std::string& fuzzer) {
    std::vector<std::filesystem::path> inputs;
    for (const char* folder : {"corpus", "regressions"}) {
        const std::filesystem::path dir = std::filesystem::path(PEMMO_FUZZ_DIR) / folder / fuzzer;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FuzzInputsTest : public ::testing::Test {
protected:
    FuzzInputsTest() { platform::Log::setEcho(false); }
    ~FuzzInputsTest() override { platform::Log::setEcho(true); }

    template <class Check>
    void replay(Check& check, const std::string& fuzzer) {
        const auto inputs = inputsOf(fuzzer);
        ASSERT_FALSE(inputs.empty()) << "no inputs for " << fuzzer;
        for (const auto& input : inputs) {
            EXPECT_EQ(check.run(readAll(input)), "") << input.filename().string();
        }
    }
};

TEST_F(FuzzInputsTest, SaveFilesLoadAndComeBackEqual) {
    fuzzing::SaveFileCheck check(PEMMO_STICKERS_LIST);
    replay(check, "save-file");
}

TEST_F(FuzzInputsTest, PreferenceFilesLoadAndComeBackEqual) {
    fuzzing::PreferenceFileCheck check;
    replay(check, "preference-file");
}

// A damaged file can be large: one object of a great many keys once took about 25 s to read as a
// save file and as long to save as preferences (1.1 MB, optimised build), each key looked up one
// by one. Read and written now in a fraction of a second; the test's time limit catches a return.
TEST_F(FuzzInputsTest, FilesOfAGreatManyKeysLoadAndSaveAtOnce) {
    constexpr int kKeys = 100000;
    std::string keys;
    for (int i = 0; i < kKeys; ++i) {
        keys += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    fuzzing::SaveFileCheck saveFile(PEMMO_STICKERS_LIST);
    EXPECT_EQ(saveFile.run("{\"Items\":[{" + keys + "\"stickerName\":\"car-van\",\"amount\":3}]}"),
              "");
    fuzzing::PreferenceFileCheck preferences;
    EXPECT_EQ(preferences.run("{" + keys + "\"EnableMusic\":1}"), "");
}

}  // namespace

namespace {

// The loaders' cap holds on both sides: a file of exactly 16 MiB is read, one byte more is damage
// (the fuzzers may now grow inputs that far; they never went past 304 bytes before).
TEST_F(FuzzInputsTest, AFileAtTheSizeCapIsReadAndOneByteMoreIsSetAside) {
    const std::string record = R"({"Items":[{"stickerName":"car-van","amount":2}]})";
    std::string atCap = record;
    atCap.resize(platform::AtomicFile::kDefaultMaxBytes, ' ');
    fuzzing::SaveFileCheck check(PEMMO_STICKERS_LIST);
    EXPECT_EQ(check.run(atCap), "");
    EXPECT_EQ(check.run(atCap + " "), "");
    EXPECT_TRUE(check.lastWasSetAside());
    EXPECT_EQ(check.run(atCap), "");
    EXPECT_FALSE(check.lastWasSetAside());
}

// The save file fuzzer's dictionary names every sticker of the catalogue, the only names whose
// records count.
TEST_F(FuzzInputsTest, TheSaveFileDictionaryNamesEveryStickerOfTheCatalogue) {
    const std::string dictionary =
        readAll(std::filesystem::path(PEMMO_FUZZ_DIR) / "save-file.dict");
    std::string error;
    const auto catalogue = stickers::StickersList::load(PEMMO_STICKERS_LIST, error);
    ASSERT_TRUE(catalogue) << error;
    for (const auto& sticker : catalogue->Stickers) {
        EXPECT_NE(dictionary.find("\"\\\"" + sticker.name + "\\\"\""), std::string::npos)
            << sticker.name;
    }
}

}  // namespace
