/*
 * Builds screens from engine objects in code: a camera, an overlay canvas, and the texts,
 * pictures, buttons and switches on it. menuScreen() and meadowScreen() put together whole screens
 * from camera() and screen(), while the other methods add to or adjust an object the caller passes
 * in. element() lies beneath them, giving each new canvas child its rectangle. Interface pictures
 * are looked up by atlas and name, and a plain colour from colors_ stands in for one that is not
 * found, so a control keeps its place and size.
 */
#include "ui/ScreenKit.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasScaler.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "platform/toolkit/Toggle.h"
#include "services/ButtonSoundPlayer.h"
#include "services/SceneTransitionManager.h"
#include "services/SpriteBounds.h"
#include "services/ToggleButtonSoundPlayer.h"
#include "ui/Backdrop.h"
#include "ui/Scenery.h"
#include "ui/TapWiggle.h"

namespace ui {

using platform::SceneObject;
using platform::Vec2;

// The engine is kept as a pointer, so it has to outlive the kit. The colours are loaded anew for
// each kit.
ScreenKit::ScreenKit(platform::Engine& engine)
    : engine_(&engine), colors_(InterfaceColors::load(engine.assets())) {}

void ScreenKit::camera(platform::Color background) const {
    SceneObject& eye = engine_->createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -10});
    auto& camera = eye.addComponent<platform::Camera>();
    camera.setOrthographicSize(5.0f);
    camera.setBackgroundColor(background);
}

// The returned canvas already has its back and title; the caller adds its own controls to it.
SceneObject& ScreenKit::menuScreen(const std::string& titleText) const {
    camera(colors_.menuBackground);
    SceneObject& canvas = screen(colors_.menuBackground);
    title(canvas, titleText);
    return canvas;
}

namespace {

// One row of the meadow table. The rows are filled in by position, so the order of these fields
// must match them.
struct Piece {
    bool optional;  // shows nowhere rather than half hidden
    const char* name;
    const char* sprite;
    // The sky is at -100 and the hills at -90, so the sun and clouds (-95, -94) lie between them,
    // and the trees and flowers (-85, -80) come in front of the hills.
    int sorting;
    float scale;
    std::vector<Scenery::Spot> spots;  // (view point, offset in units), the first clear one wins
    const char* sound;                 // answers a tap (a lively meadow only), or null
    // Handed to TapWiggle with the sound; a row whose sound is null does not use it.
    float degrees;
};

// Spots along the top for the sky's things and along the grass for the rest; each piece
// finds the first clear of the buttons and panels of its screen, so a corner button, a card or
// a panel never has the sun or a tree behind it.
const std::vector<Piece>& meadowPieces() {
    using S = Scenery::Spot;
    // Built on the first call and shared by later screens. View y 1 is the top edge and 0 the
    // bottom, so {0.5, 1} with offset {0, -1.15} means 1.15 units below the middle of the top
    // edge. Within a row the spots go from most to least wanted, since the first clear one ends
    // the search.
    static const std::vector<Piece> pieces = {
        {false,
         "Sun",
         "menu-sun",
         -95,
         1.0f,
         {S{{0.36f, 1}, {0, -1.35f}}, S{{0.5f, 1}, {0, -1.15f}}, S{{0.26f, 1}, {0, -1.3f}},
          S{{0.62f, 1}, {0, -1.3f}}, S{{0.2f, 1}, {0, -1.3f}}, S{{0.8f, 1}, {0, -1.3f}},
          S{{0.5f, 1}, {0, -0.95f}}},
         "menu-sun",
         20.0f},
        {false,
         "Cloud",
         "menu-cloud",
         -94,
         1.0f,
         {S{{0.62f, 1}, {0, -1.0f}}, S{{0.18f, 1}, {0, -1.05f}}, S{{0.72f, 1}, {0, -1.9f}},
          S{{0.45f, 1}, {0, -0.85f}}},
         "menu-cloud",
         8.0f},
        {true,
         "CloudSmall",
         "menu-cloud-small",
         -94,
         1.0f,
         {S{{0.16f, 1}, {0, -1.0f}}, S{{0.78f, 1}, {0, -2.2f}}, S{{0.3f, 1}, {0, -2.1f}},
          S{{0.86f, 1}, {0, -2.9f}}},
         "menu-cloud",
         8.0f},
        {true,
         "TreeLeft",
         "menu-tree",
         -85,
         1.1f,
         {S{{0.05f, 0}, {0.4f, 1.45f}}, S{{0.15f, 0}, {0, 1.5f}}, S{{0.25f, 0}, {0, 1.55f}}},
         nullptr,
         0.0f},
        {true,
         "TreeRight",
         "menu-tree",
         -85,
         1.2f,
         {S{{0.95f, 0}, {-0.4f, 1.35f}}, S{{0.85f, 0}, {0, 1.45f}}, S{{0.75f, 0}, {0, 1.5f}}},
         nullptr,
         0.0f},
        {true,
         "Flower",
         "menu-flower-1",
         -80,
         1.2f,
         {S{{0.62f, 0}, {0, 0.6f}}, S{{0.72f, 0}, {0, 0.5f}}, S{{0.52f, 0}, {0, 0.45f}}},
         "menu-flower",
         16.0f},
        {true,
         "Flower",
         "menu-flower-2",
         -80,
         1.2f,
         {S{{0.42f, 0}, {0, 0.5f}}, S{{0.32f, 0}, {0, 0.6f}}, S{{0.5f, 0}, {0, 0.7f}}},
         "menu-flower",
         16.0f},
        {true,
         "Flower",
         "menu-flower-3",
         -80,
         1.2f,
         {S{{0.08f, 0}, {0, 0.55f}}, S{{0.18f, 0}, {0, 0.45f}}, S{{0.92f, 0}, {0, 0.55f}}},
         "menu-flower",
         16.0f},
    };
    return pieces;
}

}  // namespace

