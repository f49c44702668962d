/*
 * Runs the house game level by level: it builds the rooms, hides the things, plays the opening and
 * counts finds until the level ends. Init sets up a level and starts a chain driven by waits, taps
 * and callbacks: icons slide in, a tap sends them to the bar, the hands overlay plays, then the
 * search begins. HouseGameCurrentState holds the current step and decides what a tap does.
 * levelSerial_ goes up with each Init, and level steps compare the serial they started with, so
 * leftovers of an earlier level don't move the new one on. A level is complete when ItemsFound is
 * as long as ObjectsToFind.
 */
#include "games/house/HouseGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/house/HandsOverlay.h"
#include "games/house/ObjectToFind.h"
#include "games/house/Room.h"
#include "games/house/UICollectedItemAnimation.h"
#include "games/house/UIPregameItemAnimation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Wait.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/LayoutGroup.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/Tweens.h"
#include "services/PlayerPrefsManager.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/Timing.h"
#include "stickers/StickerRewardPopupAnimationV2.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"
#include "ui/TutorialHand.h"

namespace house {

using platform::Ref;
using platform::SceneObject;
using services::PlayerPrefsManager;
using services::SoundEffectNames;

namespace {

constexpr int kMostRooms = 4;  // besides the fireplace room
constexpr int kMostThings = kHouseItemCount;
// Up to this many attempts a thing is only offered to rooms in the plain way; after that
// hideThings also offers it with the last argument of AddObjectToFind set to true.
constexpr int kPlainAttempts = 200000;
constexpr int kLastAttempt = 500000;
constexpr float kFirstLevelDelay = 0.5f;  // seconds before the icons show
constexpr float kLaterLevelDelay = 1.7f;
constexpr float kIconEntryX = 780.0f;  // canvas units right of the row's middle

// An unset or dead reference is skipped, so callers can pass scene objects that may be missing.
void setActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* object = o.get()) {
        object->setActive(active);
    }
}

}  // namespace

// The game is looked up on the object tagged MainCamera. The result is null when there is no such
// object or it carries no HouseGame, so callers have to check it.
HouseGame* HouseGame::find(platform::Engine& engine) {
    SceneObject* camera = engine.findWithTag("MainCamera");
    return camera != nullptr ? camera->getComponent<HouseGame>() : nullptr;
}

// --- Lifecycle ---------------------------------------------------------------------------------

void HouseGame::onCreate() {
    // These start hidden whatever the scene has saved. Init, called last, switches
    // PhysicalRaycastBlocker on again for the opening.
    setActive(DebugScreen, false);
    setActive(DebugPhysicalRaycastBlocker, false);
    setActive(PhysicalRaycastBlocker, false);
    setActive(WhiteFlash, false);
    setActive(NextLevelPopup, false);
    // The scale found at creation is what the opening goes back to after a tap has sped it up.
    defaultTimeScale = engine().time().timeScale();
    if (SceneObject* container = PregameObjectsContainer.get()) {
        // Read before Init, which writes this value back to the container. Stage 1 shrinks the
        // container when there are many icons, and without the saved scale the shrinking would add
        // up from level to level.
        pregameStickersDefaultScale = container->transform().localScale();
    }
    Difficulty = 0;
    Init();
}

void HouseGame::onEnable() {
    // The time scale belongs to the whole engine, not to this component. It is put back to 1 here,
    // on disabling and on destruction, so a sped-up opening doesn't leave other scenes running
    // fast.
    engine().time().setTimeScale(1.0f);
}

void HouseGame::onDisable() {
    engine().time().setTimeScale(1.0f);
}

void HouseGame::onDestroy() {
    engine().time().setTimeScale(1.0f);
}

void HouseGame::setTimeScale(float scale) {
    engine().time().setTimeScale(scale);
}

// --- Level start -------------------------------------------------------------------------------

