#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"

// An 800 x 600 screen-overlay canvas (one canvas unit a pixel; canvas y up, screen y down).
struct InterfaceScene {
    platform::Engine engine{platform::EngineConfig{800, 600, {}, {}}};
    platform::Canvas* canvas = nullptr;

    InterfaceScene() { canvas = &makeCanvas("Canvas", 0); }

    platform::Canvas& makeCanvas(const std::string& name, int order) {
        platform::SceneObject& o = engine.createObject(name);
        auto& c = o.addComponent<platform::Canvas>();
        c.setSortingOrder(order);
        return c;
    }

    // A rectangle centred at canvas point `centre` (from the bottom left) of `size`.
    platform::RectTransform& element(const std::string& name, platform::SceneObject& parent,
                                     platform::Vec2 centre, platform::Vec2 size) {
        platform::SceneObject& o = engine.createObject(name, &parent);
        auto& rect = o.addComponent<platform::RectTransform>();
        rect.setAnchors({0, 0}, {0, 0});
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(centre);
        return rect;
    }
    platform::Image& image(const std::string& name, platform::SceneObject& parent,
                           platform::Vec2 centre, platform::Vec2 size) {
        return element(name, parent, centre, size).object().addComponent<platform::Image>();
    }

    // A touch at screen pixel (x, y): down this frame, up `holdFrames` later.
    void tap(platform::Vec2 at, int holdFrames = 1) {
        press(at);
        for (int i = 0; i < holdFrames; ++i) {
            frame();
        }
        release(at);
    }
    void press(platform::Vec2 at) {
        engine.input().queue({platform::PointerPhase::Down, 0, at});
        frame();
    }
    void moveTo(platform::Vec2 at) {
        engine.input().queue({platform::PointerPhase::Move, 0, at});
        frame();
    }
    void release(platform::Vec2 at) {
        engine.input().queue({platform::PointerPhase::Up, 0, at});
        frame();
    }
    void frame() { engine.step(1.0f / 60.0f); }
};
