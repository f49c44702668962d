#pragma once

#include <vector>

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/toolkit/ScrollView.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class AnimationController;
class RectTransform;
class SceneObject;
class VideoPlayer;
}  // namespace platform

namespace ui {

// The game cards as pages the child swipes through one at a time: a drag of more than a fifth
// of a page moves one page, a fling lands on the nearest page, a tap on a side card pages to
// it. The centred card is enlarged, plays its preview video and runs its play-button
// animation. The page shown last is remembered in the preference store.
//
// The content's children are the cards, in page order, laid out by a grid layout in one row;
// page i rests with the content's local x at -(pageWidth + pageSpacing) * i.
class SlideView : public platform::ScrollView {
public:
    // Configured per scene.
    bool ScrollOnTap = true;
    int pageCount = 4;  // the last page's index
    float pageWidth = 900.0f;
    float pageSpacing = 180.0f;
    float defaultScale = 0.86f;
    float selectedScale = 1.3f;
    float offsetScalingBound = 600.0f;
    float offsetScalingIntenseBound = 150.0f;

    // Raised with the slide view's own object once a page change has settled.
    platform::Event<platform::SceneObject&> OnViewChanged;

    int CurrentPage() const;
    float pageWidthTotal() const { return pageWidthTotal_; }
    bool wasDragging() const { return wasDragging_; }

    void GoToPage(int page, bool animate, bool force);

    void onBeginDrag(platform::PointerData& data) override;
    void onDrag(platform::PointerData& data) override;
    void onEndDrag(platform::PointerData& data) override;
    void onPointerClick(platform::PointerData& data) override;

    void ClearVideoTextures();
    void StopVideoPlayers();
    void PauseVideoPlayers(bool stop);
    void ActivatePlayer(int index, bool activate, bool stop);
    void PlayButtonAnimation(int index, bool play);
    void StopPlayButtonAnimation(int index);
    void StopPlayButtonAnimations(int excludedIndex);
    void SetSpacingBasedOnAspectRation();

protected:
    void onStart() override;
    void onLateTick() override;

private:
    // What the scene set up at creation: the cards and their play buttons' animators.
    void collectCards();
    void scaleCards();
    void snapTo(float x, bool pageChanged);
    void afterSnap(bool pageChanged);
    void rememberPage();
    int playerCount() const { return static_cast<int>(videoPlayers_.size()); }

    int currentPage_ = 0;
    bool wasDragging_ = false;
    float pageWidthTotal_ = 1080.0f;
    std::vector<platform::Ref<platform::RectTransform>> cards_;
    std::vector<platform::Ref<platform::AnimationController>> playAnimators_;
    std::vector<platform::Ref<platform::VideoPlayer>> videoPlayers_;
    platform::TweenHandle<> snap_;
};

}  // namespace ui
