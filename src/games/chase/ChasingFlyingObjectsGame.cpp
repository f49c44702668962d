/*
 * Runs the chase from frame to frame. Progress from 0 to 1 says how close the hero is to the
 * flying toy and drives his place, the camera and the pace of spawning; it climbs up to
 * progressMax, which toys received raise and a trip puts back. At full progress he jumps and
 * catches, a sticker is shown, and once he has left the screen the next level begins. Trips go
 * through a fall, a wait and ResetPlayer at the same difficulty. Callbacks that may come late hold
 * a Ref to the game and check it first.
 */
#include "games/chase/ChasingFlyingObjectsGame.h"

#include <algorithm>
#include <string>

#include "games/chase/ChaseLayers.h"
#include "games/chase/FlyingPlane.h"
#include "games/chase/GroundObject.h"
#include "games/chase/RunningPemmo.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "services/CollisionTriggerObject.h"
#include "services/DraggableComponent.h"
#include "services/PlayerPrefsManager.h"
#include "services/RepeatingBackground.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/Timing.h"
#include "stickers/StickersManager.h"
#include "ui/TutorialHand.h"

namespace chase {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;
using services::PlayerPrefsManager;
using services::SoundEffectNames;

namespace {

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Doesn't limit t, so a caller that must stay between the two ends clamps it first.
Vec3 lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * t;
}

bool tutorialDone() {
    return PlayerPrefsManager::IsTutorialDoneChasingFlyingObject();
}

}  // namespace

// A negative difficulty gets the first row. With three rows, difficulty 1 reads row 1 and
// difficulty 7 reads row 2.
template <class T, std::size_t N>
T ChasingFlyingObjectsGame::row(const std::array<T, N>& table, int difficulty) {
    // The last row serves every higher difficulty.
    return table[static_cast<std::size_t>(std::clamp(difficulty, 0, static_cast<int>(N) - 1))];
}

// The kinds repeat every five levels: difficulty 7 gives 7 % 5 = 2, the fast plane. In C++ the
// remainder of a negative number is negative or zero, so -1 lands in the saucer's case.
FlyingPlaneType ChasingFlyingObjectsGame::planeTypeFor(int difficulty) {
    int kind = difficulty % 5;
    if (kind < 0) {
        kind = 4;
    }
    switch (kind) {
        case 0:
            return FlyingPlaneType::Helicopter;
        case 1:
            return FlyingPlaneType::Plane;
        case 2:
            return FlyingPlaneType::PlaneFast;
        case 3:
            return FlyingPlaneType::Rocket;
        default:
            return FlyingPlaneType::Ufo;
    }
}

// One roll from 0 to 99 is held against all three chances, so they nest instead of multiplying.
// Were the rows 50, 20 and 5, a roll of 70 would give one toy, 30 two, 10 three and 3 the tower of
// eight.
int ChasingFlyingObjectsGame::spawnCountFor(int difficulty, int roll) {
    if (row(ChanceForDoubleSpawn, difficulty) <= roll) {
        return 1;
    }
    if (row(ChanceForTripleSpawn, difficulty) <= roll) {
        return 2;
    }
    return row(ChanceForMegaTower, difficulty) > roll ? 8 : 3;
}

float ChasingFlyingObjectsGame::extraSpawnTimeFor(int difficulty, int count) {
    float extra = 0.0f;
    if (count == 2) {
        extra = 1.0f;
    } else if (count == 3) {
        extra = 1.8f;
    } else if (count == 8) {
        extra = 4.0f;
    }
    // From the sixth level on a stack leaves less room after it, none from the fourteenth.
    if (difficulty >= 5) {
        // At difficulty 8 the factor is 1.3 - 0.8 = 0.5, so a tower adds 2 s instead of 4. The
        // lower bound keeps later levels from taking time away.
        extra *= std::clamp(1.3f - 0.1f * static_cast<float>(difficulty), 0.0f, 10.0f);
    }
    return extra;
}

// Null when the toy is gone or has no such component; callers check before use.
FlyingPlane* ChasingFlyingObjectsGame::flyingPlane() const {
    SceneObject* toy = chasingObject.get();
    return toy != nullptr ? toy->getComponent<FlyingPlane>() : nullptr;
}

// --- Creation and the frame ------------------------------------------------------------------

