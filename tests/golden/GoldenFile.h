#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace golden {

// The stored end states of the golden runs: per scene a line "== <scene> <hash>" and then the
// summary the hash was taken of, so that a change shows as a readable difference in review.
class GoldenFile {
public:
    struct Entry {
        std::string hash;
        std::string summary;
    };

    // FNV-1a over the summary's bytes, as 16 hex digits: the same on every machine.
    static std::string hashOf(std::string_view summary);

    // The entries by scene; empty when the file is missing.
    static std::map<std::string, Entry> read(const std::filesystem::path& path);
    // False with `error` set when the file cannot be written.
    static bool write(const std::filesystem::path& path,
                      const std::map<std::string, std::string>& summaries, std::string& error);

    // The lines that differ, "- " for the stored and "+ " for the current, with a line of
    // context on either side, in order.
    static std::string difference(std::string_view stored, std::string_view current);
};

}  // namespace golden
