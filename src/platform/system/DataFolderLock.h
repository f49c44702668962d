#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One copy of the game owns a data folder at a time: it holds a lock on "pemmo.lock" in the
// folder for the whole run, and a second copy started on the same folder learns that it is in
// use (and by which process) instead of saving over the first one's progress. The lock is the
// system's own (flock), so it goes with its process however that ends, kill -9 included, and it
// is never handed to programs the game starts (a browser).
class DataFolderLock {
public:
    static constexpr const char* kFileName = "pemmo.lock";

    enum class Outcome {
        Taken,   // the folder is ours until the lock goes
        InUse,   // another copy holds it
        Failed,  // no lock could be made (a read-only folder, a file system without locks)
    };

    // Tries once, without waiting. `message` says what happened when it is not Taken.
    static std::unique_ptr<DataFolderLock> take(const std::filesystem::path& folder,
                                                Outcome& outcome, std::string& message);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    const std::filesystem::path& file() const { return file_; }

private:
    DataFolderLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}

    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace platform