void HouseGame::Init() {
    // Whatever is left of the last level's opening goes: only the opening runs routines here.
    stopAllRoutines();
    for (const Ref<SceneObject>& icon : pregameSpawnedObjects) {
        // An icon may already have gone together with the bar slot it was moved into, so each
        // reference is checked first.
        if (SceneObject* o = icon.get()) {
            engine().destroyImmediate(*o);
        }
    }
    pregameSpawnedObjects.clear();
    // From here on, steps that carry the earlier serial count as stale. It is raised before the
    // rooms are torn down and the new lists are filled.
    ++levelSerial_;
    levelEnded_ = false;
    openingCompleted_ = false;
    finishedIcons_ = 0;
    // Awards still waiting are dropped without calling their callbacks; they belong to the level
    // that is being replaced.
    pendingAwards_.clear();
    DestroyCurrentRooms();

    if (SceneObject* container = PregameObjectsContainer.get()) {
        container->transform().setLocalScale(pregameStickersDefaultScale);
    }
    HouseGameCurrentState = HouseGameState::PregameItemsStage1;
    SetActiveObjectsBar(false);
    setActive(ArrowsContainer, false);
    ObjectsToFind.clear();
    ItemsFound.clear();
    RoomsAvailable.clear();

    // Rooms: the fireplace room, then one more per level up to all five.
    std::vector<HouseRoom> candidateRooms = {HouseRoom::DiningRoom, HouseRoom::Bedroom,
                                             HouseRoom::Bathroom, HouseRoom::Kitchen};
    RoomsAvailable.push_back(HouseRoom::Fireplace);
    // Difficulty 0 gives the fireplace room alone, 2 gives three rooms, and 4 or more gives all
    // five.
    const int extraRooms = std::min(Difficulty, kMostRooms);
    for (int i = 0; i < extraRooms; ++i) {
        const int pick =
            platform::Random::shared().range(0, static_cast<int>(candidateRooms.size()));
        RoomsAvailable.push_back(candidateRooms[static_cast<std::size_t>(pick)]);
        // Erasing the pick keeps a room from being drawn twice.
        candidateRooms.erase(candidateRooms.begin() + pick);
    }
    for (HouseRoom room : RoomsAvailable) {
        CreateRoom(room);
    }
    SortRooms();
    SetCurrentRoom(DefaultRoom);
    CurrentRoomScript = roomOf(HouseRoom::Fireplace);

    // Difficulty 0 and 1 both give one thing; from 2 on the number of things equals the
    // difficulty, until kMostThings caps it.
    const int count = Difficulty <= 1 ? 1 : std::min(Difficulty, kMostThings);
    // While the door tutorial is still to be done, the first level has a fixed thing and skips the
    // draw.
    if (!PlayerPrefsManager::IsTutorialDoneHouseOpenDoors() && Difficulty == 0) {
        ObjectsToFind.push_back(HouseItem::Book);
    } else {
        pickThings(count);
    }
    // Needs both the rooms created above and the finished ObjectsToFind list.
    hideThings();

    setActive(EyesOverlay, true);
    // The blocker stays on through the whole opening; eyesUncovered takes it off when the search
    // begins.
    SetActiveRaycastBlocker(true);
    float delay = kLaterLevelDelay;
    // Init runs for every level, but the button is connected in the first run only. Connecting it
    // each time would handle one tap several times over.
    if (firstInit) {
        if (SceneObject* overlay = EyesOverlay.get()) {
            if (auto* button = overlay->getComponent<platform::Button>()) {
                button->onClick().connect(*this, &HouseGame::OnOverlayClicked);
            }
        }
        firstInit = false;
        delay = kFirstLevelDelay;
    }
    startRoutine(DelayPregameItemsAnimation(delay));
}

void HouseGame::pickThings(int count) {
    // The things have a generator of their own, seeded from the game's clock at every level
    // start (the engine's clock, so scripted and replayed runs draw the same things).
    const platform::Time& clock = engine().time();
    // Frame number and unscaled milliseconds are mixed into one seed: frame 120 at 2.5 s gives 120
    // * 1000003 + 2500 = 120002860. With the unscaled clock, a changed time scale doesn't distort
    // the time part.
    itemGenerator_.seed(clock.frameCount() * 1000003ULL +
                        static_cast<std::uint64_t>(std::llround(clock.unscaledTime() * 1000.0)));
    std::vector<HouseItem> candidates;
    // Item values run from 1 to kHouseItemCount. ShowStickerRewardPopup leans on the same
    // numbering when it subtracts 1 to get a catalogue index.
    for (int value = 1; value <= kHouseItemCount; ++value) {
        candidates.push_back(static_cast<HouseItem>(value));
    }
    // Drawn without putting back, so the things of a level differ from each other. Asking for more
    // than there are simply ends with all of them.
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int pick = itemGenerator_.range(0, static_cast<int>(candidates.size()));
        ObjectsToFind.push_back(candidates[static_cast<std::size_t>(pick)]);
        candidates.erase(candidates.begin() + pick);
    }
}

void HouseGame::hideThings() {
    for (HouseItem thing : ObjectsToFind) {
        // A room can refuse a thing by returning false, so each attempt draws a room afresh until
        // one accepts. The loop has no end condition of its own and leaves by one of the breaks.
        for (int attempt = 1;; ++attempt) {
            const int pick =
                platform::Random::shared().range(0, static_cast<int>(RoomsAvailable.size()));
            Room* room = roomOf(RoomsAvailable[static_cast<std::size_t>(pick)]);
            if (room != nullptr && room->AddObjectToFind(thing, true, false)) {
                break;
            }
            if (attempt > kLastAttempt) {
                platform::Log::error("Got stuck in a while loop");
                break;
            }
            // Attempts 1 to 200000 make the plain offer only. From 200001 on, a refused plain
            // offer is followed by a second draw that allows sharing a place with another object.
            // If the plain offer of attempt 500001 is refused too, the check above gives up.
            if (attempt > kPlainAttempts) {
                const int again =
                    platform::Random::shared().range(0, static_cast<int>(RoomsAvailable.size()));
                Room* shared = roomOf(RoomsAvailable[static_cast<std::size_t>(again)]);
                if (shared != nullptr && shared->AddObjectToFind(thing, true, true)) {
                    platform::Log::error(
                        "Got stuck in a while loop, but still managed to spawn object alongside "
                        "some other object: " +
                        std::string(houseItemName(thing)));
                    break;
                }
            }
        }
    }
}

void HouseGame::DestroyCurrentRooms() {
    // Gone at once, so that the new level's rooms are the container's only children.
    if (SceneObject* container = CurrentRoomContainer.get()) {
        // The loop ends because destroyImmediate lowers childCount at once. With a destruction put
        // off to a later moment it would run forever.
        while (container->childCount() > 0) {
            engine().destroyImmediate(container->child(container->childCount() - 1));
        }
    }
    RoomsInstantiated.clear();
    CurrentRoomScript.reset();
}

const platform::ObjectTemplate* HouseGame::roomTemplate(HouseRoom room) const {
    switch (room) {
        case HouseRoom::Fireplace:
            return FireplacePrefab.get();
        case HouseRoom::DiningRoom:
            return DiningRoomPrefab.get();
        case HouseRoom::Bedroom:
            return BedroomPrefab.get();
        case HouseRoom::Bathroom:
            return BathroomPrefab.get();
        case HouseRoom::Kitchen:
            return KitchenPrefab.get();
    }
    return nullptr;
}

