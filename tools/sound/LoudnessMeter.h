#pragma once

#include <vector>

// Integrated loudness in LUFS after ITU-R BS.1770-4: K-weighting, 400 ms blocks with 75 %
// overlap, the absolute gate at -70 LUFS and the relative gate 10 LU below. Mono and stereo at
// 44100 Hz. Returns -inf for silence.
class LoudnessMeter {
public:
    static double integrated(const std::vector<std::vector<double>>& channels, double rate = 44100);
    static double peakDbfs(const std::vector<std::vector<double>>& channels);
};
