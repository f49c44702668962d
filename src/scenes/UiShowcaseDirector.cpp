/*
 * Runs an endless demonstration of the shared interface as one routine, on sticker progress kept
 * apart from the child's. Creation points the sticker manager at a fresh numbered folder before
 * the routine first asks it for stickers, and destruction drops that instance. Each pass goes
 * through widget, flash, level text, hand and award in turn, with fixed waits between them; the
 * award step alone can also wait for the popup to close. Scene objects are looked up through
 * references on each pass, and a step whose object is absent is skipped.
 */
#include "scenes/UiShowcaseDirector.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Wait.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickersManager.h"
#include "ui/LevelFlyingText.h"
#include "ui/ProgressIndicator.h"
#include "ui/SharedUiTemplates.h"
#include "ui/TutorialHand.h"

namespace scenes {
namespace {

// Does nothing when the reference is empty or the object has no TutorialHand, so a scene may leave
// a hand out.
void initHand(const platform::Ref<platform::SceneObject>& hand, int mode) {
    if (platform::SceneObject* o = hand.get()) {
        if (auto* tutorial = o->getComponent<ui::TutorialHand>()) {
            tutorial->Init(mode);
        }
    }
}

}  // namespace

void UiShowcaseDirector::onCreate() {
    startRound();
}

void UiShowcaseDirector::onDestroy() {
    // The next screen reads the child's own progress again.
    stickers::StickersManager::resetInstance();
}

void UiShowcaseDirector::startRound() {
    const auto folder = engine().dataDir() / kProgressFolder;
    // With an error code `remove_all` does not throw, so a folder that is absent, as on a first
    // visit, or that cannot be deleted does not stop the round.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // Counted up before use, so the first round of a visit opens folder "1" and the next "2".
    ++round;
    stickers::StickersManager::openIn(folder / std::to_string(round));
}

void UiShowcaseDirector::onStart() {
    initHand(bookHand, 1);
    initHand(moveHand, 2);
    initHand(doorsHand, 3);
    startRoutine(show());
}

// The fixed waits add up to 1 + 4 × 0.8 + 3 + 1.5 = 8.7 s a pass, plus the time the popup stays
// open.
platform::Routine UiShowcaseDirector::show() {
    int level = 1;
    while (true) {
        const auto chase =
            stickers::StickersManager::Instance().StickersForGame(stickers::Minigame::Chase);
        auto* indicator = progress ? progress->getComponent<ui::ProgressIndicator>() : nullptr;
        // `level` walks through the list and wraps: with 5 stickers the passes pick 1, 2, 3, 4, 0.
        // The 1 for an empty list only avoids a modulo by zero.
        const std::size_t pick =
            static_cast<std::size_t>(level) % (chase.empty() ? 1 : chase.size());

        // The widget takes the next sticker, fills in four collected items and flashes each time.
        if (indicator != nullptr && !chase.empty()) {
            indicator->SetNewSticker(stickers::StickerPictures::of(engine(), chase[pick]), true);
        }
        co_await platform::WaitSeconds{1.0f};
        for (int item = 1; item <= 4; ++item) {
            if (indicator != nullptr) {
                indicator->SetValue(static_cast<float>(item) / 4.0f, true);
            }
            co_await platform::WaitSeconds{0.8f};
        }

        if (flash) {
            flash->setActive(true);
        }
        if (platform::SceneObject* text = levelText.get()) {
            if (auto* flying = text->getComponent<ui::LevelFlyingText>()) {
                // Incremented before it is printed, so the first pass shows "LEVEL 2".
                flying->SpawnLevelText("LEVEL " + std::to_string(++level));
            }
        }

        // The Chase hand carries a toy over to the hero; it removes itself when done.
        if (toy) {
            platform::InstantiateOptions onToy;
            onToy.parent = toy.get();
            platform::SceneObject& hand =
                engine().instantiate(ui::SharedUiTemplates::tutorialHand(), onToy);
            hand.getComponent<ui::TutorialHand>()->Init(0);
        }
        co_await platform::WaitSeconds{3.0f};

        // The next sticker still to win, awarded the way a game awards it.
        auto& album = stickers::StickersManager::Instance();
        const stickers::Sticker* next = nullptr;
        for (const stickers::Sticker& sticker : chase) {
            if (album.GetStickerAmount(sticker.name) == 0) {
                next = &sticker;
                break;
            }
        }
        // Every Chase sticker is won, so progress starts over and the first one counts as new
        // again under `OnlyFirstTime`.
        if (next == nullptr && !chase.empty()) {
            startRound();
            next = &chase.front();
        }
        ui::GameScreen* awarding = screen.get();
        if (awarding != nullptr && next != nullptr) {
            // Cleared before the award, so that a callback arriving early is not overwritten.
            popupHidden = false;
            const bool shown =
                awarding->AwardSticker(*next, ui::AwardRule::OnlyFirstTime,
                                       [self = platform::Ref<UiShowcaseDirector>(*this)] {
                                           // The popup may hide after this director is gone; the
                                           // reference then tests false and nothing is written.
                                           if (self) {
                                               self->popupHidden = true;
                                           }
                                       });
            if (shown) {
                co_await platform::WaitUntil{[this] { return popupHidden; }};
            }
        }
        initHand(moveHand, 2);
        co_await platform::WaitSeconds{1.5f};
    }
}

}  // namespace scenes
