#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vec3.h"
#include "stickers/AlbumBook.h"
#include "stickers/Sticker.h"

namespace stickers {

// The pile beside the album book: the open game's stickers that the child has earned but not
// glued yet. Only the top one can be dragged. Dropped on its own place it flies in and is glued
// for good (saved before the flight); dropped anywhere else it slides back. A page turn sends
// the pile down out of view; it comes back when the page falls back and is rebuilt for the new
// game when the turn completes.
//
// The pile lives in the world beside the book, so the stickers' triggers meet the places'
// colliders. Its object may be scaled: positions in the pile are in its own units.
class Album : public platform::Component {
public:
    static constexpr float kPileRadius = 30.0f;  // a loose pile, in the pile's units
    static constexpr float kLayerStep = 0.1f;    // each later sticker nearer the viewer
    static constexpr float kFlyInSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kGlueSeconds = 0.3f;
    static constexpr float kOffscreenDrop = 10.0f;  // world units below the pile

    // Configured per scene.
    platform::Ref<AlbumBook> albumBook;
    platform::Ref<platform::SceneObject> AvailableStickersObject;  // parent and centre of the pile
    platform::Ref<const platform::ObjectTemplate> StickerPrefab;
    platform::Ref<platform::SceneObject> PageIndicatorObject;  // its children are the page dots

    // Where stickers come from and go to: below the pile, out of view.
    platform::Vec3 OffscreenStickerPosition() const;

    void UpdateStickersForSelectedMinigame();
    platform::SceneObject* AddStickerToStack(const Sticker& sticker);
    void ActivateLastSticker();
    void StickStickerToPlaceholder(platform::SceneObject& sticker,
                                   platform::SceneObject* targetPlaceholder);
    void UpdatePageIndicators();

    void OnAlbumPageStartedChanging(platform::SceneObject& page);
    void OnAlbumPageStoppedChanging(platform::SceneObject& page);
    void OnAlbumPageChanged(platform::SceneObject& page);

    // The open game's catalogue entries, and the pile, oldest first.
    const std::vector<Sticker>& CurrentStickers() const { return currentStickers; }
    std::vector<platform::SceneObject*> Pile() const;

protected:
    void onStart() override;

private:
    void OnStickerDropped(platform::SceneObject& sticker);
    void finishGlue(platform::SceneObject& sticker, platform::SceneObject* place);

    std::vector<Sticker> currentStickers;
    std::vector<platform::Ref<platform::SceneObject>> currentStickerGameObjects;
};

}  // namespace stickers
