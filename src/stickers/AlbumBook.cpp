/*
 * Turns pointer drags into page turns and keeps the open spread, sort orders and counters in step
 * with `CurrentMinigame`. Creation settles the game first, then shows the glued stickers, lays out
 * the pages and fills the counters. From then on `onTick` drives one cycle: a press on a grab area
 * starts a grab, each held frame rotates the leaf, and the lift starts a tween that ends in
 * `finishTurn`. That step picks the new game, tells the listeners and lays the pages out again.
 * `isGrabbing` and `isAnimating` separate the phases, and presses are ignored while a turn is
 * finishing.
 */
#include "stickers/AlbumBook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WorldView.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Text.h"
#include "platform/tween/Tweens.h"
#include "services/PreferenceKeys.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/Timing.h"
#include "stickers/StickersManager.h"

namespace stickers {
namespace {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// The two flat positions of a page. The code treats 90 degrees, half way between them, as the
// point where the other face shows and a released page goes over.
constexpr float kFront = 0.0f;
constexpr float kBack = 180.0f;
constexpr int kGames = 5;  // the counters walk exactly five double pages

std::string pageName(Minigame game, const char* side) {
    return "page-" + std::string(lowercaseName(game)) + "-" + side;
}

// For the drag log only. `snprintf` cuts off what does not fit and still terminates it, so huge
// coordinates shorten the text and cannot overrun the buffer.
std::string text(Vec3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}

// The turn between two rotations about the vertical axis; t is held to 0 .. 1.
float lerpTurn(float from, float to, float t) {
    // `drag` passes shares down to -1; holding them at 0 keeps a page flat when the finger moves
    // away from the spine. From 180 to 0, a share of 0.25 gives 135 degrees.
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// --- Pages -----------------------------------------------------------------------------------

SceneObject* AlbumBook::pageAt(int index) const {
    // Takes any index, so callers may pass a failed lookup's -1 or step past either end and simply
    // get null.
    const SceneObject* root = PagesRoot.get();
    if (root == nullptr || index < 0 || static_cast<std::size_t>(index) >= root->childCount()) {
        return nullptr;
    }
    return &root->child(static_cast<std::size_t>(index));
}

int AlbumBook::indexOfPage(const std::string& name) const {
    const SceneObject* root = PagesRoot.get();
    if (root == nullptr) {
        return -1;
    }
    // The match is exact and the first child wins, so a page renamed in the scene is no longer
    // found and its game has no spread.
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        if (root->child(i).name() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AlbumBook::LeftPageIndexForMinigame(Minigame minigame) const {
    return indexOfPage(pageName(minigame, "left"));
}

int AlbumBook::RightPageIndexForMinigame(Minigame minigame) const {
    return indexOfPage(pageName(minigame, "right"));
}

int AlbumBook::CurrentPage() const {
    return LeftPageIndexForMinigame(CurrentMinigame);
}

SceneObject* AlbumBook::GetCurrentLeftPage() const {
    return pageAt(LeftPageIndexForMinigame(CurrentMinigame));
}

SceneObject* AlbumBook::GetCurrentRightPage() const {
    return pageAt(RightPageIndexForMinigame(CurrentMinigame));
}

SceneObject* AlbumBook::GetPreviousPage() const {
    const SceneObject* left = GetCurrentLeftPage();
    return left != nullptr ? GetPreviousPage(*left) : nullptr;
}

SceneObject* AlbumBook::GetNextPage() const {
    const SceneObject* right = GetCurrentRightPage();
    return right != nullptr ? GetNextPage(*right) : nullptr;
}

SceneObject* AlbumBook::GetPreviousPage(const SceneObject& fromPage) const {
    // Sibling indices mean something only among the book's own pages. Without a root, a page that
    // has no parent passes this test, but `pageAt` still returns null.
    if (fromPage.parent() != PagesRoot.get()) {
        return nullptr;
    }
    return pageAt(static_cast<int>(fromPage.siblingIndex()) - 1);
}

SceneObject* AlbumBook::GetNextPage(const SceneObject& fromPage) const {
    if (fromPage.parent() != PagesRoot.get()) {
        return nullptr;
    }
    return pageAt(static_cast<int>(fromPage.siblingIndex()) + 1);
}

std::optional<Minigame> AlbumBook::minigameNamed(const SceneObject& page) {
    // "page-downhill-left": the second part, its first letter upper-cased, is the game's name.
    const std::string& name = page.name();
    const std::size_t first = name.find('-');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    // In "page-downhill-left" the dashes are at 4 and 13, so the part is the 13 - 4 - 1 = 8
    // letters of "downhill". Without a second dash the rest of the name is taken.
    const std::size_t second = name.find('-', first + 1);
    std::string part = name.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (part.empty()) {
        return std::nullopt;
    }
    // The cast matters: `toupper` is undefined for negative `char` values. Both sides get the same
    // treatment, so the case of the first letter is ignored while the rest must match exactly.
    part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
    for (const Minigame game :
         {Minigame::Car, Minigame::Downhill, Minigame::Chase, Minigame::Book, Minigame::House}) {
        std::string expected(lowercaseName(game));
        expected[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(expected[0])));
        if (part == expected) {
            return game;
        }
    }
    return std::nullopt;
}

Minigame AlbumBook::GetMinigameFromPage(const SceneObject& page) const {
    return minigameNamed(page).value_or(CurrentMinigame);
}

// Replaces only the turn about the vertical axis; whatever tilt the page has on the other two axes
// is kept.
void AlbumBook::setTurn(SceneObject& page, float degrees) {
    Vec3 euler = page.transform().localEulerAngles();
    euler.y = degrees;
    page.transform().setLocalEulerAngles(euler);
}

float AlbumBook::turnOf(const SceneObject& page) {
    return page.transform().localEulerAngles().y;
}

// --- Opening ---------------------------------------------------------------------------------

void AlbumBook::onCreate() {
    // The album opens at the game the game selection showed last. A stored page that names no
    // double page of this book (an older layout, a damaged store) opens the configured game.
    const int stored = platform::PreferenceStore::of(engine()).getInt(
        services::PreferenceKeys::GameSelectionLastPage, -1);
    if (stored >= 0) {
        // Each game takes two children, left page first, so a stored 2 opens child 4. A page whose
        // name gives no game leaves `CurrentMinigame` as configured.
        if (const SceneObject* page = pageAt(2 * stored)) {
            CurrentMinigame = GetMinigameFromPage(*page);
        }
    }
    if (SceneObject* root = PagesRoot.get()) {
        for (std::size_t i = 0; i < root->childCount(); ++i) {
            root->child(i).setActive(true);
        }
    }
    // The game must be settled before these calls, since the layout reads it. The layout also
    // hides every page but the open pair again. Counting without a bounce records each counter's
    // resting scale.
    SetInitialStickerVisibility();
    UpdatePagesForSelectedMinigame();
    UpdatePageCounters(false);
}

void AlbumBook::SetInitialStickerVisibility() {
    SceneObject* root = PagesRoot.get();
    for (const StickerCollectionData& record : StickersManager::Instance().StickersData) {
        SceneObject* place = root != nullptr ? root->findDescendant(record.stickerName) : nullptr;
        if (place == nullptr) {
            platform::Log::warning("Cannot find gameObject:" + record.stickerName);
            continue;
        }
        // Only the picture is switched. The place itself stays active even when nothing is glued
        // there, because the pile's stickers meet its collider.
        place->setActive(true);
        if (auto* renderer = place->getComponent<platform::SpriteRenderer>()) {
            renderer->setEnabled(record.glued);
        }
    }
}

void AlbumBook::UpdatePagesForSelectedMinigame() {
    SceneObject* root = PagesRoot.get();
    if (root == nullptr) {
        return;
    }
    // A missing page gives -1, which matches no child, so that side of the spread stays empty.
    const int left = LeftPageIndexForMinigame(CurrentMinigame);
    const int right = RightPageIndexForMinigame(CurrentMinigame);
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        SceneObject& page = root->child(i);
        const int index = static_cast<int>(i);
        page.setActive(index == left || index == right);
        // The turn is set before sorting because `SortPageSprites` reads it to tell which face
        // shows. Sorting at 0 also takes a turned leaf back down from `kHeldPageOffset`.
        setTurn(page, index == left ? kBack : kFront);
        SortPageSprites(page, 0);
    }
}

void AlbumBook::UpdatePageCounters(bool animateCurrent) {
    auto& album = StickersManager::Instance();
    for (int k = 0; k < kGames; ++k) {
        SceneObject* page = pageAt(2 * k);
        if (page == nullptr) {
            continue;
        }
        // The total is the game's whole catalogue and the first number its glued part: two glued
        // out of seven reads "2/7".
        const std::vector<Sticker> stickers = album.StickersForGame(GetMinigameFromPage(*page));
        const auto glued = std::count_if(stickers.begin(), stickers.end(), [&](const Sticker& s) {
            return album.IsStickerGlued(s.name);
        });
        SceneObject* counterText = page->findDescendant("counter-text");
        auto* label =
            counterText != nullptr ? counterText->getComponent<platform::Text>() : nullptr;
        if (label == nullptr) {
            continue;
        }
        label->setText(std::to_string(glued) + "/" + std::to_string(stickers.size()));

        auto known = std::find_if(counters.begin(), counters.end(),
                                  [&](const Counter& c) { return c.text.get() == counterText; });
        // The resting scale is recorded once, the first time a counter is seen. `push_back` may
        // move the vector's storage, so `known` is taken afresh afterwards.
        if (known == counters.end()) {
            counters.push_back({*counterText, counterText->transform().localScale(), {}, {}});
            known = counters.end() - 1;
        }
        if (animateCurrent && page->activeInHierarchy()) {
            bounce(*known);
        }
    }
}

// Grows the text to `kBounceScale` times its resting size, then shrinks it back, 0.3 seconds each
// way. The second tween is started by the first one's completion.
void AlbumBook::bounce(Counter& counter) {
    SceneObject* text = counter.text.get();
    if (text == nullptr) {
        return;
    }
    // A second glue during a bounce starts again from the resting size.
    counter.up.kill();
    counter.down.kill();
    text->transform().setLocalScale(counter.restScale);
    const platform::Ref<SceneObject> ref(*text);
    const platform::Ref<AlbumBook> self(*this);
    const Vec3 rest = counter.restScale;
    counter.up = platform::Tweens::scale(*text, rest * kBounceScale, kBounceSeconds);
    counter.up->setEase(platform::Ease::OutBounce).onComplete([self, ref, rest] {
        AlbumBook* book = self.get();
        SceneObject* t = ref.get();
        if (book == nullptr || t == nullptr) {
            return;
        }
        // The counter is looked up again by its text, since a reference into `counters` kept from
        // the start of the bounce would dangle if the vector had grown.
        for (Counter& c : book->counters) {
            if (c.text.get() == t) {
                c.down = platform::Tweens::scale(*t, rest, kBounceSeconds);
                c.down->setEase(platform::Ease::InSine);
            }
        }
    });
}

// Layers one page's sprites by the face it shows. At offset 10 with the front showing, front
// stickers get 13, the front print 12, the blank paper 11 and the hidden face 10. Sprites with
// other names and tags keep their order. Call it after the page's turn changes.
void AlbumBook::SortPageSprites(SceneObject& page, int offset) {
    const bool front = turnOf(page) < 90.0f;
    const std::string_view shown = front ? "sticker-front" : "sticker-back";
    for (platform::SpriteRenderer* renderer :
         page.getComponentsInChildren<platform::SpriteRenderer>(true)) {
        const SceneObject& o = renderer->object();
        const std::string& name = o.name();
        // The visible face's tag is tested first, because the prefix test below matches both
        // faces' stickers.
        if (o.tag() == shown) {
            renderer->setSortingOrder(offset + 3);
        } else if (startsWith(o.tag(), "sticker")) {
            renderer->setSortingOrder(offset);
        } else if (name == "album-blank-front" || name == "album-blank-back") {
            renderer->setSortingOrder(offset + 1);
        } else if (name == "content-front") {
            renderer->setSortingOrder(front ? offset + 2 : offset);
        } else if (name == "content-back") {
            renderer->setSortingOrder(front ? offset : offset + 2);
        } else if (name == "counter-icon") {
            renderer->setSortingOrder(front ? offset : offset + kCounterAbovePage);
        }
    }
    // The count is drawn by a canvas, which the sprite loop does not reach, so it is raised or
    // lowered here together with its icon.
    if (SceneObject* counterText = page.findDescendant("counter-text")) {
        if (auto* canvas = counterText->getComponentInParent<platform::Canvas>()) {
            canvas->setSortingOrder(front ? offset : offset + kCounterAbovePage);
        }
    }
}

// --- Turning ---------------------------------------------------------------------------------

Vec3 AlbumBook::pointerInBook(Vec2 screen) const {
    const platform::WorldView* view = platform::WorldView::main(engine());
    // Cameras look straight along the depth axis: x and y are the same at every depth.
    Vec3 point = view != nullptr ? view->screenToWorldPoint({screen.x, screen.y, 0.0f})
                                 : Vec3{screen.x, screen.y, 0.0f};
    point.z = transform().position().z;
    return point;
}

// The world width of the held side's grab area, which is the finger travel for a full turn. It
// falls back to 1, since `drag` divides by it.
float AlbumBook::grabWidth() const {
    const SceneObject* side =
        leftRightPageGrab < 0 ? LeftPageCollider.get() : RightPageCollider.get();
    const auto* box = side != nullptr ? side->getComponent<platform::BoxCollider2D>() : nullptr;
    if (box == nullptr) {
        return 1.0f;
    }
    const float width = box->size().x * std::fabs(side->transform().lossyScale().x);
    return width > 1e-4f ? width : 1.0f;
}

void AlbumBook::onTick() {
    if (isAnimating) {
        return;  // a turn is finishing
    }
    const platform::Ref<AlbumBook> self(*this);
    const platform::Input& input = engine().input();
    if (!isGrabbing) {
        const platform::Pointer* primary = input.primary();
        // A press an interface element took (the back button) is not for the book.
        if (primary != nullptr && primary->wentDown && !primary->claimed) {
            tryGrab(*primary);
        }
    } else {
        // A press lost without its lift lets the page go just as a lift does.
        const platform::Pointer* held = input.findPress(grabPress);
        // The press is followed by its own number, so another finger touching the screen neither
        // moves the page nor lets it go.
        if (held != nullptr && held->held) {
            drag(held->position);
        } else {
            release();
        }
    }
    if (!self) {
        return;  // a listener of the book's events took the scene away
    }
    // Runs after `drag`, which sorts the back of the leaf at 0. Raising both faces of the leaf
    // here puts them above the resting pages for this frame.
    if (leftRightPageGrab != 0.0f) {
        SceneObject* heldPage =
            leftRightPageGrab < 0 ? GetCurrentLeftPage() : GetCurrentRightPage();
        if (heldPage != nullptr) {
            SortPageSprites(*heldPage, kHeldPageOffset);
            SceneObject* other =
                leftRightPageGrab < 0 ? GetPreviousPage(*heldPage) : GetNextPage(*heldPage);
            if (other != nullptr) {
                SortPageSprites(*other, kHeldPageOffset);
            }
        }
    }
}

void AlbumBook::tryGrab(const platform::Pointer& pointer) {
    const Vec3 point = pointerInBook(pointer.position);
    lastGrabPosition = point;
    const platform::Collider2D* hit =
        platform::PhysicsWorld::of(engine()).colliderAt({point.x, point.y});
    if (hit == nullptr) {
        return;
    }
    const SceneObject* on = &hit->object();
    // Only the two grab areas start a turn; a press whose collider belongs to another object
    // leaves the book alone.
    if (on != LeftPageCollider.get() && on != RightPageCollider.get()) {
        return;
    }
    // Nothing rotates yet. The first `drag` comes on the next tick if the press is still held,
    // measured from this point.
    isGrabbing = true;
    grabPress = pointer.press;
    initialGrabPosition = {point.x, point.y, 0.0f};
    leftRightPageGrab = on == LeftPageCollider.get() ? -1.0f : 1.0f;
}

// Poses the leaf from the finger's whole travel since the grab, not from the last frame, so moving
// back undoes the turn. Both faces of the leaf get the same angle.
void AlbumBook::drag(Vec2 screen) {
    const Vec3 point = pointerInBook(screen);
    const Vec3 flat{point.x, point.y, 0.0f};
    const Vec3 delta = flat - initialGrabPosition;
    platform::Log::info("World position:" + text(flat) + " Vector delta:" + text(delta));
    const float w = grabWidth();

    if (leftRightPageGrab < 0) {
        SceneObject* current = GetCurrentLeftPage();
        if (current == nullptr) {
            return;
        }
        // The back of the same leaf, and the previous game's left page under it.
        SceneObject* leafBack = GetPreviousPage(*current);
        SceneObject* under = leafBack != nullptr ? GetPreviousPage(*leafBack) : nullptr;
        // Pulling the left page right turns it. With a width of 4 and a pull of 3, t is 0.75 and
        // the page stands at 45 degrees.
        float t = std::clamp(delta.x / w, -1.0f, 1.0f);
        if (leafBack != nullptr) {
            leafBack->setActive(true);
            setTurn(*leafBack, lerpTurn(kBack, kFront, t));
            SortPageSprites(*leafBack, 0);
        } else {
            // No page lies before the first one, so it only lifts. At the limit it stands at 180 -
            // 72 = 108 degrees, still above 90, so `release` lets it fall back.
            t = std::clamp(delta.x / w * kLiftFollow, 0.0f, kLiftLimit);
        }
        if (under != nullptr) {
            under->setActive(true);
            setTurn(*under, kBack);
            SortPageSprites(*under, 0);
        }
        setTurn(*current, lerpTurn(kBack, kFront, t));
    } else {
        SceneObject* current = GetCurrentRightPage();
        if (current == nullptr) {
            return;
        }
        // The back of the same leaf (the next game's left page, which must show as the leaf
        // turns) and the next game's right page under it.
        SceneObject* leafBack = GetNextPage(*current);
        SceneObject* under = leafBack != nullptr ? GetNextPage(*leafBack) : nullptr;
        // Negated because the right page turns as the finger moves left: a movement of -3 over a
        // width of 4 gives 0.75, or 135 degrees.
        const float r = -delta.x / w;
        float t = std::clamp(r, -1.0f, 1.0f);
        if (leafBack != nullptr) {
            leafBack->setActive(true);
            setTurn(*leafBack, lerpTurn(kFront, kBack, t));
            SortPageSprites(*leafBack, 0);
        } else {
            t = std::clamp(r * kLiftFollow, 0.0f, kLiftLimit);
        }
        if (under != nullptr) {
            under->setActive(true);
            setTurn(*under, kFront);
            SortPageSprites(*under, 0);
        }
        setTurn(*current, lerpTurn(kFront, kBack, t));
    }
    // Raised last, because a listener may destroy the book; `onTick` checks for that before
    // touching a member again.
    OnPageStartedChanging.invoke(object());
}

void AlbumBook::release() {
    // Read before the reset below, which clears the side that was held.
    const bool left = leftRightPageGrab < 0;
    isGrabbing = false;
    grabPress = 0;
    initialGrabPosition = {};
    leftRightPageGrab = 0.0f;

    SceneObject* held = left ? GetCurrentLeftPage() : GetCurrentRightPage();
    if (held == nullptr) {
        return;
    }
    SceneObject* other = left ? GetPreviousPage(*held) : GetNextPage(*held);
    const float y = turnOf(*held);
    // A right page let go at 135 degrees goes on to 180 and turns forward; a left page at 135
    // returns to 180 and nothing changes. A left page below 90 turns backwards.
    const bool goForward = y > 90.0f && !left;
    const bool goBackwards = y < 90.0f && left;
    const float target = y > 90.0f ? kBack : kFront;

    // Blocks new grabs until `finishTurn` clears it. It is set only after the null check, since
    // the held page's tween is what leads there.
    isAnimating = true;
    if (other != nullptr) {
        Vec3 to = other->transform().localEulerAngles();
        to.y = target;
        platform::Tweens::localRotate(*other, to, kTurnSeconds);
    }
    Vec3 to = held->transform().localEulerAngles();
    to.y = target;
    const platform::Ref<AlbumBook> self(*this);
    // Both faces turn for the same time, but only the held page's tween reports completion, so
    // `finishTurn` runs once per release.
    platform::Tweens::localRotate(*held, to, kTurnSeconds)
        ->onComplete([self, goForward, goBackwards] {
            if (AlbumBook* book = self.get()) {
                book->finishTurn(goForward, goBackwards);
            }
        });

    // The page the leaf comes to lie on goes just before the leaf lands.
    SceneObject* covered = goForward     ? GetCurrentLeftPage()
                           : goBackwards ? GetCurrentRightPage()
                                         : nullptr;
    if (covered != nullptr) {
        const platform::Ref<SceneObject> page(*covered);
        services::Timing::Instance().CallAction(kCoverSeconds, [page] {
            if (SceneObject* p = page.get()) {
                p->setActive(false);
            }
        });
    }
}

// Settles a finished turn. `CurrentMinigame` changes before the event, so listeners already see
// the new game, while the pages are laid out only after they return.
void AlbumBook::finishTurn(bool goForward, bool goBackwards) {
    bool changed = false;
    if (goForward || goBackwards) {
        const int i = CurrentPage();
        const int count = PagesRoot ? static_cast<int>(PagesRoot->childCount()) : 0;
        // The page beyond the open spread belongs to the neighbouring game: from children 0 and 1,
        // forward finds child 2.
        SceneObject* beyond = goForward ? GetNextPage() : GetPreviousPage();
        if (beyond != nullptr && ((goForward && i < count - 1) || (goBackwards && i > 0))) {
            CurrentMinigame = GetMinigameFromPage(*beyond);
            changed = true;
        }
    }
    const platform::Ref<AlbumBook> self(*this);
    // A turn that found no page beyond falls back like any other, so the pile comes back.
    if (changed) {
        OnPageChangedEvent.invoke(object());
    } else {
        OnPageStoppedChanging.invoke(object());
    }
    // A listener may have destroyed the book, and the lines below use its members.
    if (!self) {
        return;
    }
    UpdatePagesForSelectedMinigame();
    isAnimating = false;
}

// --- Gluing ----------------------------------------------------------------------------------

void AlbumBook::OnStickerPlaced(SceneObject& targetObject) {
    // The count comes from `StickersManager`, so the sticker must be recorded as glued before this
    // call or the old number bounces.
    UpdatePageCounters(true);
    if (SceneObject* stars = Stars.get()) {
        stars->transform().setPosition(targetObject.transform().position());
        // Tested before `setActive(true)` below, which would hide whether the sparkle was already
        // on.
        if (stars->activeSelf()) {
            // Still sparkling from the last glue: sparkle again here.
            if (auto* burst = stars->getComponent<platform::ParticleSystem>()) {
                burst->play();
            }
        }
        stars->setActive(true);
    }
    services::SoundManager::Instance().PlaySFX(services::SoundEffectNames::BookCollected01, 1.0f);
}

}  // namespace stickers
