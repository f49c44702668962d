/*
 * Manages the pile of loose stickers beside the album book and glues them into their places. Start
 * and every page change rebuild the pile from the stored records of the book's current game. Page
 * drags slide the stickers below the screen and back, and a drop either glues a sticker or returns
 * it to the pile. Two flags on each piece coordinate the tweens: Flying marks a sticker on its way
 * into the book, which the other moves leave alone, and SlidingOut marks one already sent below.
 * After a rebuild or a gluing, dragging is enabled again for the top sticker only.
 */
#include "stickers/Album.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Image.h"
#include "platform/tween/Tweens.h"
#include "services/DraggableComponent.h"
#include "stickers/StickerToStick.h"
#include "stickers/StickersManager.h"

namespace stickers {
namespace {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // which a plain char can hold.
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

StickerToStick* pieceOf(SceneObject& sticker) {
    return sticker.getComponent<StickerToStick>();
}

}  // namespace

// Measured from the pile in world space, or from the origin when there is no pile.
Vec3 Album::OffscreenStickerPosition() const {
    const SceneObject* pile = AvailableStickersObject.get();
    const Vec3 at = pile != nullptr ? pile->transform().position() : Vec3{};
    return at + Vec3{0.0f, -kOffscreenDrop, 0.0f};
}

// Returns a separate list of the stickers that still exist, skipping references whose object has
// been destroyed.
std::vector<SceneObject*> Album::Pile() const {
    std::vector<SceneObject*> pile;
    for (const auto& sticker : currentStickerGameObjects) {
        if (SceneObject* s = sticker.get()) {
            pile.push_back(s);
        }
    }
    return pile;
}

void Album::onStart() {
    // The book opened (and chose its game) when it was created, before any first frame.
    if (AlbumBook* book = albumBook.get()) {
        book->OnPageStartedChanging.connect(*this, &Album::OnAlbumPageStartedChanging);
        book->OnPageStoppedChanging.connect(*this, &Album::OnAlbumPageStoppedChanging);
        book->OnPageChangedEvent.connect(*this, &Album::OnAlbumPageChanged);
    }
    UpdateStickersForSelectedMinigame();
}

// Throws the whole pile away and builds it anew, so stickers in mid-tween go too. Without a book
// it returns before touching anything.
void Album::UpdateStickersForSelectedMinigame() {
    const AlbumBook* book = albumBook.get();
    if (book == nullptr) {
        return;
    }
    auto& album = StickersManager::Instance();
    const Minigame game = book->CurrentMinigame;
    currentStickers = album.StickersForGame(game);

    // At once, not at the end of the frame: the top of the pile is its last child.
    const std::vector<platform::Ref<SceneObject>> old = std::move(currentStickerGameObjects);
    // A moved-from vector has no guaranteed content, so it is cleared before new stickers are
    // added.
    currentStickerGameObjects.clear();
    for (const auto& sticker : old) {
        if (SceneObject* s = sticker.get()) {
            engine().destroyImmediate(*s);
        }
    }

    const std::string prefix(lowercaseName(game));
    // The records are copied: nothing below changes them, but a copy cannot be invalidated.
    const std::vector<StickerCollectionData> records = album.StickersData;
    for (const StickerCollectionData& record : records) {
        // Records belong to a game by the prefix of their name. Each one that passes gives a
        // single object whatever its amount: 3 copies still make one sticker in the pile.
        if (!startsWithIgnoringCase(record.stickerName, prefix) || record.glued ||
            record.amount <= 0) {
            continue;
        }
        const Sticker* sticker = album.GetSticker(record.stickerName);
        if (sticker == nullptr) {
            continue;
        }
        if (SceneObject* made = AddStickerToStack(*sticker)) {
            if (auto* drag = made->getComponent<services::DraggableComponent>()) {
                drag->OnLetGo.connect(*this, &Album::OnStickerDropped);
            }
        }
    }
    UpdatePageIndicators();
    // Must follow the loop, because which sticker is last is known only once all have been added.
    ActivateLastSticker();
}

// Returns null, with nothing created, when the pile or the template is missing. The caller
// connects the drop handler to the returned object.
SceneObject* Album::AddStickerToStack(const Sticker& sticker) {
    SceneObject* pile = AvailableStickersObject.get();
    const platform::ObjectTemplate* prefab = StickerPrefab.get();
    if (pile == nullptr || prefab == nullptr) {
        return nullptr;
    }
    platform::InstantiateOptions under;
    under.parent = pile;
    SceneObject& made = engine().instantiate(*prefab, under);
    const Vec2 spot = platform::Random::shared().insideUnitCircle() * kPileRadius;
    // Counted after the new sticker was placed under the pile, so in an empty pile the first one
    // gets depth -kLayerStep and the third -3 * kLayerStep.
    const auto n = static_cast<float>(pile->childCount());
    // Up from below the screen into a loose pile, each later sticker nearer the viewer.
    made.transform().setPosition(OffscreenStickerPosition());
    auto flyIn =
        platform::Tweens::localMove(made, {spot.x, spot.y, -kLayerStep * n}, kFlyInSeconds);
    if (StickerToStick* piece = pieceOf(made)) {
        piece->Move(flyIn);
        piece->Init(sticker);
    }
    currentStickerGameObjects.emplace_back(made);
    return &made;
}

// Goes over all children rather than just the last, so a sticker that was on top before loses its
// dragging when another covers it. With four children only index 3 can be enabled, and not while
// it is flying.
void Album::ActivateLastSticker() {
    const SceneObject* pile = AvailableStickersObject.get();
    if (pile == nullptr) {
        return;
    }
    const std::size_t count = pile->childCount();
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& sticker = pile->child(i);
        const StickerToStick* piece = pieceOf(sticker);
        const bool flying = piece != nullptr && piece->Flying;
        if (auto* drag = sticker.getComponent<services::DraggableComponent>()) {
            drag->setEnabled(i + 1 == count && !flying);
        }
    }
}

