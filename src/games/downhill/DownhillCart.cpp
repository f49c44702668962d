/*
 * Runs the cart as a state machine: physics steps push it along and lift or hold it in the special
 * jump, taps start hops, and contacts and trigger relays bring in ramps, obstacles, landings and
 * things to catch. Many transitions finish in animation callbacks, where the completed flag often
 * decides whether the state may move on. The hero's current frame and progress are also the clock
 * of a hop, deciding when the box collider is off and when catching or a second hop is possible.
 * Requests that come at the wrong moment are kept in flags, which OnAfterJump serves on landing.
 * Fall stops the drive until Reset restores it.
 */
#include "games/downhill/DownhillCart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "games/downhill/BouncingObject.h"
#include "games/downhill/DownhillDrivingGame.h"
#include "games/downhill/FlyingObject.h"
#include "games/downhill/ObstacleObject.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/SplinePath.h"
#include "platform/tween/SplineWalker.h"
#include "platform/tween/Tweens.h"
#include "services/CollisionTriggerObject.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/SpriteAnimator.h"
#include "services/Timing.h"

namespace downhill {

using platform::Ref;
using platform::SceneObject;
using services::SoundEffectNames;

namespace {

// The hero's animations: name, atlas, first and last frame (-1: the last), loop, rate.
struct Clip {
    const char* name;
    const char* atlas;
    int first;
    int last;
    bool loop;
    float fps;
};

// Several clips may cut different ranges from one atlas: pemmo-rampa-ff serves the whole clip,
// frames 3 to 5, frame 5 held as a loop, and frame 5 to the end. The first column holds the keys
// that play() is called with, so renaming one means changing its callers too.
constexpr Clip kClips[] = {
    {"pemmo-entering", "pemmo-entering", 1, -1, true, 25},
    {"pemmo-standing", "pemmo-standing", 1, -1, false, 25},
    {"pemmo-drive-ff", "pemmo-drive-ff", 1, -1, true, 25},
    {"pemmo-drive-fc", "pemmo-drive-fc", 1, -1, true, 25},
    {"pemmo-jump-ff", "pemmo-jump-ff", 1, -1, false, 25},
    {"pemmo-jump-fc", "pemmo-jump-fc", 1, -1, false, 25},
    {"pemmo-jump-ffnob", "pemmo-jump-ffnob", 1, -1, false, 25},
    {"pemmo-jump-fcnob", "pemmo-jump-fcnob", 1, -1, false, 25},
    {"pemmo-fall-ff", "pemmo-fall-ff", 1, -1, false, 12.5f},
    {"pemmo-fall-cycle", "pemmo-fall-cycle", 1, -1, true, 12.5f},
    {"pemmo-rampa-ff", "pemmo-rampa-ff", 1, -1, false, 12.5f},
    {"pemmo-rampa-fall-start", "pemmo-rampa-ff", 3, 5, false, 12.5f},
    {"pemmo-rampa-fall-loop", "pemmo-rampa-ff", 5, 5, true, 12.5f},
    {"pemmo-rampa-fall-end", "pemmo-rampa-ff", 5, -1, false, 25},
    {"pemmo-sjump-u", "pemmo-sjump-u", 1, 7, false, 12.5f},
    {"pemmo-sjump-u-loop", "pemmo-sjump-u", 11, 13, true, 12.5f},
    {"pemmo-sjump-fall-loop", "pemmo-sjump-fall-loop", 1, -1, true, 12.5f},
    {"pemmo-sjump-landing", "pemmo-sjump-landing", 1, -1, false, 12.5f},
    {"pemmo-sjump-miss", "pemmo-sjump-miss", 1, -1, false, 12.5f},
    {"pemmo-collect-special-start", "pemmo-collect-special-start", 1, -1, false, 12.5f},
    {"pemmo-collect-special-loop", "pemmo-collect-special-loop", 1, -1, true, 5.5f},
    {"pemmo-collect-special-end", "pemmo-collect-special-end", 1, -1, false, 12.5f},
    {"pemmo-turn-standing-1", "pemmo-turn-standing-1", 1, -1, false, 25},
    {"pemmo-turn-standing-2", "pemmo-turn-standing-2", 1, -1, false, 25},
};

bool hasBouncing(const SceneObject& o) {
    return o.getComponent<BouncingObject>() != nullptr;
}
bool hasFlying(const SceneObject& o) {
    return o.getComponent<FlyingObject>() != nullptr;
}

void setMaskInteraction(SceneObject& o, platform::MaskInteraction mask) {
    if (auto* renderer = o.getComponentInChildren<platform::SpriteRenderer>(true)) {
        renderer->setMaskInteraction(mask);
    }
}

}  // namespace

// --- Set-up ---------------------------------------------------------------------------------

const std::vector<std::string>& DownhillCart::atlasNames() {
    // Built by the lambda on the first call and kept from then on, in table order, each atlas of
    // the table once.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Clip& c : kClips) {
            if (std::find(out.begin(), out.end(), c.atlas) == out.end()) {
                out.emplace_back(c.atlas);
            }
        }
        // These atlases have no row in the table because registerAnimations builds clips from them
        // directly. They are added without the duplicate test, so giving one a row as well would
        // list it twice.
        for (const char* extra :
             {"pemmo-double-jump", "pemmo-double-jump-fc", "pemmo-double-jump-land"}) {
            out.emplace_back(extra);
        }
        return out;
    }();
    return names;
}

