#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// What a WebM file's header says of its first video track: the picture size and how long one
// picture stays. Read from the bytes alone, so a player can size its texture before any decoder
// has looked at the file (the browser's decoder only says so later, and asynchronously).
struct WebmInfo {
    int width = 0;
    int height = 0;
    double frameDuration = 0.0;  // seconds; 0 when the track does not say

    // Nothing when the bytes hold no well-formed video track header.
    static std::optional<WebmInfo> read(std::string_view bytes);
};

}  // namespace platform
