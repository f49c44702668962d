#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/tween/TweenHandle.h"
#include "services/GameObjectEvent.h"
#include "stickers/Minigame.h"

namespace stickers {

// The sticker book: one double page per game under `PagesRoot` ("page-<game>-left" and
// "-right", in the game selection's card order), turned by dragging a page over the spine. A
// page lies right of the spine at 0 degrees about the vertical axis and left of it at 180; the
// right page of one game and the left page of the next are one leaf and turn together. Each
// left page counts its game's glued stickers; a glued sticker shows in its place.
//
// The book tells the sticker pile what a turn does: `OnPageStartedChanging` on every frame of a
// page drag, `OnPageStoppedChanging` when the released page fell back, `OnPageChangedEvent` when
// a turn completed and `CurrentMinigame` changed. Each is raised with the book's own object.
class AlbumBook : public platform::Component {
public:
    static constexpr float kTurnSeconds = 0.3f;
    // The covered page goes a little before the turn ends, so it never shows through the leaf.
    static constexpr float kCoverSeconds = 0.25f;
    // At the first and last game a page only lifts: this share of the finger's movement, up to
    // this share of a turn (72 degrees).
    static constexpr float kLiftFollow = 0.07f;
    static constexpr float kLiftLimit = 0.4f;
    static constexpr float kBounceScale = 1.5f;
    static constexpr float kBounceSeconds = 0.3f;
    // Above every resting page: the leaf being turned.
    static constexpr int kHeldPageOffset = 10;
    // The counter's badge and text lie above the printed page, level with the places: on one
    // order with the page the depth would decide, and a turning leaf's depths differ.
    static constexpr int kCounterAbovePage = 3;

    // Configured per scene.
    Minigame CurrentMinigame = Minigame::House;  // used when no game page was ever stored
    platform::Ref<platform::SceneObject> PagesRoot;
    platform::Ref<platform::SceneObject> LeftPageCollider;   // grab areas; their box widths
    platform::Ref<platform::SceneObject> RightPageCollider;  // scale the drag
    platform::Ref<platform::SceneObject> Stars;              // the sparkle on a glued sticker

    services::GameObjectEvent OnPageChangedEvent;
    services::GameObjectEvent OnPageStoppedChanging;
    services::GameObjectEvent OnPageStartedChanging;

    // The child index of the current left page (twice the game's place in the card order).
    int CurrentPage() const;
    platform::SceneObject* GetCurrentLeftPage() const;
    platform::SceneObject* GetCurrentRightPage() const;
    // The page before the current left page, and after the current right page.
    platform::SceneObject* GetPreviousPage() const;
    platform::SceneObject* GetNextPage() const;
    // The neighbours of a page under `PagesRoot`, or null past either end.
    platform::SceneObject* GetPreviousPage(const platform::SceneObject& fromPage) const;
    platform::SceneObject* GetNextPage(const platform::SceneObject& fromPage) const;
    // -1 when the book has no such page.
    int LeftPageIndexForMinigame(Minigame minigame) const;
    int RightPageIndexForMinigame(Minigame minigame) const;
    // The game a page belongs to, read from its name ("page-downhill-left" is Downhill); the
    // current game for a name that names none.
    Minigame GetMinigameFromPage(const platform::SceneObject& page) const;

    void SetInitialStickerVisibility();
    void UpdatePagesForSelectedMinigame();
    void UpdatePageCounters(bool animateCurrent);
    void SortPageSprites(platform::SceneObject& page, int offset);

    // The pile glued a sticker onto its place.
    void OnStickerPlaced(platform::SceneObject& targetObject);

    bool IsGrabbing() const { return isGrabbing; }
    bool IsAnimating() const { return isAnimating; }
    float LeftRightPageGrab() const { return leftRightPageGrab; }

protected:
    void onCreate() override;
    void onTick() override;

private:
    // A counter's text and the scale it rests at, so a bounce never starts from a bounce.
    struct Counter {
        platform::Ref<platform::SceneObject> text;
        platform::Vec3 restScale{1, 1, 1};
        platform::TweenHandle<> up;
        platform::TweenHandle<> down;
    };

    static std::optional<Minigame> minigameNamed(const platform::SceneObject& page);
    platform::SceneObject* pageAt(int index) const;
    int indexOfPage(const std::string& name) const;
    platform::Vec3 pointerInBook(platform::Vec2 screen) const;
    float grabWidth() const;
    static void setTurn(platform::SceneObject& page, float degrees);
    static float turnOf(const platform::SceneObject& page);
    void bounce(Counter& counter);

    void tryGrab(const platform::Pointer& pointer);
    void drag(platform::Vec2 screen);
    void release();
    void finishTurn(bool goForward, bool goBackwards);

    bool isGrabbing = false;
    platform::Vec3 initialGrabPosition;
    platform::Vec3 lastGrabPosition;
    float leftRightPageGrab = 0.0f;  // -1 left page held, +1 right page, 0 none
    bool isAnimating = false;
    std::uint64_t grabPress = 0;  // the press holding the page
    std::vector<Counter> counters;
};

}  // namespace stickers
