/*
 * Dresses the view around the board in a named theme: a tiled ground, scattered details and
 * scenery placed against the view's edges. Show picks the theme and layout() builds all pieces for
 * the current camera, replacing those of the layout before. onLateTick lays out again when the
 * view's size changes, then moves the animated pieces. Their poses are worked out from the scene
 * time and a stored anchor, so nothing adds up from frame to frame. The choice to keep the top
 * right clear outlasts a new layout.
 */
#include "games/car/BoardBackground.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "games/car/FrameTexture.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace car {

using platform::Vec2;
using platform::Vec3;

namespace {

enum Motion { Still = 0, Sway, Bob, Flutter, Fall, Wave };

// A thing at an edge of the view: at viewport point (vx, vy), moved by (dx, dy) units.
struct Prop {
    std::string_view sprite;
    float vx, vy, dx, dy;
    float scale = 1.0f;
    bool flip = false;
    Motion motion = Still;
    // Sway and Wave read it as degrees, Bob and Flutter as units, and Fall as units per second.
    float amplitude = 0.0f;  // degrees, or units
    float period = 3.0f;     // seconds
};

struct Theme {
    std::string_view name;
    platform::Color ground;  // behind the tiles, where the view outgrows them
    std::string_view tile;
    std::vector<Prop> props;
    std::vector<std::string_view> details;  // scattered small things
    int detailCount = 0;
};

// The values rise from the ground through details and standing props to moving props, which fixes
// how the layers overlap.
constexpr int kGroundSorting = -100;
constexpr int kDetailSorting = -90;
constexpr int kPropSorting = -80;
constexpr int kLifeSorting = -70;
constexpr float kDepth = 40.0f;
constexpr float kTopRight = 0.58f;  // top row pieces standing from here rightwards

// The top row stands right of the progress widget beside the back button (it reaches to about
// a third of a 4:3 view), so the sticker being earned never shows a tree through it.
const std::vector<Theme>& themeTable() {
    // The first meadow-tree row stands 0.42 across the view with its position 1.75 units below the
    // top edge, and sways 2 degrees to either side every 4 seconds. The order of the themes
    // matters too: the first one stands in for unknown names.
    static const std::vector<Theme> table{
        {"board-meadow",
         {0.56f, 0.82f, 0.42f, 1},
         "ground-meadow",
         {{"meadow-tree", 0.42f, 1, 0, -1.75f, 1.0f, false, Sway, 2.0f, 4.0f},
          {"meadow-bush", 0.545f, 1, 0, -0.7f, 1.0f, false},
          {"meadow-tree", 0.8f, 1, 0, -1.7f, 0.9f, true, Sway, 2.0f, 4.6f},
          {"meadow-bush", 0.08f, 0, 0, 0.25f, 0.9f, false},
          {"meadow-flowers", 0.36f, 0, 0, 0.3f, 1.0f, false, Sway, 3.0f, 2.6f},
          {"meadow-rock", 0.62f, 0, 0, 0.2f, 1.0f, false},
          {"meadow-bush", 0.92f, 0, 0, 0.25f, 0.8f, true},
          {"meadow-flowers", 0, 0.5f, 0.35f, 0, 0.8f, true, Sway, 3.0f, 2.9f},
          {"meadow-flowers", 1, 0.35f, -0.35f, 0, 0.8f, false, Sway, 3.0f, 3.1f},
          {"meadow-butterfly", 0.62f, 1, 0, -2.2f, 1.0f, false, Flutter, 1.2f, 7.0f}},
         {"meadow-daisy", "meadow-tuft"},
         26},
        {"board-beach",
         {0.98f, 0.86f, 0.58f, 1},
         "ground-beach",
         {{"beach-palm", 0.42f, 1, 0, -1.95f, 1.0f, false, Sway, 2.5f, 3.6f},
          {"beach-umbrella", 0.545f, 1, 0, -0.95f, 0.9f, false},
          {"beach-palm", 0.8f, 1, 0, -1.9f, 0.95f, true, Sway, 2.5f, 4.2f},
          {"beach-castle", 0.1f, 0, 0, 0.35f, 0.9f, false},
          {"beach-starfish", 0.38f, 0, 0, 0.3f, 1.0f, false},
          {"beach-bucket", 0.64f, 0, 0, 0.3f, 0.9f, true},
          {"beach-castle", 0.92f, 0, 0, 0.35f, 0.8f, true},
          {"beach-starfish", 0, 0.5f, 0.35f, 0, 0.8f, true},
          {"beach-bucket", 1, 0.35f, -0.35f, 0, 0.8f, false},
          {"beach-crab", 0.52f, 0, 0, 0.75f, 0.9f, false, Bob, 0.06f, 0.9f}},
         {"beach-shell", "beach-pebble"},
         22},
        {"board-snow",
         {0.9f, 0.95f, 1.0f, 1},
         "ground-snow",
         {{"snow-pine", 0.42f, 1, 0, -2.0f, 1.0f, false, Sway, 1.5f, 4.4f},
          {"snow-man", 0.545f, 1, 0, -1.5f, 0.85f, false, Bob, 0.03f, 1.6f},
          {"snow-pine", 0.8f, 1, 0, -1.95f, 0.9f, true, Sway, 1.5f, 5.0f},
          {"snow-drift", 0.1f, 0, 0, 0.2f, 1.0f, false},
          {"snow-pine", 0.36f, 0, 0, 0.55f, 0.7f, true, Sway, 1.5f, 4.8f},
          {"snow-drift", 0.64f, 0, 0, 0.2f, 0.9f, true},
          {"snow-pine", 0.92f, 0, 0, 0.55f, 0.65f, false, Sway, 1.5f, 5.2f},
          {"snow-drift", 0, 0.5f, 0.3f, 0, 0.8f, false},
          {"snow-drift", 1, 0.35f, -0.3f, 0, 0.8f, true},
          {"snow-flake", 0.15f, 1, 0, 0, 1.0f, false, Fall, 0.5f, 0.0f},
          {"snow-flake", 0.45f, 1, 0, -3.0f, 0.8f, false, Fall, 0.4f, 1.0f},
          {"snow-flake", 0.7f, 1, 0, -6.0f, 1.0f, false, Fall, 0.45f, 2.0f},
          {"snow-flake", 0.9f, 1, 0, -1.5f, 0.7f, false, Fall, 0.55f, 3.0f}},
         {"snow-sparkle", "snow-tuft"},
         20},
        {"board-farm",
         {0.72f, 0.84f, 0.44f, 1},
         "ground-farm",
         {{"farm-barn", 0.42f, 1, 0, -1.7f, 1.0f, false},
          {"farm-fence", 0.545f, 1, 0, -0.8f, 1.0f, false},
          {"farm-sunflower", 0.78f, 1, 0, -1.65f, 1.0f, false, Sway, 3.0f, 3.3f},
          {"farm-hay", 0.1f, 0, 0, 0.35f, 0.9f, false},
          {"farm-sunflower", 0.36f, 0, 0, 0.55f, 0.8f, true, Sway, 3.0f, 3.7f},
          {"farm-fence", 0.64f, 0, 0, 0.15f, 0.9f, true},
          {"farm-hay", 0.92f, 0, 0, 0.35f, 0.8f, true},
          {"farm-pumpkin", 0, 0.5f, 0.35f, 0, 0.8f, false},
          {"farm-pumpkin", 1, 0.35f, -0.35f, 0, 0.8f, true},
          {"farm-hen", 0.545f, 1, 0.9f, -1.9f, 0.9f, false, Bob, 0.05f, 0.7f}},
         {"farm-tuft", "farm-daisy"},
         24},
        {"board-speedway",
         {0.62f, 0.78f, 0.5f, 1},
         "ground-speedway",
         {{"speed-stand", 0.43f, 1, 0, -1.3f, 1.0f, false},
          {"speed-flag", 0.55f, 1, 0, -1.5f, 1.0f, false, Wave, 6.0f, 1.2f},
          {"speed-stand", 0.78f, 1, 0, -1.3f, 0.9f, true},
          {"speed-tyres", 0.1f, 0, 0, 0.35f, 0.9f, false},
          {"speed-barrier", 0.38f, 0, 0, 0.2f, 1.0f, false},
          {"speed-tyres", 0.64f, 0, 0, 0.35f, 0.85f, true},
          {"speed-barrier", 0.92f, 0, 0, 0.2f, 0.9f, true},
          {"speed-tyres", 0, 0.5f, 0.35f, 0, 0.8f, false},
          {"speed-flag", 1, 0.35f, -0.4f, 0, 0.8f, true, Wave, 6.0f, 1.4f}},
         {"speed-tuft", "speed-pebble"},
         22},
    };
    return table;
}

// An unknown name gives the first theme. The reference stays good because the table is static.
const Theme& themeNamed(std::string_view name) {
    for (const Theme& theme : themeTable()) {
        if (theme.name == name) {
            return theme;
        }
    }
    return themeTable().front();
}

}  // namespace