void DownhillCart::registerAnimations(services::SpriteAnimator& animator) {
    for (const Clip& c : kClips) {
        animator.AddAnimation(c.name, c.atlas, c.first, c.last, c.loop, c.fps);
    }
    // Bending the knees is standing up played backwards, so it needs no frames of its own.
    animator.AddAnimation(
        "pemmo-bend-knees",
        animator.CreateAnimation("pemmo-standing", false, 25).ReversedAnimation());
    // Both second hops end in the same landing frames. Joined into one clip, take-off and landing
    // share the single completion callback that startDoubleJump passes.
    const services::SpriteAnimation landing =
        animator.CreateAnimation("pemmo-double-jump-land", false, 25);
    animator.AddAnimation(
        "pemmo-double-jump-ff",
        animator.CreateAnimation("pemmo-double-jump", false, 25).AddSpritesFromAnimation(landing));
    animator.AddAnimation("pemmo-double-jump-fc",
                          animator.CreateAnimation("pemmo-double-jump-fc", false, 25)
                              .AddSpritesFromAnimation(landing));
}

services::SpriteAnimator* DownhillCart::animator() const {
    return spriteAnimator.get();
}

platform::BoxCollider2D* DownhillCart::box() const {
    return boxCollider.get();
}

// Finds the parts the cart works with and connects the trigger relays. A part that isn't found
// leaves its Ref empty, which the later code tests before use. The local positions and rotation
// saved here are the ones Reset puts back, so they have to be read before anything moves the hero
// or the cart object.
void DownhillCart::onCreate() {
    SceneObject& self = object();
    rigidBody2DComponent = self.getComponent<platform::PhysicsBody>();
    if (SceneObject* hero = self.findChild("Pemmo")) {
        spriteAnimator = hero->getComponent<services::SpriteAnimator>();
        heroSprite = hero->getComponent<platform::SpriteRenderer>();
        initialPemmoLocalPosition = hero->transform().localPosition();
    }
    if (services::SpriteAnimator* animator = spriteAnimator.get()) {
        registerAnimations(*animator);
    }

    // The catching zone, like the obstacle and ramp detectors below, reports through a relay on
    // its own object, which keeps their triggers apart from the body contacts that arrive in
    // onCollisionBegin.
    if (SceneObject* zone = objectDetector.get()) {
        detectorCollider = zone->getComponent<platform::Collider2D>();
        if (auto* relay = zone->getComponent<services::CollisionTriggerObject>()) {
            relay->OnTriggerStart.connect(*this, &DownhillCart::OnDetectorEnter);
            relay->OnTriggerEnd.connect(*this, &DownhillCart::OnDetectorExit);
        }
    }
    if (SceneObject* collider = self.findChild("Collider")) {
        boxCollider = collider->getComponent<platform::BoxCollider2D>();
    }
    if (SceneObject* cart = cartObject.get()) {
        initialCartLocalPosition = cart->transform().localPosition();
        initialCartLocalRotation = cart->transform().localEulerAngles();
    }

    const auto mask = [&self](const char* name) -> Ref<platform::SpriteMask> {
        SceneObject* o = self.findChild(name);
        return o != nullptr ? o->getComponent<platform::SpriteMask>() : nullptr;
    };
    jumpSpriteMask = mask("JumpSpriteMask");
    doubleJumpSpriteMask = mask("DoubleJumpSpriteMask");
    specialJumpSpriteMask = mask("SpecialJumpSpriteMask");
    const auto relay = [&self](const char* name) -> services::CollisionTriggerObject* {
        SceneObject* o = self.findChild(name);
        return o != nullptr ? o->getComponent<services::CollisionTriggerObject>() : nullptr;
    };
    if (auto* obstacles = relay("ObstacleDetector")) {
        obstacles->OnTriggerStart.connect(*this, &DownhillCart::OnObstacleDetectorEnter);
        obstacles->OnTriggerEnd.connect(*this, &DownhillCart::OnObstacleDetectorExit);
    }
    if (auto* ramps = relay("RampDetector")) {
        ramps->OnTriggerStart.connect(*this, &DownhillCart::OnRampDetectorEnter);
        ramps->OnTriggerEnd.connect(*this, &DownhillCart::OnRampDetectorExit);
    }
    // The masks start off. The two hop masks are on while their clip runs, and the special one
    // from the catch until SpecialCollected.
    setMask(jumpSpriteMask, false);
    setMask(doubleJumpSpriteMask, false);
    setMask(specialJumpSpriteMask, false);

    // A missing sound leaves the cart silent, nothing more.
    drivingSound = services::SoundManager::Instance().CreateLoopableSFX(
        SoundEffectNames::DownhillCartgroundLoop, -1.0f, true);
    if (platform::AudioSource* loop = drivingSound.get()) {
        loop->play();
    }
}

void DownhillCart::onDestroy() {
    // Delayed calls from Jump and Reset test this flag besides their Ref, so a timer that fires
    // after this point changes nothing.
    isDestroyed = true;
    if (platform::AudioSource* loop = drivingSound.get()) {
        loop->stop();
        engine().destroy(*loop);
    }
}

// --- Every physics step ---------------------------------------------------------------------