SceneObject& ScreenKit::meadowScreen(bool lively) const {
    camera(colors_.menuBackground);
    auto& atlases = platform::Atlases::of(*engine_);
    // Makes one world object with a picture from the menu atlas. Depth and sorting run the same
    // way: the sky is farthest at 60, the hills are at 50 and the pieces at 40.
    const auto layer = [this, &atlases](const char* name, const char* sprite, int sorting,
                                        float z) -> SceneObject& {
        SceneObject& o = engine_->createObject(name);
        o.transform().setPosition({0, 0, z});
        auto& renderer = o.addComponent<platform::SpriteRenderer>();
        renderer.setSprite(atlases.sprite("menu", sprite));
        renderer.setSortingOrder(sorting);
        return o;
    };
    layer("Sky", "menu-sky", -100, 60).addComponent<Backdrop>().fit = Backdrop::Fit::Stretch;
    layer("Hills", "menu-hills", -90, 50).addComponent<Backdrop>().fit = Backdrop::Fit::Ground;
    for (const Piece& piece : meadowPieces()) {
        SceneObject& o = layer(piece.name, piece.sprite, piece.sorting, 40);
        o.transform().setLocalScale({piece.scale, piece.scale, 1.0f});
        auto& place = o.addComponent<Scenery>();
        // The spots have to be there before Scenery places itself, because with an empty list it
        // returns without doing anything.
        place.spots = piece.spots;
        place.optional = piece.optional;
        // In a lively meadow the trees still stay plain scenery, as their sound is null.
        if (lively && piece.sound != nullptr) {
            if (const auto* renderer = o.getComponent<platform::SpriteRenderer>();
                renderer->sprite()) {
                // Fitted to the sprite, so a piece without a picture gets no box. Scenery switches
                // this collider off together with the picture when the piece finds no room.
                services::SpriteBounds::fitBox(o.addComponent<platform::BoxCollider2D>(),
                                               *renderer->sprite());
            }
            auto& wiggle = o.addComponent<TapWiggle>();
            wiggle.soundEffectName = piece.sound;
            wiggle.degrees = piece.degrees;
        }
    }
    // No background colour here: a filled back on the overlay canvas would hide the meadow.
    return screen(std::nullopt);
}

