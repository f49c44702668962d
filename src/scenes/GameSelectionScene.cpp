#include "scenes/GameSelectionScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationController.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/GridLayoutGroup.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RawImage.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/CardFlipper.h"
#include "scenes/PageIndicator.h"
#include "scenes/SceneNames.h"
#include "services/MusicComponent.h"
#include "services/VideoFrameImage.h"
#include "stickers/GamesTable.h"
#include "stickers/Minigame.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickersManager.h"
#include "ui/FlipView.h"
#include "ui/GameSelectionMenu.h"
#include "ui/GameSelectionPlayButton.h"
#include "ui/Menu.h"
#include "ui/ScreenKit.h"
#include "ui/SlideView.h"

namespace scenes {

using ui::ScreenKit;
namespace {

using platform::AnimationClip;
using platform::SceneObject;
using platform::Vec2;

using Card = stickers::GamesTable::Entry;

// Card units: the slide view is drawn at half size, so a 900-unit card at the centre (scaled
// 1.3) takes a little under half the screen's width and the neighbours peek in at the sides.
constexpr float kSlideScale = 0.5f;
constexpr Vec2 kCardSize{900.0f, 600.0f};
// The card's window, and the preview a little bigger, so the rim drawn over it frames it with
// the window's rounded corners. The previews are baked at the window's shape.
[[maybe_unused]] constexpr Vec2 kWindowSize{780.0f, 432.0f};
constexpr Vec2 kVideoSize{792.0f, 440.0f};
constexpr float kVideoY = 33.0f;
constexpr float kPlayButtonSide = 300.0f;
constexpr float kPlayButtonY = -270.0f;

// The play button breathes while its card is centred and gives under the finger.
void playButtonAnimations(platform::AnimationController& animator) {
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f, true);
    idle->localScale("", {{0.0f, {1, 1, 1}}});
    auto pulse = std::make_shared<AnimationClip>("Pulse", 1.0f, true);
    pulse->localScale("", {{0.0f, {1, 1, 1}}, {0.5f, {1.12f, 1.12f, 1}}, {1.0f, {1, 1, 1}}});
    auto pressed = std::make_shared<AnimationClip>("Pressed", 0.08f);
    pressed->localScale("", {{0.0f, {1, 1, 1}}, {0.08f, {0.86f, 0.86f, 1}}});
    animator.addState("Idle", idle);
    animator.addState("Pulse", pulse);
    animator.addState("Pressed", pressed);
    animator.addTransition("Idle", "Pulse").whenBool("playAnimation", true);
    animator.addTransition("Pulse", "Idle").whenBool("playAnimation", false);
    animator.addTransition("Idle", "Pressed").whenBool("onPressed", true);
    animator.addTransition("Pulse", "Pressed").whenBool("onPressed", true);
    animator.addTransition("Pressed", "Idle").whenBool("onPressed", false);
}

void stretch(SceneObject& o) {
    auto* rect = o.getComponent<platform::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
}

// The card's back: the stickers its game gives, those won so far in colour, the others as
// dim shapes still to win, as big as the window above the turn-back button lets them be, each
// row centred. Turned round so that it reads the right way once the card has turned over.
SceneObject& back(const ScreenKit& kit, SceneObject& front, const Card& c) {
    SceneObject& side = kit.element(front, "Back", {0.5f, 0.5f}, {}, kCardSize);
    stretch(side);
    side.transform().setLocalEulerAngles({0, 180, 0});
    kit.picture(side, "menu", c.cardFrame);
    // The window above the turn-back button (whose top is at about -97 card units).
    constexpr Vec2 kShelf{740.0f, 300.0f};
    constexpr float kShelfY = 95.0f;
    constexpr float kGap = 18.0f;
    SceneObject& shelf = kit.element(side, "Stickers", {0.5f, 0.5f}, {0, kShelfY}, kShelf);
    auto& album = stickers::StickersManager::Instance();
    const std::vector<stickers::Sticker> all = album.StickersForGame(c.game);
    const int n = static_cast<int>(all.size());
    // The number of rows that gives the biggest stickers.
    int rows = 1;
    float cell = 0.0f;
    for (int r = 1; r <= std::max(n, 1); ++r) {
        const int columns = (n + r - 1) / r;
        const float fit =
            std::min((kShelf.x - kGap * static_cast<float>(columns - 1)) /
                         static_cast<float>(std::max(columns, 1)),
                     (kShelf.y - kGap * static_cast<float>(r - 1)) / static_cast<float>(r));
        if (fit > cell) {
            cell = fit;
            rows = r;
        }
    }
    cell = std::min(cell, 170.0f);
    const int columns = (n + rows - 1) / std::max(rows, 1);
    for (int i = 0; i < n; ++i) {
        const int row = i / std::max(columns, 1);
        const int inRow = std::min(columns, n - row * columns);
        const float x = (static_cast<float>(i % columns) - 0.5f * static_cast<float>(inRow - 1)) *
                        (cell + kGap);
        const float y =
            (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * (cell + kGap);
        const stickers::Sticker& sticker = all[static_cast<std::size_t>(i)];
        SceneObject& slot = kit.element(shelf, sticker.name, {0.5f, 0.5f}, {x, y}, {cell, cell});
        auto& picture = slot.addComponent<platform::Image>();
        picture.setSprite(stickers::StickerPictures::of(kit.engine(), sticker));
        picture.setPreserveAspect(true);
        picture.setRaycastTarget(false);
        if (album.GetStickerAmount(sticker.name) == 0) {
            picture.setColor({0.35f, 0.3f, 0.4f, 0.35f});
        }
    }
    return side;
}

void card(const ScreenKit& kit, SceneObject& row, const Card& c, ui::Menu& menu,
          CardFlipper& flipper) {
    SceneObject& cardObject = kit.element(row, std::string(c.name), {0, 1}, {}, kCardSize);
    // The first child is what the slide view enlarges.
    SceneObject& front = kit.element(cardObject, "Front", {0.5f, 0.5f}, {}, kCardSize);
    stretch(front);
    SceneObject& frame = kit.element(front, "Frame", {0.5f, 0.5f}, {}, kCardSize);
    stretch(frame);
    kit.picture(frame, "menu", c.cardFrame);

    // The game's sticker shows through while the video is stopped (side cards).
    SceneObject& poster = kit.element(front, "Poster", {0.5f, 0.5f}, {0, kVideoY}, {340, 340});
    kit.picture(poster, "stickers", c.poster).setPreserveAspect(true);
    poster.getComponent<platform::Image>()->setRaycastTarget(false);

    SceneObject& preview = kit.element(front, "Preview", {0.5f, 0.5f}, {0, kVideoY}, kVideoSize);
    preview.addComponent<platform::RawImage>().setRaycastTarget(false);
    auto& player = preview.addComponent<platform::VideoPlayer>();
    player.setLooping(true);
    player.setClip(c.preview);
    player.setAudioMute(0, true);  // the menu's music goes on under the previews
    preview.addComponent<services::VideoFrameImage>();
    preview.setActive(false);

    // The rim over the preview: the window's rounded corners frame the moving picture.
    SceneObject& rim = kit.element(front, "Rim", {0.5f, 0.5f}, {}, kCardSize);
    stretch(rim);
    kit.picture(rim, "menu", std::string(c.cardFrame) + "-rim").setRaycastTarget(false);

    platform::Button& button = kit.button(front, "Button", "button-play", {0, kPlayButtonY}, menu,
                                          ui::Menu::gameHandler(c.game));
    ScreenKit::resize(button, kPlayButtonSide);
    // The slide view lets only the middle card's button take a tap.
    button.object().addComponent<platform::CanvasGroup>();
    auto& animator = button.object().addComponent<platform::AnimationController>();
    playButtonAnimations(animator);
    button.object().addComponent<ui::GameSelectionPlayButton>();

    auto& turning = front.addComponent<ui::FlipView>();
    SceneObject& backSide = back(kit, front, c);
    turning.BackSideView = backSide;
    flipper.cards.emplace_back(turning);
    // Over the play button, which the back does not cover: the way to turn the card back.
    platform::Button& turnBack = kit.button(backSide, "TurnBack", "button-back", {0, kPlayButtonY},
                                            flipper, &CardFlipper::Toggle);
    ScreenKit::resize(turnBack, kPlayButtonSide * 1.15f);  // the play button breathes to 1.12
}

// The album button in the top right corner, with the badge counting unglued stickers.
ui::GameSelectionMenu& album(const ScreenKit& kit, SceneObject& canvas) {
    platform::Engine& engine = kit.engine();
    ui::GameSelectionMenu& screen =
        engine.createObject("GameSelectionMenu").addComponent<ui::GameSelectionMenu>();
    platform::Button& albumButton = kit.button(canvas, "Album", "button-album", {-110, -110},
                                               screen, &ui::GameSelectionMenu::ToggleAlbum);
    ScreenKit::resize(albumButton, 170);
    ScreenKit::anchor(albumButton, {1, 1}, {-110, -110});

    // On the button's corner, but clear of the screen's edge however close the corner comes.
    SceneObject& badge = kit.element(albumButton.object(), "Badge", {1, 1}, {-36, -36}, {84, 84});
    kit.picture(badge, "menu", "badge").setRaycastTarget(false);
    SceneObject& count = kit.element(badge, "BadgeText", {0.5f, 0.5f}, {0, 2}, {84, 84});
    auto& text = count.addComponent<platform::Text>();
    text.setFontSize(48);
    text.setColor(platform::Color::white());
    text.setRaycastTarget(false);
    screen.BadgeObject = badge;
    screen.BadgeTextComponent = text;
    return screen;
}

void pageControls(const ScreenKit& kit, SceneObject& canvas, ui::SlideView& slides) {
    platform::Engine& engine = kit.engine();
    PageIndicator& indicator = engine.createObject("PageIndicator").addComponent<PageIndicator>();
    indicator.slideView = slides;
    const int count = slides.pageCount + 1;
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 56.0f;
        SceneObject& dot =
            kit.element(canvas, "PageDot" + std::to_string(i), {0.5f, 0}, {x, 70}, {40, 40});
        kit.picture(dot, "menu", "page-dot").setRaycastTarget(false);
        indicator.dots.emplace_back(dot);
    }
    for (const bool next : {false, true}) {
        platform::Button& arrow = kit.button(
            canvas, next ? "NextPage" : "PreviousPage", next ? "arrow-right" : "arrow-left", {},
            indicator, next ? &PageIndicator::NextPage : &PageIndicator::PreviousPage);
        // Either side of the dots, clear of the cards.
        ScreenKit::resize(arrow, 140);
        ScreenKit::anchor(arrow, {0.5f, 0}, {next ? 250.0f : -250.0f, 70});
        (next ? indicator.nextArrow : indicator.previousArrow) = arrow.object();
    }
}

}  // namespace