void DownhillCart::onPhysicsTick() {
    platform::PhysicsBody* body = rigidBody2DComponent.get();
    if (body != nullptr) {
        // The push is the same on each step, and clamping x afterwards is what limits the speed.
        // The vertical speed passes through untouched, so gravity and ramps keep their effect.
        // After a fall there is no push at all until Reset clears didFall.
        if (!didFall) {
            body->addForce({force, 0});
            const platform::Vec2 v = body->velocity();
            body->setVelocity({std::clamp(v.x, -maxVelocity, maxVelocity), v.y});
        }
        // Hovering is done by zeroing the vertical speed on each step, while the horizontal speed
        // carries on. JumpSpecial gets an upward force instead, which ends as soon as the state
        // moves to SpecialWait.
        if (state == CartState::SpecialWait || state == CartState::SpecialWaitToCollect) {
            body->setVelocity({body->velocity().x, 0});
        } else if (state == CartState::JumpSpecial) {
            body->addForce({0, kSpecialLift});
        }
    }

    if (platform::SpriteRenderer* hero = heroSprite.get()) {
        float alpha = 1.0f;
        if (isInvincible) {
            const float t = static_cast<float>(engine().time().timeSinceSceneLoad());
            // Rounding turns the sine into a switch between 0.5 and 1.5: a sine of 0.6 gives 0.8,
            // rounded to 1; a sine of -0.6 gives 0.2, rounded to 0. At 20 radians a second the
            // hero blinks about three times a second.
            alpha = platform::MathUtil::roundHalfEven(std::sin(20.0f * t) * 0.5f + 0.5f) + 0.5f;
        }
        // 1.5 draws as fully opaque.
        hero->setColor({1, 1, 1, std::min(alpha, 1.0f)});
    }

    // The zone is on only while something can be caught. The second test covers the open box of
    // the special jump; during SpecialWait the tap that opens the box has to come first.
    if (platform::Collider2D* zone = detectorCollider.get()) {
        const bool catching = isAirborne() || state == CartState::SpecialWaitToCollect;
        if (zone->enabled() != catching) {
            zone->setEnabled(catching);
        }
    }

    if (platform::BoxCollider2D* collider = boxCollider.get()) {
        const int frame = spriteAnimator ? spriteAnimator->CurrentAnimationFrame() : 0;
        // In a first hop the box is off from frame 6 to 22, so take-off and landing can still hit
        // something. In a second hop it is off from the start, because the cart is already up, and
        // comes back at frame 23. Without an animator the frame counts as 0.
        const bool airborne =
            (isJumping && frame >= 6 && frame <= 22) || (isDoubleJumping && frame < 23);
        // Equal values mean a mismatch, since the box must be enabled exactly when airborne is
        // false. It is switched only then, not on each step.
        if (collider->enabled() == airborne) {
            collider->setEnabled(!airborne);
        }
    }
}

// The height as a share from 0 to 1, read from the clip's frame. Frames up to 6 climb by sevenths
// (frame 3 gives 0.43), frames 7 to 21 stay at 1, and from 22 it sinks evenly to the end: with 30
// frames, frame 26 gives 1 - 4/8 = 0.5. A clip of 22 frames or fewer yields 0 there, which also
// avoids a division by zero.
float DownhillCart::JumpHeight() const {
    const services::SpriteAnimator* animator = spriteAnimator.get();
    if (!isAirborne() || animator == nullptr) {
        return 0.0f;
    }
    const int f = animator->CurrentAnimationFrame();
    const int n = animator->CurrentAnimationFrameCount();
    if (f <= 6) {
        return static_cast<float>(f) / 7.0f;
    }
    if (f < 22) {
        return 1.0f;
    }
    return n > 22 ? 1.0f - static_cast<float>(f - 22) / static_cast<float>(n - 22) : 0.0f;
}

// Zero means the very start of a hop as well as no hop at all, so this value alone can't tell the
// two apart.
float DownhillCart::JumpProgress() const {
    const services::SpriteAnimator* animator = spriteAnimator.get();
    return isAirborne() && animator != nullptr ? animator->CurrentAnimationProgress() : 0.0f;
}

// --- Small helpers --------------------------------------------------------------------------

void DownhillCart::play(const char* animation, Completion done) {
    // Without an animator the callback is dropped rather than called, so a state that waits for
    // its clip to end stays as it is.
    if (services::SpriteAnimator* animator = spriteAnimator.get()) {
        animator->PlayAnimation(animation, std::move(done));
    }
}

void DownhillCart::playJumpSound() {
    auto& sounds = services::SoundManager::Instance();
    sounds.PlaySFX(SoundEffectNames::DownhillCartOllieJump, 1.0f);
    constexpr std::string_view voices[] = {SoundEffectNames::DownhillVoJumpV1,
                                           SoundEffectNames::DownhillVoJumpV2,
                                           SoundEffectNames::DownhillVoJumpV3};
    // The upper bound is the number of voices above, so adding a voice means raising it too; the
    // landing and fall voices work the same way.
    sounds.PlaySFX(voices[platform::Random::shared().range(0, 3)], 1.0f);
}

void DownhillCart::playLandingSound() {
    auto& sounds = services::SoundManager::Instance();
    sounds.PlaySFX(SoundEffectNames::DownhillCartOllieLand, 1.0f);
    constexpr std::string_view voices[] = {SoundEffectNames::DownhillVoLandV1,
                                           SoundEffectNames::DownhillVoLandV2};
    sounds.PlaySFX(voices[platform::Random::shared().range(0, 2)], 1.0f);
}

void DownhillCart::setMask(Ref<platform::SpriteMask>& mask, bool on) {
    if (platform::SpriteMask* m = mask.get()) {
        m->setEnabled(on);
    }
}

void DownhillCart::raise(services::GameObjectEvent& event) {
    // Listeners get the cart's own object. onObjectCollected doesn't go through here, because it
    // passes the caught object instead.
    event.invoke(object());
}

void DownhillCart::Pause() {
    if (platform::AudioSource* loop = drivingSound.get()) {
        // Muting leaves the loop running, so Resume only has to restore the volume. The pause made
        // in Fall is separate: Resume doesn't undo it, Reset does.
        loop->setVolume(0.0f);
    }
}

void DownhillCart::Resume() {
    if (platform::AudioSource* loop = drivingSound.get()) {
        loop->setVolume(1.0f);
    }
}

// --- Taps -----------------------------------------------------------------------------------

