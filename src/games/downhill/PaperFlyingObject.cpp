/*
 * A sprite animator that picks its next clip by the distance to the cart. playNewAnimation is
 * cleared as a clip starts and set again by its callback, so a clip is not cut short when the
 * distance changes.
 */
#include "games/downhill/PaperFlyingObject.h"

#include "platform/Engine.h"

namespace downhill {

void PaperFlyingObject::onCreate() {
    AddAnimation("fly", kAtlas, 1, 12, false, kFps);
    AddAnimation("loop", kAtlas, 12, -1, false, kFps);
    targetObject = engine().find("DownhillCart");
    SpriteAnimator::onCreate();
}

void PaperFlyingObject::onTick() {
    SpriteAnimator::onTick();
    if (!playNewAnimation) {
        return;
    }
    const platform::SceneObject* cart = targetObject.get();
    // A missing cart counts as far away.
    const bool far =
        cart == nullptr || platform::Vec3::distance(cart->transform().position(),
                                                    transform().position()) > minDistance;
    playNewAnimation = false;
    // The callback may outlive the paper, so it holds a Ref and checks it.
    const platform::Ref<PaperFlyingObject> self(*this);
    PlayAnimation(far ? "loop" : "fly", [self](bool) {
        if (PaperFlyingObject* paper = self.get()) {
            paper->playNewAnimation = true;
        }
    });
}

}  // namespace downhill