SceneObject& ScreenKit::screen(std::optional<platform::Color> background) const {
    SceneObject& canvasObject = engine_->createObject("Canvas");
    canvasObject.addComponent<platform::RectTransform>();
    canvasObject.addComponent<platform::Canvas>().setMode(platform::Canvas::Mode::ScreenOverlay);
    auto& scaler = canvasObject.addComponent<platform::CanvasScaler>();
    scaler.referenceResolution = kReference;
    // Width and height weigh the same in the scaling, so neither a very wide nor a very tall
    // screen is fitted by one side alone. ParentCheck::ask() uses the same two settings, which
    // keeps sizes alike on both canvases.
    scaler.matchWidthOrHeight = 0.5f;
    if (!background) {
        return canvasObject;
    }

    // The name comes from SceneTransitionManager's own constant, so both sides keep to the same
    // one.
    SceneObject& back =
        element(canvasObject, std::string(services::SceneTransitionManager::kBackgroundColorName),
                {0.5f, 0.5f}, {}, {});
    auto* rect = back.getComponent<platform::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    auto& image = back.addComponent<platform::Image>();
    image.setColor(*background);
    // The back fills the screen, and as a touch target it would catch presses everywhere beside
    // the controls.
    image.setRaycastTarget(false);
    return canvasObject;
}

// Tied to the middle of the top edge, so the title stays 90 units from it at every screen shape.
void ScreenKit::title(SceneObject& canvas, const std::string& text) const {
    SceneObject& o = element(canvas, "Title", {0.5f, 1.0f}, {0, -90}, {1100, 120});
    auto& t = o.addComponent<platform::Text>();
    t.setText(text);
    t.setFontSize(72);
    t.setColor(colors_.ink);
    t.setRaycastTarget(false);
}

// Adds an image that stretches to the owner's rectangle; a caller that wants the proportions kept
// sets that on the result, as ParentCheck does for its fingers. An unknown sprite leaves a
// panel-coloured rectangle.
platform::Image& ScreenKit::picture(SceneObject& owner, std::string_view atlas,
                                    std::string_view sprite) const {
    auto& image = owner.addComponent<platform::Image>();
    if (auto found = platform::Atlases::of(*engine_).sprite(atlas, sprite)) {
        // A panel keeps its corners and rim whatever shape it is given.
        if (found->hasBorder()) {
            image.setType(platform::Image::Type::Sliced);
        }
        // Moved only now, because the border test above still needs the sprite.
        image.setSprite(std::move(found));
    } else {
        image.setColor(colors_.panel);
    }
    return image;
}

// Makes an element square. A button's caption does not follow, since its distance was worked out
// from kBigButton.
void ScreenKit::resize(platform::Component& element, float side) {
    if (auto* rect = element.object().getComponent<platform::RectTransform>()) {
        rect->setSizeDelta({side, side});
    }
}

// Ties an element to another point of its parent, a corner for example, instead of the centre
// where button() and toggle() put it. Both anchors become the same point, so it keeps its size,
// and position counts from there.
void ScreenKit::anchor(platform::Component& element, Vec2 anchor, Vec2 position) {
    if (auto* rect = element.object().getComponent<platform::RectTransform>()) {
        rect->setAnchors(anchor, anchor);
        rect->setAnchoredPosition(position);
    }
}

// Unlike picture(), this keeps the icon's proportions inside the owner's rectangle, so a button
// that is not square does not distort it.
platform::Image& ScreenKit::iconFace(SceneObject& owner, std::string_view icon,
                                     std::string_view atlas) const {
    auto& face = owner.addComponent<platform::Image>();
    if (auto sprite = platform::Atlases::of(*engine_).sprite(atlas, icon)) {
        face.setSprite(std::move(sprite));
        face.setPreserveAspect(true);
    } else {
        face.setColor(colors_.panel);
    }
    return face;
}