bool DownhillCart::Jump() {
    // False means the tap was refused: a second hop is under way, the rider is out of the cart, or
    // a ramp is being prepared for. True doesn't promise a hop, since a tap while Entering or late
    // in a hop also returns true and changes nothing.
    if (isDoubleJumping || didFall || disableJumping) {
        return false;
    }
    // The callbacks hold a Ref instead of this, because a clip or timer may end when the cart is
    // gone; the Ref then tests false and the callback does nothing.
    const Ref<DownhillCart> self(*this);
    const float progress = spriteAnimator ? spriteAnimator->CurrentAnimationProgress() : 0.0f;
    switch (state) {
        case CartState::SpecialWait:
            platform::Log::info("Pemmo Transitioning to SpecialWaitToCollect");
            // Opening the box is what makes the special object catchable: onPhysicsTick turns the
            // zone on for this state, and TryBounceAttractedObjectsToBox looks for it. The cart
            // keeps hovering meanwhile.
            state = CartState::SpecialWaitToCollect;
            services::SoundManager::Instance().PlaySFX(SoundEffectNames::DownhillVoRampOpenLid,
                                                       1.0f);
            play("pemmo-collect-special-start", [self](bool completed) {
                // The loop follows only a finished opening, so it can't replace the collecting
                // clip if the catch comes sooner.
                if (completed && self) {
                    self->play("pemmo-collect-special-loop");
                }
            });
            return true;
        case CartState::OnRamp: {
            // Raised while the state is still OnRamp, before the launch changes it.
            raise(onSpecialJumpStart);
            state = CartState::JumpSpecial;
            auto& sounds = services::SoundManager::Instance();
            sounds.PlaySFX(SoundEffectNames::DownhillRampJump, 1.0f);
            sounds.PlaySFX(SoundEffectNames::DownhillVoRampJump, 1.0f);
            play("pemmo-sjump-u", [self](bool) {
                if (!self) {
                    return;
                }
                self->play("pemmo-sjump-u-loop");
                // The cart goes on rising for this delay after the take-off clip. The state is
                // tested again when the time is up, because a reset or another change in between
                // must not be overwritten with SpecialWait.
                services::Timing::Instance().CallAction(kSpecialHoverDelay, [self] {
                    DownhillCart* cart = self.get();
                    if (cart == nullptr || cart->isDestroyed ||
                        cart->state != CartState::JumpSpecial) {
                        return;
                    }
                    // Leaving JumpSpecial swaps the lift for the hover in onPhysicsTick, so the
                    // height is held from before the special object is spawned.
                    cart->state = CartState::SpecialWait;
                    if (auto* game = cart->engine().findObjectOfType<DownhillDrivingGame>()) {
                        game->SpawnSpecial();
                    }
                });
            });
            return true;
        }
        case CartState::DriveFF:
        case CartState::DriveFC: {
            // Copied because state is about to change; the callbacks use it to return the rider to
            // the stance the hop began in.
            const CartState stance = state;
            // With an obstacle in reach the same tap gives a JumpOver: it has its own clips, sets
            // no mask and catches no bouncing objects, and hitting the obstacle during it doesn't
            // throw the rider out.
            if (jumpOverTriggerisEntered) {
                playJumpSound();
                isJumping = true;
                state = CartState::JumpOver;
                play(stance == CartState::DriveFF ? "pemmo-jump-ffnob" : "pemmo-jump-fcnob",
                     [self, stance](bool completed) {
                         DownhillCart* cart = self.get();
                         if (cart == nullptr) {
                             return;
                         }
                         cart->isJumping = false;
                         // A clip that didn't complete only has its flag cleared. Whatever took
                         // its place, such as a second hop or a fall, has set its own state, which
                         // must stand.
                         if (completed) {
                             cart->state = stance;
                             cart->play(stance == CartState::DriveFF ? "pemmo-drive-ff"
                                                                     : "pemmo-drive-fc");
                             cart->OnAfterJump();
                         }
                     });
                return true;
            }
            // Flag and state are set before EnableSpriteMaskForAttractedObjects is called, because
            // that method returns at once unless isAirborne() holds.
            isJumping = true;
            state = stance == CartState::DriveFF ? CartState::JumpFF : CartState::JumpFC;
            setMask(jumpSpriteMask, true);
            EnableSpriteMaskForAttractedObjects();
            playJumpSound();
            play(stance == CartState::DriveFF ? "pemmo-jump-ff" : "pemmo-jump-fc",
                 [self, stance](bool completed) {
                     DownhillCart* cart = self.get();
                     if (cart == nullptr) {
                         return;
                     }
                     cart->isJumping = false;
                     cart->setMask(cart->jumpSpriteMask, false);
                     if (completed) {
                         cart->state = stance;
                         cart->play(stance == CartState::DriveFF ? "pemmo-drive-ff"
                                                                 : "pemmo-drive-fc");
                         cart->OnAfterJump();
                     }
                 });
            return true;
        }
        case CartState::JumpFF:
            // The second hop has to be tapped before the catch limit. A ramp preparation waiting
            // for the landing rules it out, since another hop would put that landing off.
            if (progress < kCatchProgressLimit && !shouldPrepaireForRampJumpAfterJump) {
                startDoubleJump(CartState::DoubleJumpFF, "pemmo-double-jump-ff");
            }
            return true;
        case CartState::JumpFC:
        case CartState::JumpOver:
            // A JumpOver goes on as DoubleJumpFC whichever stance it began in, so after a second
            // hop the rider lands in DriveFC.
            if (progress < kCatchProgressLimit && !shouldPrepaireForRampJumpAfterJump) {
                startDoubleJump(CartState::DoubleJumpFC, "pemmo-double-jump-fc");
            }
            return true;
        default:
            return true;
    }
}

void DownhillCart::startDoubleJump(CartState to, const char* animation) {
    // State and flag are in place before play replaces the first hop's clip. That clip's callback,
    // when not completed, clears only isJumping and its own mask, so it leaves these values alone.
    state = to;
    isDoubleJumping = true;
    setMask(doubleJumpSpriteMask, true);
    services::SoundManager::Instance().PlaySFX(SoundEffectNames::DownhillRampOpenLid, 1.0f);
    const Ref<DownhillCart> self(*this);
    play(animation, [self, to](bool completed) {
        DownhillCart* cart = self.get();
        if (cart == nullptr) {
            return;
        }
        cart->isDoubleJumping = false;
        cart->setMask(cart->doubleJumpSpriteMask, false);
        if (completed) {
            const bool calm = to == CartState::DoubleJumpFF;
            cart->state = calm ? CartState::DriveFF : CartState::DriveFC;
            cart->play(calm ? "pemmo-drive-ff" : "pemmo-drive-fc");
            cart->OnAfterJump();
        }
    });
    // Objects already in the zone won't report entering again, so they are tried once more here.
    // This is how a flying object that the first hop couldn't catch is caught by the second.
    TryBounceAttractedObjectsToBox();
}