void ChasingFlyingObjectsGame::onCreate() {
    if (auto* camera = object().getComponent<platform::Camera>()) {
        cameraComponent = *camera;
    }
    if (SceneObject* hero = playerObject.get()) {
        if (auto* runner = hero->getComponent<RunningPemmo>()) {
            pemmoComponent = *runner;
        }
        if (auto* body = hero->getComponent<platform::PhysicsBody>()) {
            pemmoRigidBody = *body;
        }
        if (auto* relay = hero->getComponent<services::CollisionTriggerObject>()) {
            // From here on each contact the hero's relay reports arrives in OnCollisionWithPemmo.
            relay->OnCollisionStart.connect(*this, &ChasingFlyingObjectsGame::OnCollisionWithPemmo);
        }
    }
    if (chasingObjectSprite) {
        // Remembered because the fly-in moves the picture; ResetPlayer puts it back here.
        defaultPlaneSpritePosition = chasingObjectSprite->transform().localPosition();
    }
    if (chasingObject) {
        planeFinalPosition = chasingObject->transform().localPosition();
    }
    if (GrabIndicator) {
        GrabIndicator->setActive(false);
    }
    // The getter makes the clone on first use, so this call also creates it, hidden until
    // something is held.
    if (SceneObject* clone = GrabIndicatorClone()) {
        clone->setActive(false);
    }
    if (WhiteFlash) {
        WhiteFlash->setActive(false);
    }
    // The game keeps this source and must stop and destroy it itself, which onDestroy does.
    if (platform::AudioSource* loop = services::SoundManager::Instance().CreateLoopableSFX(
            SoundEffectNames::BgLoop, -1.0f, true)) {
        backgroundLoopSound = *loop;
        loop->play();
    }
    if (FlyingPlane* toy = flyingPlane()) {
        toy->setFlyingPlaneType(
            static_cast<FlyingPlaneType>(platform::Random::shared().range(0, 5)));
    }
    // The hero and the flying toy are set going first, then the level's kind of toy, its picture
    // on the bar and the fly-in are chosen.
    ResetPlayer(false);
    SetDifficulty(0);
}

void ChasingFlyingObjectsGame::onDestroy() {
    if (platform::AudioSource* loop = backgroundLoopSound.get()) {
        loop->stop();
        engine().destroy(*loop);
    }
}

void ChasingFlyingObjectsGame::onTick() {
    const float dt = engine().time().deltaTime();
    // The order matters: progress is settled first, so the hero and the camera are placed by the
    // same value. Moving the camera can start a new level, which zeroes progress before spawning
    // and catching look at it.
    updateProgress(dt);
    steerPemmo();
    moveCamera(dt);
    spawnWhenDue(dt);
    catchWhenClose();
}

void ChasingFlyingObjectsGame::updateProgress(float dt) {
    // Once progress has passed progressMax neither branch runs and he holds his distance. When a
    // toy raises the limit, the count goes on from the same elapsed time, so there is no jump.
    if (progress <= progressMax && pemmoFollowsTarget) {
        // Time counts double: with all the toys he closes the whole gap in half the duration.
        elapsedTime += 2.0f * dt;
        progress = elapsedTime / GameDuration;
        // Kept up to date while he runs, so a trip at any moment finds the value to fall back
        // from.
        progressOnFall = progress;
    } else if (!pemmoFollowsTarget && progress > 0.0f) {
        // After a trip he falls back steadily, from full progress in 5.625 s.
        elapsedTime += dt;
        // Relies on tripped() having set elapsedTime to zero. From progress 0.5 the divisor is
        // 0.325 and zero is reached after 0.5 * 0.325 / 0.08, about 2 s.
        progress = clamp01(progressOnFall - 0.08f * elapsedTime / (0.25f * progressOnFall + 0.2f));
    }
}

