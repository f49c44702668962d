/*
 * Builds one screen in two passes: a world seen by an orthographic camera, then a canvas of
 * toolkit widgets above it. Pictures are painted pixel by pixel by disc and card, wrapped into
 * sprites by spriteOf, and placed by sprite in the world or by element in the interface. The
 * builders only set things up; movement afterwards comes from the components, such as OrbitMotion
 * carrying the comet and the looping particle system.
 */
#include "scenes/RenderDemo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasScaler.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectMask.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/RowLayoutGroup.h"
#include "platform/toolkit/ScrollView.h"
#include "platform/toolkit/Text.h"
#include "platform/toolkit/Toggle.h"
#include "scenes/OrbitMotion.h"

namespace scenes {
namespace {

using platform::Color;
using platform::Engine;
using platform::SceneObject;
using platform::Sprite;
using platform::Texture;
using platform::Vec2;
using platform::Vec3;

// A disc with a soft one-pixel edge, `size` pixels across.
std::shared_ptr<Texture> disc(int size, Color color) {
    auto texture = std::make_shared<Texture>(size, size);
    auto& px = texture->editPixels();
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Adding 0.5 samples the middle of the pixel, which keeps the disc symmetrical: for
            // size 4 the offsets are -1.5, -0.5, 0.5 and 1.5.
            const float dx = static_cast<float>(x) + 0.5f - r;
            const float dy = static_cast<float>(y) + 0.5f - r;
            // The distance inside the rim, clamped to 0..1, is the pixel's coverage. For size 128
            // the radius is 64, so a pixel centre 63.6 from the middle gets 0.4, and one at 64 or
            // beyond gets 0.
            const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Pixels are four bytes each, row by row: in a texture 128 wide, x = 3 and y = 2 start
            // at byte (2 * 128 + 3) * 4 = 1036.
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            px[i] = static_cast<std::uint8_t>(color.r * 255.0f);
            px[i + 1] = static_cast<std::uint8_t>(color.g * 255.0f);
            px[i + 2] = static_cast<std::uint8_t>(color.b * 255.0f);
            // The soft edge goes into alpha alone; the colour bytes are not multiplied by it, even
            // outside the disc.
            px[i + 3] = static_cast<std::uint8_t>(color.a * cover * 255.0f);
        }
    }
    return texture;
}

// A rounded card: `face` inside a darker border, with a star on the front only.
std::shared_ptr<Texture> card(int w, int h, Color face, bool star) {
    auto texture = std::make_shared<Texture>(w, h);
    auto& px = texture->editPixels();
    // Corners scale with the shorter side: a 220 by 90 card gets a radius of 13.5 pixels.
    const float radius = static_cast<float>(std::min(w, h)) * 0.15f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            // Clamping finds the nearest point of the card's rectangle shrunk by the radius. The
            // distance d to that point is zero in the middle, grows straight towards the sides and
            // in circles at the corners, so one test shapes the whole outline.
            const float cx = std::clamp(fx, radius, static_cast<float>(w) - radius);
            const float cy = std::clamp(fy, radius, static_cast<float>(h) - radius);
            const float d = std::sqrt((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy));
            const float cover = std::clamp(radius - d, 0.0f, 1.0f);
            // The border is 6 pixels deep: a 160 by 220 card has a radius of 24, so it begins
            // where d passes 18. If the shorter side is under 40 pixels, the radius is below 6 and
            // even d = 0 passes, which makes the whole card border.
            const bool border = d > radius - 6.0f || fx < 6 || fy < 6 ||
                                fx > static_cast<float>(w) - 6 || fy > static_cast<float>(h) - 6;
            Color c = border ? Color{face.r * 0.6f, face.g * 0.6f, face.b * 0.6f, 1} : face;
            if (star) {
                // A five-pointed star drawn in polar form about the centre.
                const float sx = fx - static_cast<float>(w) * 0.5f;
                const float sy = fy - static_cast<float>(h) * 0.5f;
                // The quarter turn makes the angle zero towards row 0, where sy is negative, so
                // one point of the star lies straight in that direction.
                const float a = std::atan2(sy, sx) + std::numbers::pi_v<float> / 2;
                // The cosine peaks five times a turn, once for each point. On a card 160 wide the
                // reach swings between 0.30 * 160 = 48 pixels at the points and 0.06 * 160 = 9.6
                // in the notches.
                const float reach = static_cast<float>(w) * (0.18f + 0.12f * std::cos(5.0f * a));
                if (std::sqrt(sx * sx + sy * sy) < reach) {
                    c = Color::fromBytes(255, 210, 60);
                }
            }
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            px[i] = static_cast<std::uint8_t>(c.r * 255.0f);
            px[i + 1] = static_cast<std::uint8_t>(c.g * 255.0f);
            px[i + 2] = static_cast<std::uint8_t>(c.b * 255.0f);
            // Alpha comes from the outline alone; unlike in disc, the alpha of the colour passed
            // in has no effect.
            px[i + 3] = static_cast<std::uint8_t>(cover * 255.0f);
        }
    }
    return texture;
}

