#pragma once

#include <string_view>
#include <vector>

namespace platform {
class ObjectTemplate;
}

namespace downhill {

// The things of the ride made again and again: the eleven collectables (named as the
// controller's table names them), the obstacles, the ramp and the special object.
class DownhillTemplates {
public:
    // Drawn at 64 pixels a unit: a unit of the ride is 64 pixels on a 1280 × 800 screen.
    static constexpr int kPixelsPerUnit = 64;
    static constexpr float kRampLength = 7.0f;
    static constexpr float kRampHeight = 1.35f;
    // The atlas of the ride's props (the cart's shadow among them).
    static constexpr const char* kPropsAtlas = "downhill-props";

    static const std::vector<const platform::ObjectTemplate*>& collectables();
    static const std::vector<const platform::ObjectTemplate*>& obstacles();
    static const platform::ObjectTemplate& ramp();
    static const platform::ObjectTemplate& special();
    // The collectable template of that name, or null.
    static const platform::ObjectTemplate* collectable(std::string_view name);
};

}  // namespace downhill