// The instance goes under CurrentRoomContainer, where DestroyCurrentRooms finds it again. A room
// without a template is logged and left out of RoomsInstantiated, so roomOf returns null for it.
void HouseGame::CreateRoom(HouseRoom room) {
    const platform::ObjectTemplate* made = roomTemplate(room);
    const int value = static_cast<int>(room);
    if (made == nullptr || value < 0 || value >= kHouseRoomCount) {
        platform::Log::error("Room not found!");
        return;
    }
    platform::InstantiateOptions options;
    options.parent = CurrentRoomContainer.get();
    SceneObject& instance = engine().instantiate(*made, options);
    if (auto* script = instance.getComponent<Room>()) {
        RoomsInstantiated.emplace_back(room, Ref<Room>(*script));
    }
}

// The extra rooms were drawn in random order. Sorting by enum value gives the arrows the same
// order of rooms whatever the draw was.
void HouseGame::SortRooms() {
    std::stable_sort(RoomsInstantiated.begin(), RoomsInstantiated.end(),
                     [](const auto& a, const auto& b) {
                         return static_cast<int>(a.first) < static_cast<int>(b.first);
                     });
}

// Null means that this level doesn't have the room or that its object is gone; callers check for
// both at once.
Room* HouseGame::roomOf(HouseRoom room) const {
    for (const auto& [type, script] : RoomsInstantiated) {
        if (type == room) {
            return script.get();
        }
    }
    return nullptr;
}

void HouseGame::SetCurrentRoom(HouseRoom room) {
    // The others first, so that only the room on screen sounds.
    for (const auto& [type, script] : RoomsInstantiated) {
        if (Room* r = script.get(); r != nullptr && type != room) {
            r->object().setActive(false);
        }
    }
    for (const auto& [type, script] : RoomsInstantiated) {
        Room* r = script.get();
        if (r == nullptr || type != room) {
            continue;
        }
        // CurrentRoomScript changes only when the room is part of the level. Asked for a room that
        // isn't, this method leaves every room hidden and the old reference in place.
        CurrentRoomScript = *r;
        r->object().setActive(true);
        // Rooms are set up when they are first shown, not when they are created, so rooms that are
        // not visited cost no setup here.
        if (!r->InteractiveObjectsInitialized) {
            r->InitInteractableObjects();
        }
    }
}

int HouseGame::GetCurrentRoomIndex() const {
    for (std::size_t i = 0; i < RoomsInstantiated.size(); ++i) {
        // The second test matters when no room is current: an empty reference must not match an
        // entry whose room is gone.
        if (RoomsInstantiated[i].second == CurrentRoomScript && CurrentRoomScript) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HouseRoom HouseGame::GetRoomTypeByIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(RoomsInstantiated.size())) {
        return RoomsInstantiated[static_cast<std::size_t>(index)].first;
    }
    // An index outside the list is logged and answered with the fireplace room, which Init puts
    // into each level.
    platform::Log::error("Room not found by index!");
    return HouseRoom::Fireplace;
}

void HouseGame::OnArrowClicked(bool isLeftArrow) {
    int index = GetCurrentRoomIndex();
    const int count = static_cast<int>(RoomsInstantiated.size());
    if (isLeftArrow) {
        // The row of rooms wraps around. With three rooms, left from 0 sets the index to 3 and
        // then lowers it to 2. With no current room the index is -1, and left goes to the last
        // room as well.
        if (index <= 0) {
            index = count;
        }
        --index;
    } else {
        // With three rooms, right from 1 gives 2 and right from 2 gives 0; an index of -1 also
        // gives 0.
        index = index < count - 1 ? index + 1 : 0;
    }
    SetCurrentRoom(GetRoomTypeByIndex(index));
}

void HouseGame::InitInteractableObjects() {
    for (const auto& [type, script] : RoomsInstantiated) {
        if (Room* r = script.get()) {
            r->InitInteractableObjects();
        }
    }
}

void HouseGame::InitInteractableObjects(HouseRoom room) {
    if (Room* r = roomOf(room)) {
        r->InitInteractableObjects();
    }
}

// --- The opening -------------------------------------------------------------------------------

const platform::ObjectTemplate* HouseGame::pregameTemplate(HouseItem item) const {
    switch (item) {
        case HouseItem::Book:
            return PregameBook.get();
        case HouseItem::Butterfly:
            return PregameButterfly.get();
        case HouseItem::Frog:
            return PregameFrog.get();
        case HouseItem::Ghost:
            return PregameGhost.get();
        case HouseItem::Scarf:
            return PregameScarf.get();
        case HouseItem::Scissors:
            return PregameScissors.get();
        case HouseItem::Socks:
            return PregameSocks.get();
        // No icon belongs to None. The null returned below becomes an empty entry in
        // PregameItemsInit.
        case HouseItem::None:
            break;
    }
    return nullptr;
}

platform::Routine HouseGame::DelayPregameItemsAnimation(float delay) {
    // If Init runs again during this wait, its stopAllRoutines ends the routine and no icons are
    // made for the old level.
    co_await platform::WaitSeconds{delay};
    PregameItemsInit();
}

