/*
 * Called after each frame, frameShown moves through three one-way flags, so each milestone is
 * written once and in order; once the menu has settled, later calls return at once.
 */
#include "app/StartupMarks.h"

#include <time.h>

#include "platform/Engine.h"
#include "platform/toolkit/Image.h"
#include "scenes/SceneNames.h"
#include "services/SceneTransitionManager.h"

namespace app {

bool StartupMarks::open(const std::filesystem::path& file) {
    out_.open(file, std::ios::out | std::ios::trunc);
    return out_.is_open();
}

std::int64_t StartupMarks::monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before the multiplication, which a 32-bit time type would overflow.
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void StartupMarks::frameShown(const platform::Engine& engine) {
    if (!out_.is_open() || menuSettled_) {
        return;
    }
    if (!firstFrame_) {
        firstFrame_ = true;
        mark("first-frame");
    }
    if (engine.activeSceneName() != scenes::SceneNames::MainMenu) {
        return;
    }
    const auto* transitions = engine.module<services::SceneTransitionManager>();
    // Without a transition manager no scene change can be under way, so the menu counts as ready.
    if (transitions != nullptr && transitions->isTransitioning()) {
        return;
    }
    if (!menuInteractive_) {
        menuInteractive_ = true;
        mark("menu-interactive");
    }
    const platform::SceneObject* overlay =
        engine.find(services::SceneTransitionManager::kOverlayName);
    const auto* fade = overlay != nullptr ? overlay->getComponent<platform::Image>() : nullptr;
    // A missing overlay or image counts as a finished fade, so this can follow "menu-interactive"
    // in the same frame.
    if (fade == nullptr || fade->color().a <= 0.0f) {
        menuSettled_ = true;
        mark("menu-settled");
    }
}

void StartupMarks::mark(std::string_view name) {
    // Flushed per line, so a killed process leaves its marks.
    out_ << name << ' ' << monotonicNanoseconds() << '\n' << std::flush;
}

}  // namespace app