void ChasingFlyingObjectsGame::steerPemmo() {
    platform::PhysicsBody* body = pemmoRigidBody.get();
    SceneObject* hero = playerObject.get();
    if (body == nullptr || hero == nullptr) {
        return;
    }
    if (!pemmoFollowsTarget) {
        // While he isn't chasing he loses a tenth of his speed each tick, so he slides to a halt
        // instead of stopping dead.
        body->setVelocity(body->velocity() * 0.9f);
        return;
    }
    platform::Camera* camera = cameraComponent.get();
    SceneObject* toy = chasingObject.get();
    if (camera == nullptr || toy == nullptr) {
        return;
    }
    // At no progress his target is a tenth of the screen in from the left edge, at full progress
    // one unit behind the toy, and in between it moves evenly with progress.
    const Vec3 behind = camera->viewportToWorldPoint({0.1f, 0.1f, 0});
    const Vec3 atToy = toy->transform().position() + Vec3{-1, 0, 0};
    const Vec3 target = lerp(behind, atToy, clamp01(progress));
    // The further he is from the target, the faster he goes, up to the limit either way. This
    // smooths the jumps in the target when progress changes.
    const float speed =
        std::clamp((target.x - hero->transform().position().x) * PemmoVelocityStrength,
                   -MaxPemmoVelocity, MaxPemmoVelocity);
    body->setVelocity({speed, 0});
}

void ChasingFlyingObjectsGame::moveCamera(float dt) {
    SceneObject* toy = chasingObject.get();
    if (!planeCaught) {
        if (toy != nullptr) {
            // Set outright from the toy's position each tick, so no error builds up. The start
            // offset fades out as progress grows: at 0.5 half of it is left.
            transform().setPosition(toy->transform().position() - cameraOffsetFromChasingObject +
                                    planeStartPositionOffset * (1.0f - progress));
        }
        return;
    }
    // After the catch he stops following and slows down, so the moving camera leaves him behind.
    pemmoFollowsTarget = false;
    // The next level waits for two things: the hero out of view and the sticker popup closed.
    // Until then the camera runs on and its way is added up.
    if (!pemmoOutOfScreen() || stickerPopupEnabled) {
        transform().setPosition(transform().position() + Vec3{kCaughtCameraSpeed * dt, 0, 0});
        planeCaughtCameraTraveledDistance += kCaughtCameraSpeed * dt;
        return;
    }
    SetDifficulty(difficulty + 1);
    if (toy != nullptr) {
        // Puts the next toy ahead by the way the camera went on alone plus a fixed distance. It
        // has to happen before ResetPlayer, which sets the travelled distance back to zero.
        toy->transform().setPosition(
            toy->transform().position() +
            Vec3{planeCaughtCameraTraveledDistance + kNextPlaneDistance, 0, 0});
    }
    ResetPlayer(true);
    elapsedTime = 0.0f;
    progress = 0.0f;
    planeCaught = false;
    progressMax = progressMaxDefaultValue;
}

// Measured in world units behind the camera's centre, not by the screen's edge. With no hero it is
// false, so waits built on it go on.
bool ChasingFlyingObjectsGame::pemmoOutOfScreen() const {
    const SceneObject* hero = playerObject.get();
    return hero != nullptr &&
           transform().position().x - hero->transform().position().x > kOutOfScreen;
}

void ChasingFlyingObjectsGame::spawnWhenDue(float dt) {
    elapsedSpawnTime -= dt;
    // Close to the catch no more toys come. The timer still runs down, so if he then falls back
    // the next toy comes at once.
    if (elapsedSpawnTime >= 0.0f || progress >= 0.99f) {
        return;
    }
    float gap = TutorialSpawnTime;
    if (tutorialDone()) {
        const float low = row(MinSpawnTime, difficulty);
        const float high = row(MaxSpawnTime, difficulty);
        // Closer to the flying toy, the toys come quicker.
        gap = low + platform::Random::shared().range(0.0f, high - low) * (1.0f - progress);
    }
    // Set before the spawn because SpawnNewObstacle adds a stack's extra time on top of it.
    elapsedSpawnTime = gap;
    platform::Log::info("Next spawn time: " + std::to_string(gap));
    SpawnNewObstacle();
}

void ChasingFlyingObjectsGame::catchWhenClose() {
    RunningPemmo* hero = pemmo();
    // He jumps just once per chase: the condition stays true for many ticks, and didJump holds it
    // off until ResetPlayer. He must be in his plain run, so a fall or another animation puts the
    // catch off.
    if (progress <= 0.999f || didJump || hero == nullptr ||
        hero->CurrentAnimationName() != "pemmo-run") {
        return;
    }
    didJump = true;
    const FlyingPlane* toy = flyingPlane();
    // Both the animation's end and the timer may come after the game is gone; the Ref is empty
    // then and they do nothing.
    const Ref<ChasingFlyingObjectsGame> self(*this);
    hero->Catch(toy != nullptr ? toy->flyingPlaneType() : planeTypeFor(difficulty),
                [self](bool completed) {
                    if (self) {
                        self->catchAnimationEnded(completed);
                    }
                });
    // The toy is taken from the sky a moment into the jump, when his hands should reach it, and
    // not when the animation ends.
    services::Timing::Instance().CallAction(kJumpToCatchDelay, [self] {
        if (self) {
            self->planeGrabbed();
        }
    });
}