// The face is made before the button because it becomes the button's target graphic. An empty
// pressed adds no listener, and an empty text adds no caption.
platform::Button& ScreenKit::button(SceneObject& canvas, const std::string& name,
                                    const std::string& text, std::string_view icon, Vec2 position,
                                    std::function<void()> pressed, std::string_view atlas) const {
    SceneObject& o = element(canvas, name, {0.5f, 0.5f}, position, kBigButton);
    platform::Image& face = iconFace(o, icon, atlas);
    auto& button = o.addComponent<platform::Button>();
    button.setTargetGraphic(&face);
    if (pressed) {
        button.onClick().addPersistentListener(std::move(pressed));
    }
    o.addComponent<services::ButtonSoundPlayer>();
    if (!text.empty()) {
        // Half the button's height plus 36: a height of 200 would put the caption 100 + 36 = 136
        // units below the centre.
        caption(o, text, kBigButton.y * 0.5f + 36.0f);
    }
    return button;
}

// Builds a switch from two pictures: the icon stays on in both states, and a mark laid over it is
// the graphic the toggle shows and hides.
platform::Toggle& ScreenKit::toggle(SceneObject& canvas, const std::string& name,
                                    const std::string& text, std::string_view icon,
                                    Vec2 position) const {
    SceneObject& o = element(canvas, name, {0.5f, 0.5f}, position, kBigButton);
    iconFace(o, icon);
    // What shows while the switch is on (the sound is off): the icon's "-off" picture over it,
    // else a cross.
    std::string offIcon(icon);
    if (offIcon.ends_with("-on")) {
        // The last three characters are exchanged: "sound-on" is cut after "sound" and becomes
        // "sound-off". An icon without that ending leaves offIcon equal to icon.
        offIcon.replace(offIcon.size() - 3, 3, "-off");
    }
    auto& atlases = platform::Atlases::of(*engine_);
    // The first test keeps an icon without the "-on" ending from being found as its own off
    // picture; such a switch gets the cross.
    const bool hasOff = offIcon != icon && atlases.sprite(kInterfaceAtlas, offIcon) != nullptr;
    SceneObject& mark = element(o, "Off", {0.5f, 0.5f}, {0, 0}, {120, 120});
    // An off picture has to cover the whole icon, so it is stretched over it, while the cross
    // stays 120 by 120 in the middle.
    if (hasOff) {
        auto* markRect = mark.getComponent<platform::RectTransform>();
        markRect->setAnchors({0, 0}, {1, 1});
        markRect->setSizeDelta({0, 0});
    }
    auto& cross = mark.addComponent<platform::Image>();
    if (auto sprite = atlases.sprite(kInterfaceAtlas, hasOff ? offIcon : "button-close")) {
        cross.setSprite(std::move(sprite));
        cross.setPreserveAspect(true);
    } else {
        cross.setColor(colors_.ink);
    }
    // Presses are left to the icon beneath, whether the mark shows or not.
    cross.setRaycastTarget(false);
    auto& toggle = o.addComponent<platform::Toggle>();
    toggle.setGraphic(&cross);
    o.addComponent<services::ToggleButtonSoundPlayer>();
    if (!text.empty()) {
        caption(o, text, kBigButton.y * 0.5f + 36.0f);
    }
    return toggle;
}

// Using one point for both anchors makes size the element's plain size and position its distance
// from that point. For a child that fills its parent, callers pass both empty and then set corner
// anchors and a zero size delta, as screen() does.
SceneObject& ScreenKit::element(SceneObject& parent, const std::string& name, Vec2 anchor,
                                Vec2 position, Vec2 size) const {
    SceneObject& o = engine_->createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors(anchor, anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return o;
}

// below is a distance downwards and is negated because y grows upwards. As a child of its owner,
// the caption moves and hides with it.
void ScreenKit::caption(SceneObject& owner, const std::string& text, float below) const {
    SceneObject& o = element(owner, "Caption", {0.5f, 0.5f}, {0, -below}, {320, 64});
    auto& t = o.addComponent<platform::Text>();
    t.setText(text);
    t.setFontSize(40);
    t.setColor(colors_.ink);
    t.setRaycastTarget(false);
}

}  // namespace ui
