#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"

// Compares a captured frame with an expected PNG: a pixel differs when any channel is off by
// more than `channelTolerance` (0..255); the images match when at most `pixelTolerance` of the
// pixels (a fraction) differ. On a mismatch the actual and difference images are written next to
// the test's working folder and their paths go into `report`. With PEMMO_UPDATE_EXPECTED=1 the
// expected file is (re)written from the actual image instead.
struct ImageCompare {
    int channelTolerance = 8;
    double pixelTolerance = 0.002;

    bool matches(const platform::Texture& actual, const std::filesystem::path& expectedPath,
                 std::string& report) const {
        std::string error;
        if (const char* update = std::getenv("PEMMO_UPDATE_EXPECTED"); update && *update == '1') {
            return platform::Screenshot::writePng(actual, expectedPath, error) ||
                   (report = error, false);
        }
        const auto expected = platform::Texture::load(expectedPath, error);
        const std::string stem = expectedPath.stem().string();
        const auto actualPath = std::filesystem::current_path() / (stem + ".actual.png");
        const auto diffPath = std::filesystem::current_path() / (stem + ".diff.png");
        if (!expected) {
            platform::Screenshot::writePng(actual, actualPath, error);
            report = "no expected image (" + expectedPath.string() + "); actual written to " +
                     actualPath.string();
            return false;
        }
        if (expected->width() != actual.width() || expected->height() != actual.height()) {
            platform::Screenshot::writePng(actual, actualPath, error);
            report = "size differs; actual written to " + actualPath.string();
            return false;
        }
        platform::Texture diff(actual.width(), actual.height());
        auto& d = diff.editPixels();
        const auto& a = actual.pixels();
        const auto& e = expected->pixels();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) {
            int worst = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                worst = std::max(worst, std::abs(int(a[i + c]) - int(e[i + c])));
            }
            const bool off = worst > channelTolerance;
            differing += off ? 1 : 0;
            d[i] = off ? 255 : e[i] / 4;
            d[i + 1] = off ? 0 : e[i + 1] / 4;
            d[i + 2] = off ? 0 : e[i + 2] / 4;
            d[i + 3] = 255;
        }
        const double share = static_cast<double>(differing) / static_cast<double>(a.size() / 4);
        if (share <= pixelTolerance) {
            return true;
        }
        platform::Screenshot::writePng(actual, actualPath, error);
        platform::Screenshot::writePng(diff, diffPath, error);
        report = std::to_string(differing) + " pixels differ (" + std::to_string(share * 100.0) +
                 "%); actual " + actualPath.string() + ", difference " + diffPath.string();
        return false;
    }
};