std::shared_ptr<const Sprite> spriteOf(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "demo";
    // The sizes must be read before the texture is moved into the sprite, because the local
    // pointer is empty after that.
    sprite->width = texture->width();
    sprite->height = texture->height();
    sprite->texture = std::move(texture);
    // World size is pixels divided by this value: a 128-pixel disc at 80 is 1.6 units wide.
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Returns the renderer rather than the object, so a caller can go on to set a mask mode or turn
// the transform.
platform::SpriteRenderer& sprite(Engine& engine, const std::string& name, Vec3 at,
                                 std::shared_ptr<const Sprite> image, int order) {
    SceneObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    auto& r = o.addComponent<platform::SpriteRenderer>();
    r.setSprite(std::move(image));
    r.setSortingOrder(order);
    return r;
}

// Both anchors meet in one point, so the size delta is the full size and the position counts from
// that point: anchor {1, 1} with {-150, -70} lies left of and below the parent's top right corner.
platform::RectTransform& element(Engine& engine, const std::string& name, SceneObject& parent,
                                 Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = engine.createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors(anchor, anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

platform::Text& label(Engine& engine, SceneObject& parent, const std::string& text, int size,
                      Color color) {
    auto& rect = element(engine, "Label", parent, {0.5f, 0.5f}, {}, {});
    // Replaces the single anchor point set by element: with the anchors at opposite corners and no
    // size delta, the text fills its parent whatever the parent's size.
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({});
    auto& t = rect.object().addComponent<platform::Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setColor(color);
    t.setRaycastTarget(false);
    return t;
}

void buildWorld(Engine& engine) {
    SceneObject& eye = engine.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -10});
    auto& camera = eye.addComponent<platform::Camera>();
    camera.setOrthographicSize(5.0f);
    camera.setBackgroundColor(Color::fromBytes(150, 210, 240));

    // Sorting: the red disc has the highest order although it is farthest away.
    sprite(engine, "disc-red", {-6.6f, 2.4f, 3},
           spriteOf(disc(128, Color::fromBytes(230, 70, 70)), 80), 2);
    sprite(engine, "disc-green", {-5.8f, 1.8f, -1},
           spriteOf(disc(128, Color::fromBytes(80, 190, 90)), 80), 1);
    sprite(engine, "disc-blue", {-7.2f, 1.6f, -2},
           spriteOf(disc(128, Color::fromBytes(70, 110, 220)), 80), 1);

    // Masks: the yellow disc shows only inside the square mask; the purple one only outside it.
    auto maskShape = spriteOf(card(100, 100, Color::white(), false), 100);
    // The mask is 100 pixels at 100 per unit, so it covers x from -6.9 to -5.9. Each disc is
    // centred on one of those two edges, which puts the cut through its middle.
    SceneObject& mask = engine.createObject("mask");
    mask.transform().setPosition({-6.4f, -1.4f, 0});
    mask.addComponent<platform::SpriteMask>().setSprite(maskShape);
    sprite(engine, "inside-mask", {-6.9f, -1.4f, 0},
           spriteOf(disc(128, Color::fromBytes(250, 200, 40)), 80), 0)
        .setMaskInteraction(platform::MaskInteraction::VisibleInsideMask);
    sprite(engine, "outside-mask", {-5.9f, -1.4f, 0},
           spriteOf(disc(128, Color::fromBytes(170, 90, 200)), 80), 0)
        .setMaskInteraction(platform::MaskInteraction::VisibleOutsideMask);

    // A road as a mesh with two parts: the grey band and white dashes on it.
    auto road = std::make_shared<platform::Mesh>();
    std::vector<int> band;
    std::vector<int> dashes;
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i) {
        // 41 columns bound 40 segments, with x running from -4 to 4 in steps of 0.2.
        const float x = -4.0f + 8.0f * static_cast<float>(i) / kSteps;
        const float y = -2.35f + 0.35f * std::sin(x * 1.3f);
        // Each column adds four vertices in a fixed order: band bottom, band top, dash bottom,
        // dash top. The index sums below depend on both the order and the count.
        road->vertices.push_back({x, y - 0.45f, 0});
        road->vertices.push_back({x, y + 0.45f, 0});
        road->vertices.push_back({x, y - 0.06f, 0});
        road->vertices.push_back({x, y + 0.06f, 0});
        if (i > 0) {
            // The first vertices of the previous and the current column, which is why the first
            // column makes no segment. For i = 1 they are 0 and 4, and the band gets the triangles
            // 0, 4, 5 and 0, 5, 1.
            const int b = (i - 1) * 4;
            const int n = i * 4;
            band.insert(band.end(), {b, n, n + 1, b, n + 1, b + 1});
            // Only segments ending at an even column are painted, so dashes and gaps alternate,
            // each 0.2 units long in x. Offsets 2 and 3 pick the dash vertices of a column.
            if (i % 2 == 0) {
                dashes.insert(dashes.end(), {b + 2, n + 2, n + 3, b + 2, n + 3, b + 3});
            }
        }
    }
    road->setTriangles(band, 0);
    road->setTriangles(dashes, 1);
    SceneObject& roadObject = engine.createObject("road");
    auto& roadRenderer = roadObject.addComponent<platform::MeshRenderer>();
    roadRenderer.setMesh(road);
    auto asphalt = std::make_shared<platform::Material>();
    asphalt->color = Color::fromBytes(90, 90, 100);
    auto paint = std::make_shared<platform::Material>();
    paint->color = Color::white();
    // The order must match the part numbers given to setTriangles: asphalt for part 0, the band,
    // and paint for part 1, the dashes.
    roadRenderer.setMaterials({asphalt, paint});

    // Cards under 3D rotation: one turned a little, one turned past edge-on (its back shows).
    auto front = spriteOf(card(160, 220, Color::fromBytes(255, 140, 60), true), 100);
    auto back = spriteOf(card(160, 220, Color::fromBytes(60, 140, 230), false), 100);
    sprite(engine, "card-front", {-1.2f, 1.6f, 0}, front, 0)
        .transform()
        .setLocalEulerAngles({0, 35, 0});
    auto& turned = sprite(engine, "card-back", {1.2f, 1.6f, 0}, back, 0);
    // There is no separate back face: past 90 degrees the same sprite is seen from behind, and the
    // blue card is simply this object's own picture.
    turned.transform().setLocalEulerAngles({0, 150, 0});

    // Particles bursting in a loop, and a trail behind an orbiting star.
    SceneObject& sparks = engine.createObject("sparks");
    sparks.transform().setPosition({4.6f, 0.5f, 0});
    auto& burst = sparks.addComponent<platform::ParticleSystem>();
    burst.loop = true;
    burst.duration = 1.0f;
    // One burst of 40 at the start of each one-second loop; with a lifetime of 0.9 seconds its
    // particles are gone before the next burst.
    burst.bursts = {{0.0f, 40}};
    burst.speed = 3.0f;
    burst.gravity = 3.0f;
    burst.startSize = 0.3f;
    burst.endSize = 0.1f;
    burst.lifetime = 0.9f;
    burst.startColor = Color::fromBytes(255, 230, 90);
    burst.endColor = Color::fromBytes(255, 90, 40, 120);
    // White art lets the start and end colours above decide what is seen.
    burst.sprite = spriteOf(disc(32, Color::white()), 100);

    SceneObject& comet = engine.createObject("comet");
    // The comet gets no position of its own here, since OrbitMotion overwrites it each tick from
    // the centre and radius.
    auto& orbit = comet.addComponent<OrbitMotion>();
    orbit.centre = {4.6f, -2.6f, 0};
    orbit.radius = 1.1f;
    orbit.degreesPerSecond = 160.0f;
    auto& trail = comet.addComponent<platform::TrailRenderer>();
    // At 160 degrees a second, 0.6 seconds of trail covers 96 degrees, a little over a quarter of
    // the circle.
    trail.time = 0.6f;
    trail.startWidth = 0.35f;
    trail.startColor = Color::fromBytes(255, 255, 255, 230);
    trail.endColor = Color::fromBytes(120, 200, 255, 0);
    comet.addComponent<platform::SpriteRenderer>().setSprite(
        spriteOf(disc(48, Color::fromBytes(255, 250, 200)), 100));

    SceneObject& words = engine.createObject("world-text");
    words.transform().setPosition({0, -1.1f, 0});
    auto& text = words.addComponent<platform::TextRenderer>();
    text.setText("Hello, Pemmo!");
    text.setFontSize(64);
    text.setColor(Color::fromBytes(40, 60, 120));
}

