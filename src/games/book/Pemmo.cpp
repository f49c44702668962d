/*
 * Plays the hero's animations and ties his movement, body collider and footsteps to their frames.
 * onCreate fills the animation table before the base class sets itself up; from then on
 * OnFrameChanged does the work at each new frame. Contacts are passed on to whoever listens to the
 * On... events, and onTriggerBegin also reacts itself to the right wall and to stools, going by
 * the state held in FlyingbookGame. The collider methods switch between sets of shapes for his
 * different poses.
 */
#include "games/book/Pemmo.h"

#include <cmath>

#include "games/book/FlyingbookGame.h"
#include "games/book/Stool.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/physics/Collider2D.h"
#include "services/SoundManager.h"

namespace book {
namespace {

// A row of the animation table. The count of 32 is repeated in AtlasNames, so adding a row means
// raising it there too, and a row left out would leave a null name.
struct Registration {
    const char* name;
    float fps;
    bool loop;
};

// Every animation comes from the atlas of its own name, all its frames.
constexpr std::array<Registration, 32> kAnimations = {{
    {"pemmo-run-left", 12.5f, true},
    {"pemmo-run-right", 12.5f, true},
    {"pemmo-turn-right", 25, false},
    {"pemmo-turn-left", 25, false},
    {"pemmo-jump-left", 12.5f, false},
    {"pemmo-jump-right", 12.5f, false},
    {"pemmo-jump-catch-left", 12.5f, false},
    {"pemmo-jump-catch-right", 12.5f, false},
    {"pemmo-wait", 12.5f, false},
    {"pemmo-wait-left", 12.5f, false},
    {"pemmo-wait-right", 12.5f, false},
    {"pemmo-wait-turn-left", 12.5f, false},
    {"pemmo-wait-turn-right", 12.5f, false},
    {"pemmo-standup-left", 25, false},
    {"pemmo-standup-right", 25, false},
    {"pemmo-scratch", 25, false},
    {"pemmo-scratch-left", 25, false},
    {"pemmo-scratch-right", 25, false},
    {"pemmo-scratch-turn-left", 25, false},
    {"pemmo-scratch-turn-right", 25, false},
    {"pemmo-prowl-left", 12.5f, false},
    {"pemmo-prowl-right", 12.5f, false},
    {"pemmo-fall-left", 12.5f, false},
    {"pemmo-fall-right", 12.5f, false},
    {"pemmo-brushoff", 25, false},
    {"pemmo-ball-turn-left", 25, false},
    {"pemmo-ball-turn-right", 25, false},
    {"pemmo-ball-left", 12.5f, false},
    {"pemmo-ball-right", 12.5f, false},
    {"pemmo-basket-left", 12.5f, true},
    {"pemmo-basket-right", 12.5f, false},
    {"pemmo-basket-right-2", 12.5f, false},
}};

void enable(const platform::Ref<platform::Collider2D>& collider, bool on) {
    if (collider) {
        collider->setEnabled(on);
    }
}

}  // namespace

// Built once, on first use; the views point at string literals and so stay valid. The reversed
// animations are not listed, since they reuse the atlases of pemmo-wait and pemmo-scratch.
const std::array<std::string_view, 32>& Pemmo::AtlasNames() {
    static const std::array<std::string_view, 32> names = [] {
        std::array<std::string_view, 32> all{};
        for (std::size_t i = 0; i < kAnimations.size(); ++i) {
            all[i] = kAnimations[i].name;
        }
        return all;
    }();
    return names;
}

void Pemmo::onCreate() {
    flyingbookGame = FlyingbookGame::find(engine());
    for (const Registration& r : kAnimations) {
        AddAnimation(r.name, r.name, r.loop, r.fps);
    }
    // The reversed waits play the front-view frames backwards, twice as fast.
    AddAnimation("pemmo-wait-reversed",
                 CreateAnimation("pemmo-wait", false, 25).ReversedAnimation());
    // The forward scratch already runs at 25, so unlike the wait its reversal is no faster.
    AddAnimation("pemmo-scratch-reversed",
                 CreateAnimation("pemmo-scratch", false, 25).ReversedAnimation());
    services::SpriteAnimator::onCreate();
}

// Clears only the rightward part: a vertical movement goes on, and a leftward one is untouched.
void Pemmo::StopRightMovement() {
    if (movingDirection && movingDirection->x > 0) {
        movingDirection->x = 0;
    }
}

// The full set for normal play. It also switches off the stool, basket and small shapes, so it can
// be called from any of the other poses.
void Pemmo::EnableBigColliders() {
    enable(ColliderMiddle, true);
    enable(ColliderLeft, true);
    enable(ColliderRight, true);
    enable(ColliderBasketDance, false);
    enable(ColliderStool, false);
    enable(ColliderSmall, false);
}

void Pemmo::DisableBigColliders() {
    enable(ColliderMiddle, false);
    enable(ColliderLeft, false);
    enable(ColliderRight, false);
    enable(ColliderBasketDance, false);
    enable(ColliderStool, false);
    enable(ColliderSmall, true);
}

// Swaps only the three big shapes for the basket one; ColliderStool and ColliderSmall stay as they
// were.
void Pemmo::EnableBasketDanceCollider() {
    enable(ColliderMiddle, false);
    enable(ColliderLeft, false);
    enable(ColliderRight, false);
    enable(ColliderBasketDance, true);
}

void Pemmo::DisableBasketDanceCollider() {
    enable(ColliderMiddle, true);
    enable(ColliderLeft, true);
    enable(ColliderRight, true);
    enable(ColliderBasketDance, false);
}

// Adds the stool shape to whatever is on. Both EnableBigColliders and DisableBigColliders switch
// it off, so it has to be called after them.
void Pemmo::EnableStoolCollider() {
    enable(ColliderStool, true);
}
void Pemmo::DisableStoolCollider() {
    enable(ColliderStool, false);
}

// movingDirection acts as a velocity scaled by frameTime, so he advances in step with the drawings
// and not on every tick.
void Pemmo::OnFrameChanged(float frameTime) {
    if (movingDirection) {
        transform().translate(*movingDirection * frameTime);
    }
    const std::string& name = CurrentAnimationName();
    // His body goes up with his jumps, so a jump at the book overhead can reach it.
    if (platform::Collider2D* middle = ColliderMiddle.get()) {
        const bool jumping = name.starts_with("pemmo-jump-");
        // Half a sine wave over the jump: no lift at the start, about 0.71 of kJumpReach at a
        // quarter, all of it halfway, and back to none at the end. Any other animation gives 0,
        // which returns the collider to rest even if a jump was cut short.
        const float lift =
            jumping ? kJumpReach * std::sin(3.14159265f * CurrentAnimationProgress()) : 0.0f;
        if (!middleOffset) {
            // The resting offset is remembered once, before any lift, so that lifts are added to
            // it and never to an already raised collider.
            middleOffset = middle->offset();
        }
        const platform::Vec2 at{middleOffset->x, middleOffset->y + lift};
        if (at.x != middle->offset().x || at.y != middle->offset().y) {
            middle->setOffset(at);
        }
    }
    if (name != "pemmo-run-left" && name != "pemmo-run-right") {
        return;
    }
    const int frame = currentAnimationFrame;
    // The two frames of the run on which a foot lands. On the bridge each foot has its own sound;
    // elsewhere one is drawn at random.
    if (frame != 4 && frame != 10) {
        return;
    }
    const float x = transform().position().x;
    if (x > kBridgeLeft && x < kBridgeRight) {
        playStep(frame == 4 ? runningBridgeSounds[0] : runningBridgeSounds[1]);
    } else {
        playStep(runningSounds[static_cast<std::size_t>(
            platform::Random::shared().range(0, static_cast<int>(runningSounds.size())))]);
    }
}

void Pemmo::playStep(std::string_view sound) {
    lastStepSound = sound;
    services::SoundManager::Instance().PlaySFX(sound, 1.0f);
}

void Pemmo::onCollisionBegin(const platform::Contact& contact) {
    OnCollisionStart.invoke(contact);
}
void Pemmo::onCollisionEnd(const platform::Contact& contact) {
    OnCollisionEnd.invoke(contact);
}

// Listeners receive the collider itself, so the event is dropped when that collider no longer
// exists.
void Pemmo::onTriggerEnd(const platform::Contact& contact) {
    if (platform::Collider2D* other = contact.otherCollider.get()) {
        OnTriggerEnd.invoke(*other);
    }
}

void Pemmo::onTriggerBegin(const platform::Contact& contact) {
    platform::Collider2D* other = contact.otherCollider.get();
    if (other == nullptr) {
        return;
    }
    OnTriggerStart.invoke(*other);
    // The controller's handler may have ended the scene's objects; look again.
    other = contact.otherCollider.get();
    FlyingbookGame* game = flyingbookGame.get();
    if (other == nullptr || game == nullptr) {
        return;
    }
    const platform::SceneObject& thing = other->object();
    if (thing.name() == "RightPemmoWall") {
        // Only a rightward run is turned back here; in any other state the wall has no effect on
        // him.
        if (game->CurrentState() == FlyingbookState::RunRight) {
            // He climbs a little while he turns; he is set back on the track after it.
            const float trackY = transform().position().y;
            MoveInDirection(0, 0.5f);
            // The turn ends later, when he may be gone, hence the checked Ref in place of this.
            // The flag is ignored, so a turn cut short also puts him back at trackY, and that
            // happens before RunLeft begins.
            TurnRight([self = platform::Ref<Pemmo>(*this), trackY](bool) {
                if (!self) {
                    return;
                }
                platform::Vec3 p = self->transform().position();
                p.y = trackY;
                self->transform().setPosition(p);
                if (FlyingbookGame* g = self->flyingbookGame.get()) {
                    g->SetState(FlyingbookState::RunLeft);
                }
            });
        }
        return;
    }
    // The prefix lets several stools with numbered names match. A stool touched while its spawn
    // animation still plays is passed over, and since only the beginning of a contact is handled,
    // he has to touch it anew to climb it.
    if (thing.name().starts_with("Stool") && !FlyingbookGame::IsOnStool(game->CurrentState()) &&
        game->CurrentState() != FlyingbookState::BasketTrippedFinal) {
        if (Stool* stool = thing.getComponent<Stool>();
            stool != nullptr && !stool->IsSpawnAnimationPlaying) {
            game->StartStoolProcedure(*stool);
        }
    }
}

}  // namespace book
