#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/chase/FlyingPlaneType.h"
#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec3.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/toolkit/Image.h"
#include "ui/GameScreen.h"
#include "ui/HeroProvider.h"
#include "ui/PausableGame.h"
#include "ui/ProgressIndicator.h"

namespace chase {

class FlyingPlane;
class RunningPemmo;

// The chase: a flying toy flies off to the right and the hero runs after it. Every toy the child
// drags onto him lets him close in; a toy left lying trips him and he loses the ground he gained
// in this level. With enough toys he jumps and grabs the flying toy, the sticker is awarded, and
// the next level brings the next toy. On the main camera, which it moves.
class ChasingFlyingObjectsGame : public platform::Component,
                                 public ui::PausableGame,
                                 public ui::HeroProvider {
public:
    // --- Fixed tuning ---------------------------------------------------------------------------
    static constexpr float TutorialSpawnTime = 7.5f;  // seconds between toys in the tutorial
    static constexpr float progressMaxDefaultValue = 0.125f;
    static constexpr float kFirstSpawnTime = 1.0f;
    static constexpr platform::Vec3 planeStartPositionOffset{-7, 0, 0};
    static constexpr std::array<int, 6> requiredItemsPerDifficulty{4, 6, 8, 12, 15, 20};
    static constexpr std::array<float, 9> MinSpawnTime{5.5f, 4.2f, 3.2f, 3.0f, 2.6f,
                                                       2.3f, 2.0f, 2.0f, 1.0f};
    static constexpr std::array<float, 9> MaxSpawnTime{7.0f, 6.5f, 4.8f, 4.2f, 3.6f,
                                                       3.2f, 3.0f, 2.5f, 1.5f};
    static constexpr std::array<int, 7> ChanceForDoubleSpawn{0, 7, 25, 35, 50, 60, 75};
    static constexpr std::array<int, 7> ChanceForTripleSpawn{0, 0, 5, 10, 25, 35, 45};
    static constexpr std::array<int, 7> ChanceForMegaTower{0, 0, 0, 0, 7, 10, 17};
    // The hero is out of sight this far behind the camera (units).
    static constexpr float kOutOfScreen = 11.0f;
    static constexpr float kCaughtCameraSpeed = 3.5f;   // units per second
    static constexpr float kNextPlaneDistance = 6.73f;  // units, added after a catch
    static constexpr float kJumpToCatchDelay = 0.35f;   // seconds
    static constexpr float kInvincibleSeconds = 4.0f;
    static constexpr float kItemMoveSeconds = 0.1f;
    static constexpr platform::Vec3 kItemOnPemmo{1.55f, 1.11f, 0};
    // A car or a bucket this low pushes the hero back instead of simply tripping him.
    static constexpr float kLowToyHeight = -1.68f;

    // --- Configured per scene -------------------------------------------------------------------
    platform::Ref<platform::SceneObject> chasingObject;
    platform::Ref<platform::SceneObject> chasingObjectSprite;
    platform::Ref<platform::SceneObject> playerObject;
    platform::Ref<platform::SceneObject> groundSpawnTarget;
    // Templates live for the whole run, so plain pointers to them are safe.
    std::vector<const platform::ObjectTemplate*> spawnablePrefabs;
    std::vector<const platform::ObjectTemplate*> spawnableStackedPrefabs;
    platform::Ref<platform::SceneObject> hudMenu;
    const platform::ObjectTemplate* TutorialHandPrefab = nullptr;
    platform::Ref<ui::GameScreen> gameScreen;  // the pause screen and the reward popup
    platform::Ref<platform::SceneObject> GrabIndicator;
    platform::Ref<platform::Image> UIBoxProgressEmpty;
    platform::Ref<platform::Image> UIBoxProgressFull;
    platform::Ref<platform::SceneObject> WhiteFlash;
    std::shared_ptr<const platform::Sprite> collectingSpriteHelicopter;
    std::shared_ptr<const platform::Sprite> collectingSpritePlane;
    std::shared_ptr<const platform::Sprite> collectingSpritePlaneFast;
    std::shared_ptr<const platform::Sprite> collectingSpriteRocket;
    std::shared_ptr<const platform::Sprite> collectingSpriteUfo;
    platform::Ref<ui::ProgressIndicator> progressIndicator;
    const platform::ObjectTemplate* grabIndicatorSpriteClonePrefab = nullptr;
    float GameDuration = 20.0f;
    float GameSpeed = 3.0f;
    float PemmoVelocityStrength = 3.0f;
    float MaxPemmoVelocity = 8.0f;
    platform::Vec3 cameraOffsetFromChasingObject;

    // --- Operations -----------------------------------------------------------------------------
    int Difficulty() const { return difficulty; }
    // The one grab highlight, made on first request.
    platform::SceneObject* GrabIndicatorClone();
    platform::SceneObject* GetPemmoObject() override;

    void ResetPlayer(bool makeInvincible);
    void Restart();
    void ResetTutorial();
    void PauseGame() override;
    void UnpauseGame() override;

    // The level's flying toy, its progress picture and its tuning rows.
    void SetDifficulty(int d);
    void SpawnNewObstacle();
    void OnCollisionWithPemmo(const platform::Contact& collision);
    void ItemCollected(platform::SceneObject& item);
    void ShowNewSticker();

    // The kind of flying toy of a level (difficulty mod 5).
    static FlyingPlaneType planeTypeFor(int difficulty);
    // How many toys a spawn roll (0..99) brings at a difficulty: 1, 2, 3 or 8.
    static int spawnCountFor(int difficulty, int roll);
    // The time a spawn of `count` toys adds to the gap before the next one.
    static float extraSpawnTimeFor(int difficulty, int count);

    // --- Run-time state, read by the scene's tests ----------------------------------------------
    float Progress() const { return progress; }
    float ProgressMax() const { return progressMax; }
    float ElapsedSpawnTime() const { return elapsedSpawnTime; }
    bool PemmoFollowsTarget() const { return pemmoFollowsTarget; }
    bool DidJump() const { return didJump; }
    bool PlaneCaught() const { return planeCaught; }
    bool StickerPopupEnabled() const { return stickerPopupEnabled; }
    int LastCollectedObjectId() const { return lastCollectedObjectId; }

    // Made after every other component of the scene: the flying toy needs its animator first.
    int executionOrder() const override { return 10; }

protected:
    void onCreate() override;
    void onTick() override;
    void onDestroy() override;

private:
    template <class T, std::size_t N>
    static T row(const std::array<T, N>& table, int difficulty);

    FlyingPlane* flyingPlane() const;
    RunningPemmo* pemmo() const { return pemmoComponent.get(); }
    void updateProgress(float dt);
    void steerPemmo();
    void moveCamera(float dt);
    void spawnWhenDue(float dt);
    void catchWhenClose();
    void planeGrabbed();
    void catchAnimationEnded(bool completed);
    void tripped(platform::SceneObject& item, class GroundObject& ground);
    void fallEnded();
    void setBackgroundsEnabled(bool enabled);
    void Endgame();
    void DisableObjectsNearPemmo();
    bool pemmoOutOfScreen() const;

    platform::Routine MoveItemToPemmo(platform::Ref<platform::SceneObject> item);
    platform::Routine WaitForPemmoOutOfScreen();

    int difficulty = 0;
    float progress = 0.0f;
    float progressMax = progressMaxDefaultValue;
    float progressOnFall = progressMaxDefaultValue;
    float progressMaxAddedOnCollect = progressMaxDefaultValue;
    float elapsedTime = 0.0f;
    float elapsedSpawnTime = kFirstSpawnTime;
    bool pemmoFollowsTarget = true;
    bool didJump = false;
    bool planeCaught = false;
    bool stickerPopupEnabled = false;
    float planeCaughtCameraTraveledDistance = 0.0f;
    int lastCollectedObjectId = 0;
    platform::Vec3 defaultPlaneSpritePosition;
    platform::Vec3 planeFinalPosition;
    platform::Ref<platform::SceneObject> grabIndicatorSpriteClone;
    platform::Ref<platform::SceneObject> tutorialHand;
    platform::Ref<platform::AudioSource> backgroundLoopSound;
    bool gameEnded = false;
    int totalNumberOfPlays = 0;
    platform::Ref<platform::Camera> cameraComponent;
    platform::Ref<RunningPemmo> pemmoComponent;
    platform::Ref<platform::PhysicsBody> pemmoRigidBody;
};

}  // namespace chase
