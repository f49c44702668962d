#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace ui {

class SlideView;

// The game selection screen: the cards' slide view and the album button, whose badge counts
// the stickers still waiting to be glued.
class GameSelectionMenu : public platform::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    // The shared generator starts from here on this screen, so what follows repeats run to run.
    static constexpr std::uint64_t kRandomSeed = 100;

    // Configured per scene.
    platform::Ref<SlideView> slideView;
    platform::Ref<platform::SceneObject> BadgeObject;
    platform::Ref<platform::Text> BadgeTextComponent;

    // The album button.
    void ToggleAlbum();
    void OnViewChanged(platform::SceneObject& view);

protected:
    void onStart() override;
    void onDestroy() override;

private:
    platform::ListenerId viewChanged_;
};

}  // namespace ui