void ChasingFlyingObjectsGame::planeGrabbed() {
    if (chasingObject) {
        // He holds the toy in his own frames from here on, so the flying one is hidden;
        // SetDifficulty shows it again.
        chasingObject->setActive(false);
    }
    // From the next tick moveCamera takes its other path and heads for the next level.
    planeCaught = true;
    ShowNewSticker();
}

void ChasingFlyingObjectsGame::catchAnimationEnded(bool completed) {
    // Cut off (a new level started meanwhile), the run that cut it goes on.
    if (!completed) {
        return;
    }
    pemmoFollowsTarget = false;
    // Toys still on the path must not trip him on his way out.
    for (GroundObject* toy : engine().findObjectsOfType<GroundObject>()) {
        toy->DisableCollisionWithPemmo();
    }
    if (RunningPemmo* hero = pemmo()) {
        // Not the plain run, so contacts are ignored and a second catch can't begin until
        // ResetPlayer makes him run again.
        hero->PlayAnimation("pemmo-run-fast-plane");
    }
}

// --- Levels ----------------------------------------------------------------------------------

void ChasingFlyingObjectsGame::ResetPlayer(bool makeInvincible) {
    platform::Log::info("Reset Player");
    if (hudMenu) {
        hudMenu->setActive(true);
    }
    // Restarts the chase but leaves difficulty alone: after a trip the same level is played again,
    // while moveCamera raises it first for a new one.
    elapsedTime = 0.0f;
    progress = 0.0f;
    planeCaughtCameraTraveledDistance = 0.0f;
    gameEnded = false;
    didJump = false;
    pemmoFollowsTarget = true;
    planeCaught = false;
    progressMax = progressMaxDefaultValue;
    if (ui::ProgressIndicator* bar = progressIndicator.get()) {
        bar->SetValue(0.0f, false);
    }
    if (chasingObjectSprite) {
        chasingObjectSprite->transform().setLocalPosition(defaultPlaneSpritePosition);
    }
    if (SceneObject* toy = chasingObject.get()) {
        // The catch switched the toy off, so it is switched on before it is given its speed.
        toy->setActive(true);
        if (auto* body = toy->getComponent<platform::PhysicsBody>()) {
            body->setVelocity({GameSpeed, 0});
        }
    }
    RunningPemmo* hero = pemmo();
    if (hero != nullptr) {
        // A trip turned his colliders off; without this he could neither trip nor receive a toy
        // again.
        hero->EnableColliders();
        hero->StopMovement();
        hero->Run();
        if (platform::Camera* camera = cameraComponent.get()) {
            // Just beyond the left edge of the screen.
            Vec3 at = hero->transform().position();
            // At -0.1 he is out of sight, and steerPemmo then brings him in to 0.1, so he runs
            // into view.
            at.x = camera->viewportToWorldPoint({-0.1f, 0, 0}).x;
            hero->transform().setPosition(at);
        }
    }
    // Until the first toy is received the flying toy's picture stays hidden; ItemCollected brings
    // it in.
    if (!tutorialDone()) {
        if (playerObject) {
            playerObject->setActive(true);
        }
        if (chasingObjectSprite) {
            chasingObjectSprite->setActive(false);
        }
        pemmoFollowsTarget = true;
    }
    // Toys may still lie where he comes back in, so for a while they are thrown aside instead of
    // tripping him. The timer holds a Ref to him, since he may be gone when it fires.
    if (makeInvincible && hero != nullptr) {
        hero->isInvincible = true;
        services::Timing::Instance().CallAction(kInvincibleSeconds,
                                                [runner = Ref<RunningPemmo>(*hero)] {
                                                    if (runner) {
                                                        runner->isInvincible = false;
                                                    }
                                                });
    }
}

