#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LoudnessMeter.h"

namespace {

std::vector<double> sine(double amplitude, double seconds, double freq = 997) {
    std::vector<double> s(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = amplitude * std::sin(2 * M_PI * freq * static_cast<double>(i) / 44100);
    }
    return s;
}

}  // namespace

// Reference points of the loudness standard: a full-scale 997 Hz sine in one channel reads
// -3.01 LUFS, so one at -20 dBFS reads -23.01; the same tone in both channels adds 3 dB.
TEST(LoudnessMeterTest, MatchesTheStandardsSineReferences) {
    const auto tone = sine(0.1, 10);
    EXPECT_NEAR(LoudnessMeter::integrated({tone}), -23.01, 0.05);
    EXPECT_NEAR(LoudnessMeter::integrated({tone, tone}), -20.0, 0.05);
    EXPECT_NEAR(LoudnessMeter::peakDbfs({tone}), -20.0, 0.01);
}

TEST(LoudnessMeterTest, GatesSilenceAndReportsSilenceAsMinusInfinity) {
    auto withGap = sine(0.1, 5);
    withGap.resize(withGap.size() + 10 * 44100, 0.0);  // ten seconds of silence
    // Ungated, the silence would pull the reading down to about -27.8; only the few blocks that
    // straddle the end of the tone count, which costs a little over 0.1 LU.
    EXPECT_NEAR(LoudnessMeter::integrated({withGap}), -23.01, 0.2);
    EXPECT_TRUE(std::isinf(LoudnessMeter::integrated({std::vector<double>(44100, 0.0)})));
}
