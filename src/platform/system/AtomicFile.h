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

    // False with `error` set when any step fails; the old file is then untouched.
    static bool write(const std::filesystem::path& path, std::string_view text, std::string& error,
                      const MidWriteHook& midWrite = {});
    // The whole file, or false with `error` set.
    static bool read(const std::filesystem::path& path, std::string& text, std::string& error);
    // Where `write` puts the new content before the rename.
    static std::filesystem::path temporaryPath(const std::filesystem::path& path);
};

}  // namespace platform
