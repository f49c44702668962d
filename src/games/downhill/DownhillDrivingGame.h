#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "platform/tween/TweenHandle.h"
#include "ui/AwardRule.h"
#include "ui/PausableGame.h"

namespace platform {
class Camera;
class ObjectTemplate;
class PhysicsBody;
class Sequence;
}  // namespace platform
namespace services {
class RepeatingBackground;
}
namespace ui {
class GameScreen;
class LevelFlyingText;
class ProgressIndicator;
}  // namespace ui

namespace downhill {

class DownhillCart;
class PanningBackground;

// The controller of the ride, on the main camera: levels, spawning, the camera and sky, taps,
// tutorials, stickers and pause. Each level adds one kind of thing to catch; catching as many
// things as the level has kinds completes it and, the first time, earns that kind's sticker.
class DownhillDrivingGame : public platform::Component, public ui::PausableGame {
public:
    static constexpr int kLevels = 11;
    static constexpr std::array<const char*, kLevels> stickerUnlockOrder{
        "downhill-basketball",  "downhill-football",    "downhill-paperplane",
        "downhill-bookflying",  "downhill-clothflying", "downhill-beachball",
        "downhill-paperflying", "downhill-fork",        "downhill-towelflying",
        "downhill-underpants",  "downhill-eraser"};
    // Template name (lowercase) to sticker name, in this order.
    static constexpr std::array<std::pair<const char*, const char*>, 12> prefabNameToStickerMapping{
        {{"basketball", "downhill-basketball"},
         {"football", "downhill-football"},
         {"paperplane", "downhill-paperplane"},
         {"bookflying", "downhill-bookflying"},
         {"clothflying", "downhill-clothflying"},
         {"beachball", "downhill-beachball"},
         {"paperflying", "downhill-paperflying"},
         {"fork", "downhill-fork"},
         {"towelflying", "downhill-towelflying"},
         {"underpantsflying", "downhill-underpants"},
         {"eraser", "downhill-eraser"},
         {"specialflying", "downhill-specialflying"}}};
    static constexpr int kRampFromLevel = 6;
    static constexpr float kInvincibleSeconds = 3.0f;
    static constexpr float kRestartSpawnDelay = 3.0f;
    static constexpr float kHudStepSeconds = 1.0f;

    // --- Configured per scene ----------------------------------------------------------------
    platform::Ref<platform::SceneObject> skyObject;
    platform::Ref<platform::SceneObject> playerObject;
    platform::Ref<platform::SceneObject> playerPositionOnCamera;
    platform::Ref<platform::SceneObject> playerPositionBeforeCamera;
    platform::Ref<platform::SceneObject> groundRepeaterObject;
    platform::Ref<platform::SceneObject> groundSpawnTarget;
    platform::Ref<platform::SceneObject> skySpawnTarget;
    platform::Ref<platform::SceneObject> hudMenu;
    platform::Ref<platform::SceneObject> endgameMenu;
    platform::Ref<platform::SceneObject> tutorialHand;
    platform::Ref<platform::SceneObject> stickerRewardObject;
    platform::Ref<platform::SceneObject> progressBarImage;
    std::vector<const platform::ObjectTemplate*> collectablePrefabs;
    std::vector<const platform::ObjectTemplate*> obstaclePrefabs;
    const platform::ObjectTemplate* rampPrefab = nullptr;
    const platform::ObjectTemplate* specialPrefab = nullptr;
    platform::Ref<ui::ProgressIndicator> progressIndicator;
    platform::Ref<ui::LevelFlyingText> levelFlyingText;  // optional
    platform::Ref<platform::SceneObject> PauseMenu;
    // Tells a tap on the pause button from a tap on the game; it also shows the pause screen
    // and the reward popup.
    platform::Ref<ui::GameScreen> PauseButtonRaycaster;
    int firstLevel = 0;
    float GameSpeedMultiplier = 3.0f;
    int groundObjectLayer = -1;