void Album::OnStickerDropped(SceneObject& sticker) {
    StickerToStick* piece = pieceOf(sticker);
    if (piece == nullptr) {
        return;
    }
    if (piece->CanBeGlued()) {
        StickStickerToPlaceholder(sticker, piece->TargetPlaceholder());
        return;
    }
    // Anywhere but on its own place: back to the middle of the pile; nothing is saved.
    const Vec3 local = sticker.transform().localPosition();
    piece->SlidingOut = false;
    // Only x and y go to the centre; keeping z preserves the sticker's layer among the others.
    piece->Move(platform::Tweens::localMove(sticker, {0.0f, 0.0f, local.z}, kSlideSeconds));
}

// Begins gluing, or leaves everything unchanged if the sticker is not in the pile, has no data or
// target, or is already flying. The pile check comes first so that a foreign object is never saved
// as glued.
void Album::StickStickerToPlaceholder(SceneObject& sticker, SceneObject* targetPlaceholder) {
    const auto inPile = std::find_if(
        currentStickerGameObjects.begin(), currentStickerGameObjects.end(),
        [&sticker](const platform::Ref<SceneObject>& s) { return s.get() == &sticker; });
    StickerToStick* piece = pieceOf(sticker);
    if (inPile == currentStickerGameObjects.end() || targetPlaceholder == nullptr ||
        piece == nullptr || piece->Sticker() == nullptr || piece->Flying) {
        return;
    }
    // Stored first: closing the game during the flight keeps the sticker glued.
    StickersManager::Instance().SetStickerGlued(piece->Sticker()->name, true);

    // From here the page handlers skip this sticker, so a page drag cannot replace its flight with
    // a slide.
    piece->Flying = true;
    piece->SlidingOut = false;
    if (auto* drag = sticker.getComponent<services::DraggableComponent>()) {
        drag->setEnabled(false);  // no second grab of a sticker on its way in
    }
    const platform::Ref<Album> self(*this);
    const platform::Ref<SceneObject> flying(sticker);
    const platform::Ref<SceneObject> place(*targetPlaceholder);
    auto flight =
        platform::Tweens::move(sticker, targetPlaceholder->transform().position(), kGlueSeconds);
    // A page change during the flight can destroy the sticker, so the callback holds references
    // and checks them before finishing. The place may be gone as well; that case is passed on as
    // null.
    flight->setEase(platform::Ease::Flash).onComplete([self, flying, place] {
        Album* album = self.get();
        SceneObject* s = flying.get();
        if (album == nullptr || s == nullptr) {
            return;
        }
        album->finishGlue(*s, place.get());
    });
    piece->Move(flight);
}

