/*
 * Runs the Book game as a state machine for the hero Pemmo, with levels, letters, rewards and
 * pausing around it. onTick and the trigger handlers choose states; SetState applies them and
 * starts running, jumping or catching, while the longer chains go on from the completion callbacks
 * of Pemmo's animations. These paths share isPemmoWaiting, preventBookCatching and bookCaught,
 * which decide when he may catch the book. A catch hides the book, resets the level's count and
 * leads to a timed release. DefaultSettings needs the references that onStart resolves first.
 */
#include "games/book/FlyingbookGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/book/FlyingbookComponent.h"
#include "games/book/PaperSpawner.h"
#include "games/book/Pemmo.h"
#include "games/book/Raven.h"
#include "games/book/SpawnerItems.h"
#include "games/book/Stool.h"
#include "games/book/SymbolUI.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"
#include "services/ObjectsPooling.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/Timing.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"
#include "ui/ProgressIndicator.h"
#include "ui/TutorialHand.h"

namespace book {

using services::SoundEffectNames;
using State = FlyingbookState;

namespace {

// The group tests below compare raw enumerator numbers, so a state inserted or moved in
// FlyingbookState changes which groups it and its neighbours belong to.
int n(State s) {
    return static_cast<int>(s);
}

services::SoundManager& sounds() {
    return services::SoundManager::Instance();
}

// The number of letters a level asks for.
int letterCount(int d) {
    // The level is held to 0..8, so a level of 12 uses the length of the letter set at index 8 and
    // a negative one that at index 0.
    return static_cast<int>(
        FlyingbookGame::CollectableSymbols[static_cast<std::size_t>(std::clamp(d, 0, 8))].size());
}

}  // namespace

FlyingbookGame* FlyingbookGame::find(platform::Engine& engine) {
    platform::SceneObject* camera = engine.findWithTag("MainCamera");
    return camera != nullptr ? camera->getComponent<FlyingbookGame>() : nullptr;
}

// --- State groups ---------------------------------------------------------------------------

bool FlyingbookGame::IsRunning(State s) {
    return s == State::RunLeft || s == State::RunRight || s == State::ProwlingRight ||
           s == State::ProwlingLeft;
}
bool FlyingbookGame::IsTurning(State s) {
    return s == State::TurnLeft || s == State::TurnRight;
}
bool FlyingbookGame::IsJumping(State s) {
    return s == State::JumpingLeft || s == State::JumpingRight;
}
bool FlyingbookGame::IsCatching(State s) {
    return s == State::CatchLeft || s == State::CatchRight;
}
// Prowling counts as waiting here and as running in IsRunning. With it in this group,
// PemmoWaitOrScratchImmediately leaves a prowling hero alone instead of starting a second chain.
bool FlyingbookGame::IsWaiting(State s) {
    return (n(s) >= 9 && n(s) <= 18) || s == State::ProwlingRight || s == State::ProwlingLeft;
}
bool FlyingbookGame::IsOnStool(State s) {
    return n(s) >= 19 && n(s) <= 28;
}
bool FlyingbookGame::IsOnStoolAbleToCatchBook(State s) {
    return s == State::Balance || s == State::ChairWatch || s == State::ChairJump;
}
bool FlyingbookGame::IsFalling(State s) {
    return n(s) >= 25 && n(s) <= 31;
}
bool FlyingbookGame::IsTripped(State s) {
    return n(s) >= 32 && n(s) <= 36;
}
bool FlyingbookGame::IsBusy(State s) {
    return n(s) >= 19 && n(s) <= 36;
}
bool FlyingbookGame::IsAbleToStartRunning(State s) {
    return !IsBusy(s);
}
bool FlyingbookGame::IsAbleToCatchTheBook(State s) {
    return IsOnStoolAbleToCatchBook(s) || n(s) < 19 || n(s) >= 37;
}
// States missing from the list, those facing the camera among them, give false. The ball, basket,
// waiting and prowling procedures read that as facing right and take their right-hand animation.
bool FlyingbookGame::IsLookingLeft(State s) {
    switch (s) {
        case State::RunLeft:
        case State::TurnLeft:
        case State::JumpingLeft:
        case State::CatchLeft:
        case State::WaitLeft:
        case State::WaitTurnLeft:
        case State::FallLeft:
        case State::StandUpLeft:
        case State::ProwlingLeft:
            return true;
        default:
            return false;
    }
}
bool FlyingbookGame::IsLookingTowardsCamera(State s) {
    return s == State::Wait || s == State::Scratch || s == State::Balance ||
           s == State::ChairWatch || s == State::ChairJump || s == State::ChairJumpBook ||
           s == State::BrushOff;
}

// --- Start ----------------------------------------------------------------------------------

void FlyingbookGame::onCreate() {
    engine().time().setTargetFrameRate(60);
    if (platform::AudioSource* loop =
            sounds().CreateLoopableSFX(SoundEffectNames::BookBgLoop, -1, true)) {
        backgroundLoopSound = loop;
        loop->play();
    }
}

void FlyingbookGame::onStart() {
    // Everything of the scene has been created by now: the hero's animations, the widgets.
    difficulty = -1;
    if (pemmo) {
        pemmoComponent = pemmo->getComponent<Pemmo>();
        pemmoStartPosition = pemmo->transform().localPosition();
    }
    if (workbookObject) {
        flybookComponent = workbookObject->getComponent<FlyingbookComponent>();
        initialWorkbookPosition = workbookObject->transform().position();
    }
    // The signals are connected here rather than in DefaultSettings, so putting the game back to
    // its starting values adds no further connections.
    if (Pemmo* hero = pemmoComponent.get()) {
        hero->OnTriggerStart.connect(*this, &FlyingbookGame::OnPemmoCollisionTrigger);
        hero->OnTriggerEnd.connect(*this, &FlyingbookGame::OnPemmoCollisionTriggerEnd);
    }
    DefaultSettings();
}

void FlyingbookGame::onDestroy() {
    // The loop is a source on the sound manager's object, which outlives the scene: only the
    // source goes.
    if (platform::AudioSource* loop = backgroundLoopSound.get()) {
        loop->stop();
        engine().destroy(*loop);
    }
}

// Puts the round back to its beginning: book kinematic, visible and at its first position, hero at
// his local start position, papers and items removed. paperSpawner stays inactive and gameStarted
// false until onTick sees the first press that the interface did not take.
void FlyingbookGame::DefaultSettings() {
    SetState(State::None);
    SetDifficulty(InitialDifficulty, false);
    StopWaitOrScratchTimer();
    if (raven) {
        raven->Reset();
    }
    if (SpawnerItems) {
        SpawnerItems->DestroyCurrentItems();
    }
    if (paperSpawner) {
        paperSpawner->RemoveAllPapers();
        paperSpawner->object().setActive(false);
    }
    gameEnded = false;
    if (workbookObject) {
        if (auto* body = workbookObject->getComponent<platform::PhysicsBody>()) {
            body->setBodyType(platform::BodyType::Kinematic);
            body->setVelocity({});
        }
    }
    if (hudMenu) {
        hudMenu->setActive(true);
    }
    showBook(true);
    if (workbookObject) {
        workbookObject->transform().setPosition(initialWorkbookPosition);
    }
    gameStarted = false;
    if (pemmo) {
        pemmo->transform().setLocalPosition(pemmoStartPosition);
    }
    if (Pemmo* hero = pemmoComponent.get()) {
        hero->DisableBasketDanceCollider();
        hero->DisableStoolCollider();
    }
    isCollectingDisabled = false;
    // BookCaught sets this flag, and while it is set SetDifficulty does not play the run-in of
    // level 1; clearing it here lets the next round have one.
    difficultyWasReset = false;
}

// --- Levels and letters ---------------------------------------------------------------------

void FlyingbookGame::SetDifficulty(int d, bool resetOnly) {
    // With resetOnly the count and progress of the current level are emptied but its letter stays,
    // as BookCaught needs; otherwise SetDifficultyCollectables picks a new letter and sticker.
    // Levels of 0 and below hide the hero and the raven and return before the item spawner is
    // started.
    difficulty = d;
    if (progressIndicator) {
        progressIndicator->SetValue(0, false);
    }
    if (resetOnly) {
        if (progressIndicator) {
            progressIndicator->ResetCurrentSticker();
        }
    } else {
        SetDifficultyCollectables(d);
    }
    symbolsCollectedCount = 0;
    platform::Log::info("@@@@@@ DIFFICULTY: " + std::to_string(d));

    // letters goes to the paper spawner and obstacles to the item spawner. multiplier scales
    // walkDuration when SetState starts a run, so 0.75 gives three quarters of the full speed and
    // 0 no movement.
    auto setLevels = [this](float multiplier, int letters, int obstacles) {
        difficultyPemmoSpeedMultiplier = multiplier;
        if (paperSpawner) {
            paperSpawner->SetSpawnDifficulty(letters);
        }
        if (SpawnerItems) {
            SpawnerItems->Difficulty = obstacles;
        }
    };
    if (d <= 0) {
        setLevels(0, 0, 0);
        setRavenShown(false);
        setHeroShown(false);
        return;
    }
    if (d == 1) {
        setLevels(0.75f, 1, 0);
        setHeroShown(true);
        // The run-in is skipped while he is on the stool, falling or tripped, and after a catch,
        // because BookCaught comes back here through SetDifficulty(difficulty, true) with
        // difficultyWasReset set. Starting it then would cut into the catch that is playing.
        if (!IsBusy(currentState) && !difficultyWasReset) {
            startRoutine(PemmoProwlingStart());
        }
        // The routine is just created and kept; StartWaitOrScratchTimer runs it later, at this
        // level when the prowl of the run-in ends.
        if (!isPemmoWaitingRoutineRunning) {
            pemmoWaitOrScratchCoroutine = PemmoWaitOrScratchRandomly();
        }
    } else if (d == 2) {
        setLevels(0.75f, 2, 1);
        setHeroShown(true);
        if (!isPemmoWaitingRoutineRunning) {
            pemmoWaitOrScratchCoroutine = PemmoWaitOrScratchRandomly();
        }
    } else if (d == 3) {
        setLevels(0.75f, 2, 1);
        setRavenShown(true);
        setHeroShown(true);
        if (!resetOnly && raven) {
            raven->Reset();
            raven->SetBehaviourBasedOnDifficulty(3);
        }
    } else if (d == 4) {
        setLevels(0.75f, 2, 1);
        setRavenShown(true);
        setHeroShown(true);
        if (raven) {
            raven->SetBehaviourBasedOnDifficulty(4);
        }
    } else {
        setLevels(0.75f, 2, 1);
        setRavenShown(true);
        setHeroShown(true);
        if (raven) {
            raven->SetDifficultyChasingBook();
        }
    }
    if (SpawnerItems && !SpawnerItems->IsSpawning) {
        SpawnerItems->StartSpawningItems(true);
    }
}

void FlyingbookGame::SetDifficultyCollectables(int d) {
    // Wraps d into 0..8 for negative values too: 10 gives 1, and -1 gives ((-1) + 9) % 9 = 8.
    const int k = ((d % 9) + 9) % 9;
    AvailableSymbols.clear();
    // The list gets the first letter of sets 0 to k and then that of set k once more. At k = 2 it
    // has four entries, the last two both the letter being asked for.
    for (int i = 0; i <= k; ++i) {
        AvailableSymbols.push_back(CollectableSymbols[static_cast<std::size_t>(i)][0]);
    }
    AvailableSymbols.push_back(CollectableSymbols[static_cast<std::size_t>(k)][0]);
    CollectedSymbols.clear();
    currentSymbolToCollect = CollectableSymbols[static_cast<std::size_t>(k)][0];
    if (symbolCell) {
        symbolCell->SetSymbol(currentSymbolToCollect);
    }
    // Fewer pictures than letter sets: they are used in a cycle rather than read past the end.
    if (progressIndicator && !ProgressIndicatorImages.empty()) {
        progressIndicator->SetNewSticker(
            ProgressIndicatorImages[static_cast<std::size_t>(k) % ProgressIndicatorImages.size()],
            std::clamp(d, 0, 8) != 0);
    }
}

// A wrong letter returns false and changes nothing. A right one raises the count and the progress,
// 2 of 4 giving 0.5, and the last one goes on to awardCompletedTask instead of the small letter
// flash. The result tells the caller whether the letter counted, not whether the level is
// complete.
bool FlyingbookGame::SymbolCollected(char symbol) {
    if (symbol != currentSymbolToCollect) {
        return false;
    }
    CollectedSymbols.push_back(symbol);
    ++symbolsCollectedCount;
    const int needed = letterCount(difficulty);
    if (progressIndicator) {
        progressIndicator->SetValue(
            static_cast<float>(symbolsCollectedCount) / static_cast<float>(needed), true);
    }
    if (symbolsCollectedCount < needed) {
        if (whiteFlashLetter) {
            whiteFlashLetter->setActive(true);
        }
        return true;
    }
    awardCompletedTask();
    return true;
}

// Chooses the sticker by level, cycling through the Book stickers, so with 5 of them level 7 gives
// index 2. An owned sticker, or a game with no screen, is awarded without stopping play, and the
// next level starts at once. A first one goes through the reward popup: controls, spawning,
// catching and the big colliders are switched off here and back on in afterRewardPopup, so the two
// must be changed together.
void FlyingbookGame::awardCompletedTask() {
    sounds().PlaySFX(SoundEffectNames::BookLetterTaskComplete);
    if (whiteFlashLevelCompleted) {
        whiteFlashLevelCompleted->setActive(true);
    }
    auto& album = stickers::StickersManager::Instance();
    const std::vector<stickers::Sticker> stickers = album.StickersForGame(stickers::Minigame::Book);
    // No Book sticker at all is the same fault as one without a name: nothing to award.
    if (stickers.empty()) {
        platform::Log::warning("Next sticker name is:");
        return;
    }
    const stickers::Sticker sticker =
        stickers[static_cast<std::size_t>(difficulty) % stickers.size()];
    if (sticker.name.empty()) {
        platform::Log::warning("Next sticker name is:");
        return;
    }
    FlyBookToCenter();
    const int amount = album.GetStickerAmount(sticker.name);
    if (amount != 0 || !screen) {
        if (screen) {
            screen->AwardSticker(sticker, ui::AwardRule::DoubleFirstTime);
        } else {
            album.IncreaseStickerAmount(sticker.name);
        }
        SetDifficulty(difficulty + 1, false);
        return;
    }
    preventBookCatching = true;
    if (flybookComponent) {
        flybookComponent->enableControls = false;
    }
    if (SpawnerItems) {
        SpawnerItems->StopSpawningItems();
    }
    isShowingRewardPopup = true;
    if (raven) {
        raven->preventBookCatching = true;
    }
    isCollectingDisabled = true;
    if (pemmoComponent) {
        pemmoComponent->DisableBigColliders();
    }
    screen->AwardSticker(sticker, ui::AwardRule::DoubleFirstTime,
                         [self = platform::Ref<FlyingbookGame>(*this)] {
                             if (self) {
                                 self->afterRewardPopup();
                             }
                         });
}

void FlyingbookGame::afterRewardPopup() {
    preventBookCatching = false;
    if (flybookComponent) {
        flybookComponent->enableControls = true;
    }
    if (SpawnerItems) {
        SpawnerItems->StartSpawningItems(false);
    }
    if (raven) {
        raven->preventBookCatching = false;
    }
    isShowingRewardPopup = false;
    isCollectingDisabled = false;
    if (pemmoComponent) {
        pemmoComponent->EnableBigColliders();
    }
    // The test reads the level just finished. After level 0 the hero is still hidden, so no timer
    // is started for him; SetDifficulty(1) below begins his run-in, which starts the timer itself
    // when its prowl ends.
    if (difficulty > 0) {
        StartWaitOrScratchTimer();
    }
    SetDifficulty(difficulty + 1, false);
    if (StickerPopup) {
        StickerPopup->setActive(false);
    }
}

void FlyingbookGame::GameContinueAfterStickerPopup() {
    preventBookCatching = false;
    if (flybookComponent) {
        flybookComponent->enableControls = true;
    }
    if (SpawnerItems) {
        SpawnerItems->StartSpawningItems(false);
    }
    if (raven) {
        raven->preventBookCatching = false;
    }
    isShowingRewardPopup = false;
    isCollectingDisabled = false;
    if (difficulty > 0) {
        StartWaitOrScratchTimer();
    }
    SetDifficulty(difficulty + 1, false);
}

// --- The state machine ----------------------------------------------------------------------

void FlyingbookGame::SetState(State state) {
    // A turn cannot be interrupted from here: while TurnLeft or TurnRight is current, requests are
    // dropped, and the end callback in runLeft or runRight writes currentState directly to get
    // past this test. Callers therefore cannot assume that the state they asked for has been
    // entered.
    if (state == currentState || IsTurning(currentState)) {
        return;
    }
    lastAnimation.kill();
    Pemmo* hero = pemmoComponent.get();
    const platform::Ref<FlyingbookGame> self(*this);
    switch (state) {
        case State::RunLeft:
        case State::RunRight: {
            const float speed = walkDuration * difficultyPemmoSpeedMultiplier;
            const bool left = state == State::RunLeft;
            const bool turnFirst =
                left ? (currentState == State::RunRight || currentState == State::JumpingRight)
                     : (currentState == State::RunLeft || currentState == State::JumpingLeft);
            if (left) {
                runLeft(speed, turnFirst);
            } else {
                runRight(speed, turnFirst);
            }
            return;
        }
        case State::JumpingLeft:
        case State::JumpingRight: {
            const bool left = state == State::JumpingLeft;
            currentState = state;
            if (hero != nullptr) {
                // A jump cut off by a catch reports completed as false; without the test its
                // callback would put him back to running in the middle of the catch.
                auto done = [self, left](bool completed) {
                    if (self && completed) {
                        self->SetState(left ? State::RunLeft : State::RunRight);
                    }
                };
                if (left) {
                    hero->JumpLeft(done);
                } else {
                    hero->JumpRight(done);
                }
            }
            return;
        }
        case State::CatchLeft:
        case State::CatchRight: {
            const bool left = state == State::CatchLeft;
            currentState = state;
            // How far away the book is decides where the catch jump begins: 3 units or more start
            // it at progress 0, 1.5 units at 0.25 and no distance at 0.5. With no book to measure,
            // the value stays 3 and the whole jump plays.
            float distance = 3.0f;
            if (hero != nullptr && workbookObject) {
                distance = (workbookObject->transform().position() - hero->transform().position())
                               .length();
                hero->StopMovement();
            }
            showBook(false);
            BookCaught(true);
            if (hero != nullptr) {
                auto done = [self, left](bool) {
                    // The follow-up comes 1.5 seconds after the jump ends, whether it ran out or
                    // was cut off, so the book is released even when another animation takes over.
                    services::Timing::Instance().CallAction(1.5f, [self, left] {
                        if (self) {
                            self->catchFollowUp(left);
                        }
                    });
                };
                if (left) {
                    hero->JumpCatchLeft(done);
                } else {
                    hero->JumpCatchRight(done);
                }
                // A close book skips the first half of the jump.
                hero->SetCurrentAnimationProgress(0.5f -
                                                  0.5f * std::clamp(distance / 3.0f, 0.0f, 1.0f));
            }
            return;
        }
        case State::ChairJump:
            currentState = state;
            if (hero != nullptr) {
                // A completed jump without a catch ends in the fall. One cut off by ChairJumpBook
                // does not, because that state has its own way to the fall through chairFollowUp.
                hero->ChairJump([self](bool completed) {
                    if (self && completed) {
                        self->StoolProcedureFallingStage();
                    }
                });
            }
            return;
        case State::ChairJumpBook:
            currentState = state;
            if (hero != nullptr) {
                hero->StopMovement();
            }
            showBook(false);
            if (hero != nullptr) {
                hero->ChairJumpBook([self](bool) {
                    if (!self) {
                        return;
                    }
                    self->BookCaught(true);
                    services::Timing::Instance().CallAction(1.5f, [self] {
                        if (self) {
                            self->chairFollowUp();
                        }
                    });
                });
            }
            return;
        default:
            // States without a case of their own stop him and his animation. The caller must start
            // the new animation after SetState, or it would be stopped along with the old one.
            if (hero != nullptr) {
                hero->StopMovement();
                hero->StopAnimation();
            }
            currentState = state;
            return;
    }
}

// The turn's callback sets the state itself because SetState refuses changes during a turn. speed
// is captured when the turn begins, so a level change meanwhile does not affect this run. runRight
// is the same with the signs reversed, and the two should stay alike.
void FlyingbookGame::runLeft(float speed, bool turnFirst) {
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        currentState = State::RunLeft;
        return;
    }
    if (turnFirst) {
        hero->StopMovement();
        currentState = State::TurnLeft;
        hero->TurnLeft([self = platform::Ref<FlyingbookGame>(*this), speed](bool) {
            if (!self || !self->pemmoComponent) {
                return;
            }
            self->currentState = State::RunLeft;
            self->pemmoComponent->RunLeft();
            self->pemmoComponent->MoveInDirection(-speed, 0);
        });
        return;
    }
    currentState = State::RunLeft;
    hero->RunLeft();
    hero->MoveInDirection(-speed, 0);
}

