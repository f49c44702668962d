#include "platform/system/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string systemError(const std::string& what, const std::filesystem::path& path) {
    return what + " \"" + path.string() + "\": " + std::strerror(errno);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::function<bool(AtomicFile::Step)>& interruption() {
    static std::function<bool(AtomicFile::Step)> hook;
    return hook;
}

bool interrupted(AtomicFile::Step step) {
    const auto& hook = interruption();
    return hook && !hook(step);
}

}  // namespace

void AtomicFile::setInterruption(std::function<bool(Step)> beforeStep) {
    interruption() = std::move(beforeStep);
}

std::filesystem::path AtomicFile::temporaryPath(const std::filesystem::path& path) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + name + ".tmp".
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp";
    return path.parent_path() / name;
}

bool AtomicFile::write(const std::filesystem::path& path, std::string_view text, std::string& error,
                       const MidWriteHook& midWrite) {
    const std::filesystem::path temp = temporaryPath(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("cannot create", temp);
        return false;
    }
    const std::size_t half = text.size() / 2;
    bool ok = writeAll(fd, text.data(), half);
    if (ok && midWrite) {
        midWrite();
    }
    const auto abandon = [&] {
        error = "interrupted";
        return false;
    };
    if (interrupted(Step::WriteTemporary)) {
        ::close(fd);
        return abandon();
    }
    ok = ok && writeAll(fd, text.data() + half, text.size() - half);
    if (ok && interrupted(Step::SyncTemporary)) {
        ::close(fd);
        return abandon();
    }
    if (!ok) {
        error = systemError("cannot write", temp);
    } else if (::fsync(fd) != 0) {
        ok = false;
        error = systemError("cannot sync", temp);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = systemError("cannot close", temp);
    }
    if (ok && interrupted(Step::Rename)) {
        return abandon();
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = systemError("cannot replace", path);
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    if (interrupted(Step::SyncFolder)) {
        return abandon();
    }
    syncFolder(path.parent_path());
    return true;
}

bool AtomicFile::read(const std::filesystem::path& path, std::string& text, std::string& error,
                      std::size_t maxBytes) {
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxBytes) {
        // Appended piece by piece for the same false -Wrestrict alarm as above.
        error = "too large: ";
        error += path.string();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = systemError("cannot open", path);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        error = systemError("cannot read", path);
        return false;
    }
    text = content.str();
    return true;
}

}  // namespace platform