const std::vector<std::string_view>& BoardBackground::themes() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const Theme& theme : themeTable()) {
            all.push_back(theme.name);
        }
        return all;
    }();
    return names;
}

// The holders and the ground object are made once; layout() later fills them and replaces only the
// pieces, the mesh and the material.
void BoardBackground::onCreate() {
    // Scattered ground details and the standing scenery each under a holder of their own.
    details_ = engine().createObject("Details", &object());
    scenery_ = engine().createObject("Scenery", &object());
    platform::SceneObject& ground = engine().createObject("Ground", &object());
    auto& renderer = ground.addComponent<platform::MeshRenderer>();
    renderer.setSortingOrder(kGroundSorting);
    ground_ = renderer;
}

void BoardBackground::Show(std::string_view theme) {
    const Theme& chosen = themeNamed(theme);
    if (chosen.name != theme) {
        platform::Log::warning("No board background \"" + std::string(theme) + "\"");
    }
    if (theme_ == chosen.name && !props_.empty()) {
        return;
    }
    theme_ = std::string(chosen.name);
    // Forgetting the size lets onLateTick do the layout later if there is no camera yet.
    laidOutFor_ = {};
    layout();
}

void BoardBackground::onLateTick() {
    const platform::Camera* camera = platform::Camera::main(engine());
    // Only a change of the view's size triggers a layout; a camera that merely moves does not.
    if (camera != nullptr && !theme_.empty() && camera->halfExtents() != laidOutFor_) {
        layout();
    }
    animate();
}

