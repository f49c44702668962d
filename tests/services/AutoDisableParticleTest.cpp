#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "services/AutoDisableParticle.h"

using platform::Engine;
using platform::SceneObject;

namespace {

// A burst whose particles live 1.2 s, its system on a child of the effect's object: the checks
// at 0.5 s and 1.0 s find particles, the one at 1.5 s does not.
TEST(AutoDisableParticleTest, RemovesTheEffectAtTheFirstCheckAfterItsParticlesDied) {
    const struct { bool onlyDeactivate; } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        Engine engine;
        SceneObject& effect = engine.createObject("Sparks");
        effect.setActive(false);
        auto& particles =
            engine.createObject("burst", &effect).addComponent<platform::ParticleSystem>();
        particles.lifetime = 1.2f;
        particles.duration = 1.0f;
        effect.addComponent<services::AutoDisableParticle>().OnlyDeactivate = c.onlyDeactivate;
        const platform::Ref<SceneObject> ref(effect);

        effect.setActive(true);
        int frame = 0;
        while (ref && ref->activeSelf() && frame < 200) {
            engine.step(1.0f / 60.0f);
            ++frame;
        }
        EXPECT_EQ(frame, 90) << "removed at the 1.5 s check; deactivate only: " << c.onlyDeactivate;
        EXPECT_EQ(static_cast<bool>(ref), c.onlyDeactivate);

        if (c.onlyDeactivate) {
            // Handed out again: a new round of checks from the new activation.
            ref->setActive(true);
            for (int i = 0; i < 89; ++i) {
                engine.step(1.0f / 60.0f);
            }
            EXPECT_TRUE(ref->activeSelf());
            engine.step(1.0f / 60.0f);
            EXPECT_FALSE(ref->activeSelf());
        }
    }
}

}  // namespace