void buildInterface(Engine& engine) {
    SceneObject& canvasObject = engine.createObject("Canvas");
    // Above the highest sorting order used by the world's sprites, which is 2.
    canvasObject.addComponent<platform::Canvas>().setSortingOrder(10);
    canvasObject.addComponent<platform::CanvasScaler>().referenceResolution = {1280, 800};

    auto& title = element(engine, "Title", canvasObject, {0.5f, 1}, {0, -45}, {900, 80});
    auto& titleText = title.object().addComponent<platform::Text>();
    titleText.setText("Render demo");
    titleText.setFontSize(54);
    titleText.setColor(Color::fromBytes(255, 255, 255));
    titleText.setRaycastTarget(false);

    // A button: its label does not catch touches, so taps reach the button.
    auto& buttonRect = element(engine, "PlayButton", canvasObject, {1, 1}, {-150, -70}, {220, 90});
    auto& face = buttonRect.object().addComponent<platform::Image>();
    face.setSprite(spriteOf(card(220, 90, Color::fromBytes(90, 200, 110), false), 100));
    auto& button = buttonRect.object().addComponent<platform::Button>();
    button.setTargetGraphic(&face);
    label(engine, buttonRect.object(), "Play", 40, Color::white());
    button.onClick().addListener([] { platform::Log::info("RenderDemo: play pressed"); });

    // A toggle with a tick that shows while on, and a radial ring filled three quarters.
    auto& toggleRect = element(engine, "SoundToggle", canvasObject, {1, 1}, {-150, -180}, {90, 90});
    toggleRect.object().addComponent<platform::Image>().setSprite(
        spriteOf(card(90, 90, Color::fromBytes(250, 250, 250), false), 100));
    auto& toggle = toggleRect.object().addComponent<platform::Toggle>();
    auto& tick = element(engine, "Tick", toggleRect.object(), {0.5f, 0.5f}, {}, {54, 54})
                     .object()
                     .addComponent<platform::Image>();
    tick.setSprite(spriteOf(disc(64, Color::fromBytes(90, 200, 110)), 100));
    // The tick lies over the middle of the toggle, so it must let taps through to the toggle's own
    // image.
    tick.setRaycastTarget(false);
    toggle.setGraphic(&tick);
    auto& ring = element(engine, "Ring", canvasObject, {1, 1}, {-150, -290}, {90, 90})
                     .object()
                     .addComponent<platform::Image>();
    ring.setSprite(spriteOf(disc(90, Color::fromBytes(230, 70, 120)), 100));
    ring.setFillMethod(platform::Image::FillMethod::Radial360);
    ring.setFillAmount(0.75f);

    // A horizontal scroll view of cards, cut to its viewport.
    auto& viewport = element(engine, "CardScroller", canvasObject, {0.5f, 0}, {0, 95}, {700, 160});
    viewport.object().addComponent<platform::Image>().setColor(Color::fromBytes(255, 255, 255, 90));
    viewport.object().addComponent<platform::RectMask>();
    auto& scroller = viewport.object().addComponent<platform::ScrollView>();
    auto& content = element(engine, "Content", viewport.object(), {0, 0.5f}, {}, {0, 140});
    // Replaces the anchor, size and position given to element. The content now stretches with the
    // viewport's height, so a size delta of -20 means 160 - 20 = 140 units high.
    content.setAnchors({0, 0}, {0, 1});
    // With the pivot on the left edge, the row grows to the right when its width is fitted.
    content.setPivot({0, 0.5f});
    content.setSizeDelta({0, -20});
    // Starts the row partly scrolled: after the padding of 16 the first card spans -44 to 66, so
    // the viewport's left edge cuts it and the mask can be seen at work.
    content.setAnchoredPosition({-60, 0});
    auto& row = content.object().addComponent<platform::RowLayoutGroup>();
    row.spacingX = 16;
    row.paddingLeft = 16;
    // The layout sets the width, which is why it was left at 0. Six cards of 110, five gaps of 16
    // and the left padding come to 756, more than the viewport's 700, so there is something to
    // scroll.
    row.fitWidth = true;
    const Color colours[] = {Color::fromBytes(255, 140, 60), Color::fromBytes(60, 140, 230),
                             Color::fromBytes(80, 190, 90),  Color::fromBytes(230, 70, 120),
                             Color::fromBytes(250, 200, 40), Color::fromBytes(170, 90, 200)};
    int n = 1;
    for (const Color c : colours) {
        // The position stays empty because the row layout places the cards; only the size matters
        // here.
        auto& cardRect =
            element(engine, "Card" + std::to_string(n), content.object(), {0, 1}, {}, {110, 130});
        auto& image = cardRect.object().addComponent<platform::Image>();
        image.setSprite(spriteOf(card(110, 130, c, false), 100));
        // Neither the card nor its label catches touches, so a drag that begins on a card reaches
        // the viewport, where the scroll view sits.
        image.setRaycastTarget(false);
        // The object's name above uses n before this line raises it, so Card1 shows 1.
        label(engine, cardRect.object(), std::to_string(n++), 48, Color::white());
    }
    scroller.setContent(&content);
}

}  // namespace

// The two passes share nothing but the engine, so one can be changed without touching the other.
void RenderDemo::build(Engine& engine) {
    buildWorld(engine);
    buildInterface(engine);
}

}  // namespace scenes
