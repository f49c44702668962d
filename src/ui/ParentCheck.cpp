/*
 * Builds a full-screen question in code and shows its confirm button only after a steady
 * two-finger hold. ask() passes the question to a test responder or creates a root object with a
 * canvas and this component, and build() lays out the shade, the panel, the ring and the two
 * answers. From then on onTick() compares the held pointers with the remembered presses and
 * places, and either adds to held_ or starts it over. A full hold leads to pass(), which swaps the
 * ring for the confirm button; Confirm() and Cancel() both end by destroying the root object.
 */
#include "ui/ParentCheck.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/render/Atlases.h"
#include "platform/system/SystemLanguage.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasScaler.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "ui/ScreenKit.h"

namespace ui {
namespace {

using platform::SceneObject;

constexpr platform::Vec2 kPanel{980.0f, 560.0f};
constexpr float kAnswerSide = 190.0f;
// Cancel sits this far left of the panel's centre and confirm as far right. With a side of 190 an
// answer reaches 300 + 95 = 395, inside the panel's half width of 490.
constexpr float kAnswerX = 300.0f;
constexpr float kRowY = -40.0f;

std::string checkLine() {
    return platform::SystemLanguage::code() == "sl"
               ? "Odrasli: držite dva prsta mirno na zaslonu"
               : "Grown-ups: hold two fingers still on the screen";
}

// Adds one line of text to the panel. Its box is 60 units narrower than the panel and one and a
// half font sizes high, so size 60 gets 920 by 90.
platform::Text& text(const ScreenKit& kit, SceneObject& parent, const std::string& name,
                     const std::string& words, float y, int size) {
    SceneObject& o = kit.element(parent, name, {0.5f, 0.5f}, {0, y},
                                 {kPanel.x - 60.0f, static_cast<float>(size) * 1.5f});
    auto& t = o.addComponent<platform::Text>();
    t.setText(words);
    t.setFontSize(size);
    t.setColor(kit.colors().ink);
    t.setRaycastTarget(false);
    return t;
}

// Lays a picture over the whole of its parent: anchors in opposite corners with no extra size make
// it follow the parent, so the dial, the fill and the rim line up.
platform::Image& layer(const ScreenKit& kit, SceneObject& parent, const char* name,
                       const char* sprite) {
    SceneObject& o = kit.element(parent, name, {0.5f, 0.5f}, {}, {});
    auto* rect = o.getComponent<platform::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    platform::Image& image = kit.picture(o, ScreenKit::kInterfaceAtlas, sprite);
    image.setRaycastTarget(false);
    return image;
}

}  // namespace

void ParentCheck::ask(platform::Engine& engine, const platform::ConfirmDialog::Request& request,
                      std::function<void()> onConfirm) {
    if (platform::ConfirmDialog::hasResponder()) {
        platform::ConfirmDialog::show(request, onConfirm);
        return;
    }
    // A second question asked while one is open is dropped: its onConfirm never runs, and the
    // first stays as it is.
    if (engine.findObjectOfType<ParentCheck>() != nullptr) {
        return;  // already asking
    }
    SceneObject& root = engine.createObject("ParentCheck");
    root.addComponent<platform::RectTransform>();
    auto& canvas = root.addComponent<platform::Canvas>();
    canvas.setMode(platform::Canvas::Mode::ScreenOverlay);
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(kSortingOrder);
    auto& scaler = root.addComponent<platform::CanvasScaler>();
    scaler.referenceResolution = ScreenKit::kReference;
    scaler.matchWidthOrHeight = 0.5f;
    auto& check = root.addComponent<ParentCheck>();
    check.request_ = request;
    check.onConfirm_ = std::move(onConfirm);
    // Comes after request_ is filled in, because the title and both button texts are read from it.
    check.build();
}

void ParentCheck::build() {
    const ScreenKit kit(engine());
    // The shade holds every touch, so nothing of the screen below is pressed meanwhile.
    SceneObject& shade = kit.element(object(), "Shade", {0.5f, 0.5f}, {}, {});
    auto* shadeRect = shade.getComponent<platform::RectTransform>();
    shadeRect->setAnchors({0, 0}, {1, 1});
    shadeRect->setSizeDelta({0, 0});
    shade.addComponent<platform::Image>().setColor({0.12f, 0.08f, 0.16f, 0.6f});

    SceneObject& panel = kit.element(object(), "Panel", {0.5f, 0.5f}, {}, kPanel);
    kit.picture(panel, ScreenKit::kInterfaceAtlas, "panel").setRaycastTarget(false);
    text(kit, panel, "Title", request_.title, 190, 60);
    line_ = platform::Ref<platform::Text>(text(kit, panel, "Line", checkLine(), 105, 38));

    // The hold fills a ring in the middle.
    SceneObject& gauge = kit.element(panel, "Hold", {0.5f, 0.5f}, {0, kRowY}, {200, 200});
    layer(kit, gauge, "Dial", "progress-back");
    platform::Image& ring = layer(kit, gauge, "Fill", "progress-fill");
    ring.setFillMethod(platform::Image::FillMethod::Radial360);
    ring.setRadialStart(platform::Image::RadialStart::Top);
    ring.setFillAmount(0.0f);
    layer(kit, gauge, "Rim", "progress-frame");
    SceneObject& hint = kit.element(gauge, "Fingers", {0.5f, 0.5f}, {0, 4}, {156, 156});
    platform::Image& fingers = kit.picture(hint, ScreenKit::kInterfaceAtlas, "two-fingers");
    fingers.setPreserveAspect(true);
    fingers.setRaycastTarget(false);
    gauge_ = platform::Ref<SceneObject>(gauge);
    ring_ = platform::Ref<platform::Image>(ring);

    // The buttons hold a Ref, not a bare pointer, so a press that comes after the check is gone
    // does nothing.
    const platform::Ref<ParentCheck> self(*this);
    platform::Button& cancel = kit.button(panel, "Cancel", request_.cancelText, "button-close",
                                          {-kAnswerX, kRowY}, [self] {
                                              if (self) {
                                                  self->Cancel();
                                              }
                                          });
    ScreenKit::resize(cancel, kAnswerSide);
    platform::Button& confirm = kit.button(panel, "Confirm", request_.confirmText, "button-play",
                                           {kAnswerX, kRowY}, [self] {
                                               if (self) {
                                                   self->Confirm();
                                               }
                                           });
    ScreenKit::resize(confirm, kAnswerSide);
    // Hidden until pass() shows it, while cancel works from the start.
    confirm.object().setActive(false);
    confirm_ = platform::Ref<SceneObject>(confirm.object());
}

void ParentCheck::onTick() {
    // Once passed, letting go does not undo it: the fingers have to leave the screen before one
    // can press an answer.
    if (passed_) {
        return;
    }
    std::vector<const platform::Pointer*> held;
    for (const platform::Pointer& p : engine().input().pointers()) {
        if (p.held) {
            held.push_back(&p);
        }
    }
    // In pixels: a 1920 by 1080 screen allows 0.04 * 1080 = 43.2, measured from where the finger
    // was when the hold began, not from the last tick.
    const float still =
        kStillShare * static_cast<float>(std::min(engine().screenWidth(), engine().screenHeight()));
    // With too few fingers the loop below does not run, so held[i] stays in range. Only the first
    // two held pointers count; a third matters only if it changes which two come first.
    bool restart = held.size() < static_cast<std::size_t>(kFingers);
    for (int i = 0; !restart && i < kFingers; ++i) {
        const platform::Pointer& p = *held[static_cast<std::size_t>(i)];
        const platform::Vec2 d{p.position.x - downAt_[i].x, p.position.y - downAt_[i].y};
        // Another press in the same position of the list starts the hold over even at the very
        // same point, so repeated taps do not add up to two seconds.
        restart = p.press != presses_[i] || std::hypot(d.x, d.y) > still;
    }
    if (restart) {
        held_ = 0.0f;
        for (int i = 0; i < kFingers; ++i) {
            // With fewer than two fingers down nothing is remembered, not even the one that is
            // there. The tick that finds two new presses stores both and adds no time; counting
            // begins on the next tick.
            const bool down = static_cast<std::size_t>(i) < held.size() &&
                              held.size() >= static_cast<std::size_t>(kFingers);
            presses_[i] = down ? held[static_cast<std::size_t>(i)]->press : 0;
            downAt_[i] = down ? held[static_cast<std::size_t>(i)]->position : platform::Vec2{};
        }
    } else {
        // Real time: a pause screen may have stopped the game's clock.
        held_ = std::min(kHoldSeconds, held_ + engine().time().unscaledDeltaTime());
    }
    if (ring_) {
        ring_->setFillAmount(progress());
    }
    if (held_ >= kHoldSeconds) {
        pass();
    }
}

// Turns the check into the question. As passed_ makes onTick() return early from now on, this runs
// once.
void ParentCheck::pass() {
    passed_ = true;
    if (line_) {
        line_->setText(request_.message);
    }
    if (gauge_) {
        gauge_->setActive(false);
    }
    if (confirm_) {
        confirm_->setActive(true);
    }
}

// Can be called from outside while its button is still hidden; before the hold is done it does
// nothing and the check stays open.
void ParentCheck::Confirm() {
    if (!passed_) {
        return;
    }
    // Closed first: what the answer opens (the log viewer, say) is not covered by the check.
    const std::function<void()> action = std::move(onConfirm_);
    // The callback is moved out before this call, since close() empties onConfirm_ and destroys
    // the object that holds it.
    close();
    if (action) {
        action();
    }
}

// The asker is not told of a refusal: its callback is simply dropped.
void ParentCheck::Cancel() {
    close();
}

void ParentCheck::close() {
    onConfirm_ = nullptr;
    engine().destroy(object());
}

}  // namespace ui