void HouseGame::PregameItemsInit() {
    // The three lists are parallel: entry i of each belongs to ObjectsToFind[i]. They have to be
    // cleared and filled together.
    pregameSpawnedObjects.clear();
    pregameTargets_.clear();
    pregameMoves_.clear();
    SceneObject* container = PregameObjectsContainer.get();
    for (HouseItem item : ObjectsToFind) {
        const platform::ObjectTemplate* icon = pregameTemplate(item);
        if (icon == nullptr || container == nullptr) {
            // A thing without an icon still takes an entry in all three lists, so the indices stay
            // in step and stage 3 can match icons to bar slots.
            pregameSpawnedObjects.emplace_back();
            pregameTargets_.push_back(0.0f);
            pregameMoves_.emplace_back();
            continue;
        }
        platform::InstantiateOptions options;
        options.parent = container;
        SceneObject& made = engine().instantiate(*icon, options);
        if (auto* rect = made.getComponent<platform::RectTransform>()) {
            rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->setAnchoredPosition({kIconEntryX, 0.0f});
        }
        // Stage 1 moves the icons by their local x, so the start is set there too. The same value
        // goes into pregameTargets_ until the icon gets its real target.
        made.transform().setLocalPosition({kIconEntryX, 0.0f, 0.0f});
        pregameSpawnedObjects.emplace_back(made);
        pregameTargets_.push_back(kIconEntryX);
        pregameMoves_.emplace_back();
    }
    services::SoundManager::Instance().PlaySFX(SoundEffectNames::HouseIntro, 1.0f);
    startRoutine(PregameItemsAnimationStage1());
}

platform::Routine HouseGame::PregameItemsAnimationStage1() {
    co_await platform::WaitSeconds{0.2f};
    if (SceneObject* overlay = PregameOverlay.get()) {
        if (auto* image = overlay->getComponent<platform::Image>()) {
            // Made transparent before it is switched on, so the overlay doesn't flash up in the
            // colour the scene gave it.
            image->setColor({0, 0, 0, 0});
            overlay->setActive(true);
            platform::TweenTargets::color(*image, {0, 0, 0, 0.35f}, 0.25f);
        }
    }
    co_await platform::WaitSeconds{0.2f};
    for (std::size_t i = 0; i < pregameSpawnedObjects.size(); ++i) {
        if (SceneObject* icon = pregameSpawnedObjects[i].get()) {
            // With a step s and three icons, the first one heads for 0, then -s, then -2s; the
            // second for s, then 0; the third for 2s. The row ends at -2s, 0 and 2s, centred on
            // the middle.
            pregameTargets_[i] = kIconStep * static_cast<float>(i);
            pregameMoves_[i] = platform::Tweens::localMoveX(*icon, pregameTargets_[i], 0.4f);
            if (auto* bobbing = icon->getComponent<UIPregameItemAnimation>()) {
                bobbing->StartFloatingAnimation();
            }
        }
        co_await platform::WaitSeconds{0.1f};
        // The row grows to the left as each new icon comes in; a move still under way is taken
        // over, so every icon ends exactly one step from its neighbours.
        for (std::size_t k = 0; k < i; ++k) {
            if (SceneObject* earlier = pregameSpawnedObjects[k].get()) {
                // Two moves on the same icon would both write its x, so the old one is stopped
                // first. The new target comes from the stored target, not from where the icon is
                // now, so an interrupted move leaves no error behind.
                pregameMoves_[k].kill();
                pregameTargets_[k] -= kIconStep;
                pregameMoves_[k] = platform::Tweens::localMoveX(*earlier, pregameTargets_[k], 0.2f);
            }
        }
        // From the fifth icon on the whole row shrinks by 0.07 for each newcomer; seven icons take
        // 0.21 off in three steps. A step lasts 0.15 s and the next begins about 0.2 s later, so
        // the scale read here has settled.
        if (SceneObject* container = PregameObjectsContainer.get(); container && i >= 4) {
            const platform::Vec3 scale = container->transform().localScale();
            platform::Tweens::scale(*container, scale - platform::Vec3{0.07f, 0.07f, 0.0f}, 0.15f);
        }
        co_await platform::WaitSeconds{0.1f};
    }
    // From now on a tap starts stage 3 instead of speeding things up. The time scale goes back to
    // normal, so a tap during stage 1 doesn't carry over into the wait.
    HouseGameCurrentState = HouseGameState::PregameItemsStage2;
    setTimeScale(defaultTimeScale);
}

void HouseGame::OnOverlayClicked() {
    // The same tap means different things: it speeds up an animation that is under way, moves on
    // from the resting row of icons, and does nothing in the other states.
    switch (HouseGameCurrentState) {
        case HouseGameState::PregameItemsStage1:
        case HouseGameState::PregameItemsStage3:
            setTimeScale(speededTimeScale);
            break;
        case HouseGameState::PregameItemsStage2:
            // The state changes before the routine starts, so a quick second tap falls into the
            // speeding case and can't start stage 3 twice.
            HouseGameCurrentState = HouseGameState::PregameItemsStage3;
            startRoutine(PregameItemsAnimationStage3());
            break;
        default:
            break;
    }
}

