#include "scenes/AlbumScene.h"

#include <string>

#include "platform/Engine.h"
#include "platform/ObjectTemplate.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "services/AutoDisableParticle.h"
#include "services/DraggableComponent.h"
#include "services/MusicComponent.h"
#include "stickers/Album.h"
#include "stickers/AlbumBook.h"
#include "stickers/AlbumCameraFit.h"
#include "stickers/AlbumLayout.h"
#include "stickers/AlbumLeafShade.h"
#include "stickers/GamesTable.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickerToStick.h"
#include "ui/Menu.h"
#include "ui/ScreenKit.h"

namespace scenes {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using stickers::AlbumLayout;
using Side = stickers::AlbumLayout::Side;

constexpr std::string_view kBookAtlas = "album-book";  // the pages, the cover, the badges
constexpr std::string_view kSoftAtlas = "album-soft";  // shadows, plain paper, the lining
constexpr std::string_view kMenuAtlas = "menu";        // the page dots
constexpr std::string_view kMenuTrack = "menu-music";

constexpr float kW = AlbumLayout::kPageWidth;
constexpr float kH = AlbumLayout::kPageHeight;
// The sticker pictures are 2.56 units wide (256 pixels at 100 a unit).
constexpr float kStickerPicture = 2.56f;
constexpr float kPlaceScale = AlbumLayout::kPlaceSize / kStickerPicture;

// Depths: the pile in front of the grab areas, the grab areas in front of the places (the press
// test takes the nearest collider), the cover behind everything.
constexpr float kPagesZ = 1.0f;
constexpr float kGrabZ = 0.5f;
constexpr float kCoverZ = 2.0f;

// Drawing order: the resting pages use 0 .. 3 and the leaf being turned 10 .. 13.
constexpr int kShadowOrder = -12;
constexpr int kCoverOrder = -10;
constexpr int kGutterOrder = 5;
constexpr int kPileOrder = 20;
constexpr int kHeldStickerOrder = 25;
constexpr int kStarsOrder = 40;

// The pile's own units: a radius of 30 is a loose pile of half a unit, and each
// sticker is as big as its place.
constexpr float kPileUnit = 0.5f / stickers::Album::kPileRadius;
constexpr float kPileStickerScale = AlbumLayout::kPlaceSize / kStickerPicture / kPileUnit;
// The sticker's trigger: most of its picture, so it meets its place as soon as it overlaps.
constexpr float kPileTriggerRadius = 0.42f * AlbumLayout::kPlaceSize;

// A world canvas's units: a hundredth of a world unit, like a pixel of the art.
constexpr float kCanvasUnit = 0.01f;

const Color kInk = Color::fromBytes(107, 53, 25);

std::shared_ptr<const platform::Sprite> sprite(platform::Engine& engine, std::string_view atlas,
                                               std::string_view name) {
    return platform::Atlases::of(engine).sprite(atlas, name);
}

SceneObject& spriteObject(platform::Engine& engine, const std::string& name, SceneObject& parent,
                          std::shared_ptr<const platform::Sprite> picture, Vec3 position,
                          int order = 0) {
    SceneObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(position);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setSprite(std::move(picture));
    renderer.setSortingOrder(order);
    return o;
}

// Where a point the child sees on a page lies in the page's own space. A left page is turned
// half round about the spine, so what lies on it is turned back to read the right way.
Vec3 onPage(Side side, float x, float y) {
    return side == Side::Right ? Vec3{kW * 0.5f + x, y, 0.0f} : Vec3{kW * 0.5f - x, y, 0.0f};
}

void faceReader(SceneObject& o, Side side) {
    if (side == Side::Left) {
        o.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    }
}

void counter(platform::Engine& engine, SceneObject& page, stickers::Minigame game) {
    const std::string icon = "counter-" + std::string(stickers::lowercaseName(game));
    SceneObject& badge =
        spriteObject(engine, "counter-icon", page, sprite(engine, kBookAtlas, icon),
                     onPage(Side::Left, AlbumLayout::kCounterIconX, AlbumLayout::kBandY));
    faceReader(badge, Side::Left);

    // The text lies on a canvas of its own, which the book sorts with the page's side.
    SceneObject& text = engine.createObject("counter-text", &page);
    auto& rect = text.addComponent<platform::RectTransform>();
    rect.setSizeDelta({150, 80});
    text.addComponent<platform::Canvas>().setMode(platform::Canvas::Mode::WorldSpace);
    text.transform().setLocalPosition(
        onPage(Side::Left, AlbumLayout::kCounterTextX, AlbumLayout::kBandY));
    text.transform().setLocalScale({kCanvasUnit, kCanvasUnit, kCanvasUnit});
    faceReader(text, Side::Left);
    auto& label = text.addComponent<platform::Text>();
    label.setFontSize(54);
    label.setColor(kInk);
    label.setRaycastTarget(false);  // a press here turns the page
}

void places(platform::Engine& engine, SceneObject& page, stickers::Minigame game, Side side) {
    for (const AlbumLayout::Place& place : AlbumLayout::kPlaces) {
        if (place.game != game || place.side != side) {
            continue;
        }
        const stickers::Sticker sticker(std::string(place.sticker), std::string(place.sticker));
        SceneObject& o =
            spriteObject(engine, sticker.name, page, stickers::StickerPictures::of(engine, sticker),
                         onPage(side, place.x, place.y));
        o.setTag(side == Side::Left ? "sticker-back" : "sticker-front");
        o.transform().setLocalScale({kPlaceScale, kPlaceScale, 1.0f});
        faceReader(o, side);
        o.getComponent<platform::SpriteRenderer>()->setEnabled(false);  // shown once glued
        auto& box = o.addComponent<platform::BoxCollider2D>();
        box.setSize({kStickerPicture * 0.8f, kStickerPicture * 0.8f});
        box.setTrigger(true);
    }
}

SceneObject& page(platform::Engine& engine, SceneObject& root, stickers::Minigame game, Side side) {
    const std::string name = "page-" + std::string(stickers::lowercaseName(game)) + "-" +
                             std::string(AlbumLayout::sideName(side));
    SceneObject& p = engine.createObject(name, &root);
    // Paper on both faces; the gutter edge of the paper is at the spine either way.
    const auto paper = sprite(engine, kSoftAtlas, "album-paper");
    spriteObject(engine, "album-blank-front", p, paper, {kW * 0.5f, 0, 0});
    spriteObject(engine, "album-blank-back", p, paper, {kW * 0.5f, 0, 0});
    // A right page shows its front; a left page lies turned over, showing its back.
    SceneObject& content =
        spriteObject(engine, side == Side::Right ? "content-front" : "content-back", p,
                     sprite(engine, kBookAtlas, name), {kW * 0.5f, 0, 0});
    faceReader(content, side);
    if (side == Side::Left) {
        counter(engine, p, game);
    }
    places(engine, p, game, side);
    return p;
}

// A piece of the cover (or its shadow) over its rectangle in the book, its sprite stretched to
// fill it when the sprite is smaller (the lining, the coarse shadow).
void coverPiece(platform::Engine& engine, SceneObject& book, std::string_view atlas,
                const AlbumLayout::Piece& piece, int order) {
    const float w = piece.right - piece.left;
    const float h = piece.top - piece.bottom;
    SceneObject& o = spriteObject(
        engine, std::string(piece.sprite), book, sprite(engine, atlas, piece.sprite),
        {(piece.left + piece.right) * 0.5f, (piece.bottom + piece.top) * 0.5f, kCoverZ}, order);
    if (const auto& picture = o.getComponent<platform::SpriteRenderer>()->sprite()) {
        const Vec2 size = picture->size();
        if (size.x > 0.0f && size.y > 0.0f) {
            o.transform().setLocalScale({w / size.x, h / size.y, 1.0f});
        }
    }
}

void cover(platform::Engine& engine, SceneObject& book) {
    coverPiece(engine, book, kSoftAtlas, AlbumLayout::kShadow, kShadowOrder);
    coverPiece(engine, book, kSoftAtlas, AlbumLayout::kLining, kCoverOrder);
    for (const AlbumLayout::Piece& piece : AlbumLayout::kCoverPieces) {
        coverPiece(engine, book, kBookAtlas, piece, kCoverOrder + 1);
    }
}

// A sticker of the pile: its picture, its trigger, and the drag component (the pile switches
// it on for the top sticker only).
const platform::ObjectTemplate& pileSticker() {
    static const platform::ObjectTemplate made("PileSticker", [](SceneObject& root) {
        root.transform().setLocalScale({kPileStickerScale, kPileStickerScale, 1.0f});
        auto& picture = root.addComponent<platform::SpriteRenderer>();
        picture.setSortingOrder(kPileOrder);
        root.addComponent<stickers::StickerToStick>().StickerImage = picture;
        auto& trigger = root.addComponent<platform::CircleCollider2D>();
        trigger.setRadius(kPileTriggerRadius / (kPileUnit * kPileStickerScale));
        trigger.setTrigger(true);
        auto& drag = root.addComponent<services::DraggableComponent>();
        drag.defaultZIndex = kPileOrder;
        drag.dropZIndex = kPileOrder;
        drag.grabZIndex = kHeldStickerOrder;
        drag.changeZIndexOnCollision = false;
        drag.moveWithVelocity = false;
        drag.scaleOnGrab = true;
        drag.scaleMultiplier = 1.15f;  // lifted off the pile
        drag.setEnabled(false);
    });
    return made;
}

SceneObject& stars(platform::Engine& engine) {
    SceneObject& o = engine.createObject("Stars");
    auto& burst = o.addComponent<platform::ParticleSystem>();
    burst.bursts = {{0.0f, 18}};
    burst.lifetime = 0.8f;
    burst.speed = 2.6f;
    burst.spreadDegrees = 180.0f;
    burst.gravity = 1.5f;
    burst.startSize = 0.34f;
    burst.endSize = 0.05f;
    burst.startColor = Color::fromBytes(255, 222, 89);
    burst.endColor = Color::fromBytes(255, 160, 60, 0);
    burst.sprite = sprite(engine, ui::ScreenKit::kInterfaceAtlas, "star");
    burst.setSortingOrder(kStarsOrder);
    o.addComponent<services::AutoDisableParticle>().OnlyDeactivate = true;
    o.setActive(false);
    return o;
}

// The dots under the book, one per game, in the world so they stay with the book.
SceneObject& pageDots(platform::Engine& engine, Vec3 at) {
    SceneObject& o = engine.createObject("PageIndicator");
    o.transform().setPosition(at);
    const auto dot = sprite(engine, kMenuAtlas, "page-dot");
    constexpr float kSpacing = 0.62f;
    constexpr float kDot = 0.44f;
    const float scale = dot ? kDot / dot->size().x : 1.0f;
    const auto count = static_cast<float>(stickers::GamesTable::kGames.size());
    for (std::size_t i = 0; i < stickers::GamesTable::kGames.size(); ++i) {
        SceneObject& d = spriteObject(
            engine, "Dot", o, dot, {(static_cast<float>(i) - (count - 1) * 0.5f) * kSpacing, 0, 0},
            kPileOrder - 1);
        d.transform().setLocalScale({scale, scale, 1.0f});
    }
    return o;
}

}  // namespace

