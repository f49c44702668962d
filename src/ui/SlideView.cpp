/*
 * Turns a scrolling row of cards into pages and keeps position, preview video, button animation
 * and stored page number in step. Start-up fixes the spacing, gathers cards and players, then
 * jumps to the remembered page. After that a page changes through GoToPage or through the end of a
 * drag, which snaps and finishes its work in afterSnap. Both routes share one tween handle, killed
 * before a new movement begins. Cards, button animators and video players are matched purely by
 * index, so their order must equal the page order.
 */
#include "ui/SlideView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/animation/AnimationController.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/GridLayoutGroup.h"
#include "platform/toolkit/PointerData.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/video/VideoPlayer.h"
#include "services/PreferenceKeys.h"
#include "services/VideoFrameImage.h"

namespace ui {
namespace {

constexpr float kSnapSeconds = 0.33f;
constexpr float kNarrowAspect = 1.34f;  // 4:3 screens and narrower
constexpr float kNarrowSpacing = 140.0f;
constexpr const char* kPlayAnimation = "playAnimation";

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Both places that set the page clamp it to zero or more. During a snap this is already the target
// page, not the one still in view.
int SlideView::CurrentPage() const {
    return std::abs(currentPage_);
}

void SlideView::SetSpacingBasedOnAspectRation() {
    // The max guards against dividing by a zero height. For example 1024 x 768 gives 1.333, which
    // is below 1.34, so the spacing becomes 140 and a page step 900 + 140 = 1040 instead of 1080.
    const float aspect = static_cast<float>(engine().screenWidth()) /
                         static_cast<float>(std::max(1, engine().screenHeight()));
    if (aspect < kNarrowAspect) {
        pageSpacing = kNarrowSpacing;
    }
    if (platform::RectTransform* row = content()) {
        if (auto* grid = row->object().getComponent<platform::GridLayoutGroup>()) {
            grid->spacingX = pageSpacing;
        }
    }
}

void SlideView::collectCards() {
    // This is a cached copy of the page step, so it must be computed after the spacing has been
    // settled. Changing pageWidth or pageSpacing later needs another pass here, or GoToPage and
    // the card scaling keep using the old step.
    pageWidthTotal_ = pageWidth + pageSpacing;
    cards_.clear();
    playAnimators_.clear();
    platform::RectTransform* row = content();
    if (row == nullptr) {
        return;
    }
    const platform::SceneObject& rowObject = row->object();
    for (std::size_t i = 0; i < rowObject.childCount(); ++i) {
        platform::SceneObject& card = rowObject.child(i);
        cards_.emplace_back(card.getComponent<platform::RectTransform>());
        platform::SceneObject* button =
            card.childCount() > 0 ? card.child(0).findDescendant("Button") : nullptr;
        // An entry is added even when a card has no button, so that index i means the same card in
        // both lists.
        playAnimators_.emplace_back(
            button != nullptr ? button->getComponent<platform::AnimationController>() : nullptr);
    }
}

void SlideView::onStart() {
    SetSpacingBasedOnAspectRation();
    collectCards();
    videoPlayers_.clear();
    for (platform::VideoPlayer* player :
         object().getComponentsInChildren<platform::VideoPlayer>(true)) {
        videoPlayers_.emplace_back(player);
    }
    const int stored = platform::PreferenceStore::of(engine()).getInt(
        services::PreferenceKeys::GameSelectionLastPage, 0);
    // Forced, because a stored page of 0 equals the initial currentPage_ and would otherwise
    // return before anything is placed or played.
    GoToPage(stored, false, true);
    ClearVideoTextures();
}

void SlideView::GoToPage(int page, bool animate, bool force) {
    // The comparison uses the page as requested, before clamping. A request for 9 while on last
    // page 4 therefore passes, is clamped to 4 and restarts that page's video.
    if (page == currentPage_ && !force) {
        return;
    }
    // Must run before currentPage_ changes, since it addresses the page being left.
    StopPlayButtonAnimation(CurrentPage());
    currentPage_ = std::clamp(page, 0, std::max(0, pageCount));
    platform::Log::info("Page changed:" + std::to_string(currentPage_));

    const float x = -pageWidthTotal_ * static_cast<float>(currentPage_);
    snap_.kill();
    platform::RectTransform* row = content();
    if (row != nullptr && animate) {
        // The tween may outlive this view, so the callback holds a checked reference instead of a
        // plain pointer.
        const platform::Ref<SlideView> self(*this);
        snap_ = platform::Tweens::localMoveX(row->object(), x, kSnapSeconds);
        snap_->onComplete([self] {
            if (self) {
                self->OnViewChanged.invoke(self->object());
            }
        });
    } else if (row != nullptr) {
        platform::Transform& t = row->transform();
        const platform::Vec3 p = t.localPosition();
        t.setLocalPosition({x, p.y, p.z});
        stopMovement();
        // Without animation, listeners are called at once, before the page is stored and the
        // players are switched. With animation they hear of it when the tween completes, although
        // the video starts right away.
        OnViewChanged.invoke(object());
    }
    rememberPage();
    // Stopping deactivates all players' objects, so the current page's player has to be activated
    // after this, not before.
    StopVideoPlayers();
    ActivatePlayer(CurrentPage(), true, false);
    PlayButtonAnimation(CurrentPage(), true);
}

void SlideView::onBeginDrag(platform::PointerData& data) {
    ScrollView::onBeginDrag(data);
    // The finger takes the cards from wherever a snap had brought them.
    snap_.kill();
    wasDragging_ = true;
}

void SlideView::onDrag(platform::PointerData& data) {
    ScrollView::onDrag(data);
    // Paused rather than stopped, so a drag that returns to the same page can resume its video in
    // afterSnap. The -1 below excludes no button.
    PauseVideoPlayers(false);
    StopPlayButtonAnimations(-1);
}

void SlideView::onEndDrag(platform::PointerData& data) {
    ScrollView::onEndDrag(data);
    platform::RectTransform* row = content();
    if (row == nullptr) {
        wasDragging_ = false;
        return;
    }
    // The position in pages, as a fraction: with a step of 1080, x = -2430 gives 2.25.
    const float a = -row->anchoredPosition().x / (pageWidth + pageSpacing);
    const float b = std::abs(static_cast<float>(currentPage_) - a);
    int page = 0;
    // From page 2, 2.25 is 0.25 away and moves on to page 3, although 2 is nearer. A shift of 0.2
    // or less rounds back to the current page, and one of a whole page or more takes the nearest
    // page.
    if (b > 0.2f && b < 1.0f) {
        page = a < static_cast<float>(currentPage_) ? currentPage_ - 1 : currentPage_ + 1;
    } else {
        // Halves go to the even page: the default rounding mode rounds to nearest, ties to even.
        page = static_cast<int>(std::nearbyint(a));
    }
    // Pulling beyond either end yields a page such as -1, which is brought back into range and
    // then counts as unchanged.
    page = std::clamp(page, 0, std::max(0, pageCount));
    const bool changed = page != currentPage_;
    currentPage_ = page;
    snapTo(-(pageWidth + pageSpacing) * static_cast<float>(currentPage_), changed);
    wasDragging_ = false;
}

void SlideView::snapTo(float x, bool pageChanged) {
    snap_.kill();
    const platform::Ref<SlideView> self(*this);
    // The content is used unchecked here, so callers must have ruled out a null content first, as
    // onEndDrag does.
    snap_ = platform::Tweens::localMoveX(content()->object(), x, kSnapSeconds);
    snap_->onComplete([self, pageChanged] {
        if (self) {
            self->afterSnap(pageChanged);
        }
    });
}

void SlideView::afterSnap(bool pageChanged) {
    // Without a page change the players are neither stopped nor cleared, so the paused picture
    // stays up until play resumes below.
    if (pageChanged) {
        OnViewChanged.invoke(object());
        StopVideoPlayers();
        ClearVideoTextures();
    }
    rememberPage();
    if (CurrentPage() < playerCount()) {
        ActivatePlayer(CurrentPage(), true, false);
        PlayButtonAnimation(CurrentPage(), true);
    }
}

void SlideView::rememberPage() {
    platform::PreferenceStore& store = platform::PreferenceStore::of(engine());
    // Saved on each settled snap and each GoToPage that goes through, so the next start opens on
    // this page.
    store.setInt(services::PreferenceKeys::GameSelectionLastPage, currentPage_);
    store.save();
}

void SlideView::onPointerClick(platform::PointerData& data) {
    ScrollView::onPointerClick(data);
    platform::RectTransform* row = content();
    // A click that arrives before onEndDrag has cleared the flag belongs to a swipe and must not
    // turn the page.
    if (wasDragging_ || row == nullptr) {
        return;
    }
    platform::Vec2 local;
    if (!platform::Canvas::screenToLocalPoint(*row, data.position, local)) {
        return;
    }
    // Each page owns one step of the content's width, including the gap: local x 2500 with a step
    // of 1080 gives 2.31, so page 2. Floor sends points left of the origin to -1, which GoToPage
    // clamps to 0.
    const int page = static_cast<int>(std::floor(local.x / (pageWidth + pageSpacing)));
    if (ScrollOnTap && page != CurrentPage()) {
        ClearVideoTextures();
        GoToPage(page, true, false);
    }
}

void SlideView::onLateTick() {
    ScrollView::onLateTick();
    // Runs after the base class's late tick, so the scales follow any movement made there in the
    // same frame.
    scaleCards();
}

void SlideView::scaleCards() {
    const platform::RectTransform* row = content();
    if (row == nullptr) {
        return;
    }
    const float x = row->transform().localPosition().x;
    const float half = 0.5f * (selectedScale - defaultScale);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        platform::RectTransform* card = cards_[i].get();
        if (card == nullptr) {
            continue;
        }
        // Distance of card i from its centred position. With the default values half is 0.22: at
        // distance 0 both terms are full and the scale is 0.86 + 0.22 + 0.22 = 1.3, at 150 it is
        // 0.86 + 0.165 = 1.025, and from 600 on it is 0.86. Both bounds are divisors and must be
        // above zero.
        const float d = std::abs(pageWidthTotal_ * static_cast<float>(i) + x);
        const float s = defaultScale + half * clamp01(1.0f - d / offsetScalingBound) +
                        half * clamp01(1.0f - d / offsetScalingIntenseBound);
        const platform::SceneObject& cardObject = card->object();
        // The children are scaled and not the card itself, so the card's own scale in the row is
        // left untouched.
        for (std::size_t c = 0; c < cardObject.childCount(); ++c) {
            cardObject.child(c).transform().setLocalScale({s, s, s});
        }
        // Only the card in the middle starts its game; a tap on a side card's button goes
        // through to the card, which pages to it.
        if (i < playAnimators_.size() && playAnimators_[i]) {
            if (auto* gate = playAnimators_[i]->object().getComponent<platform::CanvasGroup>()) {
                gate->blocksRaycasts = d < offsetScalingIntenseBound;
            }
        }
    }
}

void SlideView::ClearVideoTextures() {
    for (const platform::Ref<platform::VideoPlayer>& player : videoPlayers_) {
        if (player) {
            if (auto* image = player->object().getComponent<services::VideoFrameImage>()) {
                image->clear();
            }
        }
    }
}

void SlideView::StopVideoPlayers() {
    for (const platform::Ref<platform::VideoPlayer>& player : videoPlayers_) {
        if (player) {
            player->stop();
            // Unlike PauseVideoPlayers(true), this also hides the player's object, so playing
            // again has to go through ActivatePlayer.
            player->object().setActive(false);
        }
    }
}

void SlideView::PauseVideoPlayers(bool stop) {
    for (const platform::Ref<platform::VideoPlayer>& player : videoPlayers_) {
        if (player) {
            stop ? player->stop() : player->pause();
        }
    }
}

void SlideView::ActivatePlayer(int index, bool activate, bool stop) {
    if (index < 0 || index >= playerCount() || !videoPlayers_[index]) {
        return;
    }
    platform::VideoPlayer& player = *videoPlayers_[index];
    // The stop flag matters just when activate is false: it chooses between stopping with the
    // object hidden and pausing with it left visible. The object is made active before play is
    // called, since StopVideoPlayers may have switched it off.
    if (activate) {
        player.object().setActive(true);
        player.play();
    } else if (stop) {
        player.stop();
        player.object().setActive(false);
    } else {
        player.pause();
    }
}

void SlideView::PlayButtonAnimation(int index, bool play) {
    // Out-of-range pages and cards without an animator are ignored, so callers can pass the
    // current page unchecked.
    if (index < 0 || index >= static_cast<int>(playAnimators_.size())) {
        return;
    }
    if (platform::AnimationController* animator = playAnimators_[index].get()) {
        animator->setBool(kPlayAnimation, play);
    }
}

void SlideView::StopPlayButtonAnimation(int index) {
    PlayButtonAnimation(index, false);
}

void SlideView::StopPlayButtonAnimations(int excludedIndex) {
    // Counts players rather than animators, so a button whose index lies beyond the last player is
    // not reached.
    for (int i = 0; i < playerCount(); ++i) {
        if (i != excludedIndex) {
            StopPlayButtonAnimation(i);
        }
    }
}

}  // namespace ui
