// How long a level start takes (HouseGame::Init: the rooms, the hiding places, the things and the
// slots of the bar), run by hand in the release build: pemmo_house_level_bench [--runs N].
// It prints, per difficulty, the median, p99 and worst of N starts, and the first start of a
// fresh scene after its opening has decoded the sounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "HouseDriver.h"

namespace {

double millisecondsOf(HouseDriver& house, int difficulty) {
    const auto start = std::chrono::steady_clock::now();
    house.level(difficulty);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double at(const std::vector<double>& sorted, double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// The driver keeps its save data per running test, so the figures are taken inside one.
int gRuns = 100;

TEST(HouseLevelStart, Figures) {
    HouseDriver house;
    house.frames(90);  // the opening: the icons line up while the sounds decode
    std::printf("first level start with five rooms and seven things: %.3f ms\n",
                millisecondsOf(house, 7));
    for (const int difficulty : {0, 1, 2, 4, 7}) {
        std::vector<double> times;
        for (int i = 0; i < gRuns; ++i) {
            house.frames(2);
            times.push_back(millisecondsOf(house, difficulty));
        }
        std::sort(times.begin(), times.end());
        std::printf("level start, difficulty %d, %d starts: median %.3f p99 %.3f max %.3f ms\n",
                    difficulty, gRuns, at(times, 0.5), at(times, 0.99), times.back());
    }
    std::filesystem::remove_all(SceneDriver::dataDir());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            gRuns = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    platform::Log::setEcho(false);
    return RUN_ALL_TESTS();
}