// Starts the level's flying toy: its kind, its picture on the progress bar and its fly-in. Used at
// the start and after each catch, but not after a trip.
void ChasingFlyingObjectsGame::SetDifficulty(int d) {
    difficulty = d;
    const FlyingPlaneType type = planeTypeFor(d);
    FlyingPlane* toy = flyingPlane();
    if (toy != nullptr) {
        toy->setFlyingPlaneType(type);
    }
    if (type == FlyingPlaneType::Helicopter) {
        // The helicopter's picture is set straight into both images, the empty and the full one;
        // the other kinds go through the bar's own change of sticker.
        for (const auto& image : {UIBoxProgressEmpty, UIBoxProgressFull}) {
            if (image) {
                image->setSprite(collectingSpriteHelicopter);
            }
        }
    } else if (ui::ProgressIndicator* bar = progressIndicator.get()) {
        const std::shared_ptr<const platform::Sprite>* picture = &collectingSpriteUfo;
        if (type == FlyingPlaneType::Plane) {
            picture = &collectingSpritePlane;
        } else if (type == FlyingPlaneType::PlaneFast) {
            picture = &collectingSpritePlaneFast;
        } else if (type == FlyingPlaneType::Rocket) {
            picture = &collectingSpriteRocket;
        }
        bar->SetNewSticker(*picture, true);
    }
    // The toy was switched off when caught, so it is made active before its fly-in is asked for.
    if (chasingObject) {
        chasingObject->setActive(true);
    }
    if (toy != nullptr) {
        toy->PlayFlyInAnimation();
    }
}

void ChasingFlyingObjectsGame::ShowNewSticker() {
    const std::vector<stickers::Sticker> chase =
        stickers::StickersManager::Instance().StickersForGame(stickers::Minigame::Chase);
    // The difficulty is the index into the chase's stickers: difficulty 2 awards the third. Past
    // the end nothing is awarded and the game plays on without a popup.
    if (difficulty < 0 || difficulty >= static_cast<int>(chase.size())) {
        return;
    }
    const stickers::Sticker& sticker = chase[static_cast<std::size_t>(difficulty)];
    ui::GameScreen* screen = gameScreen.get();
    if (sticker.name.empty() || screen == nullptr) {
        return;
    }
    const Ref<ChasingFlyingObjectsGame> self(*this);
    const bool shown = screen->AwardSticker(sticker, ui::AwardRule::DoubleFirstTime, [self] {
        if (self) {
            self->stickerPopupEnabled = false;
        }
    });
    // While this is set moveCamera doesn't start the next level, so the child can look at the
    // sticker for as long as the popup is open.
    stickerPopupEnabled = shown;
}

// --- Spawning --------------------------------------------------------------------------------

void ChasingFlyingObjectsGame::SpawnNewObstacle() {
    platform::Random& random = platform::Random::shared();
    const int roll = random.range(0, 100);
    const int count = spawnCountFor(difficulty, roll);
    // Lengthens the gap spawnWhenDue has just set, so a tall stack leaves room before the next
    // toy.
    elapsedSpawnTime += extraSpawnTimeFor(difficulty, count);
    SceneObject* anchor = groundSpawnTarget.get();
    // Lone toys and stacks draw from separate lists, as not each toy is fit for stacking. Each
    // place in a stack is drawn anew, so a toy can come twice in one.
    const auto& prefabs = count > 1 ? spawnableStackedPrefabs : spawnablePrefabs;
    if (anchor == nullptr || prefabs.empty()) {
        return;
    }
    const Vec3 base = anchor->transform().position();
    float offsetX = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Each toy of a stack leans a little further right than the one below it.
        offsetX += random.range(0.05f, 0.3f);
        const platform::ObjectTemplate* prefab =
            prefabs[static_cast<std::size_t>(random.range(0, static_cast<int>(prefabs.size())))];
        platform::InstantiateOptions at;
        // Each toy starts 2 units above the one before and falls onto it. The lean adds up: the
        // eighth toy starts 14 units up and 0.4 to 2.4 to the right.
        at.position =
            base + Vec3{offsetX, 2.0f * static_cast<float>(i), 0.1f * static_cast<float>(i) - 3.0f};
        SceneObject& toy = engine().instantiate(*prefab, at);
        if (!tutorialDone() && TutorialHandPrefab != nullptr) {
            platform::InstantiateOptions onToy;
            // As a child of the toy the hand moves along with it; ItemCollected removes it when
            // the toy is received.
            onToy.parent = &toy;
            SceneObject& hand = engine().instantiate(*TutorialHandPrefab, onToy);
            hand.transform().setLocalPosition({0, 0, 0});
            tutorialHand = hand;
            if (auto* gesture = hand.getComponent<ui::TutorialHand>()) {
                gesture->Init(0);
            }
        }
    }
}

