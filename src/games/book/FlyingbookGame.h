#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "games/book/FlyingbookState.h"
#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Vec3.h"
#include "platform/tween/TweenHandle.h"
#include "ui/PausableGame.h"

namespace platform {
class AudioSource;
class Collider2D;
class Engine;
struct Sprite;
}  // namespace platform
namespace ui {
class GameScreen;
class ProgressIndicator;
class TutorialHand;
}  // namespace ui

namespace book {

class FlyingbookComponent;
class PaperSpawner;
class Pemmo;
class Raven;
class SpawnerItems;
class Stool;
class SymbolUI;

// The Book game's controller, on the main camera: the level and its letter task, the hero's
// state machine and the chains of his behaviour, catching and releasing the book, stickers and
// pause.
class FlyingbookGame : public platform::Component, public ui::PausableGame {
public:
    using State = FlyingbookState;
    using Callback = std::function<void()>;

    // The letter sets, one per level: letter k repeated k + 2 times.
    static constexpr std::array<std::string_view, 9> CollectableSymbols = {
        "AAA",      "BBBB",      "CCCCC",      "DDDDDD",     "EEEEEEE",
        "FFFFFFFF", "GGGGGGGGG", "HHHHHHHHHH", "IIIIIIIIIII"};
    static constexpr int InitialDifficulty = 0;

    // The letters the spawner may draw from (the current one twice).
    std::vector<char> AvailableSymbols;

    // The controller of the scene, found on the object tagged "MainCamera".
    static FlyingbookGame* find(platform::Engine& engine);

    // --- Configured per scene ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> pemmo;
    platform::Ref<platform::SceneObject> leftMostDestination;
    platform::Ref<platform::SceneObject> rightMostDestination;
    platform::Ref<platform::SceneObject> groundObject;
    platform::Ref<platform::SceneObject> workbookObject;
    platform::Ref<platform::SceneObject> bookResetPosition;
    platform::Ref<platform::SceneObject> hudMenu;
    platform::Ref<platform::SceneObject> StickerPopup;
    platform::Ref<PaperSpawner> paperSpawner;
    platform::Ref<Raven> raven;
    platform::Ref<book::SpawnerItems> SpawnerItems;
    platform::Ref<SymbolUI> symbolCell;  // the letter asked for, beside the progress bar
    const platform::ObjectTemplate* tutorialHandPrefab = nullptr;
    platform::Ref<platform::SceneObject> tutorialHandParent;  // where the hand's gesture starts
    platform::Ref<ui::ProgressIndicator> progressIndicator;
    std::vector<std::shared_ptr<const platform::Sprite>> ProgressIndicatorImages;
    platform::Ref<platform::SceneObject> whiteFlashLevelCompleted;
    platform::Ref<platform::SceneObject> whiteFlashLetter;
    platform::Ref<ui::GameScreen> screen;  // pause screen, pause button and reward popup
    const platform::ObjectTemplate* FXPaperCollected = nullptr;
    const platform::ObjectTemplate* FXBookMagic = nullptr;
    const platform::ObjectTemplate* FXWrongPaperCollected = nullptr;
    float walkDuration = 4.0f;  // running speed in units per second before the multiplier

    // --- Fixed tuning -----------------------------------------------------------------------
    static constexpr float pemmoRightPositionLimit = 5.3f;
    static constexpr float pemmoRightPositionLimitHard = 6.7f;
    static constexpr float pemmoCliffResetPosition = 5.1f;
    static constexpr float directionChangeSensitivity = 1.0f;
    static constexpr float minDistanceToObjectToJump = 3.0f;
    static constexpr float jumpSensitivity = 0.5f;

    // --- Read by the other components -------------------------------------------------------
    int Difficulty() const { return difficulty; }
    State CurrentState() const { return currentState; }
    bool isCollectingDisabled = false;
    int SymbolsCollectedCount() const { return symbolsCollectedCount; }
    char CurrentSymbolToCollect() const { return currentSymbolToCollect; }
    bool IsShowingRewardPopup() const { return isShowingRewardPopup; }
    bool IsShowingPausePopup() const { return isShowingPausePopup; }
    bool IsPreventBookCatching() const { return preventBookCatching; }
    bool IsBookCaught() const { return bookCaught; }
    bool IsGameStarted() const { return gameStarted; }
    bool IsPemmoWaiting() const { return isPemmoWaiting; }
    bool IsWaitingRoutineRunning() const { return isPemmoWaitingRoutineRunning; }
    float JumpCooldownTime() const { return jumpCooldownTime; }
    const platform::Ref<platform::SceneObject>& TutorialHandObject() const { return tutorialHand; }
    // The lower right corner, in world units, of the progress picture and the letter asked for
    // (top left): a letter above and left of it is hidden. Far up and left without them.
    platform::Vec2 HudCornerWorld() const;
    const platform::Ref<platform::AudioSource>& BackgroundLoop() const {
        return backgroundLoopSound;
    }

    // --- State groups -----------------------------------------------------------------------
    static bool IsRunning(State s);
    static bool IsTurning(State s);
    static bool IsJumping(State s);
    static bool IsCatching(State s);
    static bool IsWaiting(State s);
    static bool IsOnStool(State s);
    static bool IsOnStoolAbleToCatchBook(State s);
    static bool IsFalling(State s);
    static bool IsTripped(State s);
    static bool IsAbleToStartRunning(State s);
    static bool IsAbleToCatchTheBook(State s);
    static bool IsLookingLeft(State s);
    static bool IsLookingTowardsCamera(State s);
    static bool IsBusy(State s);  // stool, falls and trips (19-36)
    bool IsLookingLeft() const { return IsLookingLeft(currentState); }

