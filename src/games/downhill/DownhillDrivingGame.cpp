/*
 * Runs the ride: sets each level's speeds, spawn times and kinds of objects, spawns them ahead of
 * the cart, moves the camera and sky, and answers the cart's events. onStart connects those events
 * and starts the first game; from then on onTick handles taps, spawning, popups and scenery, while
 * onPhysicsTick steers only the camera. Catches fill the level's count, and a full count leads
 * through a short delay, and a reward popup if the sticker is new, to the next level. Flags such
 * as specialState, shouldShowRewardPopup and isCameraFollowingPlayerObject link the event handlers
 * to the two loops.
 */
#include "games/downhill/DownhillDrivingGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "games/downhill/BouncingObject.h"
#include "games/downhill/DownhillCart.h"
#include "games/downhill/DownhillLayers.h"
#include "games/downhill/FlyingObject.h"
#include "games/downhill/PanningBackground.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/Image.h"
#include "platform/tween/Tweens.h"
#include "services/PreferenceKeys.h"
#include "services/RepeatingBackground.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/Timing.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"
#include "ui/LevelFlyingText.h"
#include "ui/ProgressIndicator.h"

namespace downhill {

using platform::MathUtil;
using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

namespace {

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The key of a caught object: its name up to the first space, without "(Clone)", lowercased.
std::string keyOf(const std::string& name) {
    // Without a space, find gives npos and substr takes the whole name. "(Clone)" is matched with
    // its capital, so lowercasing has to come last: "Hat(Clone) 3" becomes "Hat(Clone)", then
    // "Hat", then "hat".
    std::string key = name.substr(0, name.find(' '));
    for (auto at = key.find("(Clone)"); at != std::string::npos; at = key.find("(Clone)")) {
        key.erase(at, 7);
    }
    return lowercase(key);
}

// Compares exactly, so the key must already be lowercased as keyOf does it. Returns null for a key
// that the mapping lacks; callers must check for that.
const char* stickerOfKey(const std::string& key) {
    for (const auto& [prefab, sticker] : DownhillDrivingGame::prefabNameToStickerMapping) {
        if (key == prefab) {
            return sticker;
        }
    }
    return nullptr;
}

// True if the object has at least one of the component kinds asked for; a kind whose flag is false
// is not looked up.
bool carries(const SceneObject& o, bool flying, bool bouncing) {
    return (flying && o.getComponent<FlyingObject>() != nullptr) ||
           (bouncing && o.getComponent<BouncingObject>() != nullptr);
}

}  // namespace

// --- Properties -----------------------------------------------------------------------------

bool DownhillDrivingGame::IsJumpTutorialComplete() const {
    // A preference that was never written reads as 0, so a new player counts as not having done
    // the tutorial.
    return platform::PreferenceStore::of(engine()).getInt(
               services::PreferenceKeys::DownhillTutorialJump, 0) > 0;
}

void DownhillDrivingGame::SetIsJumpTutorialComplete(bool complete) {
    auto& store = platform::PreferenceStore::of(engine());
    store.setInt(services::PreferenceKeys::DownhillTutorialJump, complete ? 1 : 0);
    store.save();
}

bool DownhillDrivingGame::IsDoubleJumpTutorialComplete() const {
    return platform::PreferenceStore::of(engine()).getInt(
               services::PreferenceKeys::DownhillTutorialDoubleJump, 0) > 0;
}

void DownhillDrivingGame::SetIsDoubleJumpTutorialComplete(bool complete) {
    platform::PreferenceStore::of(engine()).setInt(
        services::PreferenceKeys::DownhillTutorialDoubleJump, complete ? 1 : 0);
}

// True when exactly one catch is missing: with four kinds on the level, after the third catch.
// SpawnNewObject then stops taking the kinds in turn.
bool DownhillDrivingGame::IsCatchingLastObject() const {
    return static_cast<int>(availableStickersToCollect.size()) == NumberOfCollectedObjects() + 1;
}

// The popup is due only while the player owns none of the level's sticker. The index relies on
// SetDifficultyForLevel keeping level within 0 to kLevels - 1.
bool DownhillDrivingGame::ShouldShowRewardPopupForCurrentLevel() const {
    return stickers::StickersManager::Instance().GetStickerAmount(
               stickerUnlockOrder.at(static_cast<std::size_t>(level))) == 0;
}

// Counts by tag across the whole scene, so the prefabs must carry the tag "object" to be held
// against the level's need and to keep the reward popup waiting.
int DownhillDrivingGame::NumOfCollectableObjectsOnScene() const {
    return static_cast<int>(engine().findAllWithTag("object").size());
}

int DownhillDrivingGame::NumOfObstacles() const {
    return static_cast<int>(engine().findAllWithTag("obstacle").size());
}

// --- Creation and a new game ----------------------------------------------------------------

void DownhillDrivingGame::onStart() {
    // The layers are looked up once here; one created later would not get its speed from onTick.
    for (PanningBackground* layer : engine().findObjectsOfType<PanningBackground>()) {
        environmentObjects.emplace_back(*layer);
    }
    cameraComponent = object().getComponent<platform::Camera>();
    cameraRigidbody = object().getComponent<platform::PhysicsBody>();

    if (SceneObject* player = playerObject.get()) {
        downhillCartComponent = player->getComponent<DownhillCart>();
    }
    if (DownhillCart* cart = downhillCartComponent.get()) {
        cart->onFallStart.connect(*this, &DownhillDrivingGame::OnPemmoFall);
        cart->onFallEnd.connect(*this, &DownhillDrivingGame::OnPemmoFallEnd);
        cart->onObjectCollected.connect(*this, &DownhillDrivingGame::OnObjectCollected);
        cart->onObjectBumped.connect(*this, &DownhillDrivingGame::OnObjectBumped);
        cart->onNearRamp.connect(*this, &DownhillDrivingGame::OnNearRamp);
        cart->onSpecialJumpEnd.connect(*this, &DownhillDrivingGame::OnSpecialJumpEnd);
        cart->onSpecialJumpLand.connect(*this, &DownhillDrivingGame::OnSpecialJumpLand);
    }

    // The hand has to be hidden before StartNewGame, which may show it again at once for the jump
    // tutorial.
    if (SceneObject* hand = tutorialHand.get()) {
        hand->setActive(false);
    }
    // The sky's height and the player's position are taken from the scene as the resting values.
    // This must come before StartNewGame, which already puts the player back to the stored
    // position.
    if (SceneObject* sky = skyObject.get()) {
        localSkyYPosition = sky->transform().localPosition().y;
    }
    if (SceneObject* player = playerObject.get()) {
        initialPlayerPosition = player->transform().position();
    }
    StartNewGame();
}

void DownhillDrivingGame::onDestroy() {
    // The physics world outlives the scene; the next scene meets every layer again.
    DownhillLayers::restore(platform::PhysicsWorld::of(engine()));
}

// Puts the menus, the timer, the cart and the ground back to their start and then sets up
// firstLevel. Restart, used after a fall, keeps the current level instead.
void DownhillDrivingGame::StartNewGame() {
    if (SceneObject* end = endgameMenu.get()) {
        end->setActive(false);
    }
    if (SceneObject* hud = hudMenu.get()) {
        hud->setActive(true);
    }
    gameEnded = false;
    distanceTillNextSpawn = kRestartSpawnDelay;
    gameSpeed = MinSpeed;

    if (SceneObject* player = playerObject.get()) {
        player->transform().setPosition(initialPlayerPosition);
    }
    auto* ground = groundRepeaterObject
                       ? groundRepeaterObject->getComponent<services::RepeatingBackground>()
                       : nullptr;
    if (ground != nullptr) {
        ground->Reset();
    }
    if (DownhillCart* cart = downhillCartComponent.get()) {
        cart->Reset();
    }
    if (ground != nullptr) {
        ground->setEnabled(true);
    }
    SetDifficultyForLevel(firstLevel);
}

void DownhillDrivingGame::SetDifficultyForLevel(int newLevel) {
    // Going past the last level starts again at level 0, as does any negative number.
    if (newLevel >= kLevels || newLevel < 0) {
        newLevel = 0;
    }
    // Levels 0 to 2 have no obstacles. From level 3 the chance grows with the level: level 3 gives
    // 0.3 + 0.35 * 3/12 = 0.3875, level 6 gives 0.475.
    if (newLevel >= 3) {
        SetAvailableObjectToSpawn(
            newLevel + 1, MathUtil::lerp(0.3f, 0.65f, static_cast<float>(newLevel) / 12.0f));
    } else {
        SetAvailableObjectToSpawn(newLevel + 1, 0.0f);
        if (newLevel == 0) {
            ShowJumpTutorial();
        }
    }
    level = newLevel;
}

// Fills the list with the first kinds of the unlock order, so a level always adds one new kind to
// those before it. The size of this list is also the number of catches the level needs.
void DownhillDrivingGame::SetAvailableObjectToSpawn(int kinds, float obstacleProbability) {
    availableStickersToCollect.clear();
    for (int i = 0; i < std::min(kinds, kLevels); ++i) {
        availableStickersToCollect.emplace_back(stickerUnlockOrder[static_cast<std::size_t>(i)]);
    }
    spawnObstacleProbability = obstacleProbability;
    // The share of kinds in play sets the pace. At one half, the speeds are 3.5 and 4.25 and the
    // spawn times 3.25 to 3.5; with all kinds they are 4 and 5, and 2.5 to 3.
    const float t = MathUtil::clamp01(static_cast<float>(kinds) / static_cast<float>(kLevels));
    // gameSpeed itself is not changed here. The new limits reach it when a catch, a bump or a
    // restart next assigns it.
    MinSpeed = MathUtil::lerp(3.0f, 4.0f, t);
    MaxSpeed = MathUtil::lerp(3.5f, 5.0f, t);
    // Despite the names these are seconds: onTick counts distanceTillNextSpawn down by the frame
    // time.
    MinSpawnDistance = MathUtil::lerp(4.0f, 2.5f, t);
    MaxSpawnDistance = MathUtil::lerp(4.0f, 3.0f, t);

    // The newest kind is at the back only while the list is freshly filled, because SpawnNewObject
    // rotates it later. So the bar's sticker is read here.
    if (ui::ProgressIndicator* bar = progressIndicator.get();
        bar != nullptr && !availableStickersToCollect.empty()) {
        const stickers::Sticker* sticker =
            stickers::StickersManager::Instance().GetSticker(availableStickersToCollect.back());
        bar->SetNewSticker(
            sticker != nullptr ? stickers::StickerPictures::of(engine(), *sticker) : nullptr,
            availableStickersToCollect.size() > 1);
    }
}

// Ends the completing phase and empties the catches, so that the next level counts from nothing
// and can be completed in its turn.
void DownhillDrivingGame::IncreaseLevel() {
    isCompletingLevel = false;
    SetDifficultyForLevel(level + 1);
    collectedStickers.clear();
}

// --- Every frame ----------------------------------------------------------------------------

void DownhillDrivingGame::onTick() {
    DownhillCart* cart = downhillCartComponent.get();
    auto* ground = groundRepeaterObject
                       ? groundRepeaterObject->getComponent<services::RepeatingBackground>()
                       : nullptr;
    // A one-time shift: the flag is cleared after moving the cart 500 units along the ground's
    // right axis, or along world x if there is no ground.
    if (increasePosition && cart != nullptr) {
        const Vec3 right = ground != nullptr ? ground->transform().right() : Vec3{1, 0, 0};
        cart->transform().setPosition(cart->transform().position() + right * 500.0f);
        increasePosition = false;
    }
    // Written every frame so that a change of gameSpeed by a catch, bump or restart reaches the
    // cart without any further call.
    if (cart != nullptr) {
        cart->maxVelocity = gameSpeed * GameSpeedMultiplier;
    }
    // The countdown is outside the popup check below, so it is not held by the popup flags; a
    // spawn that falls due meanwhile waits until they are cleared.
    distanceTillNextSpawn -= engine().time().deltaTime();

    if (!gameEnded && !isShowingRewardPopup && !isShowingPausePopup) {
        const platform::Pointer* pointer = engine().input().primary();
        if (pointer != nullptr && pointer->wentDown && cart != nullptr) {
            const ui::GameScreen* screen = PauseButtonRaycaster.get();
            // A press on the pause button must not also make the hero hop.
            if (screen == nullptr || !screen->IsOnPauseButton(pointer->position)) {
                cart->Jump();
            }
        }
        // The timer is set anew even if nothing may spawn now, for instance while the camera is
        // not following. Such a turn is dropped, not made up for later.
        if (distanceTillNextSpawn < 0.0f && !shouldShowRewardPopup) {
            distanceTillNextSpawn =
                platform::Random::shared().range(MinSpawnDistance, MaxSpawnDistance);
            if (!isShowingRewardPopup && isCameraFollowingPlayerObject &&
                spawnNewObjectsAndObstacles) {
                // The ramp takes the turn of one ordinary object, and the request is cleared so
                // that only one ramp comes for it.
                if (spawnRampNext) {
                    spawnRampNext = false;
                    SpawnRampObject();
                } else {
                    // While the level's sticker is still to be won, no more things come than
                    // the level still needs.
                    const bool enough =
                        ShouldShowRewardPopupForCurrentLevel() &&
                        NumberOfCollectedObjects() + NumOfCollectableObjectsOnScene() >=
                            static_cast<int>(availableStickersToCollect.size());
                    // With four catches needed, two made and two objects still in the scene,
                    // nothing is spawned. If one of them leaves uncaught, the sum drops to three
                    // and the next turn spawns again. The limit holds back obstacles as well.
                    if (!enough) {
                        SpawnNewObject();
                    }
                }
            }
        }
    }

    // The level's popup waits for an empty scene and for any other popup to have gone.
    if (shouldShowRewardPopup && !isShowingRewardPopup && NumOfCollectableObjectsOnScene() == 0 &&
        NumOfObstacles() == 0 && !specialState) {
        // Cleared before the popup is asked for. While it is set no new things spawn, and this
        // block would run again on every frame with an empty scene.
        shouldShowRewardPopup = false;
        ShowRewardPopoup(stickerUnlockOrder[static_cast<std::size_t>(level)], true,
                         ui::AwardRule::OnlyFirstTime);
    }

    // After a fall the cart starts anew away from the view. The camera takes it up again once it
    // has passed 30 percent of the view's width from the left.
    if (isCameraWaitingToTrackPlayer && cart != nullptr && cameraComponent) {
        const float entry = cameraComponent->viewportToWorldPoint({0.3f, 0, 0}).x;
        if (cart->transform().position().x > entry) {
            isCameraFollowingPlayerObject = true;
            isCameraWaitingToTrackPlayer = false;
        }
    }

    updateSky();

    // The layers move left at gameSpeed, so the scenery passes faster after a catch and slower
    // after a bump.
    for (const auto& ref : environmentObjects) {
        if (PanningBackground* layer = ref.get()) {
            layer->movementSpeed = {-gameSpeed, 0, 0};
        }
    }
}

// During the ramp jump the sky sinks as the cart gains height over the ground; otherwise it eases
// back to its resting height.
void DownhillDrivingGame::updateSky() {
    SceneObject* sky = skyObject.get();
    const DownhillCart* cart = downhillCartComponent.get();
    if (sky == nullptr) {
        return;
    }
    Vec3 local = sky->transform().localPosition();
    if (specialState && cart != nullptr) {
        // The ray starts 7 units ahead of the cart and 4 above it and meets only the ground layer.
        // If it hits nothing, the baseline stands in for the distance, which gives a ratio of 1
        // and leaves the sky at rest.
        const Vec3 at = cart->transform().position() + Vec3{7, 4, 0};
        const auto hit = platform::PhysicsWorld::of(engine()).raycast({at.x, at.y}, {0, -1},
                                                                      10000.0f, groundObjectLayer);
        const float distance = hit ? hit->distance : initialPemmoDistanceFromGround;
        // The first frame of the special state sets the baseline that later distances are compared
        // with. wasSpecialState must therefore be updated at the end of the method, after this
        // test.
        if (!wasSpecialState) {
            initialPemmoDistanceFromGround = distance;
        }
        // The guard keeps a baseline of zero from being a divisor.
        const float ratio = initialPemmoDistanceFromGround > 0.0f
                                ? distance / initialPemmoDistanceFromGround
                                : 1.0f;
        // Each further multiple of the baseline lowers the sky by 2 units, at most by 10. With a
        // baseline of 5 and a distance of 15 the ratio is 3 and the sky stands 4 units below its
        // rest.
        local.y = localSkyYPosition - 2.0f * (std::clamp(ratio, 1.0f, 6.0f) - 1.0f);
    } else {
        // Closes a tenth of the gap each frame: 10 units off becomes 9, then 8.1.
        local.y += (localSkyYPosition - local.y) * 0.1f;
    }
    sky->transform().setLocalPosition(local);
    wasSpecialState = specialState;
}

// --- The camera, every physics step ---------------------------------------------------------

void DownhillDrivingGame::onPhysicsTick() {
    // The camera is moved through its body's velocity, never by setting its position here.
    platform::PhysicsBody* body = cameraRigidbody.get();
    const DownhillCart* cart = downhillCartComponent.get();
    if (body == nullptr) {
        return;
    }
    if (isCameraFollowingPlayerObject && cart != nullptr) {
        // The grip grows by 0.01 a step and shrinks likewise while not following, so from zero it
        // takes 100 steps to full strength. This keeps the camera from leaping to the cart when it
        // takes it up again.
        cameraFollowStrength = MathUtil::clamp01(cameraFollowStrength + 0.01f);
        float lift = 0.5f * cart->JumpHeight();
        const float progress = cart->JumpProgress();
        // Adds a dip for the landing over the last 30 percent of a hop. The sum is about 0.07 at
        // progress 0.7, -0.4 at 0.85 and 0.05 at 1, so it starts and ends close to zero and the
        // view hardly jerks.
        if (progress > 0.7f) {
            lift += std::sin((progress - 0.7f) / 0.3f * 2.0f + 3.7f) + 0.6f;
        }
        const Vec3 offset =
            playerPositionOnCamera ? playerPositionOnCamera->transform().localPosition() : Vec3{};
        // The camera position at which the cart would appear on the marker; the marker's local
        // position is its offset from the camera.
        const Vec3 target = cart->transform().position() - offset + Vec3{0, lift, 0};
        const Vec3 gap = target - transform().position();
        const float dt = engine().time().deltaTime();
        // At full strength this velocity covers the whole gap in one step of dt, at 0.5 half of
        // it. A zero dt would divide by zero, so the old velocity is kept then.
        if (dt > 0.0f) {
            body->setVelocity(platform::Vec2{gap.x, gap.y} / dt * cameraFollowStrength);
        }
        return;
    }
    // Not following, the camera coasts on with the velocity it last had, and its vertical part is
    // limited so that a fall in mid-hop does not carry the view away.
    cameraFollowStrength = MathUtil::clamp01(cameraFollowStrength - 0.01f);
    platform::Vec2 v = body->velocity();
    v.y = std::clamp(v.y, -0.2f, 0.2f);
    if (isCameraWaitingToTrackPlayer && cart != nullptr) {
        // Waiting for the cart to come back, the view drifts on slower than the cart can drive,
        // or a cart restarted at a slower speed would never catch up with it.
        v.x = std::min(v.x, 0.75f * cart->maxVelocity);
    }
    body->setVelocity(v);
}

// --- Spawning -------------------------------------------------------------------------------

SceneObject* DownhillDrivingGame::SpawnNewObject() {
    platform::Random& random = platform::Random::shared();
    // On levels without obstacles the first test fails and no random number is drawn.
    if (spawnObstacleProbability > 0.0f && !obstaclePrefabs.empty() &&
        random.value() < spawnObstacleProbability) {
        const auto pick = random.range(0, static_cast<int>(obstaclePrefabs.size()));
        return &SpawnNewObject(*obstaclePrefabs[static_cast<std::size_t>(pick)]);
    }
    if (availableStickersToCollect.empty()) {
        platform::Log::warning("Cannot spawn new object");
        return nullptr;
    }
    // The front kind is used and then moved to the back, so the kinds come in turn: A B C becomes
    // B C A after A was chosen.
    std::string chosen = availableStickersToCollect.front();
    if (IsCatchingLastObject()) {
        // The thing that can complete the level is always the level's new kind.
        chosen = stickerUnlockOrder[availableStickersToCollect.size() - 1];
    } else {
        std::rotate(availableStickersToCollect.begin(), availableStickersToCollect.begin() + 1,
                    availableStickersToCollect.end());
    }

    // The mapping is read backwards here, from sticker to prefab name; stickerOfKey reads it the
    // other way when the object is caught.
    const char* prefabName = nullptr;
    for (const auto& [prefab, sticker] : prefabNameToStickerMapping) {
        if (chosen == sticker) {
            prefabName = prefab;
            break;
        }
    }
    if (prefabName == nullptr) {
        platform::Log::warning("Cannot find prefab for sticker name:" + chosen);
        return nullptr;
    }
    const platform::ObjectTemplate* found = nullptr;
    for (const platform::ObjectTemplate* prefab : collectablePrefabs) {
        // Only the prefab's own name is lowercased, so the names in the mapping have to be
        // lowercase already.
        if (prefab != nullptr && lowercase(prefab->name()) == prefabName) {
            found = prefab;
            break;
        }
    }
    if (found == nullptr) {
        platform::Log::error(std::string("Prefab with name:") + prefabName +
                             " does not exist in collectablePrefabs!");
        return nullptr;
    }
    SceneObject& spawned = SpawnNewObject(*found);
    // Flying objects are what the double hop is taught with, so the hint appears when one is
    // really on its way, not when the level starts.
    if (level == 2 && carries(spawned, true, false)) {
        ShowDoubleJumpTutorial();
    }
    return &spawned;
}

// Objects that fly or bounce start at the sky marker, all others at the ground marker. Without a
// marker the object stays where its prefab put it.
SceneObject& DownhillDrivingGame::SpawnNewObject(const platform::ObjectTemplate& prefab) {
    SceneObject& spawned = engine().instantiate(prefab);
    const SceneObject* marker =
        carries(spawned, true, true) ? skySpawnTarget.get() : groundSpawnTarget.get();
    if (marker != nullptr) {
        spawned.transform().setPosition(marker->transform().position());
    }
    return spawned;
}

void DownhillDrivingGame::SpawnRampObject() {
    // The cart is told as soon as the ramp is due, so it can get ready before the ramp reaches it.
    if (DownhillCart* cart = downhillCartComponent.get()) {
        cart->PrepaireForRampJump();
    }
    if (rampPrefab == nullptr) {
        return;
    }
    SceneObject& ramp = engine().instantiate(*rampPrefab);
    if (const SceneObject* marker = groundSpawnTarget.get()) {
        ramp.transform().setPosition(marker->transform().position() + Vec3{0, -0.27f, 0});
    }
}

void DownhillDrivingGame::SpawnSpecial() {
    if (specialPrefab == nullptr) {
        return;
    }
    SceneObject& special = SpawnNewObject(*specialPrefab);
    if (const DownhillCart* cart = downhillCartComponent.get()) {
        // Replaces the marker position given by SpawnNewObject: the special thing appears 17 units
        // ahead of the cart and slightly above it.
        special.transform().setPosition(cart->transform().position() + Vec3{17, 0.8f, 0});
    }
}

// --- Catches, bumps and falls ---------------------------------------------------------------

void DownhillDrivingGame::OnObjectCollected(SceneObject& caught) {
    const std::string key = keyOf(caught.name());
    const char* sticker = stickerOfKey(key);
    if (sticker == nullptr) {
        platform::Log::error("Cannot get prefab for sticker name:" + key);
        return;
    }
    // Special things return early: they give their sticker at once but count neither for the level
    // nor for the streak.
    if (key.find("special") != std::string::npos) {
        if (isShowingRewardPopup) {
            platform::Log::warning("Already showing reward popup!");
            stickers::StickersManager::Instance().IncreaseStickerAmount(sticker);
        } else {
            // Counted twice the first time (once with the popup), once for every later catch.
            ShowRewardPopoup(sticker, false, ui::AwardRule::DoubleFirstTime);
        }
        return;
    }

    collectedStickers.emplace_back(sticker);
    UpdateHudSprites();

    // Any ordinary catch completes the jump tutorial, but the double jump tutorial needs a flying
    // object, as others can be caught without a double hop.
    if (isShowingJumpTutorial) {
        HideTutorial();
        SetIsJumpTutorialComplete(true);
    } else if (isShowingDoubleJumpTutorial && caught.getComponent<FlyingObject>() != nullptr) {
        HideTutorial();
        SetIsDoubleJumpTutorialComplete(true);
    }

    // Level 0 keeps its even pace: neither catches nor bumps change the cart's state or the speed
    // there.
    if (level >= 1) {
        if (DownhillCart* cart = downhillCartComponent.get()) {
            cart->IncreaseState();
        }
        gameSpeed = MaxSpeed;
    }

    platform::Log::info(
        "Number of objects till special:" + std::to_string(numberOfCollectedObjectsWithoutMiss) +
        "/" + std::to_string(numberOfObjectsToCollectTillSpecial));
    ++numberOfCollectedObjectsWithoutMiss;
    // The streak also grows on levels below kRampFromLevel, where it is not reset, so it may
    // already be past the limit when that level is reached. Hence the test is for at least the
    // limit, not for equality.
    if (level >= kRampFromLevel &&
        numberOfCollectedObjectsWithoutMiss >= numberOfObjectsToCollectTillSpecial) {
        spawnRampNext = true;
        numberOfCollectedObjectsWithoutMiss = 0;
    }

    // Completion takes a delay and perhaps a popup, and further catches may come meanwhile.
    // isCompletingLevel keeps them from starting it a second time; IncreaseLevel clears it.
    if (!isCompletingLevel &&
        NumberOfCollectedObjects() >= static_cast<int>(availableStickersToCollect.size())) {
        isCompletingLevel = true;
        if (ui::LevelFlyingText* text = levelFlyingText.get(); text != nullptr && level >= 1) {
            text->SpawnLevelText("LEVEL " + std::to_string(level));
        }
        StartHudSpriteAnimation();
    }
}

void DownhillDrivingGame::UpdateHudSprites() {
    if (ui::ProgressIndicator* bar = progressIndicator.get()) {
        // At least 1, so an empty list does not lead to a division by zero. Two catches of four
        // fill half the bar.
        const float kinds =
            static_cast<float>(std::max<std::size_t>(1, availableStickersToCollect.size()));
        bar->SetValue(static_cast<float>(NumberOfCollectedObjects()) / kinds, true);
    }
}

// Shows the full bar for kHudStepSeconds before LevelComplete goes on.
void DownhillDrivingGame::StartHudSpriteAnimation() {
    if (ui::ProgressIndicator* bar = progressIndicator.get()) {
        bar->SetValue(1.0f, true);
    }
    // The delayed call may come after the controller has gone, so it holds a Ref and checks it
    // rather than using this.
    const Ref<DownhillDrivingGame> self(*this);
    services::Timing::Instance().CallAction(kHudStepSeconds, [self] {
        if (DownhillDrivingGame* game = self.get()) {
            game->UpdateHudSprites();
            game->LevelComplete();
        }
    });
}

// An owned sticker needs no popup and the level rises at once. Otherwise only a flag is set:
// onTick opens the popup when the scene is clear, and the level rises when it closes.
void DownhillDrivingGame::LevelComplete() {
    if (!ShouldShowRewardPopupForCurrentLevel()) {
        IncreaseLevel();
        return;
    }
    shouldShowRewardPopup = true;
}

// Opens the popup for one sticker. increaseLevel tells a level's reward from a special catch,
// which leaves the level as it is.
void DownhillDrivingGame::ShowRewardPopoup(const char* stickerName, bool increaseLevel,
                                           ui::AwardRule rule) {
    if (isShowingRewardPopup) {
        platform::Log::warning("Already showing reward popup!");
        return;
    }
    if (stickerName == nullptr) {
        return;
    }
    const stickers::Sticker* sticker =
        stickers::StickersManager::Instance().GetSticker(stickerName);
    ui::GameScreen* screen = PauseButtonRaycaster.get();
    if (sticker == nullptr || screen == nullptr) {
        // Nothing to award: the ride goes on as if the popup had come and gone.
        platform::Log::warning(std::string("Cannot show the reward popup for ") + stickerName);
        // Without this the level would stay in its completing phase and could never be finished.
        if (increaseLevel) {
            IncreaseLevel();
        }
        return;
    }
    // Set before the call, because the callback clears it: if it were set afterwards, a callback
    // run at once would leave taps and spawning blocked.
    isShowingRewardPopup = true;
    const Ref<DownhillDrivingGame> self(*this);
    screen->AwardSticker(*sticker, rule, [self, increaseLevel] {
        DownhillDrivingGame* game = self.get();
        if (game == nullptr) {
            return;
        }
        game->isShowingRewardPopup = false;
        if (increaseLevel) {
            game->IncreaseLevel();
        }
    });
}

// A bump ends the streak for the ramp but takes no catches away; only a fall does that.
void DownhillDrivingGame::OnObjectBumped(SceneObject&) {
    numberOfCollectedObjectsWithoutMiss = 0;
    if (level >= 1) {
        if (DownhillCart* cart = downhillCartComponent.get()) {
            cart->DecreaseState();
        }
        gameSpeed = MinSpeed;
    }
}

// A fall costs all catches of the current level, though not the level itself. The music stays off
// until OnPemmoFallEnd.
void DownhillDrivingGame::OnPemmoFall(SceneObject&) {
    isCameraFollowingPlayerObject = false;
    numberOfCollectedObjectsWithoutMiss = 0;
    auto& sounds = services::SoundManager::Instance();
    sounds.PlaySFX(platform::Random::shared().value() < 0.5f
                       ? services::SoundEffectNames::DownhillFail1
                       : services::SoundEffectNames::DownhillFail2,
                   1.0f);
    sounds.StopMusic();
    collectedStickers.clear();
    UpdateHudSprites();
}

void DownhillDrivingGame::OnPemmoFallEnd(SceneObject&) {
    isCameraWaitingToTrackPlayer = true;
    services::SoundManager::Instance().ResumeMusic();
    Restart();
}

void DownhillDrivingGame::Restart() {
    gameEnded = false;
    gameSpeed = MinSpeed;
    distanceTillNextSpawn = kRestartSpawnDelay;
    DownhillCart* cart = downhillCartComponent.get();
    if (cart != nullptr) {
        // Reset comes first and the new place after it, so the position set here is the one that
        // stands.
        cart->Reset();
        if (const SceneObject* behind = playerPositionBeforeCamera.get()) {
            cart->transform().setPosition(behind->transform().position());
        }
    }
    if (groundRepeaterObject) {
        if (auto* ground = groundRepeaterObject->getComponent<services::RepeatingBackground>()) {
            ground->setEnabled(true);
        }
    }
    // Spawning waits as well, since onTick spawns only while the camera follows the cart.
    isCameraWaitingToTrackPlayer = true;
    if (cart != nullptr) {
        // The cart is invincible for kInvincibleSeconds after a restart. The timer holds a Ref, so
        // it does nothing if the cart has gone by then.
        cart->isInvincible = true;
        const Ref<DownhillCart> blinking(*cart);
        services::Timing::Instance().CallAction(kInvincibleSeconds, [blinking] {
            if (DownhillCart* c = blinking.get()) {
                c->isInvincible = false;
            }
        });
    }
}

// gameEnded stops taps and spawning in onTick until StartNewGame or Restart clears it.
void DownhillDrivingGame::EndGame() {
    if (SceneObject* end = endgameMenu.get()) {
        end->setActive(true);
    }
    if (SceneObject* hud = hudMenu.get()) {
        hud->setActive(false);
    }
    if (SceneObject* bar = progressBarImage.get()) {
        if (auto* image = bar->getComponent<platform::Image>()) {
            image->setFillAmount(0.0f);
        }
    }
    isCameraFollowingPlayerObject = false;
    gameEnded = true;
    if (groundRepeaterObject) {
        if (auto* ground = groundRepeaterObject->getComponent<services::RepeatingBackground>()) {
            ground->setEnabled(false);
        }
    }
}

// --- The ramp -------------------------------------------------------------------------------

void DownhillDrivingGame::OnNearRamp(SceneObject&) {
    specialState = true;
    spawnNewObjectsAndObstacles = false;
}

void DownhillDrivingGame::OnSpecialJumpLand(SceneObject&) {
    specialState = false;
    // Puts the sky to rest at once on landing instead of letting updateSky ease it there.
    if (SceneObject* sky = skyObject.get()) {
        Vec3 local = sky->transform().localPosition();
        local.y = localSkyYPosition;
        sky->transform().setLocalPosition(local);
    }
}

// Spawning starts again only now, not at the landing. specialState is cleared here too, so it
// cannot outlast the jump if no landing was reported.
void DownhillDrivingGame::OnSpecialJumpEnd(SceneObject&) {
    specialState = false;
    spawnNewObjectsAndObstacles = true;
}

// --- Tutorials ------------------------------------------------------------------------------

void DownhillDrivingGame::startHandPulse(const std::vector<std::pair<float, float>>& steps) {
    SceneObject* hand = tutorialHand.get();
    if (hand == nullptr) {
        return;
    }
    hand->setActive(true);
    // The old pulse has to stop before the scale is reset, or it would go on changing the scale
    // alongside the new one.
    tutorialSequence.kill();
    hand->transform().setLocalScale({1, 1, 1});
    auto pulse = platform::Tweens::sequence(engine());
    for (const auto& [scale, seconds] : steps) {
        auto step = platform::Tweens::scale(*hand, {scale, scale, 1}, seconds);
        step->setEase(platform::Ease::InSine);
        pulse->append(step);
    }
    pulse->setDelay(1.2f).setLoops(platform::Tween::kInfinite);
    pulse->linkTo(*hand);
    tutorialSequence = pulse;
}

void DownhillDrivingGame::ShowJumpTutorial() {
    if (isShowingJumpTutorial || IsJumpTutorialComplete()) {
        return;
    }
    isShowingJumpTutorial = true;
    // One press: quickly down to 0.82, slowly back to 1. Ending at the starting scale lets the
    // loop repeat without a jump.
    startHandPulse({{0.82f, 0.1f}, {1.0f, 0.3f}});
}

void DownhillDrivingGame::ShowDoubleJumpTutorial() {
    // The jump tutorial goes first: while it is shown, the shared hand is not taken from it.
    if (isShowingJumpTutorial || IsDoubleJumpTutorialComplete()) {
        return;
    }
    isShowingDoubleJumpTutorial = true;
    // Two quick presses within half a second, to show the double tap.
    startHandPulse({{0.82f, 0.1f}, {1.0f, 0.15f}, {0.82f, 0.1f}, {1.0f, 0.15f}});
}

void DownhillDrivingGame::HideTutorial() {
    if (!isShowingJumpTutorial && !isShowingDoubleJumpTutorial) {
        return;
    }
    isShowingJumpTutorial = false;
    isShowingDoubleJumpTutorial = false;
    tutorialSequence.kill();
    if (SceneObject* hand = tutorialHand.get()) {
        hand->setActive(false);
    }
}

// --- Pause ----------------------------------------------------------------------------------

void DownhillDrivingGame::PauseGame() {
    ui::GameScreen* screen = PauseButtonRaycaster.get();
    // The game counts as paused only if the menu really opened; otherwise the flag would block
    // taps with no menu to close.
    if (screen == nullptr || !screen->ShowPauseMenu()) {
        return;
    }
    isShowingPausePopup = true;
    if (DownhillCart* cart = downhillCartComponent.get()) {
        cart->Pause();
    }
}

void DownhillDrivingGame::UnpauseGame() {
    ui::GameScreen* screen = PauseButtonRaycaster.get();
    // A call without an open pause menu is ignored, so the cart's sound is not resumed out of
    // turn.
    if (!isShowingPausePopup || screen == nullptr) {
        return;
    }
    isShowingPausePopup = false;
    screen->HidePauseMenu();
    if (DownhillCart* cart = downhillCartComponent.get()) {
        cart->Resume();
    }
}

}  // namespace downhill
