#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Replaces a file's whole content so that a crash or power loss at any moment leaves either the
// old content or the new one, never a mix: the text goes to a temporary file in the same folder,
// is flushed and synced, and is then renamed over the target.
class AtomicFile {
public:
    // Called after the first half of the text has reached the temporary file; tests use it to
    // simulate the process dying in the middle of a save.
    using MidWriteHook = std::function<void()>;
    // The points of a write where a test can make it stop as if the power went out.
    enum class Step { WriteTemporary, SyncTemporary, Rename, SyncFolder };

    // False with `error` set when any step fails; the old file is then untouched.
    static bool write(const std::filesystem::path& path, std::string_view text, std::string& error,
                      const MidWriteHook& midWrite = {});
    // The whole file, or false with `error` set (also when it is larger than `maxBytes`: a save
    // file of that size is damage, not data).
    static bool read(const std::filesystem::path& path, std::string& text, std::string& error,
                     std::size_t maxBytes = kDefaultMaxBytes);
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20u;

    // For tests of callers: called before each step of every write; returning false abandons
    // the write there, leaving what a crash at that point would leave.
    static void setInterruption(std::function<bool(Step)> beforeStep);
    // Where `write` puts the new content before the rename.
    static std::filesystem::path temporaryPath(const std::filesystem::path& path);
};

}  // namespace platform
