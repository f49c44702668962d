/*
 * Spawns a floating text by copying its own object next to itself and running a drift, a rocking
 * loop and a fade on the copy. The drift and the fade both last `animationTime`, and the end of
 * the fade destroys the copy. The template itself is not moved.
 */
#include "ui/LevelFlyingText.h"

#include "platform/Engine.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/Tweens.h"

namespace ui {

void LevelFlyingText::SpawnLevelText(const std::string& text) {
    platform::Engine& e = engine();
    platform::InstantiateOptions under;
    under.parent = object().parent();
    platform::SceneObject& copy = e.instantiate(object(), under);
    // The template is hidden, so the copy has to be switched on explicitly.
    copy.setActive(true);
    auto* label = copy.getComponent<platform::TextRenderer>();
    if (label != nullptr) {
        label->setText(text);
    }

    const platform::Vec3 start = transform().localPosition();
    copy.transform().setLocalPosition(start);
    platform::Tweens::localMove(copy, start + flyOffset, animationTime);

    // The loop ends on -3 degrees, so starting there lets each 3-second round join the next
    // without a jump.
    copy.transform().setLocalEulerAngles({0, 0, -3});
    auto rock = platform::Tweens::sequence(e);
    rock->append(platform::Tweens::localRotate(copy, {0, 0, 3}, 1.5f))
        .append(platform::Tweens::localRotate(copy, {0, 0, -3}, 1.5f));
    rock->setLoops(-1);

    const platform::Ref<platform::SceneObject> gone(copy);
    if (label != nullptr) {
        platform::Tweens::valueOf(*label, &platform::TextRenderer::color,
                                  &platform::TextRenderer::setColor, platform::Color{1, 1, 1, 0},
                                  animationTime)
            ->onComplete([gone] {
                if (platform::SceneObject* o = gone.get()) {
                    o->engine().destroy(*o);
                }
            });
    } else {
        // Without a label there is no fade to end the copy's life, so a timed destroy of the same
        // length does it.
        e.destroy(copy, animationTime);
    }
}

}  // namespace ui
