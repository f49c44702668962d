/*
 * Builds the sticker reward popup in code: its tree of objects, the clips that animate them and
 * the timeline that joins the clips. buildPopup first makes the visible pieces, then the timeline,
 * and last the popup component, whose references point at the pieces just made. Clips reach
 * objects by path, such as "Content/Panel", and the popup's steps by method name, so renaming an
 * object or a step means changing those strings too. The timeline goes from show, through
 * waitLanding if the sticker is still in the air, to albumPop, and ends in close or closeToBlack.
 * Both public functions return templates that live until the program ends.
 */
#include "stickers/StickerRewardPopupTemplate.h"

#include <array>
#include <exception>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/Atlases.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/FitInParent.h"
#include "platform/toolkit/GridLayoutGroup.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "stickers/FloatingStickerAnimation.h"
#include "stickers/StickerRewardPopupAnimationV2.h"
#include "stickers/StickersManager.h"

namespace stickers {
namespace {

using platform::AnimationClip;
using platform::AnimationController;
using platform::Color;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

constexpr int kSortingOrder = 500;  // above the game's interface, below the transition overlay
// Five entries take 5 * 150 + 4 * 20 = 830 of the grid's 900 units of width; a sixth would need
// 1000. The row count is worked out from this number, so it has to agree with the grid's sizes.
constexpr int kStickersPerRow = 5;
constexpr Vec2 kContentSize{1300.0f, 780.0f};  // canvas units

// Gives the object its one RectTransform. With both anchors at the same point the size is the
// element's own; with anchors at opposite corners a size of zero makes it fill its parent.
platform::RectTransform& rectOf(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                                Vec2 position) {
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

// Positions are offsets from the parent's centre, so a child keeps its place when the parent is
// moved or scaled.
SceneObject& element(SceneObject& parent, const char* name, Vec2 size, Vec2 position) {
    SceneObject& o = parent.engine().createObject(name, &parent);
    rectOf(o, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    return o;
}

// A missing atlas only leaves the image without a sprite; the component is still returned, so
// callers can go on setting it up.
platform::Image& picture(SceneObject& o, const char* atlas, const char* sprite) {
    auto& image = o.addComponent<platform::Image>();
    if (auto a = platform::Atlases::of(o.engine()).find(atlas)) {
        image.setSprite(a->sprite(sprite));
    }
    image.setPreserveAspect(true);
    image.setType(platform::Image::Type::Sliced);  // where the sprite has a border: a panel
    return image;
}

// Stacks three full-size images in one entry. They are created from back to front: the flash has
// to lie over the earned look, and that over the unearned one.
void buildEntry(SceneObject& root) {
    rectOf(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}, {0, 0});
    auto look = [&](const char* name, Color color) -> platform::Image& {
        SceneObject& o = root.engine().createObject(name, &root);
        rectOf(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto& image = o.addComponent<platform::Image>();
        image.setColor(color);
        image.setPreserveAspect(true);
        image.setRaycastTarget(false);
        return image;
    };
    look("Unearned", {0.55f, 0.55f, 0.6f, 0.35f});  // a faint shadow of what is to come
    look("Earned", Color::white());
    // Fully transparent at first, so the flash stays unseen until its alpha is raised.
    auto& flash = look("Flash", Color::white().withAlpha(0.0f));
    // Each entry gets its own material, so changing the flash of one sticker leaves the others
    // alone.
    auto white = std::make_shared<platform::Material>();
    white->setFloat("_FlashAmount", 1.0f);  // the sticker's shape in plain white
    flash.setMaterial(white);
}

std::shared_ptr<AnimationClip> timelineShow() {
    auto clip = std::make_shared<AnimationClip>("show", 2.0f);
    clip->localScale("Content/Panel",
                     {{0.0f, {0, 0, 1}}, {0.25f, {1.08f, 1.08f, 1}}, {0.35f, {1, 1, 1}}})
        // The picture pops in; the sticker itself is left for the flight to swell.
        .localScale(
            "Content/FloatingSticker/Image",
            {{0.0f, {0, 0, 1}}, {0.3f, {0, 0, 1}}, {0.6f, {1.15f, 1.15f, 1}}, {0.75f, {1, 1, 1}}})
        .event(0.4f, "PlayPemmoAnimation")
        .event(1.8f, "MoveFloatingStickerToSticker");
    return clip;
}

// The picture stays clear until 0.3 and is fully black at 0.9. The callback step comes at 1.0, so
// whatever it changes happens behind a black screen.
std::shared_ptr<AnimationClip> fadeToBlack() {
    auto clip = std::make_shared<AnimationClip>("closeToBlack", 1.2f);
    clip->key<float>("Black",
                     [](SceneObject& o, const float& alpha) {
                         if (auto* image = o.getComponent<platform::Image>()) {
                             image->setColor(Color::black().withAlpha(alpha));
                         }
                     },
                     {{0.0f, 0.0f}, {0.3f, 0.0f}, {0.9f, 1.0f}})
        .event(1.0f, "CallCallbackWithDelayedDeactivation");
    return clip;
}

void buildPopup(SceneObject& root, Minigame game) {
    platform::Engine& engine = root.engine();
    rectOf(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& canvas = root.addComponent<platform::Canvas>();
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(kSortingOrder);
    // The dim backdrop takes every touch, so the game waits underneath.
    root.addComponent<platform::Image>().setColor(Color::black().withAlpha(0.55f));

    // The whole show, laid out for 16:10 and shrunk to fit squarer screens, so the hero and
    // the album stay in view at 4:3.
    SceneObject& content = element(root, "Content", kContentSize, {0, 0});
    content.addComponent<platform::FitInParent>().margin = {10, 10};

    // Spans -440 to 560 across the content, whose edges are at -650 and 650. The hero spans -628
    // to -372 and so overlaps the panel's left edge by 68 units.
    SceneObject& panel = element(content, "Panel", {1000, 620}, {60, -20});
    picture(panel, "ui-kit", "panel").setPreserveAspect(false);

    // Two rows need 150 + 20 + 150 = 320 of the 400 units of height; a third would need 490.
    SceneObject& grid = element(panel, "Stickers", {900, 400}, {0, -170});
    auto& layout = grid.addComponent<platform::GridLayoutGroup>();
    layout.cellSize = {150, 150};
    layout.spacingX = 20;
    layout.spacingY = 20;

    SceneObject& album = element(panel, "AlbumIcon", {150, 150}, {420, 250});
    picture(album, "ui-kit", "button-album");
    SceneObject& number = element(album, "AlbumNumber", {120, 80}, {0, -100});
    auto& counter = number.addComponent<platform::Text>();
    counter.setFontSize(56);
    counter.setColor(Color::fromBytes(92, 48, 30));
    counter.setRaycastTarget(false);

    // In front of the panel's lower left corner, cheering at the sticker.
    SceneObject& hero = element(content, "Pemmo", {256, 300}, {-500, -150});
    hero.transform().setLocalScale({100, 100, 1});  // world-unit sprite inside the canvas
    hero.addComponent<platform::SpriteRenderer>();
    auto& animator = hero.addComponent<services::SpriteAnimator>();
    // The atlas is looked up under the same constant that names the hero's animation. Without it
    // the hero has no frames, but the popup is still built.
    if (auto atlas =
            platform::Atlases::of(engine).find(StickerRewardPopupAnimationV2::kHeroAnimation)) {
        animator.spriteAtlases = {atlas};
    }

    SceneObject& particles = element(panel, "RewardParticles", {10, 10}, {0, -170});
    particles.transform().setLocalScale({100, 100, 1});
    auto& burst = particles.addComponent<platform::ParticleSystem>();
    // One burst of 40 stars at time 0. The end colour has zero alpha, so the stars fade out as
    // they age.
    burst.bursts = {{0.0f, 40}};
    burst.lifetime = 0.9f;
    burst.speed = 4.0f;
    burst.spreadDegrees = 180.0f;
    burst.startSize = 0.35f;
    burst.startColor = Color::fromBytes(255, 214, 64);
    burst.endColor = Color::fromBytes(255, 140, 60, 0);
    if (auto kit = platform::Atlases::of(engine).find("ui-kit")) {
        burst.sprite = kit->sprite("star");
    }

    // A child of the content and not of the panel, so the panel's growing and shrinking does not
    // scale the sticker as well.
    SceneObject& big = element(content, "FloatingSticker", {240, 240}, {60, 150});
    // Drawn on its own above the whole popup, the cheering hero included.
    auto& onTop = big.addComponent<platform::Canvas>();
    onTop.setOverrideSorting(true);
    onTop.setSortingOrder(kSortingOrder + 1);
    auto& flight = big.addComponent<FloatingStickerAnimation>();
    flight.CanvasRect =
        platform::Ref<platform::RectTransform>(*content.getComponent<platform::RectTransform>());
    flight.trajectory = 160.0f;
    // The picture is a child of its own: the show clip scales it and the float clip moves it,
    // while the flight has the parent's position and scale to itself. On one object they would
    // overwrite each other.
    SceneObject& bigImage = engine.createObject("Image", &big);
    rectOf(bigImage, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& bigPicture = bigImage.addComponent<platform::Image>();
    bigPicture.setRaycastTarget(false);
    // Loops, and starts and ends at height 0, so there is no jump between rounds.
    auto bobbing = std::make_shared<AnimationClip>("float", 2.4f, true);
    bobbing->localPosition("Image", {{0.0f, {0, 0, 0}}, {1.2f, {0, 18, 0}}, {2.4f, {0, 0, 0}}});
    big.addComponent<AnimationController>().addState("float", bobbing);

    // Created after the content so that it lies over the panel. It ignores touches, and the
    // closeToBlack clip finds it by its name.
    SceneObject& black = engine.createObject("Black", &root);
    rectOf(black, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& blackImage = black.addComponent<platform::Image>();
    blackImage.setColor(Color::black().withAlpha(0.0f));
    blackImage.setRaycastTarget(false);

    // Has no keys or events; only its length counts. The flight starts 0.2 before show ends, so a
    // landing has 0.2 + 3.0 = 3.2 before the popup moves on without it.
    auto waiting = std::make_shared<AnimationClip>("waitLanding", 3.0f);
    // The counter changes at 0.15, when the icon is largest, so the new number appears with the
    // pop.
    auto pop = std::make_shared<AnimationClip>("albumPop", 0.5f);
    pop->localScale("Content/Panel/AlbumIcon",
                    {{0.0f, {1, 1, 1}}, {0.15f, {1.4f, 1.4f, 1}}, {0.5f, {1, 1, 1}}})
        .event(0.15f, "AlbumIncreaseAmount");
    // The panel rests until 0.9, which leaves time to read the new count, then swells a little and
    // shrinks to nothing. The callback step sits at the very end, when the panel is gone.
    auto close = std::make_shared<AnimationClip>("close", 1.3f);
    close
        ->localScale(
            "Content/Panel",
            {{0.0f, {1, 1, 1}}, {0.9f, {1, 1, 1}}, {1.05f, {1.08f, 1.08f, 1}}, {1.3f, {0, 0, 1}}})
        .event(1.3f, "CallCallback");

    auto& timeline = root.addComponent<AnimationController>();
    timeline.addState("show", timelineShow())
        .addState("waitLanding", waiting)
        .addState("albumPop", pop)
        .addState("close", close)
        .addState("closeToBlack", fadeToBlack());
    // A landing during the last part of show goes straight to albumPop and skips the wait.
    timeline.addTransition("show", "albumPop").onTrigger("albumPop");
    timeline.addTransition("show", "waitLanding").afterExitTime(1.0f);
    timeline.addTransition("waitLanding", "albumPop").onTrigger("albumPop");
    // A sticker that has no place in the grid never lands: the show still ends.
    timeline.addTransition("waitLanding", "albumPop").afterExitTime(1.0f);
    // The two ways out of albumPop test opposite values of one flag, so exactly one of them
    // applies. The flag matters only when albumPop ends and has to be set by then.
    timeline.addTransition("albumPop", "close")
        .afterExitTime(1.0f)
        .whenBool("fadeOutToBlack", false);
    timeline.addTransition("albumPop", "closeToBlack")
        .afterExitTime(1.0f)
        .whenBool("fadeOutToBlack", true);

    auto& popup = root.addComponent<StickerRewardPopupAnimationV2>();
    popup.CurrentMinigame = game;
    // Instance() throws when the catalogue cannot be loaded; catching it here lets the popup be
    // built and its show run all the same.
    try {
        const auto count =
            static_cast<int>(StickersManager::Instance().StickersForGame(game).size());
        // Division rounded up: 10 stickers give 14 / 5 = 2 rows, 11 give 15 / 5 = 3, and none give
        // 4 / 5 = 0.
        popup.NumberOfRows = (count + kStickersPerRow - 1) / kStickersPerRow;
    } catch (const std::exception&) {
        popup.NumberOfRows = -1;  // no catalogue: the grid stays empty anyway
    }
    popup.PopupStickerPrefab =
        platform::Ref<const platform::ObjectTemplate>(StickerRewardPopupTemplate::gridEntry());
    popup.StickersContainer = platform::Ref<SceneObject>(grid);
    popup.AlbumNumberText = platform::Ref<platform::Text>(counter);
    popup.pemmoSpriteAnimator = platform::Ref<services::SpriteAnimator>(animator);
    popup.RewardParticleEffect = platform::Ref<SceneObject>(particles);
    popup.FloatingSticker = platform::Ref<SceneObject>(big);
    popup.FloatingStickerImage = platform::Ref<platform::Image>(bigPicture);
    popup.animator = platform::Ref<AnimationController>(timeline);
}

}  // namespace

// Made on the first call and kept for good, so the popups can hold a reference to it.
const platform::ObjectTemplate& StickerRewardPopupTemplate::gridEntry() {
    static const platform::ObjectTemplate entry("PopupSticker", buildEntry);
    return entry;
}

// The enum value is the index into this array, so the entries must stand in the order of
// Minigame's values. A new game needs an entry here and a larger array size; the index is not
// checked.
const platform::ObjectTemplate& StickerRewardPopupTemplate::popup(Minigame game) {
    static const std::array<platform::ObjectTemplate, 5> popups = {
        platform::ObjectTemplate("StickerRewardPopup",
                                 [](SceneObject& r) { buildPopup(r, Minigame::Car); }),
        platform::ObjectTemplate("StickerRewardPopup",
                                 [](SceneObject& r) { buildPopup(r, Minigame::Downhill); }),
        platform::ObjectTemplate("StickerRewardPopup",
                                 [](SceneObject& r) { buildPopup(r, Minigame::Chase); }),
        platform::ObjectTemplate("StickerRewardPopup",
                                 [](SceneObject& r) { buildPopup(r, Minigame::Book); }),
        platform::ObjectTemplate("StickerRewardPopup",
                                 [](SceneObject& r) { buildPopup(r, Minigame::House); }),
    };
    return popups[static_cast<std::size_t>(game)];
}

}  // namespace stickers
