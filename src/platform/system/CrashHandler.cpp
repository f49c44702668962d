#include "platform/system/CrashHandler.h"

#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iterator>
#include <string>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kPathCapacity = 4096;

char reportPath[kPathCapacity];
struct sigaction previousActions[std::size(kSignals)];
// The handler runs on its own stack so that a stack overflow can still be reported.
alignas(16) char alternateStack[64 * 1024];
volatile std::sig_atomic_t handling = 0;
bool installed = false;  // installing again only moves the report

void writeText(int fd, const char* text) {
    const ssize_t ignored = ::write(fd, text, std::strlen(text));
    (void)ignored;
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        default:
            return "unknown signal";
    }
}

void onFatalSignal(int signal) {
    if (handling == 0) {
        handling = 1;
        // Never blocking on a FIFO, never through a link, nothing but a regular file: a crash
        // must still end, and must not write over what a link leads to.
        int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(fd);
            fd = -1;
        }
        const bool written = fd >= 0 && ::ftruncate(fd, 0) == 0;
        if (written) {
            writeText(fd, "pemmo crashed\nsignal: ");
            writeText(fd, signalName(signal));
            writeText(fd, "\nbacktrace:\n");
#ifndef __EMSCRIPTEN__
            void* frames[64];
            const int count = ::backtrace(frames, 64);
            ::backtrace_symbols_fd(frames, count, fd);
#endif
            ::fsync(fd);
        }
        if (fd >= 0) {
            ::close(fd);
        }
        writeText(STDERR_FILENO, written ? "pemmo crashed; report written to "
                                         : "pemmo crashed; no report could be written to ");
        writeText(STDERR_FILENO, reportPath);
        writeText(STDERR_FILENO, "\n");
    }
    // Hand the signal on to whoever handled it before (a sanitizer's report) or to the default,
    // so the process still dies of it and the parent sees the real cause.
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] == signal) {
            ::sigaction(signal, &previousActions[i], nullptr);
        }
    }
    std::raise(signal);
}

}  // namespace

bool CrashHandler::install(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
    // A page has no signals to catch: a crash ends in the browser's console.
    static_cast<void>(folder);
    return false;
#endif
    const std::string path = (folder / kFileName).string();
    if (path.size() >= kPathCapacity) {
        return false;
    }
    std::memcpy(reportPath, path.c_str(), path.size() + 1);
    // Load the unwinder now: its first use may allocate, which a signal handler must not do.
#ifndef __EMSCRIPTEN__
    void* warmUp[1];
    ::backtrace(warmUp, 1);
#endif

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &action, installed ? nullptr : &previousActions[i]);
    }
    installed = true;
    return true;
}

void CrashHandler::uninstall() {
    if (!installed) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &previousActions[i], nullptr);
    }
    installed = false;
}

}  // namespace platform