void DownhillCart::OnAfterJump() {
    // A pending ramp goes before a pending stance change, because both want to play a clip. When
    // both are waiting, the stance flag stays set for a later landing.
    if (shouldPrepaireForRampJumpAfterJump) {
        shouldPrepaireForRampJumpAfterJump = false;
        prepareNow();
    } else if (shouldIncreaseStateAfterJump) {
        shouldIncreaseStateAfterJump = false;
        IncreaseState();
    }
    // Counts from this hop must not carry over into the next one. An exit reported after this
    // finds no entry and is ignored.
    objectsCollidingWithDetector.clear();
    playLandingSound();
}

// --- Stances and the ramp -------------------------------------------------------------------

void DownhillCart::IncreaseState() {
    // A decrease noted during a hop uses up this increase: the two cancel out and the stance
    // stays.
    if (shouldDecreaseStateAfterJump) {
        shouldDecreaseStateAfterJump = false;
        return;
    }
    if (state == CartState::DriveFC) {
        return;
    }
    if (state == CartState::DriveFF) {
        const Ref<DownhillCart> self(*this);
        // The state changes only when the turn is complete. Until then it is still DriveFF, so a
        // hop tapped during the turn starts from that stance and returns to it.
        play("pemmo-turn-standing-1", [self](bool completed) {
            if (completed && self) {
                self->state = CartState::DriveFC;
                self->play("pemmo-drive-fc");
            }
        });
        return;
    }
    // In any other state, such as mid-hop, the wish is kept for OnAfterJump.
    shouldIncreaseStateAfterJump = true;
}

void DownhillCart::DecreaseState() {
    if (isJumping) {
        shouldDecreaseStateAfterJump = true;
        return;
    }
    // Outside a hop only DriveFC has a step down; in the other states the call does nothing.
    if (state == CartState::DriveFC) {
        const Ref<DownhillCart> self(*this);
        play("pemmo-turn-standing-2", [self](bool completed) {
            if (completed && self) {
                self->state = CartState::DriveFF;
                self->play("pemmo-drive-ff");
            }
        });
    }
}

void DownhillCart::PrepaireForRampJump() {
    // On the ground the preparation starts at once. Otherwise it waits for OnAfterJump, and Jump
    // starts no second hop while it is pending.
    if (state == CartState::DriveFF || state == CartState::DriveFC) {
        prepareNow();
    } else {
        shouldPrepaireForRampJumpAfterJump = true;
    }
}

void DownhillCart::prepareNow() {
    // Taps wait until he is on the ramp; the knees bend and he crouches, ready.
    disableJumping = true;
    // The state is left at the drive stance even though he crouches, because OnRampDetectorEnter
    // accepts only DriveFF and DriveFC.
    const Ref<DownhillCart> self(*this);
    play("pemmo-bend-knees", [self](bool) {
        if (self) {
            self->play("pemmo-entering");
        }
    });
}

void DownhillCart::OnRampDetectorEnter(platform::Collider2D& other) {
    std::string name = other.object().name();
    // Lower case makes the prefix test below ignore capitals. The unsigned char parameter matters,
    // since tolower is undefined for negative character values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!name.starts_with("ramp") || (state != CartState::DriveFF && state != CartState::DriveFC)) {
        return;
    }
    platform::Log::info("On ramp trigger enter");
    if (platform::PhysicsBody* body = rigidBody2DComponent.get()) {
        // The constraints are lifted so that the body can tilt with the ramp. They are saved
        // together with the rotation, and rampConstraintsSaved tells the exit that there is
        // something to put back.
        previousRigidbodyContraints = body->constraints();
        body->setConstraints(platform::BodyConstraints::kNone);
    }
    previousRigidbodyRotation = transform().eulerAngles();
    rampConstraintsSaved = true;
    // Taps count again from here, because a tap in OnRamp is what launches the special jump.
    disableJumping = false;
    state = CartState::OnRamp;
    raise(onNearRamp);
}

void DownhillCart::OnRampDetectorExit(platform::Collider2D& other) {
    std::string name = other.object().name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!name.starts_with("ramp")) {
        return;
    }
    platform::Log::info("On ramp trigger exit");
    // A ramp met in the air was never prepared for here: whatever preparation is still
    // pending or holding taps back is over with the ramp behind.
    disableJumping = false;
    shouldPrepaireForRampJumpAfterJump = false;
    // Nothing was saved if the ramp was met mid-hop, and restoring would then write stale values
    // to the body. Clearing the flag also makes a second exit from the same ramp stop here.
    if (!rampConstraintsSaved) {
        return;
    }
    rampConstraintsSaved = false;
    if (platform::PhysicsBody* body = rigidBody2DComponent.get()) {
        body->setConstraints(previousRigidbodyContraints);
        // Spin picked up on the ramp ends together with the freedom to tilt.
        body->setAngularVelocity(0.0f);
    }
    // Still OnRamp means no tap came, so the cart rolls off and its tilt is eased back over
    // kRampTiltBackSeconds. After a launch the old rotation is set at once instead.
    if (state == CartState::OnRamp) {
        state = CartState::FallingFromRamp;
        services::SoundManager::Instance().PlaySFX(SoundEffectNames::DownhillVoRampLand, 1.0f);
        rampTiltTween =
            platform::Tweens::rotate(object(), previousRigidbodyRotation, kRampTiltBackSeconds);
        const Ref<DownhillCart> self(*this);
        play("pemmo-rampa-fall-start", [self](bool) {
            if (self) {
                self->play("pemmo-rampa-fall-loop");
            }
        });
    } else if (state == CartState::JumpSpecial) {
        transform().setEulerAngles(previousRigidbodyRotation);
    }
}