void GameSelectionScene::build(platform::Engine& engine) {
    const ScreenKit kit(engine);
    SceneObject& canvas = kit.meadowScreen();
    ui::Menu& menu = engine.createObject("Menu").addComponent<ui::Menu>();

    // The slide view's rectangle is the centred card's place; its left edge is page 0's.
    SceneObject& slideObject = kit.element(canvas, "SlideView", {0.5f, 0.5f},
                                           {-kCardSize.x * kSlideScale * 0.5f, 20}, kCardSize);
    auto* slideRect = slideObject.getComponent<platform::RectTransform>();
    slideRect->setPivot({0, 0.5f});
    slideObject.transform().setLocalScale({kSlideScale, kSlideScale, 1});
    // A clear sheet over the whole screen behind the cards, so a swipe can start anywhere.
    SceneObject& swipeArea = kit.element(slideObject, "SwipeArea", {0.5f, 0.5f}, {}, {8000, 2400});
    swipeArea.addComponent<platform::Image>().setColor(platform::Color::clear());

    SceneObject& row = kit.element(slideObject, "Content", {0, 0.5f}, {}, kCardSize);
    auto* rowRect = row.getComponent<platform::RectTransform>();
    rowRect->setPivot({0, 0.5f});
    auto& grid = row.addComponent<platform::GridLayoutGroup>();
    grid.cellSize = kCardSize;
    grid.rows = 1;
    grid.fitWidth = true;
    CardFlipper& flipper = engine.createObject("CardFlipper").addComponent<CardFlipper>();
    for (const Card& c : stickers::GamesTable::kGames) {
        card(kit, row, c, menu, flipper);
    }

    auto& slides = slideObject.addComponent<ui::SlideView>();
    slides.setViewport(slideRect);
    slides.setContent(rowRect);
    // The slide view snaps by itself; a glide would fight the snap.
    slides.inertia = false;

    ui::GameSelectionMenu& screen = album(kit, canvas);
    screen.slideView = slides;
    pageControls(kit, canvas, slides);

    platform::Button& home =
        kit.button(canvas, "Home", "button-home", {}, menu, &ui::Menu::ShowMainMenu);
    ScreenKit::resize(home, 170);
    ScreenKit::anchor(home, {0, 1}, {110, -110});

    flipper.slideView = slides;
    platform::Button& stickersButton =
        kit.button(canvas, "TurnCard", "star", {}, flipper, &CardFlipper::Toggle);
    ScreenKit::resize(stickersButton, 150);
    ScreenKit::anchor(stickersButton, {0, 0}, {110, 100});

    engine.createObject("Music").addComponent<services::MusicComponent>().musicName = "menu-music";
}

}  // namespace scenes