void FlyingbookGame::runRight(float speed, bool turnFirst) {
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        currentState = State::RunRight;
        return;
    }
    if (turnFirst) {
        hero->StopMovement();
        currentState = State::TurnRight;
        hero->TurnRight([self = platform::Ref<FlyingbookGame>(*this), speed](bool) {
            if (!self || !self->pemmoComponent) {
                return;
            }
            self->currentState = State::RunRight;
            self->pemmoComponent->RunRight();
            self->pemmoComponent->MoveInDirection(speed, 0);
        });
        return;
    }
    currentState = State::RunRight;
    hero->RunRight();
    hero->MoveInDirection(speed, 0);
}

// --- Catching and releasing the book --------------------------------------------------------

void FlyingbookGame::BookCaught(bool byPemmo) {
    // Common to a catch by the hero and one by another catcher. It hides the book, blocks further
    // catches and empties the level's count; PemmoReleaseBook and RavenReleaseBook later lift the
    // block. With byPemmo false it also stops his waiting timer and leaves out his voice.
    caughtByPemmo = byPemmo;
    if (!byPemmo) {
        StopWaitOrScratchTimer();
    }
    showBook(false);
    preventBookCatching = true;
    bookCaught = true;
    difficultyWasReset = true;
    auto& random = platform::Random::shared();
    sounds().PauseMusic();
    sounds().PlaySFX(SoundEffectNames::DownhillFail1);
    if (byPemmo) {
        sounds().PlaySFX(random.range(0.0f, 100.0f) <= 50.0f
                             ? SoundEffectNames::DownhillVoCollectObjectLandV1
                             : SoundEffectNames::DownhillVoCollectObjectLandV2);
    }
    services::Timing::Instance().CallAction(
        2.8f, [self = platform::Ref<FlyingbookGame>(*this), byPemmo] {
            if (!self) {
                return;
            }
            // Under the pause screen the music waits for the child to resume.
            if (!self->isShowingPausePopup) {
                sounds().ResumeMusic();
            }
            if (byPemmo) {
                sounds().PlaySFX(platform::Random::shared().range(0.0f, 100.0f) <= 50.0f
                                     ? SoundEffectNames::DownhillVoFallV2
                                     : SoundEffectNames::BookBallFallVoice);
            }
        });
    SetDifficulty(difficulty, true);
}

