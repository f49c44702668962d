#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace platform {
class Engine;
}

namespace app {

// Writes the moments start-up reaches its milestones, one "name nanoseconds" line each, in the
// system's monotonic clock (CLOCK_MONOTONIC), so that a benchmark that started the process can
// subtract its own reading taken just before. The milestones:
//   first-frame       the first frame has been shown (presented in the window; run headless);
//   menu-interactive  the first frame of "MainMenu" with no scene change under way: a tap on
//                     its buttons is taken;
//   menu-settled      the first such frame with the fade from the previous screen over.
class StartupMarks {
public:
    // False when the file cannot be written.
    bool open(const std::filesystem::path& file);
    bool isOpen() const { return out_.is_open(); }
    // After each frame has been shown.
    void frameShown(const platform::Engine& engine);

    static std::int64_t monotonicNanoseconds();

private:
    void mark(std::string_view name);

    std::ofstream out_;
    bool firstFrame_ = false;
    bool menuInteractive_ = false;
    bool menuSettled_ = false;
};

}  // namespace app
