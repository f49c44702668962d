/*
 * Appends timestamped lines to a log file and tells callers later whether logging works.
 * checkAndFixDependencies writes a first line as a trial and queues the callback with the result
 * in pending_, which endOfFrame empties. It and logCurrentScreen both write through append, which
 * opens and closes the file on every call, so no descriptor stays open in between.
 */
#include "platform/system/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/DataFolder.h"

namespace platform {
namespace {

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

Analytics::Analytics(std::filesystem::path logFile) : logFile_(std::move(logFile)) {}

Analytics& Analytics::of(Engine& engine) {
    if (Analytics* existing = engine.module<Analytics>()) {
        return *existing;
    }
    return engine.addModule<Analytics>(DataFolder::of(engine).path(kFileName));
}

std::string_view Analytics::statusName(Status status) {
    return status == Status::Available ? "available" : "unavailable";
}

bool Analytics::append(std::string_view line) {
    // A regular file only, opened without blocking: a FIFO there would stop the start for good.
    const int fd = ::open(logFile_.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const std::string text = timestamp() + ' ' + std::string(line) + '\n';
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A short write is not a failure: if 30 of 50 bytes go out, the next pass sends the other
        // 20. Zero or an error ends the loop.
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // close comes first in the condition so that the descriptor is released even when ok is false.
    return ::close(fd) == 0 && ok;
}

void Analytics::checkAndFixDependencies(StatusCallback done) {
    std::error_code ec;
    // The error is not checked here because append fails anyway when the folder is missing.
    std::filesystem::create_directories(logFile_.parent_path(), ec);
    const Status status = append("start") ? Status::Available : Status::Unavailable;
    if (status == Status::Available) {
        app_ = AppHandle{"pemmo"};
    }
    pending_.emplace_back(std::move(done), status);
}

void Analytics::logCurrentScreen(std::string_view screenName, std::string_view screenClass) {
    if (!append("screen " + std::string(screenName) + " class " + std::string(screenClass))) {
        Log::warning("Cannot write the analytics log \"" + logFile_.string() + "\"");
    }
}

void Analytics::endOfFrame() {
    // Moved out before the loop because a callback may ask for another check, which would grow
    // pending_ while it is being walked. That answer waits for the next endOfFrame.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& [callback, status] : due) {
        if (callback) {
            callback(status);
        }
    }
}

}  // namespace platform
