/*
 * Keeps two copies of the game from using one data folder, through an exclusive flock on a file
 * inside it. take either returns an object whose destructor gives the lock up, or null with the
 * outcome and a message. The process id stored in the file serves only that message.
 */
#include "platform/system/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// The process id the holder wrote into the lock file, or empty.
std::string holderOf(int fd) {
    // One byte stays unread, so at most 31 are taken.
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) {
        return {};
    }
    std::string pid(text, static_cast<std::size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    // Text with anything but digits counts as no id: "4321\n" is trimmed to "4321", while "43x"
    // gives an empty string.
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::filesystem::path& folder,
                                                     Outcome& outcome, std::string& message) {
    const std::filesystem::path file = folder / kFileName;
    // Never through a link, never blocking on something that is not a file.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome = Outcome::Failed;
        message = "cannot make the lock file \"" + file.string() + "\": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        outcome = Outcome::Failed;
        message = "the lock file \"" + file.string() + "\" is not a regular file";
        return nullptr;
    }
    // The system drops this lock when the holder dies, so a lock file left on disk does not block
    // the next start.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, as later calls may change errno.
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            const std::string holder = holderOf(fd);
            outcome = Outcome::InUse;
            message = "the data folder \"" + folder.string() +
                      "\" is in use by another copy of the game" +
                      (holder.empty() ? std::string() : " (process " + holder + ")");
        } else {
            outcome = Outcome::Failed;
            message = "cannot lock \"" + file.string() + "\": " + std::strerror(cause);
        }
        ::close(fd);
        return nullptr;
    }
    // Who holds it, for the message the next copy gives; the lock works without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first: "678\n" written over "12345\n" would leave "678\n5\n", which holderOf
    // rejects.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
    outcome = Outcome::Taken;
    message.clear();
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(file, fd));
}

// Closing releases the lock. The file stays, because deleting it could let two copies lock
// different files under the same name.
DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace platform