// --- Contacts with the hero --------------------------------------------------------------------

void ChasingFlyingObjectsGame::OnCollisionWithPemmo(const platform::Contact& collision) {
    SceneObject* item = collision.otherObject.get();
    const platform::Collider2D* own = collision.collider.get();
    const platform::Collider2D* other = collision.otherCollider.get();
    RunningPemmo* hero = pemmo();
    if (item == nullptr || own == nullptr || other == nullptr || hero == nullptr) {
        return;
    }
    const int layer = item->layer();
    const auto* drag = item->getComponentInParent<services::DraggableComponent>();
    // A toy counts when it lies on its own layer, or is still on the held layer though no finger
    // has it any more: that is the moment just after it is let go. A toy in the child's hand is
    // passed over.
    const bool lying = layer == platform::Layers::byName(ChaseLayers::kObjectsName) ||
                       (layer == ChaseLayers::kHeld && (drag == nullptr || !drag->IsGrabbing()));
    if (!lying || hero->CurrentAnimationName() != "pemmo-run") {
        return;
    }
    platform::Log::info("Pemmo collision with:" + item->name());
    // The hero's own collider decides: box and polygon, his body and face, receive a toy, while a
    // circle, his shins, trips him.
    const platform::ColliderShape shape = own->shapeType();
    GroundObject* ground = item->getComponentInParent<GroundObject>();
    // A toy the child has just let go on him is his, even where it meets his shins.
    const bool handedOver = ground != nullptr && ground->WasJustDropped();
    if (shape == platform::ColliderShape::Box || shape == platform::ColliderShape::Polygon ||
        handedOver) {
        // A toy can touch body and face at once and report more than one contact; remembering the
        // collider's id counts it once.
        if (other->instanceId() != lastCollectedObjectId) {
            lastCollectedObjectId = other->instanceId();
            ItemCollected(*item);
        }
        return;
    }
    // Right after coming back he isn't tripped; toys at his feet are cleared out of his way.
    if (hero->isInvincible) {
        if (ground != nullptr) {
            ground->ThrowItemAway();
        }
        return;
    }
    // One toy trips him once, however many contacts it reports.
    if (ground != nullptr && !ground->DidCollideWithPemmo()) {
        tripped(*item, *ground);
    }
}

void ChasingFlyingObjectsGame::tripped(SceneObject& item, GroundObject& ground) {
    RunningPemmo* hero = pemmo();
    if (hero == nullptr) {
        return;
    }
    // The fall back in updateProgress counts from zero, so the time is restarted here.
    elapsedTime = 0.0f;
    pemmoFollowsTarget = false;
    // The toys received so far in this level are lost: after a trip he has to earn the whole way
    // again.
    progressMax = progressMaxDefaultValue;

    std::string fall = "pemmo-fall";
    const GroundObjectType type = ground.groundObjectType;
    const bool carOrBucket = type == GroundObjectType::Car || type == GroundObjectType::Bucket;
    if (carOrBucket) {
        if (hero->transform().position().y + item.transform().position().y < kLowToyHeight) {
            // He lands on the toy and is carried back on it.
            if (type == GroundObjectType::Car) {
                hero->MoveInDirection(-2.3f, 0);
                fall = "pemmo-car-fall";
            } else {
                hero->MoveInDirection(-4.0f, 0);
                fall = "pemmo-bucket-fall";
            }
        } else {
            // A car or bucket met higher up can't carry him, so it isn't to vanish; this is set
            // before OnHit is called.
            ground.destroyOnCollision = false;
        }
    }
    auto& sounds = services::SoundManager::Instance();
    sounds.PlaySFX(
        carOrBucket ? SoundEffectNames::DownhillVoFallV1 : SoundEffectNames::BookBallFallVoice,
        1.0f);
    ground.OnHit();
    sounds.PlaySFX(SoundEffectNames::BookBallFall, 1.0f);
    // Without this he could trip again or receive toys in the middle of the fall; ResetPlayer
    // turns them on again.
    hero->DisableColliders();
    const Ref<ChasingFlyingObjectsGame> self(*this);
    // Cut off (the level restarted meanwhile), the fall asks for nothing more.
    hero->PlayAnimation(fall, [self](bool completed) {
        if (self && completed) {
            self->fallEnded();
        }
    });
}

