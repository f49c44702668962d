#pragma once

#include <cstddef>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Text;
}

namespace services {

// The on-screen log viewer: a panel over everything listing the latest log lines, with a close
// button. It opens by code (`Show`) or by its own gesture, three fingers on the screen at once,
// which a screen may switch off. A development aid.
class LogViewerOverlay : public platform::Component {
public:
    static constexpr int kSortingOrder = 900;  // above the game, below the transition overlay
    std::size_t linesShown = 30;

    void Show();
    void Hide();
    bool IsShown() const;
    void setOpeningGestureEnabled(bool enabled);

protected:
    void onCreate() override;
    void onTick() override;

private:
    platform::Ref<platform::SceneObject> panel;
    platform::Ref<platform::Text> lines;
};

}  // namespace services
