/*
 * Hands each message to standard error, an open log file and a bounded in-memory queue. The level
 * shortcuts all go through `write`, and every function works on the one state object behind
 * `state()`. Echo and console level affect standard error alone.
 */
#include "platform/Log.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace platform {
namespace {

struct LogState {
    std::deque<LogEntry> entries;
    bool echo = true;
    LogLevel console = LogLevel::Info;
    std::ofstream file;
    std::uint64_t written = 0;
};

// Built on the first call, so code that logs while other static objects are still being
// constructed finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

std::string_view prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    return "";
}

}  // namespace

void Log::info(std::string_view message) {
    write(LogLevel::Info, message);
}
void Log::warning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void Log::error(std::string_view message) {
    write(LogLevel::Error, message);
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    // Relies on the enumerators rising in severity: with the console at Warning (1), Info (0) is
    // skipped and Error (2) is shown.
    if (s.echo && static_cast<int>(level) >= static_cast<int>(s.console)) {
        std::cerr << prefix(level) << message << '\n';
    }
    if (s.file.is_open()) {
        s.file << prefix(level) << message << '\n';
        // Flushing after every message keeps the last lines before a crash from being lost in the
        // stream's buffer.
        s.file.flush();
    }
    s.entries.push_back({level, std::string(message)});
    // Counts on when old entries are dropped, and `clear` leaves it alone.
    ++s.written;
    // One entry was just added, so removing a single oldest one restores the limit.
    if (s.entries.size() > kSinkCapacity) {
        s.entries.pop_front();
    }
}

const std::deque<LogEntry>& Log::entries() {
    return state().entries;
}

void Log::clear() {
    state().entries.clear();
}

bool Log::contains(LogLevel level, std::string_view message) {
    const auto& e = state().entries;
    return std::any_of(e.begin(), e.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message == message;
    });
}

std::size_t Log::count(LogLevel level) {
    const auto& e = state().entries;
    return static_cast<std::size_t>(std::count_if(
        e.begin(), e.end(), [&](const LogEntry& entry) { return entry.level == level; }));
}

std::uint64_t Log::totalWritten() {
    return state().written;
}

void Log::setEcho(bool echo) {
    state().echo = echo;
}

void Log::setConsoleLevel(LogLevel level) {
    state().console = level;
}

LogLevel Log::consoleLevel() {
    return state().console;
}

bool Log::openFile(const std::filesystem::path& path) {
    LogState& s = state();
    // Opening a stream that is already open fails, so the earlier file goes first. If the new one
    // cannot be opened, file logging is therefore off.
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::app);
    return s.file.is_open();
}

void Log::closeFile() {
    state().file.close();
}

}  // namespace platform