void FlyingbookGame::PemmoReleaseBook() {
    // Sets the book free 0.8 units above the hero's position and sends it to a point 1.5 higher
    // and up to 0.99 to either side. bookCaught drops at once, but catching stays blocked for 1.5
    // seconds more; without that gap he could grab it again before it has flown clear.
    if (workbookObject && pemmo) {
        const platform::Vec3 at = pemmo->transform().position() + platform::Vec3{0, 0.8f, 0};
        workbookObject->transform().setPosition(at);
        showBook(true);
        if (flybookComponent) {
            flybookComponent->MoveToTarget(
                at +
                platform::Vec3{platform::Random::shared().range(0.0f, 1.98f) - 0.99f, 1.5f, 0});
        }
    }
    bookCaught = false;
    delay(1.5f, &FlyingbookGame::allowCatching);
}

void FlyingbookGame::RavenReleaseBook() {
    // This release aims for the world's centre and switches the book's colliders off on top of the
    // block. allowCatchingAfterRaven is the half that turns them on again, so the delay below
    // cannot use allowCatching instead.
    if (workbookObject && raven) {
        workbookObject->transform().setPosition(raven->transform().position());
    }
    showBook(true);
    if (flybookComponent) {
        flybookComponent->MoveToTarget({0, 0, 0});
        flybookComponent->DisableColliders();
    }
    bookCaught = false;
    delay(1.5f, &FlyingbookGame::allowCatchingAfterRaven);
}

