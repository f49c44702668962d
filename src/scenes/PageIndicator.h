#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class SceneObject;
}
namespace ui {
class SlideView;
}

namespace scenes {

// The game selection's page dots and arrows: the dot of the page shown is big and bright, and an
// arrow shows only where there is a page to go to. The arrows page like a tap on a side card.
class PageIndicator : public platform::Component {
public:
    platform::Ref<ui::SlideView> slideView;
    std::vector<platform::Ref<platform::SceneObject>> dots;
    platform::Ref<platform::SceneObject> previousArrow;
    platform::Ref<platform::SceneObject> nextArrow;

    void PreviousPage();
    void NextPage();

protected:
    void onLateTick() override;

private:
    void step(int direction);
};

}  // namespace scenes
