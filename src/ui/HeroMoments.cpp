/*
 * Builds the hero's animations from two atlases at start, then runs an endless routine that waits
 * a random time and picks a blink or a look. The routine and a tap both end up in `play`, whose
 * completion callback clears `cheering_` and puts the rest picture back. An animation whose frames
 * were not found is not registered, and playing it does nothing.
 */
#include "ui/HeroMoments.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "platform/render/Atlases.h"
#include "services/SoundManager.h"

namespace ui {
namespace {

using services::SpriteAnimation;
using SpritePtr = SpriteAnimation::SpritePtr;

constexpr float kFps = 12.5f;

// The frames of one clip of a hero atlas, "<clip>-1", "<clip>-2" ... as many as there are.
std::vector<SpritePtr> clip(const platform::SpriteAtlas& atlas, const std::string& name) {
    std::vector<SpritePtr> frames;
    // Numbering starts at 1 and the first gap ends the clip: with "blink-1", "blink-2" and
    // "blink-4" the result holds two frames.
    while (SpritePtr s = atlas.sprite(name + "-" + std::to_string(frames.size() + 1))) {
        frames.push_back(std::move(s));
    }
    return frames;
}

std::vector<SpritePtr> repeated(const SpritePtr& frame, int times) {
    return std::vector<SpritePtr>(static_cast<std::size_t>(times), frame);
}

void add(std::vector<SpritePtr>& to, const std::vector<SpritePtr>& frames) {
    to.insert(to.end(), frames.begin(), frames.end());
}

}  // namespace

void HeroMoments::onStart() {
    if (!spriteAnimator) {
        spriteAnimator = platform::Ref<services::SpriteAnimator>(
            object().getComponent<services::SpriteAnimator>());
    }
    services::SpriteAnimator* animator = spriteAnimator.get();
    if (animator == nullptr) {
        return;
    }
    auto& atlases = platform::Atlases::of(engine());
    if (const auto idle = atlases.find(kIdleAtlas)) {
        rest_ = idle->sprite("rest-1");
        const std::vector<SpritePtr> blink = clip(*idle, "blink");
        if (blink.size() == 2) {
            animator->AddAnimation("blink",
                                   SpriteAnimation({blink[0], blink[1], blink[0]}, false, kFps));
        }
        for (const char* side : {"look-left", "look-right"}) {
            const std::vector<SpritePtr> look = clip(*idle, side);
            if (look.size() == 2) {
                // Eyes first, the head follows, a long look, and back the same way.
                std::vector<SpritePtr> frames{look[0]};
                // One frame of eyes, nine of the turned head and one of eyes make 11 frames, 0.88
                // seconds at 12.5 frames a second, of which the long look takes 0.72.
                add(frames, repeated(look[1], 9));
                frames.push_back(look[0]);
                animator->AddAnimation(side, SpriteAnimation(std::move(frames), false, kFps));
            }
        }
        // Nested under the idle atlas because the cheer ends on that atlas's "settle" frames.
        // Without the idle atlas there is no "cheer", and `Cheer` returns before any sound.
        if (const auto cheer = atlases.find(kCheerAtlas)) {
            std::vector<SpritePtr> frames;
            for (int n = 1; n <= cheer->spriteCount(); ++n) {
                frames.push_back(cheer->frame(n));
            }
            add(frames, clip(*idle, "settle"));
            if (!frames.empty()) {
                animator->AddAnimation("cheer", SpriteAnimation(std::move(frames), false, kFps));
            }
        }
    }
    startRoutine(moments());
}

platform::Routine HeroMoments::moments() {
    if (cheerFirst) {
        co_await platform::WaitSeconds{firstCheerDelay};
        Cheer();
    }
    while (true) {
        co_await platform::WaitSeconds{platform::Random::shared().range(shortestWait, longestWait)};
        services::SpriteAnimator* animator = spriteAnimator.get();
        if (animator == nullptr || animator->IsPlaying()) {
            continue;  // something else is on: his next moment waits
        }
        const float pick = platform::Random::shared().range(0.0f, 1.0f);
        // Blink has a 55% share, left 23% and right 22%: a pick of 0.6 looks left, 0.8 looks
        // right.
        play(pick < 0.55f ? "blink" : pick < 0.78f ? "look-left" : "look-right");
    }
}

void HeroMoments::play(const char* animation) {
    services::SpriteAnimator* animator = spriteAnimator.get();
    if (animator == nullptr || !animator->HasAnimation(animation)) {
        return;
    }
    const platform::Ref<HeroMoments> self(*this);
    animator->PlayAnimation(animation, [self](bool) {
        if (self) {
            self->cheering_ = false;
            services::SpriteAnimator* a = self->spriteAnimator.get();
            // If another animation is already running when this callback comes, the rest picture
            // must not overwrite its frame.
            if (a != nullptr && !a->IsPlaying() && self->rest_) {
                a->SetSprite(self->rest_);
            }
        }
    });
}

void HeroMoments::Cheer() {
    if (cheering_) {
        return;
    }
    services::SpriteAnimator* animator = spriteAnimator.get();
    if (animator == nullptr || !animator->HasAnimation("cheer")) {
        return;
    }
    play("cheer");
    // Set after `play`, since a callback that ran during that call would clear the flag again.
    // While it is set, further taps neither restart the cheer nor repeat the sound.
    cheering_ = true;
    services::SoundManager::Instance().PlaySFX(kCheerSound);
}

void HeroMoments::onPointerPress(platform::Vec2 /*screenPixels*/) {
    Cheer();
}

}  // namespace ui
