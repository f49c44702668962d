#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/EngineModule.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Engine;
class Image;
}  // namespace platform

namespace services {

// Every change of screen: a 0.3 s colour fade over the current scene, the scene change (through
// the intro-video scene for the games), a fade back over the new one, the history for going
// back, and the current-screen notice to the analytics log. One for the whole run, made on first
// use; the overlay "_transition" it fades survives scene changes.
//
// A plain object, not a component: it lives with the engine (as one of its modules), so each
// engine of a test run starts with a fresh history.
class SceneTransitionManager : public platform::EngineModule {
public:
    using Completion = std::function<void()>;

    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kOverlaySortingOrder = 1000;
    static constexpr std::string_view kOverlayName = "_transition";
    static constexpr std::string_view kBackgroundColorName = "background-color";
    static constexpr std::string_view kVideoSceneName = "VideoPlaybackScene";
    static constexpr platform::Color kTransitionColor =
        platform::Color::fromBytes(223, 188, 168, 0);

    // Starts the history with the scene active now.
    explicit SceneTransitionManager(platform::Engine& engine);

    static SceneTransitionManager& Instance();

    void TransitionToScene(const std::string& sceneName);
    // Fades out, changes scene (through the video scene when `introVideoName` is given), then
    // fades in at once or, without `autoFadeIn`, holds the overlay opaque until
    // ContinueTransition. Returns at once; a request made during a fade-out is dropped.
    void TransitionToScene(const std::string& sceneName,
                           const std::optional<std::string>& introVideoName, bool autoFadeIn);
    // The scene change alone, without fades.
    void ChangeScene(const std::string& sceneName,
                     const std::optional<std::string>& introVideoName);
    // Back to the scene entered before the current one, directly (no intro video).
    void GoBack();
    // Fades a held overlay to `targetColor` at alpha 0, then calls `completion`. Nothing happens,
    // and `completion` is never called, when no overlay is held.
    void ContinueTransition(platform::Color targetColor, Completion completion);

    const std::vector<std::string>& previousStates() const { return previousStates_; }
    bool isTransitioning() const { return isTransitioning_; }
    bool isWatingForTransitionSignal() const { return isWatingForTransitionSignal_; }
    platform::Color transitionColor() const { return transitionColor_; }
    platform::Color previousTransitionColor() const { return previousTransitionColor_; }

private:
    void StartOutroTransition(platform::Color targetColor, Completion completion);
    void StartIntroTransition(platform::Color targetColor, Completion completion);
    void WaitForTransitionSignal();
    platform::Image& GetOrCreateTransitionObject();
    // The colour of the scene's "background-color" image, else the fallback colour.
    platform::Color fadeColor() const;
    void fadeTo(platform::Image& overlay, platform::Color to, Completion completion);

    platform::Engine* engine_;
    platform::Color transitionColor_ = kTransitionColor;
    platform::Color previousTransitionColor_ = kTransitionColor;
    std::vector<std::string> previousStates_;
    bool isTransitioning_ = false;
    bool isWatingForTransitionSignal_ = false;
    platform::TweenHandle<> fade_;
    bool fadeIsOutro_ = false;
};

}  // namespace services