void BoardBackground::layout() {
    platform::Camera* camera = platform::Camera::main(engine());
    if (camera == nullptr || theme_.empty()) {
        return;
    }
    const Theme& theme = themeNamed(theme_);
    camera->setBackgroundColor(theme.ground);
    const Vec2 half = camera->halfExtents();
    laidOutFor_ = half;
    const Vec3 eye = camera->transform().position();
    // Distance from the camera to the plane of the pieces, needed to turn viewport points into
    // world points. A camera at z = -10 gives 50.
    const float depth = kDepth - eye.z;
    auto& atlases = platform::Atlases::of(engine());

    // The ground: one quad over the view, its texture repeating every tile.
    if (platform::MeshRenderer* renderer = ground_.get()) {
        auto material = std::make_shared<platform::Material>();
        Vec2 tile{2, 2};
        if (auto sprite = atlases.sprite(kGroundAtlas, theme.tile)) {
            material->texture = FrameTexture::of(*sprite);
            tile = sprite->size();
        }
        // White leaves the texture's own colours as they are; without a tile sprite the quad is
        // filled with the theme's ground colour.
        material->color = material->texture ? platform::Color::white() : theme.ground;
        auto mesh = std::make_shared<platform::Mesh>();
        const float left = eye.x - half.x - 0.5f;
        const float right = eye.x + half.x + 0.5f;
        const float bottom = eye.y - half.y - 0.5f;
        const float top = eye.y + half.y + 0.5f;
        // Whole tiles from the world's origin, so the pattern keeps its place on any shape.
        const float u0 = std::floor(left / tile.x);
        const float v0 = std::floor(bottom / tile.y);
        const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        for (const Vec2& c : corners) {
            mesh->vertices.push_back({c.x, c.y, 0});
            // Subtracting whole tiles keeps the coordinates small without shifting the pattern.
            // With a tile 2 wide and left at -9.5, the quotient is -4.75 and u0 is -5, so the left
            // edge gets 0.25.
            mesh->uvs.push_back({c.x / tile.x - u0, c.y / tile.y - v0});
        }
        // The corners run counter-clockwise while both triangles run clockwise, so the two halves
        // face the same way.
        mesh->setTriangles({0, 2, 1, 0, 3, 2}, 0);
        renderer->setMesh(std::move(mesh));
        renderer->setMaterials({std::move(material)});
        // The vertices already hold world x and y, so the object itself stays at zero in both. Its
        // z lies 5 beyond the pieces.
        renderer->object().transform().setPosition({0, 0, kDepth + 5});
    }

    // All pieces from place() are in props_, details included. The lists of moving and top right
    // pieces refer to the same objects, so they are emptied together with it.
    for (const platform::Ref<platform::SceneObject>& prop : props_) {
        if (platform::SceneObject* o = prop.get()) {
            engine().destroy(*o);
        }
    }
    props_.clear();
    moving_.clear();
    topRight_.clear();
    const auto place = [&](std::string_view spriteName, Vec3 at, float scale, bool flip,
                           int sorting, platform::SceneObject* holder) -> platform::SceneObject* {
        // A sprite missing from the atlas gives null and no object, which is why the scenery loop
        // checks the result.
        auto sprite = atlases.sprite(kAtlas, spriteName);
        if (!sprite) {
            return nullptr;
        }
        platform::SceneObject& o =
            engine().createObject(std::string(spriteName), holder != nullptr ? holder : &object());
        o.transform().setPosition(at);
        o.transform().setLocalScale({scale, scale, 1});
        auto& renderer = o.addComponent<platform::SpriteRenderer>();
        renderer.setSprite(std::move(sprite));
        renderer.setFlipX(flip);
        renderer.setSortingOrder(sorting);
        // Registering the piece here is what lets the next layout destroy it.
        props_.emplace_back(o);
        return &o;
    };

    // Details first: the same scatter for a theme and a view every time, drawn from a
    // generator of their own so the game's draws stay as they are.
    platform::Random scatter(static_cast<std::uint64_t>(theme.name.size()) * 7919u +
                             static_cast<std::uint64_t>(theme.detailCount));
    // For board-meadow the seed is 12 * 7919 + 26 = 95054, so changing the length of a theme's
    // name or its detailCount changes its whole scatter.
    for (int i = 0; i < theme.detailCount && !theme.details.empty(); ++i) {
        // The names take turns: with two of them, even numbers get the first and odd numbers the
        // second.
        const std::string_view name =
            theme.details[static_cast<std::size_t>(i) % theme.details.size()];
        // Braced values are evaluated from left to right, so x is drawn before y; swapping them
        // would change the scatter.
        const Vec3 at{scatter.range(eye.x - half.x, eye.x + half.x),
                      scatter.range(eye.y - half.y, eye.y + half.y), kDepth};
        place(name, at, scatter.range(0.8f, 1.1f), scatter.value() < 0.5f, kDetailSorting,
              details_.get());
    }
    for (const Prop& prop : theme.props) {
        Vec3 at = camera->viewportToWorldPoint({prop.vx, prop.vy, depth});
        // The offset is added in world units after the conversion, so a piece keeps its distance
        // from the edge whatever the view's size.
        at = {at.x + prop.dx, at.y + prop.dy, kDepth};
        platform::SceneObject* o =
            place(prop.sprite, at, prop.scale, prop.flip,
                  prop.motion == Still ? kPropSorting : kLifeSorting, scenery_.get());
        // The final position decides, not vx alone. In a view 18 units wide, farm-hen's shift of
        // 0.9 adds 0.05 to its 0.545, and 0.595 counts as top right.
        const float standsAt = camera->worldToViewportPoint(at).x;
        if (o != nullptr && prop.vy == 1.0f && standsAt >= kTopRight && prop.motion != Fall) {
            topRight_.emplace_back(*o);
            // Pieces built by a new layout take over the choice last given to KeepTopRightClear.
            // Falling flakes are left out and stay visible.
            o->setActive(!keepTopRightClear_);
        }
        if (o != nullptr && prop.motion != Still) {
            // The phase comes from the placement, so equal props move out of step: the two meadow
            // trees get 0.42 * 5 - 1.75 = 0.35 and 0.8 * 5 - 1.7 = 2.3.
            moving_.push_back({platform::Ref<platform::SceneObject>(*o), at, prop.motion,
                               prop.amplitude, prop.period, prop.vx * 5.0f + prop.dy});
        }
    }
    // Gives the new pieces their pose for the current time at once, instead of leaving them at
    // their anchors until the next tick.
    animate();
}

