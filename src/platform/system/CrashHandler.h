#pragma once

#include <filesystem>

namespace platform {

// On a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) writes a short report, the signal
// and a backtrace, to "crash-report.txt" in the given folder, then hands the signal on to the
// handler that was there before (or the default), so the process ends as it would have. The handler
// does only async-signal-safe work: the path is prepared at installation and the report is written
// with plain system calls.
class CrashHandler {
public:
    static constexpr const char* kFileName = "crash-report.txt";

    // False if the folder path is too long to be kept for the handler.
    static bool install(const std::filesystem::path& folder);
    static void uninstall();
};

}  // namespace platform