platform::Routine HouseGame::PregameItemsAnimationStage3() {
    HouseGameCurrentState = HouseGameState::PregameItemsStage3;
    // Kept for the callbacks below, which may come after another level has begun.
    const int serial = levelSerial_;
    // The slots must exist before the frame wait, because their laid-out positions are read right
    // after it.
    InitObjectsToFindBar(ObjectsToFind);
    UpdateObjectsToFindBar();
    SceneObject* bar = ObjectsBarContainer.get();
    if (bar != nullptr) {
        // The bar has to be active to be laid out; the zero alpha keeps it out of sight for that
        // frame.
        bar->setActive(true);
        if (auto* group = bar->getComponent<platform::CanvasGroup>()) {
            group->alpha = 0.0f;  // laid out, not yet seen
        }
    }
    co_await platform::EndOfFrame{};
    // Fetched again after the wait, here and in the loop below, because the object may have been
    // destroyed while the routine was suspended.
    bar = ObjectsBarContainer.get();
    std::vector<platform::Vec3> slotPositions;
    if (bar != nullptr) {
        for (std::size_t i = 0; i < bar->childCount(); ++i) {
            // World positions are noted now, while the slots are all active and in their places.
            // The icons fly to these points.
            slotPositions.push_back(bar->child(i).transform().position());
        }
        // The slots stay where they were laid out while they show up one by one.
        for (platform::LayoutGroup* layout : bar->getComponents<platform::LayoutGroup>()) {
            layout->setEnabled(false);
        }
        for (std::size_t i = 0; i < bar->childCount(); ++i) {
            // Each slot is hidden on its own, apart from the bar, so the bar can be shown with its
            // first icon while the later slots stay out of sight.
            bar->child(i).setActive(false);
        }
        bar->setActive(false);
        if (auto* group = bar->getComponent<platform::CanvasGroup>()) {
            group->alpha = 1.0f;
        }
    }
    finishedIcons_ = 0;
    const Ref<HouseGame> self(*this);
    for (std::size_t i = 0; i < pregameSpawnedObjects.size(); ++i) {
        co_await platform::WaitSeconds{0.1f};
        SceneObject* icon = pregameSpawnedObjects[i].get();
        bar = ObjectsBarContainer.get();
        if (icon == nullptr || bar == nullptr || i >= bar->childCount() ||
            i >= slotPositions.size()) {
            // An icon that can't fly counts as finished right away; otherwise the opening would
            // wait for it.
            ++finishedIcons_;
            pregameIconFinished(serial);
            continue;
        }
        SceneObject& slot = bar->child(i);
        icon->setParent(&slot, true);
        auto* flying = icon->getComponent<UIPregameItemAnimation>();
        if (flying == nullptr) {
            continue;
        }
        // The callback holds a checked reference, not the slot itself, as the slot may be gone by
        // the time it is called.
        const Ref<SceneObject> slotRef(slot);
        flying->Init(
            slotPositions[i],
            [self, slotRef] {
                if (self) {
                    setActive(self->ObjectsBarContainer, true);
                }
                setActive(slotRef, true);
            },
            [self, serial] {
                if (self) {
                    ++self->finishedIcons_;
                    self->pregameIconFinished(serial);
                }
            });
    }
}

void HouseGame::pregameIconFinished(int serial) {
    const int icons = static_cast<int>(pregameSpawnedObjects.size());
    // The opening goes on when all icons but one have finished, and after at least one: five icons
    // need four, two need one, and a single icon needs itself. openingCompleted_ keeps the last
    // icon from starting the hands a second time.
    if (serial != levelSerial_ || openingCompleted_ || finishedIcons_ < std::max(icons - 1, 1)) {
        return;
    }
    openingCompleted_ = true;
    if (SceneObject* overlay = PregameOverlay.get()) {
        if (auto* image = overlay->getComponent<platform::Image>()) {
            const Ref<SceneObject> fading(*overlay);
            platform::TweenTargets::color(*image, {0, 0, 0, 0}, 0.25f)->onComplete([fading] {
                // The overlay is switched off only when the fade has ended, or it would vanish at
                // once.
                setActive(fading, false);
            });
        }
    }
    HouseGameCurrentState = HouseGameState::PregameBeforeHands;
    setTimeScale(defaultTimeScale);
    HandsOverlayProcedure();
}

void HouseGame::HandsOverlayProcedure() {
    HouseGameCurrentState = HouseGameState::EyesCoveringIn;
    SetActiveRaycastBlocker(true);
    SceneObject* overlay = EyesOverlay.get();
    auto* hands = overlay != nullptr ? overlay->getComponent<HandsOverlay>() : nullptr;
    const Ref<HouseGame> self(*this);
    const int serial = levelSerial_;
    // One chain leads to the search: the rooms spawn their things, their report sets the state and
    // prepares the default room, and one second later eyesUncovered opens the game. Each link
    // checks the serial, so a new Init breaks the chain.
    auto covered = [self, serial] {
        if (!self || self->levelSerial_ != serial) {
            return;
        }
        self->SpawnObjectsToFind([self, serial] {
            if (!self || self->levelSerial_ != serial) {
                return;
            }
            self->setTimeScale(self->defaultTimeScale);
            self->HouseGameCurrentState = HouseGameState::EyesCovered;
            self->InitInteractableObjects(self->DefaultRoom);
            services::Timing::Instance().CallAction(1.0f, [self, serial] {
                if (self) {
                    self->eyesUncovered(serial);
                }
            });
        });
    };
    if (hands == nullptr) {
        // Without a hands overlay the chain starts at once and the level still becomes playable.
        covered();
        return;
    }
    // The chain is passed as the completion, which HandsOverlay calls after the countdown and the
    // uncovering, not at the moment the eyes are covered. Nothing is needed at that earlier
    // moment, hence the empty callback.
    hands->Show([] {}, covered);
}

void HouseGame::SpawnObjectsToFind(std::function<void()> completed) {
    // Works on a copy with live rooms only. A dead room would not report back, and counting it in
    // the total would keep the completion from coming.
    std::vector<Ref<Room>> rooms;
    for (const auto& [type, script] : RoomsInstantiated) {
        if (script) {
            rooms.push_back(script);
        }
    }
    if (rooms.empty()) {
        // With no rooms nobody would report, so the completion is called directly.
        completed();
        return;
    }
    // The counter and the callback are shared because the rooms may report after this method has
    // returned.
    auto done = std::make_shared<std::size_t>(0);
    auto once = std::make_shared<std::function<void()>>(std::move(completed));
    const std::size_t total = rooms.size();
    for (const Ref<Room>& room : rooms) {
        if (Room* r = room.get()) {
            r->SpawnObjectsToFind([done, once, total] {
                // With three rooms the third report calls the completion. The total is fixed
                // before the first room starts, so a room that reports immediately can't end the
                // count early. The exchange empties the callback and so limits it to one call.
                if (++*done == total && *once) {
                    std::exchange(*once, nullptr)();
                }
            });
        }
    }
}