// --- Contacts -------------------------------------------------------------------------------

void DownhillCart::onCollisionBegin(const platform::Contact& contact) {
    SceneObject* other = contact.otherObject.get();
    const Ref<DownhillCart> self(*this);
    // The first three cases take any contact as the end of their flight, whatever was touched, and
    // return before the layer tests. So a ball or an obstacle met in these states neither counts
    // as a bump nor throws the rider out.
    switch (state) {
        case CartState::SpecialFall: {
            playLandingSound();
            const services::SpriteAnimator* animator = spriteAnimator.get();
            // The state stays SpecialFall until the landing clip ends, so further contacts come
            // back here. They must not start the clip again or raise onSpecialJumpLand twice.
            if (animator != nullptr && animator->CurrentAnimationName() == "pemmo-sjump-landing") {
                return;
            }
            raise(onSpecialJumpLand);
            play("pemmo-sjump-landing", [self](bool completed) {
                if (completed && self) {
                    self->state = CartState::DriveFC;
                    self->play("pemmo-drive-fc");
                    self->raise(self->onSpecialJumpEnd);
                }
            });
            return;
        }
        case CartState::SpecialWait:
            // A contact while hovering with the box still shut means the special object was
            // missed. Leaving SpecialWait ends the hold on the vertical speed, so the cart drops,
            // and the object it touched is sent off upward.
            state = CartState::SpecialFall;
            play("pemmo-sjump-miss", [self](bool) {
                if (self) {
                    self->play("pemmo-sjump-fall-loop");
                }
            });
            if (other != nullptr) {
                if (auto* flying = other->getComponent<FlyingObject>()) {
                    flying->FlyUp();
                }
            }
            return;
        case CartState::FallingFromRamp:
            playLandingSound();
            play("pemmo-rampa-fall-end", [self](bool completed) {
                if (completed && self) {
                    // Both events come at the end of the clip here, one on each side of the change
                    // to DriveFC, while the special fall raises the landing event at the contact
                    // itself.
                    self->raise(self->onSpecialJumpLand);
                    self->play("pemmo-drive-fc");
                    self->state = CartState::DriveFC;
                    self->raise(self->onSpecialJumpEnd);
                }
            });
            return;
        default:
            break;
    }
    const platform::Collider2D* otherCollider = contact.otherCollider.get();
    if (other == nullptr || otherCollider == nullptr) {
        return;
    }
    // The layer is that of the object holding the collider, while the components below are looked
    // up on the contact's object; the two need not be the same.
    const int layer = otherCollider->object().layer();
    if (platform::Layers::inMask(layer, fallDownLayerMask)) {
        // Only something with a BouncingObject counts as a bump; anything else on these layers is
        // passed over without an event.
        if (auto* ball = other->getComponent<BouncingObject>()) {
            if (other->name().find("ball") != std::string::npos) {
                services::SoundManager::Instance().PlaySFX(
                    SoundEffectNames::DownhillBasketballPemmobounce, 1.0f);
            }
            ball->FallDown();
            raise(onObjectBumped);
        }
    } else if (platform::Layers::inMask(layer, obstacleLayerMask)) {
        if (isInvincible) {
            return;
        }
        // The obstacle is disabled before its effect, so that one obstacle isn't counted again for
        // the same cart.
        if (auto* obstacle = other->getComponent<ObstacleObject>()) {
            obstacle->DisablePermanently();
        }
        // During a JumpOver the hit only moves the hop to kEndureProgress; in the other states
        // that get this far it throws the rider out.
        if (state == CartState::JumpOver) {
            EndureJump();
        } else {
            Fall();
        }
    }
}

void DownhillCart::OnObstacleDetectorEnter(platform::Collider2D& other) {
    SceneObject& o = other.object();
    if (!platform::Layers::inMask(o.layer(), obstacleLayerMask)) {
        return;
    }
    // An invincible cart clears the obstacle from its way and leaves the flag down, so a tap here
    // gives an ordinary hop rather than a JumpOver.
    if (isInvincible) {
        if (auto* obstacle = o.getComponent<ObstacleObject>()) {
            obstacle->DisablePermanently();
        }
        return;
    }
    jumpOverTriggerisEntered = true;
}

void DownhillCart::OnObstacleDetectorExit(platform::Collider2D& other) {
    if (platform::Layers::inMask(other.object().layer(), obstacleLayerMask)) {
        jumpOverTriggerisEntered = false;
    }
}

void DownhillCart::EndureJump() {
    if (services::SpriteAnimator* animator = spriteAnimator.get()) {
        // The clip's position is the hop's clock, so this one jump in progress also moves the
        // collider's frames, JumpHeight and the time left for a second hop.
        animator->SetCurrentAnimationProgress(kEndureProgress);
    }
}

// --- Falling out and starting again ---------------------------------------------------------

void DownhillCart::Fall() {
    // One fall at a time: further hits are ignored until Reset clears didFall.
    if (didFall) {
        return;
    }
    // With both hop flags down, onPhysicsTick no longer treats the cart as in a hop and turns the
    // box collider back on.
    isJumping = false;
    isDoubleJumping = false;
    didFall = true;
    state = CartState::FallFF;
    constexpr std::string_view voices[] = {SoundEffectNames::DownhillVoFallV1,
                                           SoundEffectNames::DownhillVoFallV2};
    services::SoundManager::Instance().PlaySFX(voices[platform::Random::shared().range(0, 2)],
                                               1.0f);
    if (platform::AudioSource* loop = drivingSound.get()) {
        loop->pause();
    }
    const Ref<DownhillCart> self(*this);
    play("pemmo-fall-ff", [self](bool completed) {
        if (completed && self) {
            self->play("pemmo-fall-cycle");
        }
    });
    if (SceneObject* hero = spriteAnimator ? &spriteAnimator->object() : nullptr) {
        // The toss through the air is a tween on the hero, independent of the clip, and its end
        // raises onFallEnd. Without an animator there is no hero to toss, and the event doesn't
        // come.
        fallTween =
            platform::Tweens::localJump(*hero, kFallTarget, kFallJumpPower, 1, kFallSeconds);
        fallTween->onComplete([self] {
            if (self) {
                self->raise(self->onFallEnd);
            }
        });
    }
    // The hero leaves the cart, so the separate cart object is shown for the length of the fall;
    // Reset puts it back and hides it.
    if (SceneObject* cart = cartObject.get()) {
        cart->setActive(true);
    }
    raise(onFallStart);
}

