/*
 * Builds a log panel once, hidden, and from then on mirrors a shared model into it. Show, Hide,
 * the close button and the three-finger gesture all talk to the model; each tick then copies its
 * open state to the panel and, while open, refreshes the text. The model alone decides whether the
 * viewer is open, so the panel should not be switched on or off directly.
 */
#include "services/LogViewerOverlay.h"

#include <string>

#include "platform/Engine.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/system/LogViewerModel.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"

namespace services {
namespace {

// Reuses a RectTransform the object already has. Anchors in opposite corners with no size
// difference make the rectangle fill its parent and follow its size.
platform::RectTransform& stretch(platform::SceneObject& o) {
    auto* rect = o.getComponent<platform::RectTransform>();
    if (rect == nullptr) {
        rect = &o.addComponent<platform::RectTransform>();
    }
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    rect->setAnchoredPosition({0, 0});
    return *rect;
}

}  // namespace

void LogViewerOverlay::onCreate() {
    platform::Engine& e = engine();
    platform::SceneObject& root = e.createObject("LogViewerPanel", &object());
    auto& canvas = root.addComponent<platform::Canvas>();
    canvas.setSortingOrder(kSortingOrder);
    // Lets the panel use its own sorting order although it sits below another object.
    canvas.setOverrideSorting(true);
    stretch(root);
    root.addComponent<platform::Image>().setColor({0.1f, 0.08f, 0.12f, 0.85f});

    platform::SceneObject& text = e.createObject("LogViewerLines", &root);
    auto& rect = stretch(text);
    // Overrides the zero set by `stretch()`: the text area is 40 units narrower and shorter than
    // the panel.
    rect.setSizeDelta({-40, -40});
    auto& label = text.addComponent<platform::Text>();
    label.setFontSize(18);
    label.setAlignment(platform::Text::Align::Start, platform::Text::Align::End);
    label.setRaycastTarget(false);

    platform::SceneObject& close = e.createObject("LogViewerClose", &root);
    auto& closeRect = close.addComponent<platform::RectTransform>();
    // Both anchors in one corner, so the button keeps its 120-unit size whatever the panel's.
    closeRect.setAnchors({1, 1}, {1, 1});
    closeRect.setSizeDelta({120, 120});
    closeRect.setAnchoredPosition({-80, -80});
    auto& face = close.addComponent<platform::Image>();
    // Without the atlas the button has no picture but is still built and connected.
    if (auto kit = platform::Atlases::of(e).find("ui-kit")) {
        face.setSprite(kit->sprite("button-close"));
    }
    close.addComponent<platform::Button>().onClick().connectPersistent(*this,
                                                                       &LogViewerOverlay::Hide);

    panel = platform::Ref<platform::SceneObject>(root);
    lines = platform::Ref<platform::Text>(label);
    // Only the child panel is deactivated; this component sits on the parent object, so it can go
    // on ticking and open the panel later.
    root.setActive(false);
}

void LogViewerOverlay::Show() {
    platform::LogViewerModel::of(engine()).open();
}

void LogViewerOverlay::Hide() {
    platform::LogViewerModel::of(engine()).close();
}

bool LogViewerOverlay::IsShown() const {
    return platform::LogViewerModel::of(engine()).isOpen();
}

void LogViewerOverlay::setOpeningGestureEnabled(bool enabled) {
    platform::LogViewerModel::of(engine()).setOpeningGestureEnabled(enabled);
}

void LogViewerOverlay::onTick() {
    platform::LogViewerModel& model = platform::LogViewerModel::of(engine());
    const auto& pointers = engine().input().pointers();
    if (pointers.size() >= 3) {
        // Counts the gesture when a finger lands, not while fingers rest: three landing on ticks
        // 1, 2 and 3 report once, on tick 3. A fourth landing reports again.
        bool justCompleted = false;
        for (const auto& p : pointers) {
            justCompleted = justCompleted || p.wentDown;
        }
        if (justCompleted) {
            model.gestureMade();
        }
    }
    platform::SceneObject* root = panel.get();
    if (root == nullptr) {
        return;
    }
    // Set after the gesture is handled, so a change it makes to the model shows in the same tick.
    root->setActive(model.isOpen());
    // The text is rebuilt from the model on every tick while open, so new log lines appear without
    // any notification.
    if (model.isOpen() && lines) {
        std::string text;
        for (const auto& line : model.recentLines(linesShown)) {
            text += line.text;
            text += '\n';
        }
        lines->setText(std::move(text));
    }
}

}  // namespace services
