#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes files so that a crash or power cut at any moment leaves either the old content or the
// new one, never a cut-off mix: the text goes to a temporary file in the same folder, is flushed
// and synced, renamed over the target, and the folder is synced.
class AtomicFile {
public:
    // The points of a write where a test can make it stop as if the power went out.
    enum class Step { WriteTemporary, SyncTemporary, Rename, SyncFolder };

    // Replaces `path` with `text`; false with `error` set when it could not be done, in which case
    // the old file is untouched.
    static bool write(const std::filesystem::path& path, std::string_view text, std::string& error);

    // The whole file, or nothing when it cannot be read or is larger than `maxBytes`.
    static std::optional<std::string> read(const std::filesystem::path& path,
                                           std::size_t maxBytes = 16u << 20u);

    // For tests: called before each step; returning false abandons the write there (a temporary
    // file written halfway may be left behind, as after a real crash).
    static void setInterruption(std::function<bool(Step)> beforeStep);
};

}  // namespace platform