void FlyingbookGame::allowCatching() {
    preventBookCatching = false;
}

void FlyingbookGame::allowCatchingAfterRaven() {
    preventBookCatching = false;
    if (flybookComponent) {
        flybookComponent->EnableColliders();
    }
}

void FlyingbookGame::FlyBookToCenter() {
    if (flybookComponent && bookResetPosition) {
        flybookComponent->MoveToTarget(bookResetPosition->transform().position());
    }
}

void FlyingbookGame::OnPemmoCollisionTrigger(platform::Collider2D& collider) {
    platform::SceneObject& thing = collider.object();
    platform::Log::info("Pemmo collided with object:" + thing.name());
    // The book carries the tag "Player". Other objects, and the book itself while catching is
    // blocked, go to the marker test, where a run into the leftmost or rightmost destination turns
    // him round. Returning here also leaves the contact unrecorded.
    if (!thing.compareTag("Player") || gameEnded || preventBookCatching) {
        const bool marker = (leftMostDestination && &thing == leftMostDestination.get()) ||
                            (rightMostDestination && &thing == rightMostDestination.get());
        if (marker && (currentState == State::RunLeft || currentState == State::RunRight)) {
            SetState(currentState == State::RunLeft ? State::RunRight : State::RunLeft);
            if (pemmo) {
                pemmo->transform().translate({-0.1f, 0, 0});
            }
        }
        return;
    }
    workbookCollider = collider;
    isPemmoCollidingWithBook = true;
    // During a waiting chain the contact is merely remembered; the chain calls QuickTryToCatch
    // when it reaches a point where he may jump, and that reads isPemmoCollidingWithBook.
    if (isPemmoWaiting) {
        return;
    }
    if (IsOnStoolAbleToCatchBook(currentState)) {
        SetState(State::ChairJumpBook);
    } else if (!IsBusy(currentState)) {
        SetState(currentState == State::RunRight || currentState == State::TurnRight ||
                         currentState == State::JumpingRight
                     ? State::CatchRight
                     : State::CatchLeft);
    }
}

void FlyingbookGame::OnPemmoCollisionTriggerEnd(platform::Collider2D& collider) {
    if (collider.object().compareTag("Player") && !gameEnded) {
        isPemmoCollidingWithBook = false;
    }
}

void FlyingbookGame::CheckForPemmoAndBookCollision() {
    // A trigger start comes once per contact, so one that began while he could not react is played
    // again from the stored collider. The stored reference outlasts the contact;
    // isPemmoCollidingWithBook tells whether it still holds.
    if (isPemmoCollidingWithBook && workbookCollider) {
        OnPemmoCollisionTrigger(*workbookCollider);
    }
}

bool FlyingbookGame::QuickTryToCatch(bool ignoreWaiting) {
    // ignoreWaiting lets the waiting chains catch while isPemmoWaiting is still set. A true result
    // means that a catch was asked for, and the stages then give up their next link. The side
    // comes from the current state; one that is not among the right-hand states listed below
    // catches to the left.
    if (!isPemmoCollidingWithBook || (!ignoreWaiting && isPemmoWaiting) || gameEnded ||
        preventBookCatching) {
        return false;
    }
    const State s = currentState;
    SetState(s == State::RunRight || s == State::TurnRight || s == State::JumpingRight ||
                     s == State::WaitTurnRight || s == State::ProwlingRight
                 ? State::CatchRight
                 : State::CatchLeft);
    return true;
}

// A book straight above him, and a missing book or hero, count as left.
void FlyingbookGame::ChaseTheBook() {
    SetState(bookIsToTheRight() ? State::RunRight : State::RunLeft);
}

// --- The frame tick -------------------------------------------------------------------------

bool FlyingbookGame::ShouldPemmoCatchTheBook(float dx, float v) const {
    // Applies while he runs and the cooldown is over. PemmoCatchesBook sets that to 1.5 to 2
    // seconds, so he does not jump again right after landing below the same book.
    return std::abs(dx) < jumpSensitivity && v < minDistanceToObjectToJump &&
           (currentState == State::RunLeft || currentState == State::RunRight) &&
           jumpCooldownTime <= 0;
}

void FlyingbookGame::PemmoCatchesBook() {
    SetState(currentState == State::RunLeft ? State::JumpingLeft : State::JumpingRight);
    jumpCooldownTime = platform::Random::shared().range(1.5f, 2.0f);
}

void FlyingbookGame::onTick() {
    if (!pemmo || !workbookObject) {
        return;
    }
    platform::Transform& hero = pemmo->transform();
    if (hero.position().x > pemmoRightPositionLimitHard) {
        platform::Vec3 p = hero.position();
        p.x = pemmoCliffResetPosition;
        hero.setPosition(p);
    }
    const platform::Vec3 heroAt = hero.position();
    const platform::Vec3 bookAt = workbookObject->transform().position();
    const float dx = bookAt.x - heroAt.x;
    const float v = std::abs((bookAt.y - heroAt.y) - heroAt.y);
    jumpCooldownTime -= engine().time().deltaTime();

    // Beyond the soft limit he is not steered by the book's position: he may jump at the book, or,
    // when running right, he begins a waiting chain whose last link sets him running again. The
    // branch is skipped once the game has ended with the book caught.
    if (heroAt.x > pemmoRightPositionLimit && !(gameEnded && preventBookCatching && bookCaught)) {
        if (ShouldPemmoCatchTheBook(dx, v)) {
            PemmoCatchesBook();
        } else if (currentState == State::RunRight && !isPemmoWaiting) {
            // The random routine is stopped first so that it cannot start a second chain on top of
            // this one; it is started again when the chain ends.
            StopWaitOrScratchTimer();
            ChooseWaitingAnimation([self = platform::Ref<FlyingbookGame>(*this)] {
                if (self) {
                    self->CheckForPemmoAndBookCollision();
                    self->StartWaitOrScratchTimer();
                }
            });
        }
        return;
    }
    if (!gameEnded && !preventBookCatching && !isPemmoWaiting && !bookCaught) {
        const platform::Pointer* press = engine().input().primary();
        // Starts the round on the first press, provided the interface did not claim it and it is
        // not on the pause button. The papers begin here too. gameStarted then stays set until
        // EndGame or DefaultSettings clears it.
        if (!gameStarted && press != nullptr && press->wentDown && !press->claimed &&
            !(screen && screen->IsOnPauseButton(press->position))) {
            if (auto* body = workbookObject->getComponent<platform::PhysicsBody>()) {
                body->setBodyType(platform::BodyType::Dynamic);
            }
            if (paperSpawner) {
                paperSpawner->object().setActive(true);
            }
            gameStarted = true;
        }
        if (ShouldPemmoCatchTheBook(dx, v)) {
            PemmoCatchesBook();
        } else if (std::abs(dx) < jumpSensitivity && v < minDistanceToObjectToJump &&
                   (currentState == State::Balance || currentState == State::ChairWatch)) {
            // Leaving Balance or ChairWatch cuts off the chain of StartStoolProcedure, whose
            // callbacks then stop at their completed test; the fall is reached from this jump
            // instead, and not a second time from the chain.
            SetState(State::ChairJump);
        } else if (currentState == State::RunLeft && dx > directionChangeSensitivity) {
            // directionChangeSensitivity is a dead zone. With a value of 1, say, the book must be
            // more than 1 unit to the other side before he turns, which keeps him from turning to
            // and fro below a hovering book.
            SetState(State::RunRight);
        } else if (currentState == State::RunRight && dx < -directionChangeSensitivity) {
            SetState(State::RunLeft);
        }
        return;
    }
    // Beside the reward popup he idles, but only where he can be seen: a chain started on the
    // hidden hero would cut into his run-in later.
    if (isShowingRewardPopup && !IsWaiting(currentState) && !IsBusy(currentState) &&
        pemmo->activeSelf()) {
        PemmoWaitOrScratchImmediately();
    }
}

