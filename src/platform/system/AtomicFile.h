#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces a file's whole content so that a crash or power loss at any moment leaves either the
// old content or the new one, never a mix: the text goes to a temporary file in the same folder,
// is flushed and synced, and is then renamed over the target.
//
// The temporary file is made exclusively under a name of its own for each write (never through a
// link, never one another write is using), so two writers cannot mix their texts and nothing left
// lying at a temporary name can stop a save. A target that is a symbolic link is written through:
// the file the link leads to is replaced, beside itself, and the link stays.
//
// Reading takes regular files only, without ever blocking (a FIFO or device is refused at once)
// and never more than a cap, and tells a missing file from one that cannot be read now (which is
// not damage and must be left alone) and from one that is no data file at all (damage).
class AtomicFile {
public:
    // Called after the first half of the text has reached the temporary file; tests use it to
    // simulate the process dying in the middle of a save.
    using MidWriteHook = std::function<void()>;
    // The points of a write where a test can make it stop as if the power went out.
    enum class Step { WriteTemporary, SyncTemporary, Rename, SyncFolder };

    enum class ReadResult {
        Ok,          // the whole file is in `text`
        Missing,     // nothing at that name (or a link that leads nowhere)
        Unreadable,  // a file is there but cannot be read now (permissions, I/O): leave it be
        Damaged,     // not a regular file (a folder, FIFO, device, link loop) or over the cap
    };

    // False with `error` set when any step fails; the old file is then untouched.
    static bool write(const std::filesystem::path& path, std::string_view text, std::string& error,
                      const MidWriteHook& midWrite = {});
    // The whole file, or what kept it from being read, with `error` saying why.
    static ReadResult load(const std::filesystem::path& path, std::string& text, std::string& error,
                           std::size_t maxBytes = kDefaultMaxBytes);
    // `load` for callers that only care whether it worked.
    static bool read(const std::filesystem::path& path, std::string& text, std::string& error,
                     std::size_t maxBytes = kDefaultMaxBytes);
    // A save file of this size is damage, not data.
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20u;

    // Moves whatever is at `path` (file, link, FIFO) to `path` + `suffix`, or, when that name is
    // taken, to `path` + `suffix` + "-2", "-3" and so on: nothing kept aside earlier is ever
    // replaced. The name it now has, or nothing with `error` set.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                                          std::string_view suffix,
                                                          std::string& error);

    // The file a write of `path` replaces: `path` itself, or where its symbolic links lead.
    static std::filesystem::path target(const std::filesystem::path& path);
    // Temporary files that writes of `path` left behind when their process died mid-write.
    static std::vector<std::filesystem::path> leftovers(const std::filesystem::path& path);
    // Removes them; call only while no other process writes `path` (the data folder's lock).
    static void removeLeftovers(const std::filesystem::path& path);

    // For tests of callers: called before each step of every write; returning false abandons
    // the write there, leaving what a crash at that point would leave.
    static void setInterruption(std::function<bool(Step)> beforeStep);
};

}  // namespace platform
