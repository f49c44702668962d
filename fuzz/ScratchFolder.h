#pragma once

#include <filesystem>
#include <string>

namespace fuzzing {

// A fresh folder of its own for one checker, removed again with it. Placed in memory
// (/dev/shm) where there is one, since every fuzz input is written, synced and renamed.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* purpose);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole of a file (empty when it cannot be read), and whether anything is at a path: what
// both checkers ask of the files a loader left behind.
std::string readAll(const std::filesystem::path& path);
bool present(const std::filesystem::path& path);

}  // namespace fuzzing