// The flag is stored even when no pieces exist yet, and layout() applies it to those it builds.
void BoardBackground::KeepTopRightClear(bool clear) {
    keepTopRightClear_ = clear;
    for (const platform::Ref<platform::SceneObject>& prop : topRight_) {
        if (platform::SceneObject* o = prop.get()) {
            o->setActive(!clear);
        }
    }
}

void BoardBackground::animate() {
    const platform::Camera* camera = platform::Camera::main(engine());
    if (camera == nullptr) {
        return;
    }
    const auto t = static_cast<float>(engine().time().timeSinceSceneLoad());
    const Vec2 half = camera->halfExtents();
    const float top = camera->transform().position().y + half.y;
    // One unit more than the view's height, so a flake turns over half a unit outside the view at
    // both top and bottom.
    const float height = 2.0f * half.y + 1.0f;
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    for (const Moving& m : moving_) {
        platform::SceneObject* o = m.object.get();
        if (o == nullptr) {
            continue;
        }
        platform::Transform& tr = o->transform();
        // One snow-flake row has a period of 0, and wave is computed before the motion is looked
        // at, so the division needs this fallback.
        const float period = m.period > 0.0f ? m.period : 1.0f;
        const float wave = std::sin(kTurn * t / period + m.phase);
        switch (m.motion) {
            case Sway:
                tr.setLocalEulerAngles({0, 0, m.amplitude * wave});
                break;
            case Bob:
                // The absolute value makes the piece hop up from its anchor and never sink below
                // it, twice per period: beach-crab, with 0.9 seconds, hops every 0.45 seconds.
                tr.setPosition({m.anchor.x, m.anchor.y + m.amplitude * std::abs(wave), m.anchor.z});
                break;
            case Flutter: {
                // A lazy figure of eight above the board.
                const float a = kTurn * t / period + m.phase;
                // Height runs at twice the angle of the sideways swing, which makes the eight.
                // With an amplitude of 1.2 the butterfly reaches 3 units to each side and 0.6 up
                // and down.
                tr.setPosition({m.anchor.x + 2.5f * m.amplitude * std::sin(a),
                                m.anchor.y + m.amplitude * std::sin(2.0f * a) * 0.5f, m.anchor.z});
                const float flap = 0.75f + 0.25f * std::abs(std::sin(a * 9.0f));
                const Vec3 scale = tr.localScale();
                // The width is rebuilt from scale.y, which is never changed here; building on the
                // old width would shrink the piece frame by frame. The cosine is negative while
                // the piece moves left, and the negative width then mirrors it.
                tr.setLocalScale(
                    {std::abs(scale.y) * flap * (std::cos(a) < 0 ? -1.0f : 1.0f), scale.y, 1});
                break;
            }
            case Fall: {
                // Snow drifts down and comes round again from the top.
                const float fallen = std::fmod(top - m.anchor.y + m.amplitude * t, height);
                // With a view 10 units high the cycle is 11. A flake anchored 3 below the top and
                // falling at 0.4 has fallen 3 + 0.4 * 20 = 11 after 20 seconds, which wraps to 0
                // and puts it back half a unit above the view.
                tr.setPosition({m.anchor.x + 0.3f * std::sin(t * 0.9f + m.phase),
                                top + 0.5f - fallen, m.anchor.z});
                break;
            }
            case Wave: {
                const Vec3 scale = tr.localScale();
                tr.setLocalEulerAngles({0, 0, m.amplitude * 0.3f * wave});
                // The width swings between 0.84 and 1.0 of the height's scale, again taken from
                // scale.y so that it cannot drift.
                tr.setLocalScale({scale.y * (0.92f + 0.08f * wave), scale.y, 1});
                break;
            }
            // Still pieces do not get here, since layout() leaves them out of moving_.
            default:
                break;
        }
    }
}

}  // namespace car
