/*
 * Fades an image linearly from StartAlpha to nothing, starting over whenever it is enabled, then
 * deactivates its own object.
 */
#include "ui/WhiteFlash.h"

#include "platform/Engine.h"

namespace ui {

void WhiteFlash::onCreate() {
    image = platform::Ref<platform::Image>(object().getComponent<platform::Image>());
}

void WhiteFlash::onEnable() {
    timer = 0.0f;
    apply();  // full strength from the moment it shows
}

void WhiteFlash::onTick() {
    timer += engine().time().deltaTime();
    apply();
    if (timer >= Duration) {
        object().setActive(false);
    }
}

void WhiteFlash::apply() {
    if (platform::Image* i = image.get()) {
        // A Duration of 0 counts as finished instead of dividing by zero; 0.125 s of 0.5 leaves
        // three quarters of StartAlpha.
        const float fraction = Duration > 0.0f ? timer / Duration : 1.0f;
        i->setColor(FlashColor.withAlpha(StartAlpha * (1.0f - fraction)));
    }
}

}  // namespace ui