// Ends the flight: shows the picture in the book, removes the loose sticker and frees the next
// one. With no place left, the sticker is still removed but the book is not told.
void Album::finishGlue(SceneObject& sticker, SceneObject* place) {
    if (auto* picture =
            place != nullptr ? place->getComponent<platform::SpriteRenderer>() : nullptr) {
        picture->setEnabled(true);  // the sticker now shows in the book
    }
    // Done before the object is destroyed, since the entry is found by comparing live addresses.
    std::erase_if(currentStickerGameObjects,
                  [&sticker](const platform::Ref<SceneObject>& s) { return s.get() == &sticker; });
    // Immediate, so that the child count read by ActivateLastSticker below no longer includes it.
    // The sticker reference must not be used after this.
    engine().destroyImmediate(sticker);
    if (AlbumBook* book = albumBook.get(); book != nullptr && place != nullptr) {
        book->OnStickerPlaced(*place);
    }
    ActivateLastSticker();
}

void Album::OnAlbumPageStartedChanging(SceneObject& /*page*/) {
    // Raised on every frame of a drag: a sticker already on its way down keeps its one tween.
    const Vec3 below = OffscreenStickerPosition();
    for (SceneObject* sticker : Pile()) {
        StickerToStick* piece = pieceOf(*sticker);
        if (piece == nullptr || piece->Flying || piece->SlidingOut) {
            continue;
        }
        // World depth, to match the world-space tween; the way back uses local depth with a local
        // tween.
        const float z = sticker->transform().position().z;
        piece->SlidingOut = true;
        piece->Move(platform::Tweens::move(*sticker, {below.x, below.y, z}, kSlideSeconds));
    }
}

void Album::OnAlbumPageStoppedChanging(SceneObject& /*page*/) {
    for (SceneObject* sticker : Pile()) {
        StickerToStick* piece = pieceOf(*sticker);
        if (piece == nullptr || piece->Flying) {
            continue;
        }
        // Back into the pile at a fresh spot; the sticker keeps its depth in the pile.
        const Vec2 spot = platform::Random::shared().insideUnitCircle() * kPileRadius;
        const float z = sticker->transform().localPosition().z;
        // Cleared so that the next page drag can send the sticker down again.
        piece->SlidingOut = false;
        piece->Move(platform::Tweens::localMove(*sticker, {spot.x, spot.y, z}, kSlideSeconds));
    }
}

// Runs the full rebuild even if the new page belongs to the same game.
void Album::OnAlbumPageChanged(SceneObject& /*page*/) {
    UpdateStickersForSelectedMinigame();
}

void Album::UpdatePageIndicators() {
    const SceneObject* dots = PageIndicatorObject.get();
    const AlbumBook* book = albumBook.get();
    if (dots == nullptr || book == nullptr) {
        return;
    }
    // Two pages share one dot: pages 4 and 5 both give index 2. That dot is fully white and the
    // others have alpha 0.2; if the index lies beyond the last dot, all are dimmed.
    const int open = book->CurrentPage() / 2;
    const platform::Color white = platform::Color::white();
    for (std::size_t i = 0; i < dots->childCount(); ++i) {
        const platform::Color color = static_cast<int>(i) == open ? white : white.withAlpha(0.2f);
        // A dot is an interface image, or a sprite when the dots lie in the world.
        SceneObject& dot = dots->child(i);
        if (auto* image = dot.getComponent<platform::Image>()) {
            image->setColor(color);
        } else if (auto* sprite = dot.getComponent<platform::SpriteRenderer>()) {
            sprite->setColor(color);
        }
    }
}

}  // namespace stickers