void HouseGame::eyesUncovered(int serial) {
    // A new level may have begun during the one-second delay; it has its own overlay and blocker
    // to keep on.
    if (serial != levelSerial_) {
        return;
    }
    HouseGameCurrentState = HouseGameState::EyesCoveringOut;
    setActive(EyesOverlay, false);
    SetActiveRaycastBlocker(false);
    HouseGameCurrentState = HouseGameState::FindObjects;
    OnGameStart();
}

void HouseGame::OnGameStart() {
    // With a single room there is nowhere to go, so the arrows stay hidden as Init left them.
    if (RoomsInstantiated.size() > 1) {
        setActive(ArrowsContainer, true);
    }
    // One lesson at a time: opening doors is taught only at a level start where moving objects is
    // already done.
    if (!PlayerPrefsManager::IsTutorialDoneHouseMoveObject()) {
        SetTutorialMoveObject();
    } else if (!PlayerPrefsManager::IsTutorialDoneHouseOpenDoors()) {
        SetTutorialOpenDoors();
    }
}

// --- Tutorials ---------------------------------------------------------------------------------

void HouseGame::SetTutorialMoveObject() {
    showTutorialHand(2);
}

void HouseGame::SetTutorialOpenDoors() {
    showTutorialHand(3);
}

void HouseGame::showTutorialHand(int gestureMode) {
    // The hand is made on first use and then kept; later calls switch the same one on and give it
    // a new gesture.
    if (!tutorialHand) {
        if (const platform::ObjectTemplate* hand = TutorialHandPrefab.get()) {
            tutorialHand = engine().instantiate(*hand);
        }
    }
    if (SceneObject* hand = tutorialHand.get()) {
        hand->setActive(true);
        if (auto* gesture = hand->getComponentInChildren<ui::TutorialHand>(true)) {
            gesture->Init(gestureMode);
        }
    }
}

void HouseGame::SetTutorialDone(int tutorialStage) {
    // Stage 1 is moving an object and stage 2 is opening doors. These numbers differ from the
    // gesture modes 2 and 3 that showTutorialHand gets for the same lessons. Any other stage
    // changes nothing.
    if (tutorialStage == 1) {
        PlayerPrefsManager::SetTutorialDoneHouseMoveObject(true);
    } else if (tutorialStage == 2) {
        PlayerPrefsManager::SetTutorialDoneHouseOpenDoors(true);
    } else {
        return;
    }
    // The hand goes only when both lessons are done; after the first one alone it stays as it is.
    if (PlayerPrefsManager::IsTutorialDoneHouseMoveObject() &&
        PlayerPrefsManager::IsTutorialDoneHouseOpenDoors()) {
        setActive(tutorialHand, false);
    }
}

// --- Finding -----------------------------------------------------------------------------------

void HouseGame::ItemCollected(ObjectToFind& itemCollected, platform::Vec2 mousePos) {
    // Copied out first, as the object is handed over for destruction further down while the
    // thing's type is still needed.
    const HouseItem item = itemCollected.ItemType;
    ItemsFound.push_back(item);
    // Compared after the push, so the find counts itself: with three things the third find gives
    // true. The answer is fixed now because more finds may come before this one's animation ends.
    const bool completesLevel = ItemsFound.size() == ObjectsToFind.size();
    ItemCollectedAnimation(item, mousePos, completesLevel);
    engine().destroy(itemCollected.object());
    if (SceneObject* flash = WhiteFlash.get()) {
        // Switched off first, so that switching it on is a real change even if the flash is still
        // on from a find just before.
        flash->setActive(false);
        flash->setActive(true);
    }
    services::SoundManager::Instance().PlaySFX(SoundEffectNames::DownhillCartCollect, 1.0f);
    services::Timing::Instance().CallAction(0.05f, [self = Ref<HouseGame>(*this)] {
        if (self) {
            self->playVoiceLine();
        }
    });
}

void HouseGame::playVoiceLine() {
    // Up to 33 plays the first line, up to 67 the second, and the rest plays the default, about a
    // third each; a 50 gives the second.
    const float r = platform::Random::shared().range(0.0f, 100.0f);
    std::string_view line = SoundEffectNames::DownhillVoOnefootnoseV1;
    if (r <= 33.0f) {
        line = SoundEffectNames::DownhillVoCollectObjectLandV1;
    } else if (r <= 67.0f) {
        line = SoundEffectNames::DownhillVoCollectObjectLandV2;
    }
    services::SoundManager::Instance().PlaySFX(line, 1.0f);
}