std::vector<std::string> AlbumScene::atlases() {
    return {std::string(kBookAtlas), std::string(kSoftAtlas), std::string(kMenuAtlas)};
}

void AlbumScene::build(platform::Engine& engine) {
    buildConfigured(engine, stickers::Minigame::House);
}

void AlbumScene::buildConfigured(platform::Engine& engine, stickers::Minigame configuredGame) {
    const ui::ScreenKit kit(engine);
    SceneObject& canvas = kit.meadowScreen();
    if (SceneObject* eye = engine.find("Main Camera")) {
        auto& fit = eye->addComponent<stickers::AlbumCameraFit>();
        fit.minWidth = 15.6f;
        fit.minHeight = 9.6f;
    }

    // The book: the cover with its spine, ten pages in the card order, the grab areas.
    SceneObject& book = engine.createObject("AlbumBook");
    book.transform().setPosition(kBookPosition);
    cover(engine, book);
    spriteObject(engine, "Gutter", book, sprite(engine, kSoftAtlas, "album-gutter"),
                 {0, 0, kPagesZ - 0.1f}, kGutterOrder);
    SceneObject& pagesRoot = engine.createObject("PagesRoot", &book);
    pagesRoot.transform().setLocalPosition({0, 0, kPagesZ});
    for (const stickers::GamesTable::Entry& entry : stickers::GamesTable::kGames) {
        page(engine, pagesRoot, entry.game, Side::Left);
        page(engine, pagesRoot, entry.game, Side::Right);
    }
    SceneObject& leftGrab = engine.createObject("LeftPageCollider", &book);
    leftGrab.transform().setLocalPosition({-kW * 0.5f, 0, kGrabZ});
    leftGrab.addComponent<platform::BoxCollider2D>().setSize({kW, kH});
    SceneObject& rightGrab = engine.createObject("RightPageCollider", &book);
    rightGrab.transform().setLocalPosition({kW * 0.5f, 0, kGrabZ});
    rightGrab.addComponent<platform::BoxCollider2D>().setSize({kW, kH});

    auto& albumBook = book.addComponent<stickers::AlbumBook>();
    albumBook.CurrentMinigame = configuredGame;
    albumBook.PagesRoot = pagesRoot;
    albumBook.LeftPageCollider = leftGrab;
    albumBook.RightPageCollider = rightGrab;
    albumBook.Stars = stars(engine);
    book.addComponent<stickers::AlbumLeafShade>().PagesRoot = pagesRoot;

    // The pile of stickers waiting to be glued, right of the book.
    SceneObject& pile = engine.createObject("AvailableStickers");
    pile.transform().setPosition(kPilePosition);
    pile.transform().setLocalScale({kPileUnit, kPileUnit, 1.0f});
    auto& album = engine.createObject("Album").addComponent<stickers::Album>();
    album.albumBook = albumBook;
    album.AvailableStickersObject = pile;
    album.StickerPrefab = pileSticker();
    album.PageIndicatorObject = pageDots(engine, kBookPosition + Vec3{0, -kH * 0.5f - 0.72f, 0});

    // The way back, in the top left corner, and the menus' music.
    ui::Menu& menu = engine.createObject("Menu").addComponent<ui::Menu>();
    platform::Button& back = kit.button(canvas, "Back", "button-back", {}, menu, &ui::Menu::Back);
    ui::ScreenKit::resize(back, 140.0f);
    ui::ScreenKit::anchor(back, {0, 1}, {100, -100});
    engine.createObject("Music").addComponent<services::MusicComponent>().musicName =
        std::string(kMenuTrack);
}

}  // namespace scenes