void ChasingFlyingObjectsGame::fallEnded() {
    const Ref<ChasingFlyingObjectsGame> self(*this);
    services::Timing::Instance().CallAction(1.0f, [self] {
        // A routine belongs to a running component, so after the second's pause both the game's
        // existence and its being active are checked.
        if (self && self->isActiveAndEnabled()) {
            self->startRoutine(self->WaitForPemmoOutOfScreen());
        }
    });
}

platform::Routine ChasingFlyingObjectsGame::WaitForPemmoOutOfScreen() {
    // Back in once he is well behind the camera and the progress has run out.
    while (!(pemmoOutOfScreen() && progress <= 0.0f)) {
        // Looks ten times a second, which is enough for something the child doesn't see. Progress
        // runs out by itself meanwhile, in updateProgress.
        co_await platform::WaitSeconds{0.1f};
    }
    ResetPlayer(true);
}

void ChasingFlyingObjectsGame::ItemCollected(SceneObject& item) {
    if (!tutorialDone()) {
        // The first toy received ends the tutorial: the flying toy comes in.
        if (chasingObjectSprite) {
            chasingObjectSprite->setActive(false);
        }
        // Saved before the rest runs, so tutorialDone() is already true at the next spawn: normal
        // gaps begin and no hand is put on new toys.
        PlayerPrefsManager::SetTutorialDoneChasingFlyingObject(true);
        if (FlyingPlane* toy = flyingPlane()) {
            toy->PlayFlyInAnimation();
        }
        if (chasingObjectSprite) {
            // The picture is shown after the fly-in has been asked for, so it doesn't flash up in
            // its resting place.
            chasingObjectSprite->setActive(true);
        }
    }
    // The way from the default limit to 1 is shared out evenly among the toys required. With a
    // default of 0.2 and four toys each adds 0.2, and the fourth opens the way to the catch.
    progressMax += (1.0f - progressMaxDefaultValue) /
                   static_cast<float>(row(requiredItemsPerDifficulty, difficulty));
    if (ui::ProgressIndicator* bar = progressIndicator.get()) {
        // The same share rescaled to run from 0 to 1: in that example the first toy fills a
        // quarter of the bar.
        bar->SetValue((progressMax - progressMaxDefaultValue) / (1.0f - progressMaxDefaultValue),
                      true);
    }
    if (SceneObject* flash = WhiteFlash.get()) {
        // Switching it off and on starts the flash over, even if the last one is still fading.
        flash->setActive(false);
        flash->setActive(true);
    }
    for (auto* collider : object().getComponents<platform::Collider2D>()) {
        collider->setEnabled(false);
    }
    if (auto* body = item.getComponent<platform::PhysicsBody>()) {
        // Physics must let go of the toy, or gravity would pull against the routine that moves it
        // to him.
        body->setBodyType(platform::BodyType::Kinematic);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0.0f);
    }
    // A toy riding on the hero is his: no finger takes it back and it never meets him again.
    if (GroundObject* ground = item.getComponentInParent<GroundObject>()) {
        ground->OnReceived();
    }
    // Its tutorial hand has shown what it had to.
    for (auto* hand : item.getComponentsInChildren<ui::TutorialHand>(true)) {
        engine().destroy(hand->object());
    }
    // Comes before the routine starts, because MoveItemToPemmo reads and writes the position
    // relative to him; that way the toy keeps up as he runs.
    item.setParent(playerObject.get(), true);
    startRoutine(MoveItemToPemmo(Ref<SceneObject>(item)));
}

