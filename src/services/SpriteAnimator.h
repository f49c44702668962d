#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "services/PausableInterface.h"
#include "services/SpriteAnimation.h"
#include "services/SpriteAnimationCollection.h"

namespace services {

// Plays frame animations by name on the sprite renderer of its object, on game time.
//
// Characters derive from it. One that overrides onCreate registers its own animations first and
// then calls SpriteAnimator::onCreate; one that overrides onTick calls SpriteAnimator::onTick
// first. OnFrameChanged is called once per frame advanced, with the frame time. A window left
// untouched sleeps until the picture changes, passing over frames that repeat a sprite; an
// animator whose hook is overridden (and does not call this one's) is woken for every frame.
//
// Completion callbacks are called exactly once: true when a one-shot animation has shown its
// last frame, false when it is cut off (by another PlayAnimation or by StopAnimation). The
// animation started last is the one that plays: a new animation and its callback are in place
// before the cut-off callback runs, so a cut-off callback that starts a third animation cuts
// off the second one in turn, and that one's callback gets false too.
//
// Building from a missing atlas or a badly named sprite throws std::runtime_error: the assets
// are broken.
class SpriteAnimator : public platform::Component, public PausableInterface {
public:
    using Completion = std::function<void(bool completed)>;
    using SpritePtr = SpriteAnimation::SpritePtr;

    static constexpr float kDefaultFirstAnimationSpeed = 12.5f;

    // Configured per scene.
    std::vector<std::shared_ptr<const platform::SpriteAtlas>> spriteAtlases;
    std::string firstAnimationAtlasName;
    float firstAnimationSpeed = kDefaultFirstAnimationSpeed;
    bool updatePolygonColliderOnFrameChange = false;
    std::shared_ptr<const SpriteAnimationCollection> animationCollection;

    void PlayAnimation(std::string_view name, Completion callback = {});
    void StopAnimation();
    void ResetAnimation();

    bool IsPlaying() const { return currentAnimation.has_value(); }
    // "" when nothing plays.
    const std::string& CurrentAnimationName() const { return currentAnimationName; }
    int CurrentAnimationFrame() const { return IsPlaying() ? currentAnimationFrame : 0; }
    int CurrentAnimationFrameCount() const;
    float CurrentAnimationTime() const;
    float CurrentAnimationDuration() const;
    float CurrentAnimationProgress() const;
    // Jumps to frame (frame count - 1) x progress (progress held to 0..1), shown at the next frame
    // tick, which then adds no time. Nothing happens while nothing plays.
    void SetCurrentAnimationProgress(float progress);

    // Builds an animation from the atlas's frames startFrame..endFrame (numbers from 1; below 1
    // means 1, a negative end means the last) without registering it.
    SpriteAnimation CreateAnimation(std::string_view spriteAtlasName, bool loop, float fps);
    SpriteAnimation CreateAnimation(std::string_view spriteAtlasName, int startFrame, int endFrame,
                                    bool loop, float fps);
    // Registers a ready animation under a name not yet taken (a taken name keeps its animation).
    void AddAnimation(const std::string& animationName, SpriteAnimation animation);
    // Builds from the atlas and registers, replacing an animation of the same name.
    SpriteAnimation AddAnimation(const std::string& animationName, std::string_view spriteAtlasName,
                                 bool loop, float fps);
    SpriteAnimation AddAnimation(const std::string& animationName, std::string_view spriteAtlasName,
                                 int startFrame, int endFrame, bool loop, float fps);
    bool HasAnimation(std::string_view animationName) const;

    // A frame of a registered animation, or null.
    SpritePtr GetAnimationSprite(std::string_view animationName, int frame) const;
    // Shows one frame of a registered animation without playing it.
    void SetSprite(std::string_view animationName, int frame);
    // Shows a sprite (every frame change goes through here).
    void SetSprite(const SpritePtr& sprite);

    // The sprite named "<atlas>_<n>" from the configured atlases.
    SpritePtr GetSpriteFromString(std::string_view name) const;

    // Disables / enables the component: the animation freezes on its frame and goes on with the
    // time it had towards the next one.
    void Pause() override;
    void Resume() override;

protected:
    // The creation set-up.
    void onCreate() override;
    // The frame tick.
    void onTick() override;
    virtual void OnFrameChanged(float elapsedTime);

    std::map<std::string, SpriteAnimation, std::less<>> animations;
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    std::string currentAnimationName;
    std::optional<SpriteAnimation> currentAnimation;
    int currentAnimationFrame = 0;
    float elapsedTime = 0.0f;
    Completion completion;
    bool preventNextTimeUpdate = false;

private:
    // Game seconds until the picture on screen next changes: frames that repeat the sprite shown
    // are passed over (across a loop's wrap; a loop of one sprite changes nothing until it starts
    // over), and a one-shot's end counts as a change (its completion may show another).
    float secondsUntilNextPicture() const;
    // Asks the engine to wake the loop for the next picture, or for the next frame where a
    // subclass's frame hook may change what is seen.
    void askToWake();

    const platform::SpriteAtlas* findAtlas(std::string_view name) const;
    void clearCurrent();
    void updatePolygonCollider(const platform::Sprite& sprite);

    std::uint64_t timeResetFrame_ = 0;  // the frame in which the animation's time last began
    bool baseHookRan_ = false;
    bool hookOverridden_ = false;  // seen once a frame advanced without the base hook
};

}  // namespace services
