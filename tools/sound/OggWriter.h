#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writes 44100 Hz Ogg Vorbis files with libvorbisenc. The stream serial number comes from the
// file's name, so a file re-baked from the same samples is byte-identical.
class OggWriter {
public:
    // `channels` holds one or two channels of equal length, samples in -1..1.
    static void write(const std::filesystem::path& path,
                      const std::vector<std::vector<double>>& channels, float quality = 0.45f);
};