// --- Pause, tutorial, effects ---------------------------------------------------------------

void FlyingbookGame::PauseGame() {
    // A static body holds the book where it is. The menu follows 0.15 seconds later, and
    // showPauseMenu tests the flag again, so a pause lifted within that time opens no menu.
    // Pausing is refused during a reward popup because both switch enableControls, and the first
    // to end would restore it under the other.
    if (isShowingPausePopup || isShowingRewardPopup) {
        return;
    }
    isShowingPausePopup = true;
    if (flybookComponent) {
        flybookComponent->enableControls = false;
    }
    if (workbookObject) {
        if (auto* body = workbookObject->getComponent<platform::PhysicsBody>()) {
            body->setBodyType(platform::BodyType::Static);
        }
    }
    sounds().PauseMusic();
    delay(0.15f, &FlyingbookGame::showPauseMenu);
}

void FlyingbookGame::showPauseMenu() {
    if (isShowingPausePopup && screen) {
        screen->ShowPauseMenu();
    }
}

void FlyingbookGame::UnpauseGame() {
    // Controls come back 0.15 seconds after the menu closes, so a finger still down from the menu
    // does not pull the book at once. enableControlsAfterPause does nothing if the game has been
    // paused again meanwhile.
    if (!isShowingPausePopup) {
        return;
    }
    isShowingPausePopup = false;
    if (screen) {
        screen->HidePauseMenu();
    }
    engine().time().setTimeScale(1);
    if (workbookObject) {
        if (auto* body = workbookObject->getComponent<platform::PhysicsBody>()) {
            body->setBodyType(platform::BodyType::Dynamic);
        }
    }
    delay(0.15f, &FlyingbookGame::enableControlsAfterPause);
}

void FlyingbookGame::enableControlsAfterPause() {
    if (flybookComponent && !isShowingPausePopup) {
        flybookComponent->enableControls = true;
    }
}

void FlyingbookGame::ShowTutorialHand() {
    if (tutorialHandPrefab == nullptr) {
        return;
    }
    platform::SceneObject& hand = engine().instantiate(
        *tutorialHandPrefab, {.parent = tutorialHandParent ? tutorialHandParent.get() : nullptr,
                              .position = {},
                              .eulerAngles = {}});
    tutorialHand = hand;
    if (auto* renderer = hand.getComponent<platform::SpriteRenderer>()) {
        renderer->setSortingOrder(50);
    }
    if (auto* gesture = hand.getComponent<ui::TutorialHand>()) {
        gesture->Init(1);
    }
}

void FlyingbookGame::HideTutorialHand() {
    if (tutorialHand) {
        tutorialHand->setActive(false);
    }
}

void FlyingbookGame::SpawnParticleEffectPaperCollected(platform::Vec3 position) {
    // The pool may give no object, and then the effect is simply left out. A pooled object can
    // still stand where it was last used, so its position is set at each use.
    if (FXPaperCollected != nullptr) {
        if (platform::SceneObject* fx =
                services::ObjectsPooling::GetNextObject(*FXPaperCollected, true)) {
            fx->transform().setPosition(position);
        }
    }
}

void FlyingbookGame::SpawnParticleEffectWrongPaperCollected(platform::Vec3 position) {
    if (FXWrongPaperCollected != nullptr) {
        if (platform::SceneObject* fx =
                services::ObjectsPooling::GetNextObject(*FXWrongPaperCollected, true)) {
            fx->transform().setPosition(position);
        }
    }
}

void FlyingbookGame::SpawnParticleEffectBookMagic() {
    if (FXBookMagic == nullptr || !workbookObject) {
        return;
    }
    if (platform::SceneObject* fx = services::ObjectsPooling::GetNextObject(*FXBookMagic, true)) {
        fx->setParent(workbookObject.get(), false);
        fx->transform().setLocalPosition({-0.22f, -1.15f, 0});
        fx->transform().setLocalScale({1, 1, 1});
    }
}

void FlyingbookGame::EndGame() {
    gameEnded = true;
    gameStarted = false;
    if (SpawnerItems) {
        SpawnerItems->StopSpawningItems();
    }
    if (hudMenu) {
        hudMenu->setActive(false);
    }
    showBook(false);
    if (paperSpawner) {
        paperSpawner->object().setActive(false);
    }
    StopWaitOrScratchTimer();
}

void FlyingbookGame::PemmoOnLedge() {
    SetState(State::RunLeft);
}

// --- Helpers --------------------------------------------------------------------------------

void FlyingbookGame::delay(float seconds, void (FlyingbookGame::*action)()) {
    // The lambda holds a Ref and not a bare pointer, so when the game is destroyed before the time
    // is up, the test fails and nothing is called.
    services::Timing::Instance().CallAction(seconds,
                                            [self = platform::Ref<FlyingbookGame>(*this), action] {
                                                if (self) {
                                                    (self.get()->*action)();
                                                }
                                            });
}

bool FlyingbookGame::bookIsToTheRight() const {
    return pemmo && workbookObject &&
           workbookObject->transform().position().x - pemmo->transform().position().x > 0;
}

bool FlyingbookGame::bookStandsStill() const {
    return flybookComponent && flybookComponent->bookStandsStill;
}

platform::Vec2 FlyingbookGame::HudCornerWorld() const {
    const auto* camera = object().getComponent<platform::Camera>();
    // Becomes the lower right corner of the HUD parts. y grows downwards, so the largest x and y
    // over their corners give it: parts ending at (200, 80) and (150, 120) yield (200, 120). Parts
    // that are not active are left out.
    platform::Vec2 corner{-1.0f, -1.0f};  // screen pixels, y down
    const platform::Component* parts[] = {progressIndicator.get(), symbolCell.get()};
    for (const platform::Component* part : parts) {
        if (part == nullptr || !part->object().activeInHierarchy()) {
            continue;
        }
        if (const auto* rect = part->object().getComponent<platform::RectTransform>()) {
            platform::Vec2 corners[4];
            platform::Canvas::screenCorners(*rect, corners);
            for (const platform::Vec2& c : corners) {
                corner = {std::max(corner.x, c.x), std::max(corner.y, c.y)};
            }
        }
    }
    if (camera == nullptr || corner.y < 0.0f) {
        // There is no camera, or nothing was measured and corner.y still has its start value of
        // -1. The result lies far out to the upper left, so no point of play is both left of it
        // and above it.
        return {-1e9f, 1e9f};
    }
    return camera->screenToWorldPoint({corner.x, corner.y, 0}).xy();
}