    // --- Called by the other components -----------------------------------------------------
    bool SymbolCollected(char symbol);
    void BookCaught(bool caughtByPemmo);
    void RavenReleaseBook();
    void PemmoReleaseBook();
    void FlyBookToCenter();
    void StartStoolProcedure(Stool& stool);
    void StartBasketProcedure(platform::SceneObject& basket);
    void StartBallProcedure(platform::SceneObject& ball);
    void SpawnParticleEffectPaperCollected(platform::Vec3 position);
    void SpawnParticleEffectWrongPaperCollected(platform::Vec3 position);
    void SpawnParticleEffectBookMagic();
    void ShowTutorialHand();
    void HideTutorialHand();
    void PauseGame() override;
    void UnpauseGame() override;
    void EndGame();
    void DefaultSettings();
    void PemmoOnLedge();
    void GameContinueAfterStickerPopup();
    void SetState(State state);
    void SetDifficulty(int d, bool resetOnly);

    // The roll above which the random routine starts an idle chain, after `timer` seconds of
    // frame time: the longer he ran, the likelier; much likelier with the book high and still,
    // rarer with it low and within his reach.
    static float WaitingThreshold(float timer, bool bookHigh, bool inCatchSight, bool standsStill);

    // --- The hero's chains ------------------------------------------------------------------
    void StartWaitOrScratchTimer();
    void StopWaitOrScratchTimer();
    void PemmoWaitOrScratchImmediately();
    void ChooseWaitingAnimation(Callback onAnimationEnded);
    bool QuickTryToCatch(bool ignoreWaiting);
    void ChaseTheBook();
    void CheckForPemmoAndBookCollision();

    void OnPemmoCollisionTrigger(platform::Collider2D& collider);
    void OnPemmoCollisionTriggerEnd(platform::Collider2D& collider);

protected:
    void onCreate() override;
    void onStart() override;
    void onTick() override;
    void onDestroy() override;

private:
    void SetDifficultyCollectables(int d);
    void awardCompletedTask();
    void afterRewardPopup();
    bool ShouldPemmoCatchTheBook(float dx, float v) const;
    void PemmoCatchesBook();
    void runLeft(float speed, bool turnFirst);
    void runRight(float speed, bool turnFirst);
    void catchFollowUp(bool left);
    void chairFollowUp();
    bool bookIsToTheRight() const;
    bool bookStandsStill() const;
    float bookX() const;
    float bookY() const;
    void showBook(bool shown);
    void setHeroShown(bool shown);
    void setRavenShown(bool shown);
    void delay(float seconds, void (FlyingbookGame::*action)());
    void allowCatching();
    void allowCatchingAfterRaven();
    void showPauseMenu();
    void enableControlsAfterPause();

    // Part of the chains (each a link started by the end of the one before).
    void WaitingProcedureStage1(Callback end);
    void WaitingProcedureStage2(Callback end);
    void WaitingProcedureStage3(Callback end);
    void ScratchProcedureStage1(Callback end);
    void ScratchProcedureStage2(Callback end);
    void ScratchProcedureStage3(Callback end);
    // Pemmo's turn animations, by what they take: his completion.
    using Turn = void (Pemmo::*)(std::function<void(bool completed)>);
    void turnThenRun(State rightState, Turn turnRight, State leftState, Turn turnLeft,
                     Callback end);
    void afterReversed(bool scratch, Callback end);
    void ProwlProcedure(Callback end);
    void StoolProcedureFallingStage();
    void TrippedStandupProcedureStage1(bool standupRight);
    platform::Routine PemmoWaitOrScratchRandomly();
    void startRandomChain();
    void runInProwl();
    platform::Routine PemmoProwlingStart();
    platform::Routine BasketRunOff();

    int difficulty = -1;
    int symbolsCollectedCount = 0;
    std::vector<char> CollectedSymbols;
    char currentSymbolToCollect = 'A';
    State currentState = State::None;
    float difficultyPemmoSpeedMultiplier = 1.0f;
    float jumpCooldownTime = 1.5f;
    bool isPemmoCollidingWithBook = false;
    platform::Ref<platform::Collider2D> workbookCollider;
    bool isPemmoWaiting = false;
    bool isPemmoWaitingRoutineRunning = false;
    platform::Routine pemmoWaitOrScratchCoroutine;
    bool animationEnded = false;  // the end flag of the chain the random routine started
    bool lastWaitWasProwl = false;
    bool gameStarted = false;
    bool gameEnded = false;
    bool preventBookCatching = false;
    bool bookCaught = false;
    bool caughtByPemmo = false;
    bool difficultyWasReset = false;
    bool isShowingRewardPopup = false;
    bool isShowingPausePopup = false;
    platform::TweenHandle<> lastAnimation;
    platform::Ref<platform::SceneObject> activeBasket;
    platform::Ref<platform::SceneObject> activeBall;
    platform::Ref<platform::SceneObject> tutorialHand;
    platform::Vec3 initialWorkbookPosition;
    platform::Vec3 pemmoStartPosition;
    platform::Ref<Pemmo> pemmoComponent;
    platform::Ref<FlyingbookComponent> flybookComponent;
    platform::Ref<platform::AudioSource> backgroundLoopSound;
};

}  // namespace book