void DownhillCart::Reset() {
    // The number lets a delayed call tell whether it is still the latest. If Reset runs twice in a
    // row and the calls captured 1 and 2, the first finds 2 in resets and gives up, and only the
    // second stands him up.
    const int reset = ++resets;
    state = CartState::Entering;
    play("pemmo-entering");
    const Ref<DownhillCart> self(*this);
    services::Timing::Instance().CallAction(kStandUpSeconds, [self, reset] {
        DownhillCart* cart = self.get();
        // A later reset, or a fall meanwhile, has its own way back into the cart.
        if (cart == nullptr || cart->isDestroyed || cart->resets != reset ||
            cart->state != CartState::Entering) {
            return;
        }
        cart->play("pemmo-standing", [self](bool) {
            DownhillCart* c = self.get();
            // Tested again after the standing clip, because a fall can come while it plays, and
            // DriveFF must not overwrite it.
            if (c == nullptr || c->state != CartState::Entering) {
                return;
            }
            c->play("pemmo-drive-ff");
            c->state = CartState::DriveFF;
        });
    });

    // Killed before the position is restored; a toss still running would carry the hero away from
    // it again.
    fallTween.kill();
    if (SceneObject* hero = spriteAnimator ? &spriteAnimator->object() : nullptr) {
        hero->transform().setLocalPosition(initialPemmoLocalPosition);
    }
    if (SceneObject* cart = cartObject.get()) {
        cart->transform().setLocalPosition(initialCartLocalPosition);
        cart->transform().setLocalEulerAngles(initialCartLocalRotation);
        cart->setActive(false);
    }
    // Clearing didFall lets the physics step push the cart again and makes Jump accept taps. An
    // obstacle noted before the fall no longer turns the next hop into a JumpOver.
    didFall = false;
    jumpOverTriggerisEntered = false;
    // A ramp preparation does not outlast a fall: the ramp it was for has gone by.
    disableJumping = false;
    shouldPrepaireForRampJumpAfterJump = false;
    // A reset without a fall before it finds the loop still playing and leaves it alone.
    if (platform::AudioSource* loop = drivingSound.get(); loop != nullptr && !loop->isPlaying()) {
        loop->play();
    }
}

// --- The catching zone ----------------------------------------------------------------------

void DownhillCart::OnDetectorEnter(platform::Collider2D& other) {
    SceneObject& o = other.object();
    // Entries are matched by the object they point to and hold a count, since an object with
    // several colliders reports each of them. Two colliders entering give 1, then 2; the first
    // exit takes it back to 1, and the second removes the entry.
    auto found =
        std::find_if(objectsCollidingWithDetector.begin(), objectsCollidingWithDetector.end(),
                     [&o](const auto& entry) { return entry.first.get() == &o; });
    int count = 1;
    if (found == objectsCollidingWithDetector.end()) {
        objectsCollidingWithDetector.emplace_back(o, 1);
    } else {
        count = ++found->second;
    }
    // Only the first collider of an object starts a catch; the rest just raise the count.
    if (count == 1) {
        TryBounceAttractedObjectsToBox();
    }
}

void DownhillCart::OnDetectorExit(platform::Collider2D& other) {
    SceneObject& o = other.object();
    auto found =
        std::find_if(objectsCollidingWithDetector.begin(), objectsCollidingWithDetector.end(),
                     [&o](const auto& entry) { return entry.first.get() == &o; });
    // No entry means that the object has been caught or that the list was emptied at a landing.
    if (found == objectsCollidingWithDetector.end()) {
        return;
    }
    if (found->second > 1) {
        --found->second;
        return;
    }
    objectsCollidingWithDetector.erase(found);
    setMaskInteraction(o, platform::MaskInteraction::None);
}

void DownhillCart::forget(const SceneObject& o) {
    std::erase_if(objectsCollidingWithDetector,
                  [&o](const auto& entry) { return entry.first.get() == &o; });
}

void DownhillCart::EnableSpriteMaskForAttractedObjects() {
    const float progress = spriteAnimator ? spriteAnimator->CurrentAnimationProgress() : 0.0f;
    // Past the catch limit nothing more goes into the box, so nothing needs to be hidden by the
    // mask either.
    if (!isAirborne() || progress >= kCatchProgressLimit) {
        return;
    }
    for (const auto& [ref, count] : objectsCollidingWithDetector) {
        if (SceneObject* o = ref.get()) {
            // Parts that lie under an active mask are not drawn, so the object disappears where
            // the mask covers it.
            setMaskInteraction(*o, platform::MaskInteraction::VisibleOutsideMask);
        }
    }
}

