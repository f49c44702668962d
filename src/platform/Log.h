#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

// Process-wide log: every message goes to an optional log file and to an in-memory sink (the
// latest entries) that tests and the on-screen viewer read; standard error shows those at or
// above the console level.
class Log {
public:
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    static const std::deque<LogEntry>& entries();
    static void clear();
    // True if some entry of this level has exactly this message.
    static bool contains(LogLevel level, std::string_view message);
    static std::size_t count(LogLevel level);
    // Entries written since the process started, whether or not the sink still holds them; a
    // watcher that noted this before can tell how many of the latest entries are new.
    static std::uint64_t totalWritten();

    // Off silences standard error (the sink and the file still get everything).
    static void setEcho(bool echo);
    // The least level standard error shows (Info, all of them, unless told otherwise).
    static void setConsoleLevel(LogLevel level);
    static LogLevel consoleLevel();
    // Appends to this file from now on; false if it cannot be opened.
    static bool openFile(const std::filesystem::path& path);
    static void closeFile();

    static constexpr std::size_t kSinkCapacity = 2000;
};

}  // namespace platform
