#include "ui/PemmoMenuAnimation.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "services/Timing.h"
#include "ui/HeroMoments.h"

namespace ui {
namespace {

constexpr float kFps = 12.5f;

// Lets go of the trousers frames: the animation's name now holds only the calm stand it ended
// on, and the animator no longer lists the atlas. A cut-off moment (a cheer came first) leaves
// the picture to whoever cut it off.
void letGoOfTrousers(services::SpriteAnimator& animator, bool completed) {
    auto& atlases = animator.spriteAtlases;
    const auto idle = std::find_if(atlases.begin(), atlases.end(), [](const auto& atlas) {
        return atlas && atlas->name() == HeroMoments::kIdleAtlas;
    });
    if (idle == atlases.end() || (*idle)->spriteCount() < 1) {
        return;  // nothing to stand on instead: the trousers' last picture stays
    }
    if (completed) {
        if (auto rest = (*idle)->sprite("rest-1")) {
            animator.SetSprite(rest);
        }
    }
    animator.AddAnimation(PemmoMenuAnimation::kAnimation, HeroMoments::kIdleAtlas, 1, 1, false,
                          kFps);
    std::erase_if(atlases, [](const auto& atlas) {
        return atlas && atlas->name() == PemmoMenuAnimation::kAnimation;
    });
}

}  // namespace

void PemmoMenuAnimation::onStart() {
    if (!spriteAnimator) {
        spriteAnimator = platform::Ref<services::SpriteAnimator>(
            object().getComponent<services::SpriteAnimator>());
    }
    services::SpriteAnimator* animator = spriteAnimator.get();
    if (animator == nullptr) {
        return;
    }
    animator->AddAnimation(kAnimation, kAnimation, false, kFps);
    // The menu may be gone by then.
    services::Timing::Instance().CallAction(1.0f, [hero = spriteAnimator] {
        if (services::SpriteAnimator* a = hero.get()) {
            a->PlayAnimation(kAnimation, [hero](bool completed) {
                if (services::SpriteAnimator* over = hero.get()) {
                    letGoOfTrousers(*over, completed);
                }
            });
        }
    });
}

}  // namespace ui
