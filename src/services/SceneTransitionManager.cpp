/*
 * Changes scenes behind a full-screen overlay: it fades to a colour, loads the scene once covered,
 * then fades in or stays covered until `ContinueTransition`. The scene change runs as the
 * completion of the fade-out, so that fade must not be cut short. The overlay is found by name and
 * outlives the scenes, while the colour of the last fade-out is remembered so that the next step
 * starts from it. A history of scene names serves `GoBack`.
 */
#include "services/SceneTransitionManager.h"

#include <stdexcept>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/Analytics.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "services/VideoPlaybackScene.h"

namespace services {

using platform::Color;

SceneTransitionManager::SceneTransitionManager(platform::Engine& engine) : engine_(&engine) {
    // The history starts with the scene already showing, so `GoBack` has a target after the first
    // transition.
    previousStates_.push_back(engine.activeSceneName());
}

// The manager is a module of the engine, so another engine gets its own manager with a fresh
// history.
SceneTransitionManager& SceneTransitionManager::Instance() {
    platform::Engine* engine = platform::Engine::current();
    if (engine == nullptr) {
        throw std::logic_error("SceneTransitionManager needs a running engine");
    }
    if (auto* existing = engine->module<SceneTransitionManager>()) {
        return *existing;
    }
    return engine->addModule<SceneTransitionManager>(*engine);
}

void SceneTransitionManager::TransitionToScene(const std::string& sceneName) {
    TransitionToScene(sceneName, std::nullopt, true);
}

void SceneTransitionManager::TransitionToScene(const std::string& sceneName,
                                               const std::optional<std::string>& introVideoName,
                                               bool autoFadeIn) {
    // A request made during a fade-out is dropped, not queued.
    if (isTransitioning_) {
        return;
    }
    isTransitioning_ = true;
    StartOutroTransition(fadeColor(), [this, sceneName, introVideoName, autoFadeIn] {
        ChangeScene(sceneName, introVideoName);
        // Looked up in the frame of the request, so still in the scene being left.
        const Color fadeInColor = fadeColor();
        if (autoFadeIn) {
            StartIntroTransition(fadeInColor, nullptr);
        } else {
            WaitForTransitionSignal();
        }
        // Released as soon as the change is requested, not when the fade-in ends. A request during
        // the fade-in is therefore accepted, and its fade-out replaces the running fade.
        isTransitioning_ = false;
    });
}

void SceneTransitionManager::ChangeScene(const std::string& sceneName,
                                         const std::optional<std::string>& introVideoName) {
    // Both values are set before loading and on every change, so a change without a video also
    // clears the previous one.
    VideoPlaybackScene::nextVideoToPlay = introVideoName;
    VideoPlaybackScene::sceneAfterVideoEnd = sceneName;
    // With a video its scene loads first, yet the screen log and the history below record the
    // destination, so `GoBack` does not return to the video.
    engine_->loadScene(introVideoName ? std::string(kVideoSceneName) : sceneName);
    platform::Analytics::of(*engine_).logCurrentScreen(sceneName, sceneName);
    previousStates_.push_back(sceneName);
}

// Removes the current scene and the one before it, because the change adds its target again. From
// A, B, C the target is B, the history shrinks to A, and after the change it reads A, B.
void SceneTransitionManager::GoBack() {
    if (previousStates_.size() < 2) {
        return;
    }
    // Removed before asking, so a request dropped during a fade-out still loses both entries.
    const std::string target = previousStates_[previousStates_.size() - 2];
    previousStates_.resize(previousStates_.size() - 2);
    TransitionToScene(target, std::nullopt, true);
}

void SceneTransitionManager::ContinueTransition(Color targetColor, Completion completion) {
    // Without a waiting overlay the call is ignored and its completion does not run. Clearing the
    // flag first makes a second signal do nothing.
    if (!isWatingForTransitionSignal_) {
        return;
    }
    isWatingForTransitionSignal_ = false;
    fadeTo(GetOrCreateTransitionObject(), targetColor.withAlpha(0.0f), std::move(completion));
}

// Starts transparent in the target colour, so only the opacity changes, and remembers that colour
// for the cover after the load.
void SceneTransitionManager::StartOutroTransition(Color targetColor, Completion completion) {
    platform::Image& overlay = GetOrCreateTransitionObject();
    overlay.setColor(targetColor.withAlpha(0.0f));
    previousTransitionColor_ = targetColor;
    fadeTo(overlay, targetColor.withAlpha(1.0f), std::move(completion));
    // Must follow `fadeTo`, which clears the flag for the fade it starts.
    fadeIsOutro_ = true;
}

void SceneTransitionManager::StartIntroTransition(Color targetColor, Completion completion) {
    platform::Image& overlay = GetOrCreateTransitionObject();
    // Starts from the colour the fade-out ended in, so there is no jump when the two colours
    // differ; the tint then shifts while the overlay clears.
    overlay.setColor(previousTransitionColor_.withAlpha(1.0f));
    fadeTo(overlay, targetColor.withAlpha(0.0f), std::move(completion));
}

// Keeps the new scene covered; `ContinueTransition` lifts the cover.
void SceneTransitionManager::WaitForTransitionSignal() {
    GetOrCreateTransitionObject().setColor(previousTransitionColor_.withAlpha(1.0f));
    isWatingForTransitionSignal_ = true;
}

void SceneTransitionManager::fadeTo(platform::Image& overlay, Color to, Completion completion) {
    // One fade at a time: a new one takes the overlay over from wherever the last one was.
    // A fade-out is left to finish: the scene change hangs on its completion.
    if (!fadeIsOutro_) {
        fade_.kill();
    }
    fadeIsOutro_ = false;
    fade_ = platform::Tweens::valueOf(overlay, &platform::Image::color, &platform::Image::setColor,
                                      to, kFadeSeconds);
    // Callers may pass null when nothing has to follow the fade.
    if (completion) {
        fade_->onComplete(std::move(completion));
    }
}

// The scene can choose the colour through an image on a specially named object; if the object or
// its image is missing, the default applies.
Color SceneTransitionManager::fadeColor() const {
    if (const platform::SceneObject* background = engine_->find(kBackgroundColorName)) {
        if (const auto* image = background->getComponent<platform::Image>()) {
            return image->color();
        }
    }
    return transitionColor_;
}

platform::Image& SceneTransitionManager::GetOrCreateTransitionObject() {
    if (platform::SceneObject* existing = engine_->find(kOverlayName)) {
        if (auto* image = existing->getComponent<platform::Image>()) {
            return *image;
        }
    }
    const auto* first = engine_->findObjectOfType<platform::Canvas>();
    // Only a check that logs: the overlay brings its own canvas and is created either way.
    if (first == nullptr || first->object().parent() != nullptr) {
        platform::Log::error("Cound not find canvas that we can use to transition between menus");
    }
    platform::SceneObject& overlay = engine_->createObject(std::string(kOverlayName));
    auto& rect = overlay.addComponent<platform::RectTransform>();
    // The fade-in after a load needs the same overlay that covered the old scene.
    engine_->keepAcrossScenes(overlay);
    auto& image = overlay.addComponent<platform::Image>();
    image.setColor(transitionColor_);
    image.setRaycastTarget(false);  // touches pass through to the scene below
    auto& canvas = overlay.addComponent<platform::Canvas>();
    canvas.setMode(platform::Canvas::Mode::ScreenOverlay);
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(kOverlaySortingOrder);
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    overlay.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    return image;
}

}  // namespace services
