/*
 * Runs the flow around the board: choosing a car or background, playing that car's list of boards,
 * and returning to the selection once its sticker is awarded. Picking a car starts the first
 * board; each completion event from the board then either starts the next one or leads to the
 * reward. `lastLevel_` holds the place in that list and feeds the progress bar. The position of a
 * car in the level list also serves as its sticker level and is compared with the number of
 * finished cars, so the list, the buttons and the sticker catalogue must share one order.
 */
#include "games/car/RoadDrawingMenu.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "games/car/BoardBackground.h"
#include "games/car/RoadDrawingGame.h"
#include "games/car/RoadDrawingGameProgressHelper.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InterfaceEvents.h"
#include "platform/toolkit/Text.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/Timing.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"
#include "ui/Menu.h"
#include "ui/ProgressIndicator.h"

namespace car {

using platform::Ref;
using platform::SceneObject;
using services::SoundEffectNames;

namespace {

constexpr float kLockedPicture = 0.3f;  // alpha of a background not yet unlocked

std::string lowercase(std::string text) {
    // `std::tolower` is undefined for negative values, so each character goes through `unsigned
    // char` first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void showChild(SceneObject& parent, std::size_t index, bool show) {
    // A button without this child is left as it is, so a decoration may be absent from the scene.
    if (index < parent.childCount()) {
        parent.child(index).setActive(show);
    }
}

}  // namespace

void RoadDrawingMenu::onCreate() {
    std::string error;
    std::optional<RoadDrawingCarLevelList> list =
        RoadDrawingCarLevelList::Load(engine().assets(), error);
    if (!list) {
        throw std::runtime_error("Cannot find RoadDrawingLevels asset from resources");
    }
    levelList_ = std::move(*list);
    // Starts on the newest unlocked background: with two cars finished, three are unlocked and
    // index 2 is selected.
    selectedBackground_ = RoadDrawingGameProgressHelper::instance().UnlockedCars() - 1;
    if (auto* found = engine().findObjectOfType<RoadDrawingGame>(true)) {
        game = *found;
        found->onGameComplete.connect(*this, &RoadDrawingMenu::OnGameCompleted);
    }
    SetMenuState(RoadDrawingMenuState::CarSelection);
    // `showState` also draws the background, but it goes through the timing service; this call
    // does not depend on it.
    showBackground();
}

// --- States -------------------------------------------------------------------------------------

void RoadDrawingMenu::SetMenuState(RoadDrawingMenuState state) {
    // Set at once, while the objects are switched in `showState` through the timing service. Code
    // that runs right after this call, such as the progress bar update, can already rely on the
    // new state.
    gameState_ = state;
    ui::GameScreen* kit = screen.get();
    // A change of state closes an open pause menu and resumes the board with it, so that the next
    // game does not start paused.
    if (kit != nullptr && kit->IsPauseMenuShowing()) {
        kit->HidePauseMenu();
        if (game) {
            game->UnpauseGame();
        }
    }
    // The callback holds a Ref and tests it, since the menu may be gone by the time it runs. It
    // also carries its own `state` rather than reading `gameState_` later.
    services::Timing::Instance().CallAction(0.0f, [self = Ref<RoadDrawingMenu>(*this), state] {
        if (self) {
            self->showState(state);
        }
    });
    refreshCarButtons();
    if (platform::Text* counter = albumCounterText.get()) {
        // The total is the number of car buttons in the scene, not `kCars`; without the button
        // container the counter ends in "/0".
        const std::size_t cars = carSelectionUIObject ? carSelectionUIObject->childCount() : 0;
        counter->setText(
            std::to_string(RoadDrawingGameProgressHelper::instance().FinishedCarLevels()) + "/" +
            std::to_string(cars));
    }
    refreshBackgroundButtons();
}

void RoadDrawingMenu::showState(RoadDrawingMenuState state) {
    const bool playing = state == RoadDrawingMenuState::Game;
    if (SceneObject* hud = HUDObject.get()) {
        hud->setActive(playing);
    }
    if (SceneObject* menu = menuUIObject.get()) {
        menu->setActive(!playing);
    }
    if (game) {
        game->DisplayGameObjects(playing);
    }
    if (SceneObject* home = homeButton.get()) {
        home->setActive(!playing);
    }
    if (BoardBackground* background = backgroundObject.get()) {
        background->KeepTopRightClear(!playing);  // no tree peeks out behind the counter
    }
    // Leaving the game hides the progress bar here. Entering it does not show the bar, because
    // `ShowCompletedGamesInHUD` decides that from the car's progress.
    if (!playing) {
        if (ui::ProgressIndicator* progress = gameProgressIndicator.get()) {
            progress->object().setActive(false);
        }
        showBackground();
    }
}

void RoadDrawingMenu::refreshCarButtons() {
    SceneObject* cars = carSelectionUIObject.get();
    if (cars == nullptr) {
        return;
    }
    const int unlocked = RoadDrawingGameProgressHelper::instance().UnlockedCars();
    for (std::size_t i = 0; i < cars->childCount(); ++i) {
        SceneObject& button = cars->child(i);
        // Buttons open in child order: with one car finished two are unlocked, so buttons 0 and 1
        // are open and 2 onwards are locked. Child 0 is the open look and child 1 the locked one.
        const bool open = static_cast<int>(i) < unlocked;
        showChild(button, 0, open);
        showChild(button, 1, !open);
        if (auto* clickable = button.getComponent<platform::Button>()) {
            clickable->setInteractable(open);
        }
        if (auto* face = button.getComponent<platform::Image>()) {
            face->setSprite(open ? carButtonBackgroundUnlocked : carButtonBackgroundLocked);
        }
    }
}

void RoadDrawingMenu::refreshBackgroundButtons() {
    SceneObject* boards = backgroundSelectionUIObject.get();
    if (boards == nullptr) {
        return;
    }
    const int unlocked = RoadDrawingGameProgressHelper::instance().UnlockedCars();
    for (std::size_t i = 0; i < boards->childCount(); ++i) {
        SceneObject& button = boards->child(i);
        const bool open = static_cast<int>(i) < unlocked;
        // `child(0)` is read directly here, unlike in `showChild`, so the count must be checked
        // first.
        if (button.childCount() > 0) {
            if (auto* picture = button.child(0).getComponent<platform::Image>()) {
                // Only the alpha changes; the picture keeps its own tint.
                picture->setColor(picture->color().withAlpha(open ? 1.0f : kLockedPicture));
            }
        }
        // Child 1 marks the current choice and child 2 the lock, so this must run again whenever
        // the selection or the number of unlocked cars changes.
        showChild(button, 1, static_cast<int>(i) == selectedBackground_);
        showChild(button, 2, !open);
        if (auto* clickable = button.getComponent<platform::Button>()) {
            clickable->setInteractable(open);
        }
    }
}

void RoadDrawingMenu::showBackground() {
    BoardBackground* background = backgroundObject.get();
    if (background == nullptr) {
        return;
    }
    // An index outside the level list leaves the background already on show in place.
    if (selectedBackground_ < 0 ||
        selectedBackground_ >= static_cast<int>(levelList_.Levels.size())) {
        platform::Log::warning("No level offers background " + std::to_string(selectedBackground_));
        return;
    }
    background->Show(
        levelList_.Levels[static_cast<std::size_t>(selectedBackground_)].levelBackground);
}

// --- Choosing -----------------------------------------------------------------------------------

void RoadDrawingMenu::OnCarSelected() {
    const SceneObject* pressed = platform::InterfaceEvents::of(engine()).selected();
    // With nothing selected the name is empty, which `SelectCar` treats as the plain car.
    SelectCar(pressed != nullptr ? pressed->name() : std::string());
}

void RoadDrawingMenu::SelectCar(const std::string& buttonName) {
    // The car is recognised by a piece of its button's name, in any letter case: "JeepButton"
    // becomes "jeepbutton" and gives the jeep. The first match wins, and a name with none of the
    // pieces gives the plain car, so renaming a button in the scene can change which car it picks.
    const std::string name = lowercase(buttonName);
    std::string_view sound = SoundEffectNames::CarRedSelect;
    if (name.find("van") != std::string::npos) {
        selectedCarType_ = car::CarType::Van;
        sound = SoundEffectNames::CarGreenSelect;
    } else if (name.find("cabrio") != std::string::npos) {
        selectedCarType_ = car::CarType::Cabrio;
        sound = SoundEffectNames::CarRedSelect;
    } else if (name.find("jeep") != std::string::npos) {
        selectedCarType_ = car::CarType::Jeep;
        sound = SoundEffectNames::CarGreenSelect;
    } else if (name.find("formula") != std::string::npos) {
        selectedCarType_ = car::CarType::RacingCar;
        sound = SoundEffectNames::CarF1Select;
    } else {
        selectedCarType_ = car::CarType::Car;
    }
    services::SoundManager::Instance().PlaySFX(sound);
    RoadDrawingGame* board = game.get();
    // The index is looked up after `selectedCarType_` is set, since it is derived from it. Without
    // a level the menu stays on the selection.
    const int index = SelectedCarIndex();
    if (board == nullptr || index < 0) {
        platform::Log::warning("No level for the car " +
                               std::string(carTypeName(selectedCarType_)));
        return;
    }
    const RoadDrawingCarLevelList::RoadDrawingCarLevel& level =
        levelList_.Levels[static_cast<std::size_t>(index)];
    board->ChangeCar(selectedCarType_);
    SetMenuState(RoadDrawingMenuState::Game);
    showBackground();
    if (ui::ProgressIndicator* progress = gameProgressIndicator.get()) {
        if (const stickers::Sticker* reward =
                stickers::StickersManager::Instance().GetSticker(level.rewardStickerName)) {
            progress->SetNewSticker(stickers::StickerPictures::of(engine(), *reward), false);
        }
    }
    // Must be zero before the progress bar is updated below, or the bar would start from the
    // previous car's place.
    lastLevel_ = 0;
    board->ResetCarPosition();
    // Each list entry is the corner count of one board; an empty list plays a single board with
    // none.
    const int firstBoard = level.levelsAndCorners.empty() ? 0 : level.levelsAndCorners.front();
    // The tutorial is offered only when the first board has no corners. The flag is set before
    // `StartNewGame` so that it already holds for that board.
    board->showTutorialOnStart = firstBoard == 0;
    board->StartNewGame(firstBoard);
    ShowCompletedGamesInHUD();
}

void RoadDrawingMenu::OnBackgroundSelected() {
    const SceneObject* pressed = platform::InterfaceEvents::of(engine()).selected();
    if (pressed != nullptr) {
        // The button's place among its siblings is the background index, so the buttons must stay
        // in level order.
        SelectBackground(static_cast<int>(pressed->siblingIndex()));
    }
}

void RoadDrawingMenu::SelectBackground(int index) {
    selectedBackground_ = index;
    refreshBackgroundButtons();
    // The board behind the menu shows the choice at once.
    showBackground();
}

// Returns the position in the level list, or -1 when no level has the selected car. Callers must
// test for -1 before indexing.
int RoadDrawingMenu::SelectedCarIndex() const {
    for (std::size_t i = 0; i < levelList_.Levels.size(); ++i) {
        if (levelList_.Levels[i].carType == selectedCarType_) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const RoadDrawingCarLevelList::RoadDrawingCarLevel* RoadDrawingMenu::levelOf(
    car::CarType type) const {
    for (const auto& level : levelList_.Levels) {
        if (level.carType == type) {
            return &level;
        }
    }
    return nullptr;
}

// --- Progress -----------------------------------------------------------------------------------

void RoadDrawingMenu::ShowCompletedGamesInHUD() {
    ui::ProgressIndicator* progress = gameProgressIndicator.get();
    if (progress == nullptr) {
        return;
    }
    const int index = SelectedCarIndex();
    // A car counts as finished when its index is below the number of stickers owned: with two
    // owned, cars 0 and 1 are finished and car 2 still shows its progress.
    const bool unfinished =
        index >= RoadDrawingGameProgressHelper::instance().FinishedCarLevels() && index >= 0;
    progress->object().setActive(unfinished && gameState_ == RoadDrawingMenuState::Game);
    if (!unfinished) {
        return;
    }
    const auto& boards = levelList_.Levels[static_cast<std::size_t>(index)].levelsAndCorners;
    // The share of boards already completed: after one of four the bar stands at 0.25. An empty
    // list counts as full, which also avoids dividing by zero.
    const float value =
        boards.empty() ? 1.0f : static_cast<float>(lastLevel_) / static_cast<float>(boards.size());
    progress->SetValue(value, true);
}

void RoadDrawingMenu::OnGameCompleted(SceneObject& /*game*/) {
    RoadDrawingGame* board = game.get();
    if (board == nullptr) {
        return;
    }
    auto& progress = RoadDrawingGameProgressHelper::instance();
    const int index = SelectedCarIndex();
    if (index < progress.FinishedCarLevels()) {
        // A finished car plays on without end, one more corner each board.
        ++lastLevel_;
        // Here `lastLevel_` is itself the corner count. It keeps growing, but the clamp holds the
        // board at its limit: with a maximum of 5, the seventh board in a row still has 5 corners.
        board->StartNewGame(std::clamp(lastLevel_, 0, board->maxCornerCount));
        ShowCompletedGamesInHUD();
        return;
    }
    const RoadDrawingCarLevelList::RoadDrawingCarLevel* level = levelOf(board->CurrentCarType());
    if (level == nullptr) {
        platform::Log::warning("No level for the car " +
                               std::string(carTypeName(board->CurrentCarType())));
        return;
    }
    // With three boards, finishing the one at index 1 gives 2 < 3 and starts index 2; finishing
    // that gives 3 < 3, which fails, and the code goes on to the reward.
    if (lastLevel_ + 1 < static_cast<int>(level->levelsAndCorners.size())) {
        ++lastLevel_;
        board->StartNewGame(level->levelsAndCorners[static_cast<std::size_t>(lastLevel_)]);
        ShowCompletedGamesInHUD();
        return;
    }
    // Counts the last board too, so the bar fills up (3 of 3). This has to happen before the
    // award: once the sticker is owned the car counts as finished and the bar would be hidden
    // instead.
    ++lastLevel_;
    ShowCompletedGamesInHUD();
    const int amountBefore =
        stickers::StickersManager::Instance().GetStickerAmount(level->rewardStickerName);
    // The board stays disabled until `onLevelRewarded` enables it again, so each path from here
    // must end in that call.
    board->setEnabled(false);
    const std::size_t backgrounds =
        backgroundSelectionUIObject ? backgroundSelectionUIObject->childCount() : 0;
    // The first time a car is finished, the background it unlocks becomes the selected one, if
    // there is a button for it. This is settled before the award because the callback may run at
    // once and redraw the selection. Replaying for a sticker already owned keeps the child's
    // choice.
    if (amountBefore == 0 && static_cast<std::size_t>(index + 1) < backgrounds) {
        selectedBackground_ = index + 1;
    }
    ui::GameScreen* kit = screen.get();
    // Without a game screen no sticker is awarded, but the menu still returns to the selection and
    // the board is enabled again.
    if (kit == nullptr) {
        onLevelRewarded();
        return;
    }
    progress.CompleteLevel(index, *kit, [self = Ref<RoadDrawingMenu>(*this)] {
        if (self) {
            self->onLevelRewarded();
        }
    });
}

void RoadDrawingMenu::onLevelRewarded() {
    // Setting the state again rereads the progress, so the newly unlocked car and background
    // buttons open and the counter goes up.
    SetMenuState(RoadDrawingMenuState::CarSelection);
    if (RoadDrawingGame* board = game.get()) {
        board->setEnabled(true);
    }
}

// --- Closing and pausing ------------------------------------------------------------------------

void RoadDrawingMenu::OnCloseButtonPressed() {
    // Closing works in two steps: from a board it clears the board and goes back to the car
    // selection, and from the selection it leaves the Car game.
    if (gameState_ == RoadDrawingMenuState::Game) {
        if (game) {
            game->ResetState();
        }
        SetMenuState(RoadDrawingMenuState::CarSelection);
        return;
    }
    if (auto* menu = engine().findObjectOfType<ui::Menu>()) {
        menu->ExitFromGame();
    }
}

void RoadDrawingMenu::PauseGame() {
    ui::GameScreen* kit = screen.get();
    // The board is paused only when `ShowPauseMenu` returns true, which keeps the two in step. The
    // call comes before the test of `game`, so the pause menu is asked for even without a board.
    if (kit != nullptr && kit->ShowPauseMenu() && game) {
        game->PauseGame();
    }
}

void RoadDrawingMenu::UnpauseGame() {
    ui::GameScreen* kit = screen.get();
    // Mirrors `PauseGame`: the board resumes only when `HidePauseMenu` returns true.
    if (kit != nullptr && kit->HidePauseMenu() && game) {
        game->UnpauseGame();
    }
}

}  // namespace car
