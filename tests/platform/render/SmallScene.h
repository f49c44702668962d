/*
 * Builds a fixed scene in its own engine so that tests can change one thing and look at the next
 * frame's draw list. The constructor places the camera and four generated sprites, keeping handles
 * to those that tests alter. Changes made through the handles are picked up by the next call for a
 * frame.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace testing_support {

using namespace platform;

// A small screen drawn by the engine's renderer: a background picture, a hero, a translucent
// cloud over the hero, and a ball.
struct SmallScene {
    Engine engine{EngineConfig{160, 120, {}, {}}};
    // These three point at objects the engine created, so they must not be used after the scene is
    // gone.
    Camera* camera = nullptr;
    SpriteRenderer* hero = nullptr;
    SceneObject* ball = nullptr;

    // The sprite spans `units` world units whatever its pixel size: 32 pixels over 8 units gives 4
    // pixels per unit. Alpha starts at 128, so even the background is translucent.
    static std::shared_ptr<const Sprite> picture(int size, float units) {
        auto page = std::make_shared<Texture>(size, size);
        auto& px = page->editPixels();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                std::uint8_t* p = px.data() + static_cast<std::size_t>(y * size + x) * 4;
                p[0] = static_cast<std::uint8_t>(x * 255 / size);
                p[1] = static_cast<std::uint8_t>(y * 255 / size);
                p[2] = static_cast<std::uint8_t>((x ^ y) * 16);
                p[3] = static_cast<std::uint8_t>(128 + (x + y) % 128);
            }
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->width = sprite->height = size;
        sprite->pixelsPerUnit = static_cast<float>(size) / units;
        sprite->texture = page;
        return sprite;
    }

    SpriteRenderer& add(const std::string& name, Vec3 at, std::shared_ptr<const Sprite> image,
                        Color color = Color::white()) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(std::move(image));
        r.setColor(color);
        return r;
    }

    SmallScene() {
        SceneObject& eye = engine.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -10});
        camera = &eye.addComponent<Camera>();
        camera->setOrthographicSize(3.0f);
        Renderer::of(engine);
        // Seen from z = -10, the depths 5, 2, 1 and 0 run from farthest to nearest.
        add("meadow", {0, 0, 5}, picture(32, 8.0f));
        hero = &add("hero", {-1, 0, 2}, picture(16, 1.5f));
        add("cloud", {-0.6f, 0.3f, 1}, picture(8, 1.2f), {1, 1, 1, 0.5f});
        ball = &add("ball", {2, -1, 0}, picture(8, 0.6f)).object();
    }

    // Each call advances the engine by a sixtieth of a second, even when only the list is wanted.
    const DrawList& frame() {
        engine.step(1.0f / 60.0f);
        return Renderer::of(engine).drawList();
    }
};

}  // namespace testing_support
