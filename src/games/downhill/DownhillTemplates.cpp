/*
 * Recipes for the objects that the ride spawns again and again, held as object templates. Each
 * build function fits out a root with its layer, colliders and, where needed, body and behaviour,
 * then hangs the picture on a child. The collectables come from one table that decides which
 * builder runs and with what figures, while obstacles, the ramp and the special object have
 * builders of their own. The accessors make their templates on first use and hand out pointers and
 * references that stay valid for the rest of the run.
 */
#include "games/downhill/DownhillTemplates.h"

#include <memory>
#include <string>

#include "games/downhill/BouncingObject.h"
#include "games/downhill/DownhillLayers.h"
#include "games/downhill/FlyingObject.h"
#include "games/downhill/ObstacleObject.h"
#include "games/downhill/PaperFlyingObject.h"
#include "platform/Engine.h"
#include "platform/ObjectTemplate.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SpriteAnimator.h"
#include "services/WobbleAnimation.h"

namespace downhill {
namespace {

using platform::SceneObject;
using platform::Vec2;

constexpr int kObjectSorting = 30;  // above the hero, so that the box's mask hides them
// One above the ramp, so an obstacle overlapping a ramp is drawn in front of it.
constexpr int kObstacleSorting = 12;
constexpr int kRampSorting = 11;

// Where each kind's frames are: the atlas, its first and last frame and their rate.
struct Kind {
    const char* name;
    const char* atlas;
    // Both ends belong to the run: 1 to 8 and 9 to 16 are neighbouring runs of eight frames in the
    // same atlas.
    int first;
    int last;
    float fps;
};

constexpr const char* kBounceAtlas = "downhill-bounce";
constexpr const char* kFlyersAtlas = "downhill-flyers";

// Putting the renderer on a child lets the picture be scaled or moved by itself, while the
// colliders on the root keep their size and path.
SceneObject& spriteChild(SceneObject& root, int sorting) {
    SceneObject& sprite = root.engine().createObject("Sprite", &root);
    sprite.addComponent<platform::SpriteRenderer>().setSortingOrder(sorting);
    return sprite;
}

// When the atlas is not found the animator is left without an animation, but the object is still
// built with its body and colliders.
void animate(SceneObject& sprite, services::SpriteAnimator& animator, const Kind& kind, bool loop) {
    if (auto atlas = platform::Atlases::of(sprite.engine()).find(kind.atlas)) {
        animator.spriteAtlases.push_back(atlas);
        animator.AddAnimation("idle", kind.atlas, kind.first, kind.last, loop, kind.fps);
        // Must be the name given to AddAnimation just above, since that is the one animation
        // registered here.
        animator.firstAnimationAtlasName = "idle";
    }
}

// A ball (or fork, or eraser) bouncing towards the cart: a solid round shape that bounces off
// the ground and the cart, and a slightly larger trigger that feels the ground.
void buildBouncing(SceneObject& root, const Kind& kind, float radius, float jumpForce,
                   float speed) {
    root.setTag("object");
    root.setLayer(DownhillLayers::Collectable);
    auto& body = root.addComponent<platform::PhysicsBody>();
    body.setFixedRotation(true);
    // A sleeping body drops out of the simulation until something wakes it, so sleep is ruled out
    // for objects that must keep coming.
    body.setSleepingAllowed(false);
    auto& solid = root.addComponent<platform::CircleCollider2D>(radius);
    solid.setMaterial({0.0f, 0.0f});
    // The margin makes the trigger touch the ground just before the solid circle does: a radius of
    // 0.44 gives a trigger of 0.52.
    auto& feeler = root.addComponent<platform::CircleCollider2D>(radius + 0.08f);
    feeler.setTrigger(true);
    auto& ball = root.addComponent<BouncingObject>();
    // Callers pass speed as a positive number; the minus sign turns it to the left. The cap below
    // leaves half as much again, so 2.4 allows up to 3.6.
    ball.directionForce = -speed;
    ball.maxXVelocity = speed * 1.5f;
    ball.jumpForce = jumpForce;
    ball.syncJumpWithSpriteAnimator = true;
    SceneObject& sprite = spriteChild(root, kObjectSorting);
    animate(sprite, sprite.addComponent<services::SpriteAnimator>(), kind, true);
}

// Something flying at the height of the sky marker, fluttering as it comes.
void buildFlying(SceneObject& root, const Kind& kind, float radius, float speed, bool paper) {
    root.setTag("object");
    root.setLayer(DownhillLayers::Collectable);
    // Gravity and contacts do not move a kinematic body, so the object holds its height and goes
    // where FlyingObject's velocity takes it.
    auto& body = root.addComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
    body.setSleepingAllowed(false);
    root.addComponent<platform::CircleCollider2D>(radius);
    root.addComponent<FlyingObject>().localDirection = {-speed, 0};
    SceneObject& sprite = spriteChild(root, kObjectSorting);
    // PaperFlyingObject is itself a sprite animator and registers its own animations when created,
    // so it takes the place of the plain animator and needs just the atlas from here.
    if (paper) {
        auto& flutter = sprite.addComponent<PaperFlyingObject>();
        if (auto atlas = platform::Atlases::of(root.engine()).find(PaperFlyingObject::kAtlas)) {
            flutter.spriteAtlases.push_back(atlas);
        }
    } else {
        animate(sprite, sprite.addComponent<services::SpriteAnimator>(), kind, true);
    }
    // A gentle rise and fall on the air.
    auto& bob = sprite.addComponent<services::WobbleAnimation>();
    // The wobble is on the picture, not the root, so the circle collider flies a straight line
    // while the drawing moves around it.
    bob.Speed = 2.6f;
    bob.loopDistance = {0.0f, 0.28f};
}

struct Collectable {
    Kind kind;
    bool flying;
};

// The names do more than label: they become the template names that collectable() searches, and
// buildCollectable chooses sizes and speeds by them, so a renamed entry may also move differently.
constexpr Collectable kCollectables[] = {
    {{"basketball", kBounceAtlas, 1, 8, 12.5f}, false},
    {{"football", kBounceAtlas, 9, 16, 12.5f}, false},
    {{"paperplane", kFlyersAtlas, 1, 6, 10}, true},
    {{"bookflying", kFlyersAtlas, 7, 12, 12}, true},
    {{"clothflying", kFlyersAtlas, 13, 18, 10}, true},
    {{"beachball", kBounceAtlas, 17, 24, 12.5f}, false},
    {{"paperflying", PaperFlyingObject::kAtlas, 1, -1, 12.5f}, true},
    {{"fork", kBounceAtlas, 25, 32, 12.5f}, false},
    {{"towelflying", kFlyersAtlas, 19, 24, 10}, true},
    {{"underpantsflying", kFlyersAtlas, 25, 30, 10}, true},
    {{"eraser", kBounceAtlas, 33, 40, 12.5f}, false},
};

void buildCollectable(SceneObject& root, const Collectable& c) {
    const std::string name = c.kind.name;
    if (!c.flying) {
        // Big balls bounce high and slow; the small hard things hop lower and quicker.
        const bool ball = name.find("ball") != std::string::npos;
        // Basketball, football and beachball contain "ball" and get radius 0.44, jump 7.6 and
        // speed 2.4; fork and eraser get 0.38, 6.8 and 2.8.
        buildBouncing(root, c.kind, ball ? 0.44f : 0.38f, ball ? 7.6f : 6.8f, ball ? 2.4f : 2.8f);
        return;
    }
    buildFlying(root, c.kind, 0.45f, name == "paperplane" ? 3.4f : 2.6f, name == "paperflying");
}

void buildObstacle(SceneObject& root, const char* sprite, Vec2 size) {
    root.setTag("obstacle");
    root.setLayer(DownhillLayers::Obstacle);
    auto& body = root.addComponent<platform::PhysicsBody>();
    // Keeps the obstacle upright when something runs into it.
    body.setFixedRotation(true);
    body.setMass(6.0f);
    auto& box = root.addComponent<platform::BoxCollider2D>(size);
    // Lifts the box by half its height so that its bottom edge lies at the root's origin: a rock
    // 0.8 high is shifted by 0.4 and spans 0 to 0.8.
    box.setOffset({0, size.y * 0.5f});
    root.addComponent<ObstacleObject>();
    SceneObject& picture = spriteChild(root, kObstacleSorting);
    if (auto atlas = platform::Atlases::of(root.engine()).find(DownhillTemplates::kPropsAtlas)) {
        // The pointer needs no null check, because spriteChild has just added the renderer.
        picture.getComponent<platform::SpriteRenderer>()->setSprite(atlas->sprite(sprite));
    }
}

void buildRamp(SceneObject& root) {
    root.setLayer(DownhillLayers::Ramp);
    // With length 7 and height 1.35 the slope climbs from (0, 0) to (7, 1.35), then falls to (7.4,
    // 0.27). The five points run anticlockwise round a convex outline, which a change of size must
    // preserve.
    constexpr float l = DownhillTemplates::kRampLength;
    constexpr float h = DownhillTemplates::kRampHeight;
    // A wedge rising to its lip, then a steep drop; it reaches a little under the ground so
    // the wheels roll onto it without a step.
    root.addComponent<platform::PolygonCollider2D>(std::vector<Vec2>{
        {-0.4f, -0.3f}, {l + 0.4f, -0.3f}, {l + 0.4f, h * 0.2f}, {l, h}, {0, 0.0f}});
    SceneObject& picture = spriteChild(root, kRampSorting);
    if (auto atlas = platform::Atlases::of(root.engine()).find(DownhillTemplates::kPropsAtlas)) {
        picture.getComponent<platform::SpriteRenderer>()->setSprite(atlas->sprite("ramp"));
    }
}

void buildSpecial(SceneObject& root) {
    root.setTag("object");
    root.setLayer(DownhillLayers::Collectable);
    auto& body = root.addComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
    body.setSleepingAllowed(false);
    // The picture's scale of 1.6 is set on the child and does not reach this circle, so the radius
    // is given at its full size.
    root.addComponent<platform::CircleCollider2D>(0.7f);
    root.addComponent<FlyingObject>().localDirection = {-3.2f, 0};
    SceneObject& sprite = spriteChild(root, kObjectSorting);
    // Bigger than everything else: the prize.
    sprite.transform().setLocalScale({1.6f, 1.6f, 1});
    animate(sprite, sprite.addComponent<services::SpriteAnimator>(),
            {"specialflying", kFlyersAtlas, 31, 36, 10}, true);
}

// Made once and kept for the run, like every template.
std::vector<std::unique_ptr<platform::ObjectTemplate>> makeCollectables() {
    // Each template has its own allocation, so its address survives the vector growing or being
    // moved; collectables() relies on that when it hands out raw pointers.
    std::vector<std::unique_ptr<platform::ObjectTemplate>> out;
    for (const Collectable& c : kCollectables) {
        // The lambda keeps its own copy of the table entry, and the strings inside it are
        // literals, so the builder depends on nothing that goes out of scope.
        out.push_back(std::make_unique<platform::ObjectTemplate>(
            c.kind.name, [c](SceneObject& root) { buildCollectable(root, c); }));
    }
    return out;
}

}  // namespace

const std::vector<const platform::ObjectTemplate*>& DownhillTemplates::collectables() {
    // This list owns the templates and the next one only points into it, so it has to be
    // initialised first. Both are filled once, on the first call.
    static const std::vector<std::unique_ptr<platform::ObjectTemplate>> kept = makeCollectables();
    static const std::vector<const platform::ObjectTemplate*> all = [] {
        std::vector<const platform::ObjectTemplate*> view;
        for (const auto& t : kept) {
            view.push_back(t.get());
        }
        return view;
    }();
    return all;
}

// The whole name has to match: "ball" finds nothing although three names contain it.
const platform::ObjectTemplate* DownhillTemplates::collectable(std::string_view name) {
    for (const platform::ObjectTemplate* t : collectables()) {
        if (t->name() == name) {
            return t;
        }
    }
    return nullptr;
}

// The templates are static like the list that points at them, so the addresses outlive the call.
// Each size is the collision box in units, so the rock's 1.0 by 0.8 covers about 64 by 51 pixels.
const std::vector<const platform::ObjectTemplate*>& DownhillTemplates::obstacles() {
    static const platform::ObjectTemplate rock("Rock", [](SceneObject& root) {
        buildObstacle(root, "rock", {1.0f, 0.8f});
    });
    static const platform::ObjectTemplate stump("Stump", [](SceneObject& root) {
        buildObstacle(root, "stump", {0.9f, 0.85f});
    });
    static const platform::ObjectTemplate log("Log", [](SceneObject& root) {
        buildObstacle(root, "log", {1.5f, 0.65f});
    });
    static const std::vector<const platform::ObjectTemplate*> all{&rock, &stump, &log};
    return all;
}

const platform::ObjectTemplate& DownhillTemplates::ramp() {
    static const platform::ObjectTemplate t("Ramp", buildRamp);
    return t;
}

const platform::ObjectTemplate& DownhillTemplates::special() {
    static const platform::ObjectTemplate t("SpecialFlying", buildSpecial);
    return t;
}

}  // namespace downhill
