#pragma once

namespace platform {
class SceneObject;
}

namespace ui {

// The game controller that knows the hero, as the tutorial hand needs it (the Chase game's
// controller implements it, on the object tagged "MainCamera").
class HeroProvider {
public:
    virtual ~HeroProvider() = default;
    virtual platform::SceneObject* GetPemmoObject() = 0;
};

}  // namespace ui
