#include "platform/system/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#ifdef __EMSCRIPTEN__
#include "platform/system/WebStorage.h"
#endif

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
#ifdef __EMSCRIPTEN__
    // The page's folders live in memory: durable once copied into the browser's storage.
    static_cast<void>(folder);
    WebStorage::persist();
#else
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// Writes may run on a background writer while a test sets the hook.
std::mutex& interruptionMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<bool(AtomicFile::Step)>& interruption() {
    static std::function<bool(AtomicFile::Step)> hook;
    return hook;
}

bool interrupted(AtomicFile::Step step) {
    std::function<bool(AtomicFile::Step)> hook;
    {
        const std::lock_guard lock(interruptionMutex());
        hook = interruption();
    }
    return hook && !hook(step);
}

// Temporary names are ".<name>.<process>-<write>.tmp"; older versions used ".<name>.tmp".
std::string temporaryPrefix(const std::filesystem::path& target) {
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".";
    return prefix;
}

bool isTemporaryName(const std::string& name, const std::string& prefix) {
    constexpr std::string_view kSuffix = ".tmp";
    if (name == prefix + "tmp") {
        return true;
    }
    return name.size() > prefix.size() + kSuffix.size() && name.starts_with(prefix) &&
           name.ends_with(kSuffix);
}

// Opens a new temporary file beside `target`, under a name no other write uses.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temp,
                    std::string& error) {
    static std::atomic<unsigned long long> writes{0};
    const std::string prefix = temporaryPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a + b + c.
        std::string name = prefix;
        name += std::to_string(::getpid());
        name += "-";
        name += std::to_string(writes.fetch_add(1));
        name += ".tmp";
        temp = target.parent_path() / name;
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = systemError("cannot create", temp);
    return -1;
}

}  // namespace

void AtomicFile::setInterruption(std::function<bool(Step)> beforeStep) {
    const std::lock_guard lock(interruptionMutex());
    interruption() = std::move(beforeStep);
}

std::filesystem::path AtomicFile::target(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    // As many links as the system itself follows before it calls it a loop.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return at;
        }
        std::error_code ec;
        const std::filesystem::path link = std::filesystem::read_symlink(at, ec);
        if (ec) {
            return at;
        }
        at = link.is_absolute() ? link : at.parent_path() / link;
    }
    return at;
}

bool AtomicFile::write(const std::filesystem::path& path, std::string_view text, std::string& error,
                       const MidWriteHook& midWrite) {
    const std::filesystem::path file = target(path);
    struct stat existing {};
    const bool exists = ::lstat(file.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // A folder, device, FIFO or a loop of links: never replaced by a save.
        error = "not a regular file: \"" + file.string() + "\"";
        return false;
    }
    std::filesystem::path temp;
    const int fd = createTemporary(file, temp, error);
    if (fd < 0) {
        return false;
    }
    if (exists) {
        ::fchmod(fd, existing.st_mode & 07777);  // a link's target keeps its permissions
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
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = systemError("cannot replace", file);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (interrupted(Step::SyncFolder)) {
        return abandon();
    }
    syncFolder(file.parent_path());
    return true;
}

AtomicFile::ReadResult AtomicFile::load(const std::filesystem::path& path, std::string& text,
                                        std::string& error, std::size_t maxBytes) {
    // Not blocking: opening a FIFO would otherwise wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int cause = errno;
        error = systemError("cannot open", path);
        switch (cause) {
            case ENOENT:
            case ENOTDIR:
                return ReadResult::Missing;
            case ELOOP:
            case ENXIO:
            case ENODEV:
            case EWOULDBLOCK:
                return ReadResult::Damaged;
            default:
                return ReadResult::Unreadable;
        }
    }
    const auto finish = [fd](ReadResult result) {
        ::close(fd);
        return result;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = systemError("cannot read", path);
        return finish(ReadResult::Unreadable);
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file: \"" + path.string() + "\"";
        return finish(ReadResult::Damaged);
    }
    // Appended piece by piece for the same false -Wrestrict alarm as above.
    const auto tooLarge = [&] {
        error = "too large: ";
        error += path.string();
        return finish(ReadResult::Damaged);
    };
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return tooLarge();
    }
    // The size read above may be wrong (a file still growing, a special file system): the cap
    // holds for what is actually read.
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = systemError("cannot read", path);
            return finish(ReadResult::Unreadable);
        }
        if (n == 0) {
            break;
        }
        if (content.size() + static_cast<std::size_t>(n) > maxBytes) {
            return tooLarge();
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    text = std::move(content);
    return finish(ReadResult::Ok);
}

bool AtomicFile::read(const std::filesystem::path& path, std::string& text, std::string& error,
                      std::size_t maxBytes) {
    return load(path, text, error, maxBytes) == ReadResult::Ok;
}

std::optional<std::filesystem::path> AtomicFile::moveAside(const std::filesystem::path& path,
                                                           std::string_view suffix,
                                                           std::string& error) {
    for (int number = 1; number <= 100000; ++number) {
        std::string name = path.string();
        name += suffix;
        if (number > 1) {
            name += "-";
            name += std::to_string(number);
        }
        const std::filesystem::path aside = name;
        // Never over a file kept aside before.
#ifdef __EMSCRIPTEN__
        errno = ENOSYS;  // the browser's file system has no exclusive rename
        if (false) {
#else
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
#endif
            return aside;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without the exclusive rename: look first, then rename.
            struct stat info {};
            if (::lstat(aside.c_str(), &info) == 0) {
                continue;
            }
            if (std::rename(path.c_str(), aside.c_str()) == 0) {
                return aside;
            }
        }
        if (errno != EEXIST) {
            error = systemError("cannot move aside", path);
            return std::nullopt;
        }
    }
    error = "no free name to keep \"" + path.string() + "\" aside";
    return std::nullopt;
}

std::vector<std::filesystem::path> AtomicFile::leftovers(const std::filesystem::path& path) {
    const std::filesystem::path file = target(path);
    const std::string prefix = temporaryPrefix(file);
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        // A folder at such a name is no leftover of ours; links and files are.
        if (isTemporaryName(it->path().filename().string(), prefix) &&
            it->symlink_status(ec).type() != std::filesystem::file_type::directory && !ec) {
            found.push_back(it->path());
        }
        ec.clear();
    }
    return found;
}

void AtomicFile::removeLeftovers(const std::filesystem::path& path) {
    for (const std::filesystem::path& leftover : leftovers(path)) {
        ::unlink(leftover.c_str());
    }
}

}  // namespace platform