void DownhillCart::TryBounceAttractedObjectsToBox() {
    EnableSpriteMaskForAttractedObjects();
    // BounceToBox erases entries from the list, which would break a loop running over it, so the
    // loop uses a copy. Its Refs are tested on each round because handling one object may remove
    // another, or the cart itself.
    std::vector<Ref<SceneObject>> snapshot;
    for (const auto& entry : objectsCollidingWithDetector) {
        snapshot.push_back(entry.first);
    }
    const Ref<DownhillCart> self(*this);
    for (const Ref<SceneObject>& ref : snapshot) {
        SceneObject* o = ref.get();
        if (o == nullptr || !self) {
            continue;
        }
        // Read anew for each object, because a catch sets the clip to kCatchLeapProgress.
        const float progress = spriteAnimator ? spriteAnimator->CurrentAnimationProgress() : 0.0f;
        // Bouncing objects can be caught in a hop other than JumpOver, flying ones only in a
        // second hop. A second hop out of JumpOver has the state DoubleJumpFC, so it catches both
        // kinds.
        const bool normal = isAirborne() && progress < kCatchProgressLimit &&
                            ((state != CartState::JumpOver && hasBouncing(*o)) ||
                             (isDoubleJumping && hasFlying(*o)));
        if (normal) {
            BounceToBox(*o, {});
        } else if (state == CartState::SpecialWaitToCollect && hasFlying(*o)) {
            setMask(specialJumpSpriteMask, true);
            setMaskInteraction(*o, platform::MaskInteraction::VisibleOutsideMask);
            services::SoundManager::Instance().PlaySFX(SoundEffectNames::DownhillRampLand, 1.0f);
            // The state changes only when the object arrives, so the cart keeps hovering for the
            // whole carry.
            BounceToBox(*o, [self] {
                if (self) {
                    self->SpecialCollected();
                }
            });
        }
    }
}

void DownhillCart::SpecialCollected() {
    // SpecialFall ends the hover, and the next contact is then handled as the landing.
    state = CartState::SpecialFall;
    const Ref<DownhillCart> self(*this);
    play("pemmo-collect-special-end", [self](bool) {
        if (self) {
            self->play("pemmo-sjump-fall-loop");
        }
    });
    setMask(specialJumpSpriteMask, false);
}

void DownhillCart::BounceToBox(SceneObject& objectToBounce,
                               std::function<void()> completeCallback) {
    // Taken off the list whatever its count, so a second hop during the carry doesn't pick the
    // object up again.
    forget(objectToBounce);
    // Switched off at once, so that a second report of the same object finds nothing to carry.
    for (platform::Collider2D* collider :
         objectToBounce.getComponentsInChildren<platform::Collider2D>(true)) {
        collider->setEnabled(false);
        engine().destroy(*collider);
    }
    if (auto* body = objectToBounce.getComponent<platform::PhysicsBody>()) {
        // From here on the walker alone moves the object; a dynamic body or the ball's own
        // bouncing would work against it.
        body->setBodyType(platform::BodyType::Static);
    }
    if (auto* ball = objectToBounce.getComponent<BouncingObject>()) {
        ball->setEnabled(false);
    }

    // The second hop's curve takes precedence, then the special one. The flag also selects the
    // carry time below.
    const bool special = state == CartState::SpecialWaitToCollect;
    SceneObject* curve = isDoubleJumping ? doubleJumpCurveObject.get()
                         : special       ? specialJumpCurveObject.get()
                                         : jumpCurveObject.get();
    const platform::Vec3 at = objectToBounce.transform().position();
    if (curve != nullptr && curve->childCount() > 0) {
        // The curve is shared by all catches of its kind. Its first point is moved to the object
        // before the path is read from the children below, so that the carry starts where the
        // object is.
        platform::Transform& first = curve->child(0).transform();
        if (!isDoubleJumping) {
            const SceneObject* target = doubleJumpCollectTargetObject.get();
            // The first point is turned to 0 degrees for an object below the collect target and to
            // 100 for one level with it or above; a missing target counts as above.
            const bool lower = target != nullptr && at.y < target->transform().position().y;
            first.setLocalEulerAngles({0, 0, lower ? 0.0f : 100.0f});
        }
        first.setPosition({at.x, at.y, 0});
        // The line above sets z in the world, and this one sets it within the curve, so the point
        // lies in the curve's own plane even when the curve sits at another depth.
        first.setLocalPosition({first.localPosition().x, first.localPosition().y, 0});
    }

    // Object and cart are both held by Ref, because either may disappear during the carry; the
    // sound and the completion callback run regardless.
    const Ref<SceneObject> caught(objectToBounce);
    const auto arrived = [self = Ref<DownhillCart>(*this), caught,
                          done = std::move(completeCallback)] {
        services::SoundManager::Instance().PlaySFX(SoundEffectNames::DownhillCartCollect, 1.0f);
        SceneObject* o = caught.get();
        DownhillCart* cart = self.get();
        if (o != nullptr) {
            o->engine().destroy(*o);
            if (cart != nullptr) {
                // The event gets the object after destroy was called on it, so this relies on the
                // engine removing it later than this call.
                cart->onObjectCollected.invoke(*o);
            }
        }
        // With an obstacle in reach on arrival the hop is moved to kEndureProgress, as when an
        // obstacle is hit during a JumpOver.
        if (cart != nullptr && cart->jumpOverTriggerisEntered) {
            cart->EndureJump();
        }
        if (done) {
            done();
        }
    };
    auto& walker = objectToBounce.addComponent<platform::SplineWalker>();
    walker.setPositionSmoothing(kCarrySmoothing);
    if (curve != nullptr) {
        // The path is in the curve's local space with the curve as carrier, so the object travels
        // along with it instead of heading for a fixed spot in the world.
        walker.setCarrier(curve);
        walker.follow(platform::SplinePath::throughChildrenLocal(*curve),
                      special ? kSpecialCarrySeconds : kCarrySeconds, arrived);
    } else {
        // Without a curve, a single point and no duration stand in for the path, so collecting
        // still goes through the same arrival callback.
        walker.follow(platform::SplinePath({at}), 0.0f, arrived);
    }
    if (special) {
        platform::Tweens::localRotate(
            objectToBounce,
            objectToBounce.transform().localEulerAngles() + platform::Vec3{0, 0, 60},
            kCarrySeconds);
    }
    if (services::SpriteAnimator* animator = spriteAnimator.get()) {
        animator->SetCurrentAnimationProgress(kCatchLeapProgress);
    }
}

}  // namespace downhill