platform::Routine ChasingFlyingObjectsGame::MoveItemToPemmo(Ref<SceneObject> item) {
    if (!item) {
        co_return;
    }
    const Vec3 from = item->transform().localPosition();
    float done = 0.0f;
    while (done < 1.0f) {
        // Capped at 1, so the last step lands exactly on the target whatever the frame's length.
        done = std::min(1.0f, done + engine().time().deltaTime() / kItemMoveSeconds);
        // Checked again after each wait, since Restart can destroy the toy while it is on its way.
        if (!item) {
            co_return;
        }
        item->transform().setLocalPosition(lerp(from, kItemOnPemmo, done));
        if (done < 1.0f) {
            co_await platform::NextFrame{};
        }
    }
    if (!item) {
        co_return;
    }
    if (auto* animator = item->getComponent<platform::AnimationController>()) {
        // The toy's own animator plays the pop and the shrinking, and hides the picture at the
        // end.
        animator->setTrigger("collect");
    }
    services::SoundManager::Instance().PlaySFX(SoundEffectNames::DownhillCartCollect,
                                               platform::Random::shared().range(0.95f, 1.05f));
}

// --- The scene's buttons and the pause -------------------------------------------------------

SceneObject* ChasingFlyingObjectsGame::GrabIndicatorClone() {
    // One clone is made and used again; if it has been destroyed the Ref is empty and the next
    // call makes a new one.
    if (!grabIndicatorSpriteClone && grabIndicatorSpriteClonePrefab != nullptr) {
        grabIndicatorSpriteClone = engine().instantiate(*grabIndicatorSpriteClonePrefab);
    }
    return grabIndicatorSpriteClone.get();
}

SceneObject* ChasingFlyingObjectsGame::GetPemmoObject() {
    return playerObject.get();
}

void ChasingFlyingObjectsGame::Restart() {
    platform::Log::info("Restart");
    // Clears the path before the hero comes back in; toys he has received are gone as well, being
    // the same kind of object. The difficulty stays as it was.
    for (GroundObject* toy : engine().findObjectsOfType<GroundObject>(true)) {
        engine().destroy(toy->object());
    }
    ResetPlayer(false);
    setBackgroundsEnabled(true);
}

void ChasingFlyingObjectsGame::ResetTutorial() {
    // Cleared first because ResetPlayer reads it to decide whether the flying toy stays hidden.
    PlayerPrefsManager::SetTutorialDoneChasingFlyingObject(false);
    ResetPlayer(false);
}

void ChasingFlyingObjectsGame::PauseGame() {
    if (ui::GameScreen* screen = gameScreen.get()) {
        screen->ShowPauseMenu();
    }
}

void ChasingFlyingObjectsGame::UnpauseGame() {
    if (ui::GameScreen* screen = gameScreen.get()) {
        screen->HidePauseMenu();
    }
}

void ChasingFlyingObjectsGame::setBackgroundsEnabled(bool enabled) {
    // Restart turns on here what Endgame turned off.
    for (auto* background : engine().findObjectsOfType<services::RepeatingBackground>(true)) {
        background->setEnabled(enabled);
    }
}

// Not called by the game itself; kept for a scene that ends the chase.
void ChasingFlyingObjectsGame::Endgame() {
    if (hudMenu) {
        hudMenu->setActive(false);
    }
    elapsedSpawnTime = 2.0f;
    gameEnded = true;
    if (FlyingPlane* toy = flyingPlane()) {
        toy->setFlyingPlaneType(
            static_cast<FlyingPlaneType>(platform::Random::shared().range(0, 5)));
    }
    ++totalNumberOfPlays;
    setBackgroundsEnabled(false);
    for (GroundObject* toy : engine().findObjectsOfType<GroundObject>(true)) {
        engine().destroy(toy->object());
    }
}

// Not called by the game itself: clears the toys behind the hero.
void ChasingFlyingObjectsGame::DisableObjectsNearPemmo() {
    platform::Camera* camera = cameraComponent.get();
    if (camera == nullptr) {
        return;
    }
    for (GroundObject* toy : engine().findObjectsOfType<GroundObject>()) {
        services::DraggableComponent* drag = toy->draggableComponent();
        // Leaves alone toys in the child's hand and those in the right half of the screen, which
        // he has yet to reach.
        if (drag == nullptr || drag->IsGrabbing() ||
            camera->worldToViewportPoint(toy->transform().position()).x >= 0.5f) {
            continue;
        }
        // Both are needed: the toy no longer meets him, and no finger can carry it back to him.
        toy->DisableCollisionWithPemmo();
        drag->setEnabled(false);
    }
}

}  // namespace chase