    // --- Configured, and changed while playing ----------------------------------------------
    bool increasePosition = false;
    float cameraFollowStrength = 30.0f;
    bool isCameraFollowingPlayerObject = false;
    bool isCameraWaitingToTrackPlayer = true;
    bool spawnRampNext = false;
    bool spawnNewObjectsAndObstacles = true;

    // --- Run-time state ---------------------------------------------------------------------
    platform::Ref<DownhillCart> downhillCartComponent;
    std::vector<std::string> collectedStickers;
    std::vector<std::string> availableStickersToCollect;
    int level = 0;
    bool isShowingJumpTutorial = false;
    bool isShowingDoubleJumpTutorial = false;
    bool gameEnded = false;
    bool isShowingRewardPopup = false;
    bool isShowingPausePopup = false;
    bool shouldShowRewardPopup = false;
    // A level's completion is on its way (the bar fills, a second later the level goes on);
    // further catches meanwhile do not complete it again.
    bool isCompletingLevel = false;
    float distanceTillNextSpawn = 3.0f;  // seconds of game time until the next spawn
    float gameSpeed = 3.0f;
    float MinSpeed = 3.0f;
    float MaxSpeed = 3.0f;
    float MinSpawnDistance = 6.0f;
    float MaxSpawnDistance = 6.0f;
    float spawnObstacleProbability = 0.0f;
    float localSkyYPosition = 0.0f;
    std::vector<platform::Ref<PanningBackground>> environmentObjects;
    platform::Ref<platform::Camera> cameraComponent;
    platform::Ref<platform::PhysicsBody> cameraRigidbody;
    float initialPemmoDistanceFromGround = 3.5f;
    platform::Vec3 initialPlayerPosition;
    platform::TweenHandle<platform::Sequence> tutorialSequence;
    int numberOfCollectedObjectsWithoutMiss = 0;
    int numberOfObjectsToCollectTillSpecial = 5;
    bool specialState = false;
    bool wasSpecialState = false;

    // --- Properties -------------------------------------------------------------------------
    bool IsJumpTutorialComplete() const;
    void SetIsJumpTutorialComplete(bool complete);
    bool IsDoubleJumpTutorialComplete() const;
    void SetIsDoubleJumpTutorialComplete(bool complete);
    bool IsCatchingLastObject() const;
    bool ShouldShowRewardPopupForCurrentLevel() const;
    int NumOfCollectableObjectsOnScene() const;
    int NumOfObstacles() const;

    // --- Operations -------------------------------------------------------------------------
    int NumberOfCollectedObjects() const { return static_cast<int>(collectedStickers.size()); }
    void ShowJumpTutorial();
    void ShowDoubleJumpTutorial();
    void HideTutorial();
    void Restart();
    void EndGame();
    void PauseGame() override;
    void UnpauseGame() override;
    void SpawnSpecial();

    void StartNewGame();
    void SetDifficultyForLevel(int newLevel);
    void IncreaseLevel();
    // The instance, or null when nothing could be spawned.
    platform::SceneObject* SpawnNewObject();

    // The cart's events.
    void OnPemmoFall(platform::SceneObject& cart);
    void OnPemmoFallEnd(platform::SceneObject& cart);
    void OnObjectCollected(platform::SceneObject& caught);
    void OnObjectBumped(platform::SceneObject& cart);
    void OnNearRamp(platform::SceneObject& cart);
    void OnSpecialJumpEnd(platform::SceneObject& cart);
    void OnSpecialJumpLand(platform::SceneObject& cart);

protected:
    void onStart() override;
    void onTick() override;
    void onPhysicsTick() override;
    void onDestroy() override;

private:
    void SetAvailableObjectToSpawn(int kinds, float obstacleProbability);
    platform::SceneObject& SpawnNewObject(const platform::ObjectTemplate& prefab);
    void SpawnRampObject();
    void UpdateHudSprites();
    void StartHudSpriteAnimation();
    void LevelComplete();
    void ShowRewardPopoup(const char* stickerName, bool increaseLevel, ui::AwardRule rule);
    void startHandPulse(const std::vector<std::pair<float, float>>& steps);
    void updateSky();
};

}  // namespace downhill
