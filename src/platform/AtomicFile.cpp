/*
 * Replaces a file by writing a temporary beside it, syncing that, renaming it over the target and
 * syncing the folder, so the target name holds either the old text or the whole new one. A
 * process-wide hook can stop the write before a step, leaving the disk as a cut at that point
 * would. Writes to one path must not overlap, since they share one temporary name. Reading is
 * separate and bounded by a size limit.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Created on first use and empty until set; proceed treats an empty hook as permission to go on.
std::function<bool(AtomicFile::Step)>& interruption() {
    static std::function<bool(AtomicFile::Step)> hook;
    return hook;
}

bool proceed(AtomicFile::Step step) {
    const auto& hook = interruption();
    return !hook || hook(step);
}

std::string lastError() {
    return std::strerror(errno);
}

// write may take fewer bytes than asked: if 4 of 10 go through, the loop continues with the
// remaining 6. A signal before any byte is written only causes a retry.
bool writeAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void AtomicFile::setInterruption(std::function<bool(Step)> beforeStep) {
    interruption() = std::move(beforeStep);
}

bool AtomicFile::write(const std::filesystem::path& path, std::string_view text,
                       std::string& error) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    // Truncation clears whatever an interrupted earlier write left in the temporary.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary.string() + ": " + lastError();
        return false;
    }
    if (!proceed(Step::WriteTemporary)) {
        // As if cut off halfway through writing.
        writeAll(fd, text.substr(0, text.size() / 2));
        ::close(fd);
        error = "interrupted";
        return false;
    }
    if (!writeAll(fd, text)) {
        // The message is built before close and unlink, which could overwrite errno.
        error = "cannot write " + temporary.string() + ": " + lastError();
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // Unlike a real failure, an interruption leaves the temporary in place.
    if (!proceed(Step::SyncTemporary)) {
        ::close(fd);
        error = "interrupted";
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        error = "cannot sync " + temporary.string() + ": " + lastError();
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    ::close(fd);
    if (!proceed(Step::Rename)) {
        error = "interrupted";
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path.string() + ": " + lastError();
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename has already happened, so an interruption here returns false with the new text in
    // place.
    if (!proceed(Step::SyncFolder)) {
        error = "interrupted";
        return false;
    }
    // A bare file name has no parent path, so the current folder is synced.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder makes the rename itself durable; its outcome does not change the result.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> AtomicFile::read(const std::filesystem::path& path,
                                            std::size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A file of exactly maxBytes is still accepted.
    if (ec || size > maxBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file passes and gives an empty string, since inserting nothing marks content as
    // failed, not in.
    if (in.bad()) {
        return std::nullopt;
    }
    return content.str();
}

}  // namespace platform
