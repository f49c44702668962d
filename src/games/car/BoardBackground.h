#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

namespace platform {
class MeshRenderer;
class SceneObject;
}  // namespace platform

namespace car {

// The ground a board is drawn on: a tiled ground covering the camera's whole view, scenery
// along its edges (out of the way of the corners and the finish), small details scattered over
// it and a little life (swaying trees, a butterfly, falling snow). Laid out for the view's shape
// and again whenever it changes; the layout of a theme is the same every time.
class BoardBackground : public platform::Component {
public:
    static constexpr std::string_view kAtlas = "car-scenery";
    static constexpr std::string_view kGroundAtlas = "car-textures";

    // The themes, in the order of the levels that offer them.
    static const std::vector<std::string_view>& themes();

    // Shows a theme (a level's background); an unknown name shows the first.
    void Show(std::string_view theme);
    const std::string& theme() const { return theme_; }
    // The scenery and details shown now.
    std::size_t propCount() const { return props_.size(); }
    // Leaves the top right corner of the view empty (the car menu's counter card stands there)
    // or fills it again.
    void KeepTopRightClear(bool clear);
    bool keepsTopRightClear() const { return keepTopRightClear_; }

protected:
    void onCreate() override;
    void onLateTick() override;

private:
    struct Moving {
        platform::Ref<platform::SceneObject> object;
        platform::Vec3 anchor;
        int motion = 0;
        float amplitude = 0.0f;
        float period = 1.0f;
        float phase = 0.0f;
    };
    void layout();
    void animate();

    std::string theme_;
    platform::Vec2 laidOutFor_;
    platform::Ref<platform::MeshRenderer> ground_;
    platform::Ref<platform::SceneObject> details_;
    platform::Ref<platform::SceneObject> scenery_;
    std::vector<platform::Ref<platform::SceneObject>> props_;
    std::vector<Moving> moving_;
    std::vector<platform::Ref<platform::SceneObject>> topRight_;
    bool keepTopRightClear_ = false;
};

}  // namespace car