float FlyingbookGame::bookX() const {
    return workbookObject ? workbookObject->transform().position().x : 0.0f;
}

float FlyingbookGame::bookY() const {
    return workbookObject ? workbookObject->transform().position().y : 0.0f;
}

void FlyingbookGame::showBook(bool shown) {
    if (workbookObject) {
        workbookObject->setActive(shown);
    }
}

void FlyingbookGame::setHeroShown(bool shown) {
    if (pemmo) {
        pemmo->setActive(shown);
    }
}

void FlyingbookGame::setRavenShown(bool shown) {
    if (raven) {
        raven->object().setActive(shown);
    }
}

// --- The hero's chains ----------------------------------------------------------------------
// Each link starts the next from the completion of its animation. Links marked "either way"
// go on when their animation is cut off too; the others stop there.

float FlyingbookGame::WaitingThreshold(float timer, bool bookHigh, bool inCatchSight,
                                       bool standsStill) {
    // The random roll must exceed this value. After 2 seconds it is 1 - 0.2 = 0.8; a high book
    // makes that 1 - 1 = 0, and a high, still one 1 - 5 = -4, which a roll of 0 or more passes. In
    // catch sight 0.85 is added: 1.65 at 2 seconds, out of reach for a roll up to 1.
    return (inCatchSight ? 0.85f : 0.0f) + 1.0f -
           (timer / 10.0f) * (bookHigh ? 5.0f : 1.0f) * (standsStill ? 5.0f : 1.0f);
}

void FlyingbookGame::StartWaitOrScratchTimer() {
    // Carries on with a kept routine, or makes a new one when there is none or it has finished.
    // Stopping it before the start keeps a single copy running when this is called twice.
    if (!pemmoWaitOrScratchCoroutine.valid() || pemmoWaitOrScratchCoroutine.finished()) {
        pemmoWaitOrScratchCoroutine = PemmoWaitOrScratchRandomly();
    }
    // A kept routine goes on after the wait it was in; that wait is abandoned.
    stopRoutine(pemmoWaitOrScratchCoroutine);
    startRoutine(pemmoWaitOrScratchCoroutine);
}

// Drops the routine, so the next start begins with a fresh timer. It clears isPemmoWaiting as
// well, which the procedures that take over the hero rely on. An animation that is playing goes
// on, and its callback can still arrive.
void FlyingbookGame::StopWaitOrScratchTimer() {
    if (pemmoWaitOrScratchCoroutine.valid()) {
        stopRoutine(pemmoWaitOrScratchCoroutine);
    }
    pemmoWaitOrScratchCoroutine = {};
    isPemmoWaitingRoutineRunning = false;
    isPemmoWaiting = false;
}

platform::Routine FlyingbookGame::PemmoWaitOrScratchRandomly() {
    isPemmoWaitingRoutineRunning = true;
    float timer = 0;
    auto& random = platform::Random::shared();
    while (true) {
        if (gameEnded) {
            co_return;
        }
        timer += engine().time().deltaTime();
        const float waitingRoll = random.value();
        const bool isBookHigh = bookY() > 2.5f;
        const bool isBookInPemmoCatchSight = bookY() < 1.15f && bookX() < 6.0f;
        const float threshold =
            WaitingThreshold(timer, isBookHigh, isBookInPemmoCatchSight, bookStandsStill());
        bool waitingStart = waitingRoll > threshold;
        if (!waitingStart) {
            co_await platform::WaitSeconds{0.2f};
            continue;
        }
        // SetState drops requests during a turn, so a chain started then would play its animation
        // while the state stays on the turn. None is the state before he has come in. The roll is
        // held until he has left both.
        while (currentState == State::None || IsTurning(currentState)) {
            co_await platform::WaitSeconds{0.2f};
            if (gameEnded) {
                co_return;
            }
        }
        timer = 0;
        waitingStart = false;
        startRandomChain();
        // Checked each frame here rather than by a waiting condition: no lambda lives in a
        // routine's frame.
        while (!animationEnded) {
            co_await platform::NextFrame{};
        }
        co_await platform::WaitSeconds{0.2f};
    }
}

void FlyingbookGame::startRandomChain() {
    animationEnded = false;
    ChooseWaitingAnimation([self = platform::Ref<FlyingbookGame>(*this)] {
        if (self) {
            self->animationEnded = true;
            self->QuickTryToCatch(true);
        }
    });
}

void FlyingbookGame::runInProwl() {
    // SetState stops the run begun in PemmoProwlingStart, and then he prowls. When the prowl ends,
    // either way, the block on catching is lifted, he goes after the book and the waiting timer
    // starts.
    SetState(State::ProwlingRight);
    if (Pemmo* hero = pemmoComponent.get()) {
        hero->ProwlRight([self = platform::Ref<FlyingbookGame>(*this)](bool) {
            if (!self) {
                return;
            }
            self->preventBookCatching = false;
            self->ChaseTheBook();
            self->StartWaitOrScratchTimer();
        });
    }
}

void FlyingbookGame::PemmoWaitOrScratchImmediately() {
    StopWaitOrScratchTimer();
    if (gameEnded || IsWaiting(currentState)) {
        return;
    }
    isPemmoWaitingRoutineRunning = true;
    ChooseWaitingAnimation([self = platform::Ref<FlyingbookGame>(*this)] {
        if (self) {
            self->QuickTryToCatch(true);
        }
    });
}

void FlyingbookGame::ChooseWaitingAnimation(Callback onAnimationEnded) {
    isPemmoWaiting = true;
    const float r = platform::Random::shared().value();
    Callback end = [self = platform::Ref<FlyingbookGame>(*this),
                    onAnimationEnded = std::move(onAnimationEnded)] {
        if (!self) {
            return;
        }
        // This must be cleared first: the callback of the ledge chain in onTick calls
        // CheckForPemmoAndBookCollision, and OnPemmoCollisionTrigger starts no catch while the
        // flag is set.
        self->isPemmoWaiting = false;
        if (onAnimationEnded) {
            onAnimationEnded();
        }
    };
    // With r spread evenly over 0 to 1, after a wait or a scratch he waits in 10 of 100 cases,
    // scratches in 10 and prowls in 80; after a prowl it is 46, 46 and 8. Two prowls in a row are
    // therefore rare.
    const float waitBelow = lastWaitWasProwl ? 0.46f : 0.1f;
    const float scratchBelow = lastWaitWasProwl ? 0.92f : 0.2f;
    if (r < waitBelow) {
        lastWaitWasProwl = false;
        WaitingProcedureStage1(std::move(end));
    } else if (r < scratchBelow) {
        lastWaitWasProwl = false;
        ScratchProcedureStage1(std::move(end));
    } else {
        lastWaitWasProwl = true;
        ProwlProcedure(std::move(end));
    }
}

void FlyingbookGame::WaitingProcedureStage1(Callback end) {
    // The stages lead from facing sideways to facing the camera to turning towards the book, and
    // the scratch chain has the same shape. end is handed from link to link and called by
    // turnThenRun; a chain that finishes in a catch does not call it, and neither does one that is
    // cut off.
    isPemmoWaiting = true;
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    // Either way on to stage 2.
    auto next = [self = platform::Ref<FlyingbookGame>(*this), end](bool) {
        if (self) {
            self->WaitingProcedureStage2(end);
        }
    };
    if (IsLookingLeft()) {
        SetState(State::WaitLeft);
        hero->WaitLeft(next);
    } else {
        SetState(State::WaitRight);
        hero->WaitRight(next);
    }
}

