/*
 * Advances a private copy of the chosen animation by game time and pushes the frame it reaches to
 * the sprite renderer. PlayAnimation copies the animation out of the registry, resets frame and
 * clock and shows frame 0; onTick then spends the gathered time in whole frame times and asks the
 * engine for the next wake-up. Callbacks are moved out of completion and the state is settled
 * before they are called, so they may start or stop animations themselves.
 */
#include "services/SpriteAnimator.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/physics/PolygonCollider2D.h"
#include "services/SpriteBounds.h"

namespace services {

using platform::Log;

// Animations from the collection replace those a subclass registered earlier under the same name,
// and the last of several equal names wins. The first animation is built from its atlas, looping,
// only when its name is still free.
void SpriteAnimator::onCreate() {
    spriteRenderer = object().getComponent<platform::SpriteRenderer>();
    if (animationCollection) {
        for (const SpriteAnimation& animation : animationCollection->spriteAnimations) {
            animations.insert_or_assign(animation.Name, animation);
        }
    }
    if (!firstAnimationAtlasName.empty() && !HasAnimation(firstAnimationAtlasName)) {
        AddAnimation(firstAnimationAtlasName, firstAnimationAtlasName, true, firstAnimationSpeed);
    }
    if (HasAnimation(firstAnimationAtlasName)) {
        PlayAnimation(firstAnimationAtlasName);
    }
}

void SpriteAnimator::PlayAnimation(std::string_view name, Completion callback) {
    const auto found = animations.find(name);
    if (found == animations.end()) {
        // The running animation and its callback stay untouched.
        Log::warning("Animation with name was not found:" + std::string(name));
        return;
    }
    // Copied first: a callback may register or replace animations.
    const std::string playing = found->first;
    currentAnimationName = playing;
    currentAnimation = found->second;
    currentAnimationFrame = 0;
    elapsedTime = 0.0f;
    Completion cutOff = std::exchange(completion, std::move(callback));
    // Marks this frame so that onTick does not add sleep time from before the start.
    timeResetFrame_ = engine().time().frameCount();
    SetSprite(currentAnimation->GetSprite(0));
    askToWake();
    Log::info("Playing animation:" + playing + " for object:" + object().name());
    // Last, so that an animation the cut-off callback starts wins over this one.
    if (cutOff) {
        cutOff(false);
    }
}

void SpriteAnimator::StopAnimation() {
    // Cleared first, so the callback finds nothing playing and an animation it starts is not wiped
    // out. The renderer keeps its sprite.
    clearCurrent();
    if (Completion cutOff = std::exchange(completion, nullptr)) {
        cutOff(false);
    }
}

// The callback stays in place and is not called: the same run merely begins again.
void SpriteAnimator::ResetAnimation() {
    if (!IsPlaying()) {
        return;
    }
    currentAnimationFrame = 0;
    elapsedTime = 0.0f;
    timeResetFrame_ = engine().time().frameCount();
    SetSprite(currentAnimation->GetSprite(0));
}

// Leaves completion for the caller to take and call. Frame and elapsed time also stay as they are;
// PlayAnimation resets them.
void SpriteAnimator::clearCurrent() {
    currentAnimationName.clear();
    currentAnimation.reset();
}

int SpriteAnimator::CurrentAnimationFrameCount() const {
    return IsPlaying() ? currentAnimation->FrameCount() : 0;
}

// Gives the start of the current frame, without the time already spent in it: frame 5 at 25 FPS
// gives 0.2.
float SpriteAnimator::CurrentAnimationTime() const {
    return IsPlaying() ? static_cast<float>(currentAnimationFrame) / currentAnimation->FPS : 0.0f;
}

float SpriteAnimator::CurrentAnimationDuration() const {
    return IsPlaying() ? currentAnimation->Duration() : 0.0f;
}

// Divides by the count, not by the last index, so index 3 of 4 frames gives 0.75.
float SpriteAnimator::CurrentAnimationProgress() const {
    const int count = CurrentAnimationFrameCount();
    return count > 0 ? static_cast<float>(currentAnimationFrame) / static_cast<float>(count) : 0.0f;
}

void SpriteAnimator::SetCurrentAnimationProgress(float progress) {
    if (!IsPlaying() || currentAnimation->FrameCount() == 0) {
        return;
    }
    // Held to 0..1: a frame past the end has no sprite to show.
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    // Truncated to a whole frame: with 5 frames, 0.5 gives 4 x 0.5 = 2, which
    // CurrentAnimationProgress reports as 2 / 5 = 0.4.
    currentAnimationFrame =
        static_cast<int>(static_cast<float>(currentAnimation->FrameCount() - 1) * clamped);
    preventNextTimeUpdate = true;
}

void SpriteAnimator::onTick() {
    if (preventNextTimeUpdate) {
        preventNextTimeUpdate = false;
    } else {
        elapsedTime += engine().time().deltaTime();
        // The loop slept on a still screen until the next picture: the clocks skipped the rest
        // of the wait, and so does the animation (not one that began in this frame).
        const double skipped = engine().time().skippedBeforeFrame();
        if (skipped > 0.0 && timeResetFrame_ != engine().time().frameCount()) {
            elapsedTime += static_cast<float>(skipped);
        }
    }
    if (!IsPlaying()) {
        return;
    }
    // A callback or the hook may destroy this component at once.
    const platform::Ref<SpriteAnimator> self(this);
    // A rate of 0 or less never advances (and never spins).
    while (currentAnimation && currentAnimation->FPS > 0.0f &&
           elapsedTime >= currentAnimation->FrameTime()) {
        const float frameTime = currentAnimation->FrameTime();
        ++currentAnimationFrame;
        // Taken off before the hook runs: a hook that calls PlayAnimation zeroes the clock, and
        // subtracting afterwards would push the new animation's time below zero.
        elapsedTime -= frameTime;
        // The base OnFrameChanged sets this flag. If it is still false after the call, an override
        // ran without calling the base.
        baseHookRan_ = false;
        // The hook sees the frame already raised, so at the end of a run it can equal the frame
        // count; wrapping and finishing come after.
        OnFrameChanged(frameTime);
        hookOverridden_ = hookOverridden_ || !baseHookRan_;
        if (!self || !currentAnimation) {
            break;
        }
        if (currentAnimationFrame >= currentAnimation->FrameCount()) {
            if (currentAnimation->Loop) {
                currentAnimationFrame = 0;
            } else {
                // The counter stands one past the end here, and a long tick may have jumped over
                // the last frame, so that frame is shown now. Three frames at 10 FPS finish after
                // 0.3 seconds: the last one gets its full time.
                currentAnimationFrame = currentAnimation->FrameCount() - 1;
                SetSprite(currentAnimation->GetSprite(currentAnimationFrame));
                // Cleared before the callback, so an animation started there is kept and is the
                // one shown below.
                clearCurrent();
                if (Completion done = std::exchange(completion, nullptr)) {
                    done(true);
                }
                break;
            }
        }
    }
    if (self && currentAnimation) {
        SetSprite(currentAnimation->GetSprite(currentAnimationFrame));
        askToWake();
    }
}

void SpriteAnimator::OnFrameChanged(float /*elapsedTime*/) {
    baseHookRan_ = true;
}

// Needs a current animation with a rate above 0; askToWake checks both. The count in ahead runs
// from the start of the current frame to the next change. For sprites A, A, B at 10 FPS, on frame
// 0 with 0.03 seconds elapsed, it reaches 2: 2 x 0.1 - 0.03 = 0.17.
float SpriteAnimator::secondsUntilNextPicture() const {
    const SpriteAnimation& animation = *currentAnimation;
    const int count = animation.FrameCount();
    const SpritePtr shown = animation.GetSprite(currentAnimationFrame);
    int ahead = 1;
    if (animation.Loop) {
        while (ahead < count &&
               animation.GetSprite((currentAnimationFrame + ahead) % count) == shown) {
            ++ahead;
        }
        if (ahead == count) {
            ahead = count - currentAnimationFrame;  // one sprite: at the wrap
        }
    } else {
        // On the last frame ahead stays 1, so the wake-up falls on completion.
        while (currentAnimationFrame + ahead < count &&
               animation.GetSprite(currentAnimationFrame + ahead) == shown) {
            ++ahead;
        }
    }
    return static_cast<float>(ahead) * animation.FrameTime() - elapsedTime;
}

void SpriteAnimator::askToWake() {
    // A rate of 0 or less never advances, so there is nothing to wake for.
    if (!currentAnimation || currentAnimation->FPS <= 0.0f) {
        return;
    }
    // A window left untouched sleeps between frames: it wakes when the picture changes.
    engine().wakeWithin(hookOverridden_ ? currentAnimation->FrameTime() - elapsedTime
                                        : secondsUntilNextPicture());
}

// Unlike StopAnimation, this keeps the current animation and its callback, so IsPlaying stays
// true.
void SpriteAnimator::Pause() {
    setEnabled(false);
}

void SpriteAnimator::Resume() {
    setEnabled(true);
}

// The pointer is borrowed from spriteAtlases and must not outlive the entry there.
const platform::SpriteAtlas* SpriteAnimator::findAtlas(std::string_view name) const {
    for (const auto& atlas : spriteAtlases) {
        if (atlas && atlas->name() == name) {
            return atlas.get();
        }
    }
    return nullptr;
}

SpriteAnimation SpriteAnimator::CreateAnimation(std::string_view spriteAtlasName, bool loop,
                                                float fps) {
    return CreateAnimation(spriteAtlasName, -1, -1, loop, fps);
}

SpriteAnimation SpriteAnimator::CreateAnimation(std::string_view spriteAtlasName, int startFrame,
                                                int endFrame, bool loop, float fps) {
    const std::string atlasName(spriteAtlasName);
    if (spriteAtlases.empty()) {
        throw std::runtime_error("No sprites were added to object with name:" + object().name() +
                                 " but you are trying to create animation:" + atlasName);
    }
    const platform::SpriteAtlas* atlas = findAtlas(atlasName);
    if (atlas == nullptr) {
        throw std::runtime_error("No atlas found for name:" + atlasName +
                                 " on object:" + object().name());
    }
    const int first = std::max(startFrame, 1);
    // The sprite count serves as the last frame number, so the atlas must number its sprites from
    // 1 without gaps. An explicit endFrame is not held to the count; a number with no sprite makes
    // GetSpriteFromString throw.
    int last = atlas->spriteCount();
    if (endFrame >= 0) {
        if (endFrame < first) {
            throw std::runtime_error("Endframe is smaller than startFrame for spriteAtlast" +
                                     atlasName + " is smaller than start frame");
        }
        last = endFrame;
    }
    std::vector<SpritePtr> sprites;
    for (int n = first; n <= last; ++n) {
        // The atlas name must hold no underscore: "big_run_1" would be read as atlas "big" with
        // number "run", and throw.
        sprites.push_back(GetSpriteFromString(atlasName + "_" + std::to_string(n)));
    }
    // Happens only with a negative endFrame, when the first frame lies past the count, such as 9
    // in an atlas of 6.
    if (sprites.empty()) {
        Log::error("Error no frames were added to SpriteFrameAnimation from atlas:" + atlasName);
    }
    return SpriteAnimation(std::move(sprites), loop, fps);
}

SpriteAnimator::SpritePtr SpriteAnimator::GetSpriteFromString(std::string_view name) const {
    const std::string full(name);
    const auto underscore = full.find('_');
    const auto formatError = [&full] {
        return std::runtime_error(
            "Invalid sprite name format:" + full +
            " name must be formatted with <sprite_name>_<frame_index>, where <sprite_name> is "
            "equal to sprite atlas name.");
    };
    if (underscore == std::string::npos) {
        throw formatError();
    }
    const std::string atlasName = full.substr(0, underscore);
    // Takes the piece up to the next underscore, so "run_12_b" gives "12". Without a second
    // underscore find returns npos, and substr cuts the huge length to what is left.
    const std::string number =
        full.substr(underscore + 1, full.find('_', underscore + 1) - (underscore + 1));
    int frame = 0;
    const auto [end, code] = std::from_chars(number.data(), number.data() + number.size(), frame);
    // The whole piece must be one number that fits an int: "run_" and "run_1a" fail. The value is
    // only checked, as the atlas is searched by the full name.
    if (number.empty() || code != std::errc() || end != number.data() + number.size()) {
        throw formatError();
    }
    const platform::SpriteAtlas* atlas = findAtlas(atlasName);
    SpritePtr sprite = atlas != nullptr ? atlas->sprite(full) : nullptr;
    if (!sprite) {
        throw std::runtime_error("Cannot find sprite" + full + " In sprite sheet: " + atlasName);
    }
    return sprite;
}

void SpriteAnimator::AddAnimation(const std::string& animationName, SpriteAnimation animation) {
    animations.try_emplace(animationName, std::move(animation));
}

SpriteAnimation SpriteAnimator::AddAnimation(const std::string& animationName,
                                             std::string_view spriteAtlasName, bool loop,
                                             float fps) {
    return AddAnimation(animationName, spriteAtlasName, -1, -1, loop, fps);
}

SpriteAnimation SpriteAnimator::AddAnimation(const std::string& animationName,
                                             std::string_view spriteAtlasName, int startFrame,
                                             int endFrame, bool loop, float fps) {
    // Built first: if this throws, the registry keeps what it had. A run already playing holds its
    // own copy and does not change.
    SpriteAnimation animation = CreateAnimation(spriteAtlasName, startFrame, endFrame, loop, fps);
    animations.insert_or_assign(animationName, animation);
    return animation;
}

bool SpriteAnimator::HasAnimation(std::string_view animationName) const {
    return animations.find(animationName) != animations.end();
}

SpriteAnimator::SpritePtr SpriteAnimator::GetAnimationSprite(std::string_view animationName,
                                                             int frame) const {
    const auto found = animations.find(animationName);
    return found != animations.end() ? found->second.GetSprite(frame) : nullptr;
}

void SpriteAnimator::SetSprite(std::string_view animationName, int frame) {
    const auto found = animations.find(animationName);
    if (found == animations.end()) {
        Log::warning("Cannot find animation with name:" + std::string(animationName) +
                     " in SpriteAnimatior" + object().name());
        return;
    }
    SpritePtr sprite = found->second.GetSprite(frame);
    if (!sprite) {
        Log::warning("Cannot get frame " + std::to_string(frame) + " from animation " +
                     std::string(animationName));
        return;
    }
    // The current animation is not touched, so if one is playing, its next tick puts its own frame
    // back.
    SetSprite(sprite);
}

void SpriteAnimator::SetSprite(const SpritePtr& sprite) {
    platform::SpriteRenderer* renderer = spriteRenderer.get();
    if (renderer == nullptr) {
        Log::error("Error sprite renderer is null. (" + object().name() + ")");
        return;
    }
    // An animation without frames ends here too; the renderer keeps the sprite it had.
    if (!sprite) {
        Log::warning("Sprite does not exists:" + object().name());
        return;
    }
    renderer->setSprite(sprite);
    if (updatePolygonColliderOnFrameChange) {
        updatePolygonCollider(*sprite);
    }
}

// An existing polygon collider is reshaped in place, so it keeps its settings and the contacts
// that go on.
void SpriteAnimator::updatePolygonCollider(const platform::Sprite& sprite) {
    const platform::Bounds2D r = SpriteBounds::localVisibleRect(sprite);
    std::vector<platform::Vec2> outline{
        {r.min.x, r.min.y}, {r.max.x, r.min.y}, {r.max.x, r.max.y}, {r.min.x, r.max.y}};
    auto* collider = object().getComponent<platform::PolygonCollider2D>();
    if (collider == nullptr) {
        object().addComponent<platform::PolygonCollider2D>(std::move(outline));
        return;
    }
    // While an animation plays, onTick sets the sprite on every tick, even when the frame stays
    // the same, so an unchanged outline is not sent to the collider again.
    if (collider->paths().size() != 1 || collider->paths().front() != outline) {
        collider->setPoints(std::move(outline));
    }
}

}  // namespace services
