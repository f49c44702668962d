/*
 * Gives render tests a ready engine and camera, with short ways to add sprites and run a frame. A
 * test places its objects first, then calls frame(), which steps the engine and hands back what
 * the renderer listed for drawing. The engine owns everything created here, so the references and
 * the camera pointer are only good while the scene lives.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

// An 800 x 600 screen with a main camera at z -10 showing y -3..3 (100 pixels a unit), so world
// (0, 0) is the screen's centre (400, 300).
struct RenderScene {
    platform::Engine engine{platform::EngineConfig{800, 600, {}, {}}};
    platform::Camera* camera = nullptr;

    RenderScene() {
        platform::SceneObject& eye = engine.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -10});
        camera = &eye.addComponent<platform::Camera>();
        // The size is half the visible height: 2 × 3 units over 600 pixels gives the 100 pixels a
        // unit.
        camera->setOrthographicSize(3.0f);
        platform::Renderer::of(engine);
    }

    // A sprite of `units` × `units` world units in one colour, pivot at its centre.
    static std::shared_ptr<const platform::Sprite> square(
        platform::Color color, float units = 1.0f, std::shared_ptr<platform::Texture> page = {}) {
        // The colour only fills a page made here; a page passed in keeps its own pixels.
        if (!page) {
            page = std::make_shared<platform::Texture>(8, 8);
            page->clear(color);
        }
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->name = "square";
        sprite->width = page->width();
        sprite->height = page->height();
        // An 8-pixel page at 2 units gives 4 pixels a unit. Only the width is fitted, so a page
        // that isn't square gives a sprite that isn't either.
        sprite->pixelsPerUnit = static_cast<float>(page->width()) / units;
        sprite->texture = page;
        return sprite;
    }

    // The name is also the label tests look for in the draw list. The renderer is returned so that
    // a test can go on to set order, colour or masking.
    platform::SpriteRenderer& sprite(const std::string& name, platform::Vec3 position,
                                     std::shared_ptr<const platform::Sprite> image) {
        platform::SceneObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        auto& renderer = o.addComponent<platform::SpriteRenderer>();
        renderer.setSprite(std::move(image));
        return renderer;
    }

    // Every call moves time on by 1/60 s. Copy the list to keep it past the next call.
    const platform::DrawList& frame() {
        engine.step(1.0f / 60.0f);
        return platform::Renderer::of(engine).drawList();
    }
};
