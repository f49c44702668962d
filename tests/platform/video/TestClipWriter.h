#pragma once

#include <filesystem>
#include <string>

// Writes a small WebM clip (VP8 pictures at 30 per second, Vorbis stereo sound at 44.1 kHz) with
// FFmpeg's own encoders, the same format as the game's videos. Picture n is filled with the grey
// level 30 + 12 × n, so a test can tell which picture it sees; the sound is a steady tone.
class TestClipWriter {
public:
    static bool write(const std::filesystem::path& path, int width, int height, int pictures,
                      bool withSound, std::string& error);
    static int greyOf(int picture) { return 30 + 12 * picture; }
};
