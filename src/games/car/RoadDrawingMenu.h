#pragma once

#include <memory>
#include <optional>
#include <string>

#include "games/car/CarType.h"
#include "games/car/RoadDrawingCarLevelList.h"
#include "games/car/RoadDrawingMenuState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "ui/PausableGame.h"

namespace platform {
class SceneObject;
class Text;
struct Sprite;
}  // namespace platform
namespace ui {
class GameScreen;
class ProgressIndicator;
}  // namespace ui

namespace car {

class BoardBackground;
class RoadDrawingGame;

// The Car game's own menu: the child picks a car (the ones unlocked by the Car stickers owned)
// and a board background, then plays the car's series of boards. Finishing a series for the
// first time earns its sticker, unlocks the next car and picks the next background. It is the
// game screen's controller: it pauses the boards.
class RoadDrawingMenu : public platform::Component, public ui::PausableGame {
public:
    // Configured per scene.
    platform::Ref<ui::GameScreen> screen;  // pause screen, reward popup and progress
    platform::Ref<platform::SceneObject> menuUIObject;
    platform::Ref<platform::SceneObject> carSelectionUIObject;
    platform::Ref<platform::SceneObject> backgroundSelectionUIObject;
    platform::Ref<BoardBackground> backgroundObject;
    platform::Ref<platform::Text> albumCounterText;
    platform::Ref<platform::SceneObject> homeButton;
    platform::Ref<platform::SceneObject> HUDObject;
    platform::Ref<ui::ProgressIndicator> gameProgressIndicator;
    std::shared_ptr<const platform::Sprite> carButtonBackgroundUnlocked;
    std::shared_ptr<const platform::Sprite> carButtonBackgroundLocked;

    // Button handlers.
    void OnCarSelected();
    void OnBackgroundSelected();
    void OnCloseButtonPressed();
    void PauseGame() override;
    void UnpauseGame() override;

    // The index in the level list of the chosen car's level, -1 when it has none.
    int SelectedCarIndex() const;
    // Choosing a car by its button's name ("van", "cabrio", "jeep", "formula", else the car).
    void SelectCar(const std::string& buttonName);
    void SelectBackground(int index);

    RoadDrawingMenuState gameState() const { return gameState_; }
    int selectedBackground() const { return selectedBackground_; }
    car::CarType selectedCarType() const { return selectedCarType_; }
    int lastLevel() const { return lastLevel_; }
    const RoadDrawingCarLevelList& levelList() const { return levelList_; }
    RoadDrawingCarLevelList& levelList() { return levelList_; }

protected:
    void onCreate() override;

private:
    void SetMenuState(RoadDrawingMenuState state);
    void showState(RoadDrawingMenuState state);
    void refreshCarButtons();
    void refreshBackgroundButtons();
    void ShowCompletedGamesInHUD();
    void OnGameCompleted(platform::SceneObject& game);
    void onLevelRewarded();
    const RoadDrawingCarLevelList::RoadDrawingCarLevel* levelOf(car::CarType type) const;
    void showBackground();

    int selectedBackground_ = 0;
    car::CarType selectedCarType_ = car::CarType::Car;
    int lastLevel_ = 0;
    RoadDrawingMenuState gameState_ = RoadDrawingMenuState::CarSelection;
    platform::Ref<RoadDrawingGame> game;
    RoadDrawingCarLevelList levelList_;
};

}  // namespace car