void HouseGame::ItemCollectedAnimation(HouseItem item, platform::Vec2 mousePos,
                                       bool completesLevel) {
    SceneObject* bar = ObjectsBarContainer.get();
    const platform::ObjectTemplate* flyer = OnItemCollectedPrefab.get();
    SceneObject* slot = nullptr;
    // BarItems[i] names the thing in child i of the bar. Both sizes bound the search, and a
    // missing bar ends it before the first step.
    for (std::size_t i = 0; bar != nullptr && i < BarItems.size() && i < bar->childCount(); ++i) {
        if (BarItems[i] == item) {
            slot = &bar->child(i);
            break;
        }
    }
    if (slot == nullptr || flyer == nullptr) {
        return;  // no slot shows it: nothing flies, and nothing more comes of this find
    }
    platform::InstantiateOptions options;
    options.parent = slot;
    SceneObject& icon = engine().instantiate(*flyer, options);
    // The flying icon wears the slot's picture of the thing.
    if (auto* image = icon.getComponent<platform::Image>()) {
        if (slot->childCount() > 0) {
            if (auto* picture = slot->child(0).getComponent<platform::Image>()) {
                image->setSprite(picture->sprite());
            }
        }
    }
    auto* flying = icon.getComponent<UICollectedItemAnimation>();
    if (flying == nullptr) {
        return;
    }
    const Ref<HouseGame> self(*this);
    const int serial = levelSerial_;
    // The first callback recolours the bar, the second asks for the sticker. levelEnd hangs on the
    // sticker's answer, so it is reached whether or not a popup was shown. Both callbacks drop out
    // if the level has changed.
    flying->Init(
        mousePos,
        [self, serial] {
            if (self && self->levelSerial_ == serial) {
                self->UpdateObjectsToFindBar();
            }
        },
        [self, serial, item, completesLevel] {
            if (!self || self->levelSerial_ != serial) {
                return;
            }
            self->ShowStickerRewardPopup(item, completesLevel,
                                         [self, serial, completesLevel](bool shown) {
                                             if (self) {
                                                 self->levelEnd(shown, serial, completesLevel);
                                             }
                                         });
        });
}

const platform::ObjectTemplate* HouseGame::slotTemplate(HouseItem item) const {
    switch (item) {
        case HouseItem::Book:
            return BookGUI.get();
        case HouseItem::Butterfly:
            return ButterflyGUI.get();
        case HouseItem::Frog:
            return FrogGUI.get();
        case HouseItem::Ghost:
            return GhostGUI.get();
        case HouseItem::Scarf:
            return ScarfGUI.get();
        case HouseItem::Scissors:
            return ScissorsGUI.get();
        case HouseItem::Socks:
            return SocksGUI.get();
        case HouseItem::None:
            break;
    }
    return nullptr;
}

void HouseGame::InitObjectsToFindBar(const std::vector<HouseItem>& objectsToFind) {
    SceneObject* bar = ObjectsBarContainer.get();
    if (bar == nullptr) {
        return;
    }
    // Gone at once, so that the layout and the slot numbers see only this level's slots.
    while (bar->childCount() > 0) {
        engine().destroyImmediate(bar->child(bar->childCount() - 1));
    }
    // Stage 3 of the level before switched the layouts off to pin its slots; the new slots need
    // them on to be placed.
    for (platform::LayoutGroup* layout : bar->getComponents<platform::LayoutGroup>()) {
        layout->setEnabled(true);
    }
    // Stage 3 passes ObjectsToFind itself, so the list is copied before that member is assigned.
    const std::vector<HouseItem> things = objectsToFind;
    ObjectsToFind = things;
    BarItems.clear();
    for (HouseItem item : things) {
        const platform::ObjectTemplate* made = slotTemplate(item);
        if (made == nullptr) {
            platform::Log::error("Something's weird!");
            continue;
        }
        platform::InstantiateOptions options;
        options.parent = bar;
        SceneObject& slot = engine().instantiate(*made, options);
        // Added only along with a slot, so an index into BarItems is also the number of the child
        // in the bar.
        BarItems.push_back(item);
        if (auto* image = slot.getComponent<platform::Image>()) {
            image->setEnabled(true);
            image->setColor(GUIObjectNotFoundColor);
        }
        if (slot.childCount() > 0) {
            if (auto* icon = slot.child(0).getComponent<platform::Image>()) {
                icon->setEnabled(true);
            }
        }
    }
}

void HouseGame::UpdateObjectsToFindBar() {
    for (std::size_t i = 0; i < ObjectsToFind.size(); ++i) {
        // Colours are worked out anew from ItemsFound, so repeated calls do no harm. After two
        // quick finds, the first update already marks both, since a find is listed before its icon
        // flies.
        const bool found =
            std::find(ItemsFound.begin(), ItemsFound.end(), ObjectsToFind[i]) != ItemsFound.end();
        SetBarItemFound(static_cast<int>(i), found);
    }
}

void HouseGame::SetBarItemFound(int barItemIndex, bool found) {
    SceneObject* bar = ObjectsBarContainer.get();
    // An index without a slot is ignored, which covers a bar that is missing or has fewer slots
    // than there are things.
    if (bar == nullptr || barItemIndex < 0 ||
        static_cast<std::size_t>(barItemIndex) >= bar->childCount()) {
        return;
    }
    if (auto* image =
            bar->child(static_cast<std::size_t>(barItemIndex)).getComponent<platform::Image>()) {
        image->setColor(found ? GUIObjectFoundColor : GUIObjectNotFoundColor);
    }
}

void HouseGame::SetActiveObjectsBar(bool active) {
    setActive(ObjectsBarContainer, active);
}

void HouseGame::SetActiveRaycastBlocker(bool active) {
    setActive(PhysicalRaycastBlocker, active);
}

// --- Stickers and the level end ----------------------------------------------------------------

void HouseGame::ShowStickerRewardPopup(HouseItem itemCollected, bool lastFind,
                                       std::function<void(bool)> onCompleted) {
    const std::vector<stickers::Sticker> house =
        stickers::StickersManager::Instance().StickersForGame(stickers::Minigame::House);
    // Item 1 maps to entry 0. None, if it is 0, gives -1 and is caught by the range check.
    const int entry = static_cast<int>(itemCollected) - 1;
    if (entry < 0 || entry >= static_cast<int>(house.size())) {
        platform::Log::error("No House sticker for the " +
                             std::string(houseItemName(itemCollected)) + ": the catalogue has " +
                             std::to_string(house.size()));
        onCompleted(false);
        return;
    }
    const stickers::Sticker& sticker = house[static_cast<std::size_t>(entry)];
    // A sticker without a name or one the player already has brings no popup. The answer false
    // still goes out, because the level end depends on it.
    if (sticker.name.empty() ||
        stickers::StickersManager::Instance().GetStickerAmount(sticker.name) > 0) {
        onCompleted(false);
        return;
    }
    // Two finds close together: the second sticker waits for the first one's popup.
    pendingAwards_.push_back({itemCollected, lastFind, std::move(onCompleted)});
    // While a popup is up, the award just waits in the queue; the end of that popup fetches it.
    if (!awarding_) {
        awardNext();
    }
}

