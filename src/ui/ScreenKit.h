#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Vec2.h"
#include "platform/toolkit/Button.h"
#include "ui/InterfaceColors.h"

namespace platform {
class Component;
class Image;
class Engine;
class SceneObject;
class Toggle;
}  // namespace platform

namespace ui {

// The pieces the simple screens are made of: a camera, a screen canvas laid out for 1280 × 800,
// the "background-color" image that also colours the fades, titles, and big buttons that click.
class ScreenKit {
public:
    static constexpr platform::Vec2 kReference{1280.0f, 800.0f};
    static constexpr platform::Vec2 kBigButton{240.0f, 240.0f};
    static constexpr std::string_view kInterfaceAtlas = "ui-kit";

    explicit ScreenKit(platform::Engine& engine);

    platform::Engine& engine() const { return *engine_; }
    const InterfaceColors& colors() const { return colors_; }

    void camera(platform::Color background) const;
    // A menu screen: the camera, a canvas in the menu colour and a title; returns the canvas.
    platform::SceneObject& menuScreen(const std::string& titleText) const;
    // The menus' meadow: the camera, the meadow's sky and hills covering its view behind
    // everything, its sun, clouds, trees and flowers each finding a place clear of the
    // interface (`ui::Scenery`), and an empty screen canvas over it; returns the canvas. A
    // `lively` meadow's sun, clouds and flowers answer a tap with a sound and a wiggle.
    platform::SceneObject& meadowScreen(bool lively = false) const;
    // A screen-overlay canvas, with a full-screen background image named "background-color"
    // when a colour is given.
    platform::SceneObject& screen(std::optional<platform::Color> background) const;
    void title(platform::SceneObject& canvas, const std::string& text) const;
    // A big round button with an icon of the interface kit (or a plain disc when the icon is
    // missing) and a caption below (none when empty), centred at `position` (canvas units from
    // the centre).
    platform::Button& button(platform::SceneObject& canvas, const std::string& name,
                             const std::string& caption, std::string_view icon,
                             platform::Vec2 position, std::function<void()> pressed,
                             std::string_view atlas = kInterfaceAtlas) const;
    // A picture button (no caption) that calls `method` of `target` while the target lives.
    template <class T>
    platform::Button& button(platform::SceneObject& canvas, const std::string& name,
                             std::string_view icon, platform::Vec2 position, T& target,
                             void (T::*method)()) const {
        platform::Button& made = button(canvas, name, "", icon, position, {});
        made.onClick().connectPersistent(target, method);
        return made;
    }
    // A switch with a caption; on shows the sound as off: the "-off" picture of the icon over
    // its "-on" one, or a cross when the kit has no such picture.
    platform::Toggle& toggle(platform::SceneObject& canvas, const std::string& name,
                             const std::string& caption, std::string_view icon,
                             platform::Vec2 position) const;
    // A square element's side, in canvas units (buttons are at least as big as a small finger).
    static void resize(platform::Component& element, float side);
    // Places an element at `position` from an anchor point of its parent ((0, 0) bottom left).
    static void anchor(platform::Component& element, platform::Vec2 anchor,
                       platform::Vec2 position);
    platform::SceneObject& element(platform::SceneObject& parent, const std::string& name,
                                   platform::Vec2 anchor, platform::Vec2 position,
                                   platform::Vec2 size) const;
    // The atlas's sprite as an image filling the element (sliced when the sprite has a border),
    // or a plain panel when it is missing.
    platform::Image& picture(platform::SceneObject& owner, std::string_view atlas,
                             std::string_view sprite) const;

private:
    void caption(platform::SceneObject& owner, const std::string& text, float below) const;
    // The atlas's icon as the element's face, or a plain panel when it is missing.
    platform::Image& iconFace(platform::SceneObject& owner, std::string_view icon,
                              std::string_view atlas = kInterfaceAtlas) const;

    platform::Engine* engine_;
    InterfaceColors colors_;
};

}  // namespace ui