void FlyingbookGame::ScratchProcedureStage1(Callback end) {
    isPemmoWaiting = true;
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    auto next = [self = platform::Ref<FlyingbookGame>(*this), end](bool) {
        if (self) {
            self->ScratchProcedureStage2(end);
        }
    };
    if (IsLookingLeft()) {
        SetState(State::ScratchLeft);
        hero->ScratchLeft(next);
    } else {
        SetState(State::ScratchRight);
        hero->ScratchRight(next);
    }
}

void FlyingbookGame::WaitingProcedureStage2(Callback end) {
    isPemmoWaiting = true;
    SetState(State::Wait);
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    // A cut-off animation stops the chain here. A still book gets the reversed animation and
    // another look in afterReversed; a moving one is caught if he touches it, otherwise he turns
    // after it in stage 3.
    hero->Wait([self = platform::Ref<FlyingbookGame>(*this), end](bool completed) {
        if (!self || !completed || !self->pemmoComponent) {
            return;
        }
        if (self->bookStandsStill()) {
            self->pemmoComponent->WaitReversed([self, end](bool done) {
                if (self && done) {
                    self->afterReversed(false, end);
                }
            });
        } else if (!self->QuickTryToCatch(true)) {
            self->WaitingProcedureStage3(end);
        }
    });
}

void FlyingbookGame::ScratchProcedureStage2(Callback end) {
    isPemmoWaiting = true;
    SetState(State::Scratch);
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    hero->Scratch([self = platform::Ref<FlyingbookGame>(*this), end](bool completed) {
        if (!self || !completed || !self->pemmoComponent) {
            return;
        }
        if (self->bookStandsStill()) {
            self->pemmoComponent->ScratchReversed([self, end](bool done) {
                if (self && done) {
                    self->afterReversed(true, end);
                }
            });
        } else if (!self->QuickTryToCatch(true)) {
            self->ScratchProcedureStage3(end);
        }
    });
}

void FlyingbookGame::afterReversed(bool scratch, Callback end) {
    // The catch is tried first, whatever the book does. If the book still rests he stays idle,
    // with an even chance of waiting or scratching whichever he did before; if it moves, scratch
    // picks the turn that fits the animation just shown.
    const bool caught = QuickTryToCatch(true);
    if (bookStandsStill()) {
        if (caught) {
            return;  // the catch ends the chain, without its end callback
        }
        isPemmoWaiting = true;
        if (platform::Random::shared().value() < 0.5f) {
            WaitingProcedureStage2(std::move(end));
        } else {
            ScratchProcedureStage2(std::move(end));
        }
        return;
    }
    if (!caught) {
        if (scratch) {
            ScratchProcedureStage3(std::move(end));
        } else {
            WaitingProcedureStage3(std::move(end));
        }
    }
}

void FlyingbookGame::WaitingProcedureStage3(Callback end) {
    turnThenRun(State::WaitTurnRight, &Pemmo::WaitTurnRight, State::WaitTurnLeft,
                &Pemmo::WaitTurnLeft, std::move(end));
}

void FlyingbookGame::ScratchProcedureStage3(Callback end) {
    turnThenRun(State::ScratchTurnRight, &Pemmo::ScratchTurnRight, State::ScratchTurnLeft,
                &Pemmo::ScratchTurnLeft, std::move(end));
}

void FlyingbookGame::turnThenRun(State rightState, Turn turnRight, State leftState, Turn turnLeft,
                                 Callback end) {
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    // He turns towards the book, then runs after it.
    const bool right = bookIsToTheRight();
    // right is fixed before the turn, so he runs the way he turned even when the book has crossed
    // over meanwhile; onTick can correct that later. end comes after SetState because
    // QuickTryToCatch, called from it, picks the side by the current state.
    auto run = [self = platform::Ref<FlyingbookGame>(*this), end, right](bool completed) {
        if (!self || !completed) {
            return;
        }
        self->SetState(right ? State::RunRight : State::RunLeft);
        if (end) {
            end();
        }
    };
    SetState(right ? rightState : leftState);
    (hero->*(right ? turnRight : turnLeft))(run);
}

void FlyingbookGame::ProwlProcedure(Callback end) {
    isPemmoWaiting = true;
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    // Fixed at the start for the callback too: he goes on running the way he prowled, without
    // regard to the book's side.
    const bool left = IsLookingLeft();
    auto run = [self = platform::Ref<FlyingbookGame>(*this), end, left](bool completed) {
        if (!self || !completed) {
            return;
        }
        self->SetState(left ? State::RunLeft : State::RunRight);
        if (end) {
            end();
        }
    };
    if (left) {
        SetState(State::ProwlingLeft);
        hero->ProwlLeft(run);
    } else {
        SetState(State::ProwlingRight);
        hero->ProwlRight(run);
    }
}

platform::Routine FlyingbookGame::PemmoProwlingStart() {
    // Written directly and not through SetState, so the run begins even if a turn was current;
    // from ProwlingRight a run to the right needs no turn. Catching stays blocked until the
    // callback in runInProwl.
    currentState = State::ProwlingRight;
    preventBookCatching = true;
    SetState(State::RunRight);
    co_await platform::WaitSeconds{1.0f};
    runInProwl();
    co_await platform::WaitSeconds{0.5f};
    sounds().PlaySFX(SoundEffectNames::DownhillVoCollectObjectLandV1);
}

// After a catch he lets the book go, prowls, scratches at the side and then towards the camera,
// prowls to the book's side and at last catches or chases it. The lambdas stand in reverse order
// because each one captures the link that follows it. isPemmoWaiting is set for the chain and
// cleared when the last prowl completes, so a contact in between starts no catch.
void FlyingbookGame::catchFollowUp(bool left) {
    PemmoReleaseBook();
    SetState(left ? State::ProwlingLeft : State::ProwlingRight);
    isPemmoWaiting = true;
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    const platform::Ref<FlyingbookGame> self(*this);
    auto lastProwl = [self](bool completed) {
        if (!self || !completed) {
            return;
        }
        self->isPemmoWaiting = false;
        if (!self->QuickTryToCatch(true)) {
            self->ChaseTheBook();
        }
    };
    auto scratched = [self, lastProwl](bool completed) {
        if (!self || !completed || !self->pemmoComponent) {
            return;
        }
        if (self->bookIsToTheRight()) {
            self->SetState(State::ProwlingRight);
            self->pemmoComponent->ProwlRight(lastProwl);
        } else {
            self->SetState(State::ProwlingLeft);
            self->pemmoComponent->ProwlLeft(lastProwl);
        }
        self->StartWaitOrScratchTimer();
    };
    auto sideScratched = [self, scratched](bool completed) {
        if (!self || !completed || !self->pemmoComponent) {
            return;
        }
        self->SetState(State::Scratch);
        self->pemmoComponent->Scratch(scratched);
    };
    // Either way from the first prowl into the scratch.
    auto prowled = [self, left, sideScratched](bool) {
        if (!self || !self->pemmoComponent) {
            return;
        }
        self->SetState(left ? State::ScratchLeft : State::ScratchRight);
        if (left) {
            self->pemmoComponent->ScratchLeft(sideScratched);
        } else {
            self->pemmoComponent->ScratchRight(sideScratched);
        }
    };
    if (left) {
        hero->ProwlLeft(prowled);
    } else {
        hero->ProwlRight(prowled);
    }
}

void FlyingbookGame::chairFollowUp() {
    PemmoReleaseBook();
    // SetState already starts a chair jump whose callback wants a completed animation. It is
    // started again here with a callback that goes to the fall either way, so he does not remain
    // on the stool when the jump is cut off.
    SetState(State::ChairJump);
    if (Pemmo* hero = pemmoComponent.get()) {
        hero->ChairJump([self = platform::Ref<FlyingbookGame>(*this)](bool) {
            if (self) {
                self->StoolProcedureFallingStage();
            }
        });
    }
}

