#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "games/house/HouseGameState.h"
#include "games/house/HouseItem.h"
#include "games/house/HouseRoom.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/ValueTween.h"
#include "ui/NewDifficultyReceiver.h"
#include "ui/PausableGame.h"

namespace stickers {
class StickerRewardPopupAnimationV2;
}
namespace ui {
class GameScreen;
}

namespace house {

class HouseGameDebugScreen;
class ObjectToFind;
class Room;

// The controller of the hide-and-seek game, on the main camera: it builds each level's rooms,
// picks the things and their hiding places, runs the opening (icons, bar, covered eyes), counts
// the finds, awards the stickers and starts the next level.
class HouseGame : public platform::Component,
                  public ui::PausableGame,
                  public ui::NewDifficultyReceiver {
public:
    // The controller of the scene, on the object tagged "MainCamera" (or null).
    static HouseGame* find(platform::Engine& engine);

    static constexpr float kIconWidth = 116.0f;  // canvas units
    static constexpr float kIconGap = 8.0f;
    static constexpr float kIconStep = kIconWidth / 2.0f + kIconGap;  // 66

    // --- Set by the code --------------------------------------------------------------------
    int Difficulty = 0;
    HouseGameState HouseGameCurrentState = HouseGameState::PregameItemsStage1;
    std::vector<HouseItem> ObjectsToFind;
    std::vector<HouseItem> ItemsFound;
    std::vector<HouseItem> BarItems;
    std::vector<HouseRoom> RoomsAvailable;
    // Ascending by room once the level is built: the arrows' order.
    std::vector<std::pair<HouseRoom, platform::Ref<Room>>> RoomsInstantiated;
    platform::Ref<Room> CurrentRoomScript;
    std::vector<platform::Ref<platform::SceneObject>> pregameSpawnedObjects;
    platform::Ref<platform::SceneObject> tutorialHand;
    float defaultTimeScale = 1.0f;
    float speededTimeScale = 15.0f;
    platform::Vec3 pregameStickersDefaultScale{1, 1, 1};
    bool firstInit = true;

    // --- Configured per scene ---------------------------------------------------------------
    HouseRoom DefaultRoom = HouseRoom::Fireplace;
    platform::Ref<const platform::ObjectTemplate> FireplacePrefab;
    platform::Ref<const platform::ObjectTemplate> DiningRoomPrefab;
    platform::Ref<const platform::ObjectTemplate> BedroomPrefab;
    platform::Ref<const platform::ObjectTemplate> BathroomPrefab;
    platform::Ref<const platform::ObjectTemplate> KitchenPrefab;
    platform::Ref<platform::SceneObject> CurrentRoomContainer;
    platform::Ref<platform::SceneObject> EyesOverlay;
    platform::Ref<platform::SceneObject> PhysicalRaycastBlocker;
    platform::Ref<platform::SceneObject> PauseMenu;
    platform::Ref<platform::SceneObject> ObjectsBarContainer;
    platform::Ref<const platform::ObjectTemplate> BookGUI;
    platform::Ref<const platform::ObjectTemplate> ButterflyGUI;
    platform::Ref<const platform::ObjectTemplate> FrogGUI;
    platform::Ref<const platform::ObjectTemplate> GhostGUI;
    platform::Ref<const platform::ObjectTemplate> ScarfGUI;
    platform::Ref<const platform::ObjectTemplate> ScissorsGUI;
    platform::Ref<const platform::ObjectTemplate> SocksGUI;
    platform::Color GUIObjectFoundColor = platform::Color::white();
    platform::Color GUIObjectNotFoundColor = platform::Color::white();
    platform::Ref<const platform::ObjectTemplate> OnItemCollectedPrefab;
    platform::Ref<const platform::ObjectTemplate> PregameBook;
    platform::Ref<const platform::ObjectTemplate> PregameButterfly;
    platform::Ref<const platform::ObjectTemplate> PregameFrog;
    platform::Ref<const platform::ObjectTemplate> PregameGhost;
    platform::Ref<const platform::ObjectTemplate> PregameScarf;
    platform::Ref<const platform::ObjectTemplate> PregameScissors;
    platform::Ref<const platform::ObjectTemplate> PregameSocks;
    platform::Ref<platform::SceneObject> PregameObjectsContainer;
    platform::Ref<platform::SceneObject> PregameOverlay;
    platform::Ref<platform::SceneObject> ArrowsContainer;
    platform::Ref<stickers::StickerRewardPopupAnimationV2> StickerRewardPopup;
    platform::Ref<platform::SceneObject> WhiteFlash;
    platform::Ref<platform::SceneObject> NextLevelPopup;
    platform::Ref<const platform::ObjectTemplate> TutorialHandPrefab;
    platform::Ref<platform::SceneObject> DebugScreen;
    platform::Ref<HouseGameDebugScreen> DebugScreenScript;
    platform::Ref<platform::SceneObject> DebugPhysicalRaycastBlocker;
    // The kit's screen around the game: pausing and the awards go through it.
    platform::Ref<ui::GameScreen> Screen;

    // --- Called from outside ----------------------------------------------------------------
    void Init();
    void SetNewDifficulty() override;
    void OnOverlayClicked();
    void OnArrowClicked(bool isLeftArrow);
    void ItemCollected(ObjectToFind& itemCollected, platform::Vec2 mousePos);
    void SetTutorialMoveObject();
    void SetTutorialOpenDoors();
    void SetTutorialDone(int tutorialStage);
    void PauseGame() override;
    void UnpauseGame() override;
    void OnDebugButtonPressed();
    void OnCloseDebugScreenPressed();
    void DebugScreenInit() {}
    void InitInteractableObjects();
    void InitInteractableObjects(HouseRoom room);

    // The room of that kind in this level, or null.
    Room* roomOf(HouseRoom room) const;
    // Rises with every level start, so that late callbacks of a level just left do nothing.
    int levelSerial() const { return levelSerial_; }

protected:
    // Created after the scene's interface, which it switches off and lays out.
    int executionOrder() const override { return 50; }
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The hand that shows a tutorial, made at its first use; the mode picks its gesture.
    void showTutorialHand(int gestureMode);
    // --- Level start ------------------------------------------------------------------------
    void DestroyCurrentRooms();
    void CreateRoom(HouseRoom room);
    void SortRooms();
    void SetCurrentRoom(HouseRoom room);
    int GetCurrentRoomIndex() const;
    HouseRoom GetRoomTypeByIndex(int index) const;
    void pickThings(int count);
    void hideThings();
    const platform::ObjectTemplate* roomTemplate(HouseRoom room) const;
    const platform::ObjectTemplate* slotTemplate(HouseItem item) const;
    const platform::ObjectTemplate* pregameTemplate(HouseItem item) const;

    // --- Opening ----------------------------------------------------------------------------
    void PregameItemsInit();
    platform::Routine DelayPregameItemsAnimation(float delay);
    platform::Routine PregameItemsAnimationStage1();
    platform::Routine PregameItemsAnimationStage3();
    void pregameIconFinished(int serial);
    void HandsOverlayProcedure();
    void SpawnObjectsToFind(std::function<void()> completed);
    void eyesUncovered(int serial);
    void OnGameStart();

    // --- Search -----------------------------------------------------------------------------
    void ItemCollectedAnimation(HouseItem item, platform::Vec2 mousePos, bool completesLevel);
    void InitObjectsToFindBar(const std::vector<HouseItem>& objectsToFind);
    void UpdateObjectsToFindBar();
    void SetBarItemFound(int barItemIndex, bool found);
    void SetActiveObjectsBar(bool active);
    void SetActiveRaycastBlocker(bool active);
    // `lastFind`: the find that completes the level (its popup fades to black).
    void ShowStickerRewardPopup(HouseItem itemCollected, bool lastFind,
                                std::function<void(bool)> onCompleted);
    void levelEnd(bool stickerPopupWasShown, int serial, bool completesLevel);
    void ShowLevelCompletePopup();
    void playVoiceLine();
    void setTimeScale(float scale);

    struct PendingAward {
        HouseItem item;
        bool lastFind;
        std::function<void(bool)> onCompleted;
    };
    void awardNext();

    platform::Random itemGenerator_;  // the things of a level are drawn from this one
    int levelSerial_ = 0;
    bool levelEnded_ = false;
    int finishedIcons_ = 0;
    bool openingCompleted_ = false;
    std::vector<float> pregameTargets_;  // where each icon of the row is heading, canvas units
    std::vector<platform::TweenHandle<platform::ValueTween<float>>> pregameMoves_;
    std::deque<PendingAward> pendingAwards_;
    bool awarding_ = false;
};

}  // namespace house
