#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/system/ConfirmDialog.h"

namespace platform {
class Engine;
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace ui {

// A question for the grown-up, drawn over the screen in the game's own style: first a check a
// small child does not pass by accident (two fingers held still on the screen for two seconds;
// a tap, a swipe or one finger never pass it), then the question with two big answers. Quitting
// and everything else of the program go on while it is open; leaving the scene closes it
// unanswered.
//
// With a test responder set (`platform::ConfirmDialog::setResponder`), the responder answers at
// once in place of the person, as for any confirmation.
class ParentCheck : public platform::Component {
public:
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr int kFingers = 2;
    // How far a finger may drift and still count as held still, as a share of the screen's
    // shorter side (a child's fingers wander; a grown-up's resting ones do not).
    static constexpr float kStillShare = 0.04f;
    static constexpr int kSortingOrder = 950;  // over the scene and its log viewer, under fades

    // Asks `request` of the grown-up; `onConfirm` runs once if they confirm. The texts are the
    // question's; the check's own line is in the same language as the device.
    static void ask(platform::Engine& engine, const platform::ConfirmDialog::Request& request,
                    std::function<void()> onConfirm);

    bool passed() const { return passed_; }
    // How much of the hold is done, 0..1.
    float progress() const { return held_ / kHoldSeconds; }

    void Confirm();
    void Cancel();

protected:
    void onTick() override;

private:
    void build();
    void pass();
    void close();

    platform::ConfirmDialog::Request request_;
    std::function<void()> onConfirm_;
    bool passed_ = false;
    float held_ = 0.0f;
    // The presses being held and where each went down.
    std::uint64_t presses_[kFingers] = {};
    platform::Vec2 downAt_[kFingers];
    platform::Ref<platform::Text> line_;
    platform::Ref<platform::Image> ring_;
    platform::Ref<platform::SceneObject> gauge_;
    platform::Ref<platform::SceneObject> confirm_;
};

}  // namespace ui