void FlyingbookGame::StartStoolProcedure(Stool& stool) {
    // He climbs, balances, watches and falls, unless a jump at the book takes him out of the
    // balance or the watch. The stool's x is read at the top and he is moved there before the
    // gameEnded test. The stool object is destroyed last, once nothing here needs it.
    StopWaitOrScratchTimer();
    if (!pemmo) {
        return;
    }
    platform::Transform& hero = pemmo->transform();
    const float stoolX = stool.transform().position().x;
    platform::Vec3 p = hero.position();
    p.x = stoolX;
    hero.setPosition(p);
    if (gameEnded) {
        return;
    }
    Pemmo* component = pemmoComponent.get();
    const platform::Ref<FlyingbookGame> self(*this);
    // Either way from the climb into the balance; the balance must complete.
    auto balanced = [self](bool) {
        if (!self || !self->pemmoComponent) {
            return;
        }
        self->SetState(State::Balance);
        self->pemmoComponent->Balance([self](bool completed) {
            if (!self || !completed || !self->pemmoComponent) {
                return;
            }
            self->pemmoComponent->EnableStoolCollider();
            self->SetState(State::ChairWatch);
            self->pemmoComponent->ChairWatch([self](bool watched) {
                if (self && watched) {
                    self->StoolProcedureFallingStage();
                }
            });
        });
    };
    // Compared after he was put on the stool, as designed: the right-hand climb is the one seen.
    if (stoolX - hero.position().x > 2.0f) {
        SetState(State::BalanceLeft);
        if (component != nullptr) {
            component->BalanceLeft(balanced);
        }
        hero.translate({0.34f, 0, 0});
    } else {
        SetState(State::BalanceRight);
        if (component != nullptr) {
            component->BalanceRight(balanced);
        }
        hero.translate({-0.13f, 0, 0});
    }
    engine().destroy(stool.object());
}

void FlyingbookGame::StoolProcedureFallingStage() {
    // The big colliders stay off from here through the standing up, until the end of the brushing
    // in TrippedStandupProcedureStage1 turns them on again. A new way out of the fall has to do
    // the same.
    if (Pemmo* hero = pemmoComponent.get()) {
        hero->DisableBigColliders();
    }
    SetState(State::FallRight);
    services::Timing::Instance().CallAction(
        0.2f, [] { sounds().PlaySFX(SoundEffectNames::BookBallFall); });
    services::Timing::Instance().CallAction(
        0.7f, [] { sounds().PlaySFX(SoundEffectNames::DownhillVoFallV2); });
    if (Pemmo* hero = pemmoComponent.get()) {
        hero->FallRight([self = platform::Ref<FlyingbookGame>(*this)](bool) {
            if (self) {
                self->TrippedStandupProcedureStage1(true);
            }
        });
    }
}

void FlyingbookGame::TrippedStandupProcedureStage1(bool standupRight) {
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    sounds().PlaySFX(SoundEffectNames::BookBallStandup);
    const platform::Ref<FlyingbookGame> self(*this);
    // turned(true) builds the callback for the right-hand turn and turned(false) the one for the
    // left. It sets him running, takes up a contact that is still recorded and starts the waiting
    // timer, which the ball and stool procedures stopped.
    auto turned = [self](bool right) {
        return [self, right](bool) {
            if (!self) {
                return;
            }
            self->SetState(right ? State::RunRight : State::RunLeft);
            self->CheckForPemmoAndBookCollision();
            self->StartWaitOrScratchTimer();
        };
    };
    auto brushed = [self, turned](bool) {
        if (!self || !self->pemmoComponent) {
            return;
        }
        self->pemmoComponent->EnableBigColliders();
        if (self->bookIsToTheRight()) {
            self->SetState(State::BallTurnRight);
            self->pemmoComponent->BallTurnRight(turned(true));
        } else {
            self->SetState(State::BallTurnLeft);
            self->pemmoComponent->BallTurnLeft(turned(false));
        }
    };
    auto stoodUp = [self, brushed](bool) {
        if (!self || !self->pemmoComponent) {
            return;
        }
        self->SetState(State::BrushOff);
        sounds().PlaySFX(SoundEffectNames::BookBallCleanpants);
        self->pemmoComponent->Brushoff(brushed);
    };
    if (standupRight) {
        SetState(State::StandUpRight);
        hero->StandupRight(stoodUp);
    } else {
        SetState(State::StandUpLeft);
        hero->StandupLeft(stoodUp);
    }
}

void FlyingbookGame::StartBallProcedure(platform::SceneObject& ball) {
    if (gameEnded) {
        return;
    }
    StopWaitOrScratchTimer();
    activeBall = ball;
    ball.setActive(false);
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    hero->DisableBigColliders();
    sounds().PlaySFX(SoundEffectNames::BookBallStep);
    sounds().PlaySFX(SoundEffectNames::BookBallFallVoice);
    services::Timing::Instance().CallAction(
        0.4f, [] { sounds().PlaySFX(SoundEffectNames::BookBallFall); });
    const platform::Ref<FlyingbookGame> self(*this);
    // The side has to be read before SetState, since BallTrippedLeft is not among the states
    // IsLookingLeft knows. It also decides which way he stands up.
    if (IsLookingLeft()) {
        SetState(State::BallTrippedLeft);
        if (pemmoComponent) {
            pemmoComponent->BallLeft([self](bool) {
                if (self) {
                    self->TrippedStandupProcedureStage1(false);
                }
            });
        }
    } else {
        SetState(State::BallTrippedRight);
        if (pemmoComponent) {
            pemmoComponent->BallRight([self](bool) {
                if (self) {
                    self->TrippedStandupProcedureStage1(true);
                }
            });
        }
    }
}

void FlyingbookGame::StartBasketProcedure(platform::SceneObject& basket) {
    if (gameEnded) {
        return;
    }
    StopWaitOrScratchTimer();
    activeBasket = basket;
    basket.setActive(false);
    services::Timing::Instance().CallAction(
        0.1f, [] { sounds().PlaySFX(SoundEffectNames::DownhillVoJumpV2); });
    Pemmo* hero = pemmoComponent.get();
    if (hero == nullptr) {
        return;
    }
    // After the trip, completed or not, he moves to the left until BasketRunOff finds him beyond x
    // = -9. The dance collider goes on here and is turned off by that routine, so the two belong
    // together.
    auto dance = [self = platform::Ref<FlyingbookGame>(*this)](bool) {
        if (!self || !self->pemmoComponent) {
            return;
        }
        self->SetState(State::BasketTrippedFinal);
        self->pemmoComponent->BasketFinal();
        self->pemmoComponent->MoveInDirection(-3.5f, 0);
        self->pemmoComponent->EnableBasketDanceCollider();
        self->startRoutine(self->BasketRunOff());
    };
    if (IsLookingLeft()) {
        SetState(State::BasketTrippedLeft);
        if (pemmoComponent) {
            pemmoComponent->BasketLeft(dance);
        }
    } else {
        SetState(State::BasketTrippedRight);
        if (pemmoComponent) {
            pemmoComponent->BasketRight(dance);
        }
    }
}

platform::Routine FlyingbookGame::BasketRunOff() {
    sounds().PlaySFX(SoundEffectNames::DownhillVoFallV1);
    // Looks every 0.05 seconds until he is left of x = -9, or gone, and then waits 0.8 seconds
    // more. SetState brings him back from there; BasketTrippedFinal is no leftward run or jump, so
    // no turn is played first.
    while (pemmo && pemmo->transform().position().x >= -9.0f) {
        co_await platform::WaitSeconds{0.05f};
    }
    co_await platform::WaitSeconds{0.8f};
    SetState(State::RunRight);
    if (pemmoComponent) {
        pemmoComponent->DisableBasketDanceCollider();
    }
    CheckForPemmoAndBookCollision();
    StartWaitOrScratchTimer();
}

}  // namespace book
