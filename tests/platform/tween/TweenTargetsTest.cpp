/*
 * Runs the ready-made tweens for sprites, images, audio sources and materials on a real engine.
 * Each is given a component first, whose life bounds the tween, then an end value and a duration;
 * the tests step past that duration, or destroy the object midway, and read the values back.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/tween/TweenTargets.h"

using platform::Color;
using platform::Engine;
using platform::TweenTargets;

namespace {

void run(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.step(1.0f / 60.0f);
    }
}

TEST(TweenTargetsTest, RenderersGraphicsSourcesAndMaterialsLandOnTheirEndValues) {
    Engine engine;
    platform::SceneObject& o = engine.createObject("Thing");
    auto& sprite = o.addComponent<platform::SpriteRenderer>();
    auto& image = o.addComponent<platform::Image>();
    auto& source = o.addComponent<platform::AudioSource>();
    auto material = std::make_shared<platform::Material>();
    sprite.setColor({1, 0.5f, 0.25f, 1});

    TweenTargets::fade(sprite, 0.0f, 0.5f);
    TweenTargets::color(image, Color{0, 0, 1, 1}, 0.5f);
    TweenTargets::fillAmount(image, 0.25f, 0.5f);
    TweenTargets::volume(source, 0.3f, 0.5f);
    TweenTargets::materialFloat(image, material, "_FlashAmount", 1.0f, 0.5f);
    // 40 frames of 1/60 s are about 0.67 s, past the 0.5 s of each tween, so exact end values are
    // expected.
    run(engine, 40);

    EXPECT_EQ(sprite.color(), (Color{1, 0.5f, 0.25f, 0}));  // only the alpha moved
    EXPECT_EQ(image.color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(image.fillAmount(), 0.25f);
    EXPECT_EQ(source.volume(), 0.3f);
    EXPECT_EQ(material->getFloat("_FlashAmount"), 1.0f);
}

TEST(TweenTargetsTest, AMaterialTweenStopsWithTheComponentThatDrawsIt) {
    Engine engine;
    platform::SceneObject& o = engine.createObject("Card");
    auto& image = o.addComponent<platform::Image>();
    auto material = std::make_shared<platform::Material>();
    TweenTargets::materialColor(image, material, Color{0, 0, 0, 1}, 1.0f);
    run(engine, 10);
    // Taken after 10 of 60 frames. The test's own shared pointer keeps the material readable after
    // the destroy, and a tween still running would change the colour in the next 60 frames.
    const Color midway = material->color;
    engine.destroyImmediate(o);
    run(engine, 60);
    EXPECT_EQ(material->color, midway);
}

}  // namespace
