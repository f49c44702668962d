/*
 * Writes small score texts to temporary files, has MusicScore read them and checks either the
 * parsed notes or the rendered samples. The parsing tests look at fields and at the exceptions
 * thrown for bad input. The last test renders one score as a loop and once through, then measures
 * the result with LoudnessMeter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "LoudnessMeter.h"
#include "MusicScore.h"

namespace {

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. A repeated name overwrites the earlier file.
std::filesystem::path writeScore(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(::testing::TempDir()) / (name + ".score");
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(MusicScoreTest, ReadsSharpsFlatsChordsRestsRepeatsAndComments) {
    const auto score =
        MusicScore::readFile(writeScore("parse",
                                        "# a comment line\n"
                                        "tempo 120   # two beats a second\n"
                                        "volume 0.4\n"
                                        "voice pluck gain=0.5 pan=-1 : ( F#3/1 Bb3/0.5 r/0.5 )*2\n"
                                        "voice pad : C4+E4+G4/4\n"));
    EXPECT_DOUBLE_EQ(score.tempo, 120);
    EXPECT_DOUBLE_EQ(score.volume, 0.4);
    // The group lasts 1 + 0.5 + 0.5 = 2 beats and is played twice, giving 4, the same as the pad's
    // single chord.
    EXPECT_DOUBLE_EQ(score.beats, 4);
    EXPECT_DOUBLE_EQ(score.seconds(), 2);
    ASSERT_EQ(score.voices.size(), 2u);
    const auto& line = score.voices[0].notes;
    ASSERT_EQ(line.size(), 6u);
    EXPECT_NEAR(line[0].freqs.at(0), 184.997, 0.01);  // F#3
    EXPECT_NEAR(line[1].freqs.at(0), 233.082, 0.01);  // Bb3
    EXPECT_TRUE(line[2].freqs.empty());
    // The fourth note opens the second pass of the group, so it starts after the first pass's 2
    // beats.
    EXPECT_DOUBLE_EQ(line[3].beat, 2);
    EXPECT_EQ(score.voices[1].notes.at(0).freqs.size(), 3u);
    EXPECT_DOUBLE_EQ(score.voices[0].pan, -1);
}

TEST(MusicScoreTest, RefusesVoicesOfDifferentLengthsAndUnknownWords) {
    EXPECT_THROW(
        MusicScore::readFile(writeScore("uneven", "voice pad : C4/4\nvoice bass : C2/3\n")),
        std::runtime_error);
    EXPECT_THROW(MusicScore::readFile(writeScore("word", "tempo 90\nloudness 3\n")),
                 std::runtime_error);
    EXPECT_THROW(MusicScore::readFile(writeScore("group", "voice pad : ( C4/4\n")),
                 std::runtime_error);
}

// A bell rings for seconds after its last note; as a loop that ring must come round to the
// start instead of being cut off.
TEST(MusicScoreTest, LoopsWrapTheirTailsAndMeetTheLoudnessTarget) {
    const auto score =
        MusicScore::readFile(writeScore("loop", "tempo 120\nvoice bell : r/3 A4/1\n"));
    const auto loop = score.render(true, -16);
    ASSERT_EQ(loop.size(), 2u);
    EXPECT_EQ(loop[0].size(), 88200u);  // exactly 2 s: the track's length, no tail
    // Sample 100 lies inside the opening rest of 3 beats, or 1.5 s, so only the wrapped tail can
    // sound there.
    EXPECT_GT(std::abs(loop[0][100]), 1e-3) << "the bell still rings at the start";
    EXPECT_NEAR(LoudnessMeter::integrated(loop), -16.0, 0.3);
    EXPECT_LE(LoudnessMeter::peakDbfs(loop), -1.0);
    const auto once = score.render(false, -16, 1.5);
    // The third argument adds 1.5 s of tail: 1.5 * 44100 = 66150 samples.
    EXPECT_EQ(once[0].size(), 88200u + 66150u);
    EXPECT_LT(std::abs(once[0][100]), 1e-9) << "played once, the start is the rest";
}