void HouseGame::awardNext() {
    if (pendingAwards_.empty()) {
        awarding_ = false;
        return;
    }
    // Taken out of the queue before anything is called, because a callback can lead to Init, which
    // clears the queue.
    PendingAward award = std::move(pendingAwards_.front());
    pendingAwards_.pop_front();
    const std::vector<stickers::Sticker> house =
        stickers::StickersManager::Instance().StickersForGame(stickers::Minigame::House);
    // A value below 1 wraps around to a huge unsigned number, so the single size check below
    // covers both ends.
    const auto entry = static_cast<std::size_t>(static_cast<int>(award.item) - 1);
    ui::GameScreen* screen = Screen.get();
    if (entry >= house.size() || screen == nullptr) {
        // The finder still gets an answer, and the next award is tried; the recursion stops when
        // the queue is empty.
        award.onCompleted(false);
        awardNext();
        return;
    }
    awarding_ = true;
    // The popup fades to black only after the level's last find: the next level starts behind
    // it.
    const bool last = award.lastFind;
    SetActiveRaycastBlocker(true);
    const Ref<HouseGame> self(*this);
    const int serial = levelSerial_;
    // Shared because two paths may need it: the popup's end, or the branch below when no popup
    // came up.
    auto completed = std::make_shared<std::function<void(bool)>>(std::move(award.onCompleted));
    const bool shown = screen->AwardSticker(
        house[entry], ui::AwardRule::OnlyFirstTime,
        [self, completed, serial] {
            if (!self) {
                return;
            }
            // Done before the award's callback, which may call Init for the next level. Init puts
            // the blocker on for its opening, and taking it off afterwards would open the rooms
            // too early. A level that has already changed keeps its blocker for the same reason.
            if (self->levelSerial_ == serial) {
                self->SetActiveRaycastBlocker(false);
            }
            // Cleared before the callback too, so that an award asked for from inside it is not
            // left waiting.
            self->awarding_ = false;
            (*completed)(true);
            if (self && self->levelSerial_ == serial && !self->pendingAwards_.empty()) {
                // The popup hides right after this: the next one shows in the next frame.
                self->awarding_ = true;
                services::Timing::Instance().CallAction(0.0f, [self, serial] {
                    if (self && self->levelSerial_ == serial) {
                        self->awardNext();
                    }
                });
            }
        },
        last);
    if (!shown) {
        // No popup means no end callback, so the flag and the blocker are put back here.
        awarding_ = false;
        SetActiveRaycastBlocker(false);
        (*completed)(false);
        awardNext();
        return;
    }
    if (stickers::StickerRewardPopupAnimationV2* popup = StickerRewardPopup.get()) {
        popup->SetFadeOutAnimationType(last);
    }
}

void HouseGame::levelEnd(bool stickerPopupWasShown, int serial, bool completesLevel) {
    // Only the find that completed the level ends it, and only once.
    if (serial != levelSerial_ || levelEnded_ || !completesLevel ||
        ItemsFound.size() != ObjectsToFind.size()) {
        return;
    }
    // Set before either way out; after this, further callbacks of the same level return above.
    // Init clears it for the next level.
    levelEnded_ = true;
    // With a sticker popup on screen the next level is built right away. Without one,
    // NextLevelPopup is shown and this method leaves the difficulty alone.
    if (stickerPopupWasShown) {
        ++Difficulty;
        Init();  // behind the popup fading to black
        return;
    }
    ShowLevelCompletePopup();
}

void HouseGame::ShowLevelCompletePopup() {
    if (ItemsFound.size() != ObjectsToFind.size()) {
        return;
    }
    services::SoundManager::Instance().PlaySFX(SoundEffectNames::PwinHandsup, 1.0f);
    setActive(NextLevelPopup, true);
}

void HouseGame::SetNewDifficulty() {
    // Raised first, because Init reads it to set the number of rooms and things.
    ++Difficulty;
    Init();
}

// --- Pausing and the debug panel ---------------------------------------------------------------

void HouseGame::PauseGame() {
    if (ui::GameScreen* screen = Screen.get()) {
        screen->ShowPauseMenu();
    }
}

void HouseGame::UnpauseGame() {
    ui::GameScreen* screen = Screen.get();
    // The game screen gets the first chance to close its menu. Only when there is no screen, or it
    // reports that it hid nothing, are time, music and the local PauseMenu handled here.
    if (screen == nullptr || !screen->HidePauseMenu()) {
        setTimeScale(1.0f);
        services::SoundManager::Instance().ResumeMusic();
        setActive(PauseMenu, false);
    }
}

void HouseGame::OnDebugButtonPressed() {
    setActive(DebugScreen, true);
    // The debug panel has a blocker of its own, so closing it doesn't lift the one that guards the
    // opening or a sticker popup.
    setActive(DebugPhysicalRaycastBlocker, true);
}

void HouseGame::OnCloseDebugScreenPressed() {
    setActive(DebugScreen, false);
    setActive(DebugPhysicalRaycastBlocker, false);
}

}  // namespace house
