/*
 * Turns a table of toys into object templates and hands out pointers to them for the controller to
 * spawn from. Each template runs buildToy on a fresh root when it is instantiated, and buildToy
 * takes size, colliders and picture from the toy's atlas. The templates and the shared clip are
 * function-local statics, made on first use and kept for the rest of the program, so the pointers
 * stay good after the lists that carried them are gone.
 */
#include "games/chase/ChaseToyTemplates.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "games/chase/ChaseLayers.h"
#include "games/chase/GroundObject.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "services/DraggableComponent.h"
#include "services/SpriteAnimator.h"
#include "services/SpriteBounds.h"

namespace chase {
namespace {

using platform::AnimationClip;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Made once and shared by all toys; it is handed out as const because a change would show in each
// of them.
std::shared_ptr<const AnimationClip> collectClip() {
    // Caught in his hands: a happy pop, then it shrinks away into his arms.
    static const auto clip = [] {
        auto c = std::make_shared<AnimationClip>("collect", 0.45f);
        // The scale reaches zero at 0.42 s and the picture is switched off at 0.43 s, so the
        // switch itself is never seen.
        c->localScale("Sprite", {{0.0f, {1, 1, 1}},
                                 {0.1f, {1.35f, 1.35f, 1}},
                                 {0.2f, {1.1f, 1.1f, 1}},
                                 {0.42f, {0.0f, 0.0f, 1}}})
            .localEulerAngles("Sprite", {{0.0f, {0, 0, 0}}, {0.42f, {0, 0, -120}}})
            .active("Sprite", {{0.0f, true}, {0.43f, false}});
        return c;
    }();
    return clip;
}

// The root carries the physics and the child the picture. Colliders and picture are both lowered
// by the same drop, so they stay aligned; moving one without the other would make the toy seem to
// float or sink.
void buildToy(SceneObject& root, const ChaseToyTemplates::Toy& toy) {
    platform::Engine& engine = root.engine();
    root.setLayer(ChaseLayers::kObjects);
    const std::shared_ptr<const platform::SpriteAtlas> atlas =
        platform::Atlases::of(engine).find(toy.atlas);
    // Null when the atlas isn't there; the toy then still works as an unseen body with the unit
    // square below for its shape.
    const std::shared_ptr<const platform::Sprite> rest = atlas ? atlas->frame(1) : nullptr;
    const Vec2 drop{0, -ChaseToyTemplates::kPictureDrop};

    auto& body = root.addComponent<platform::PhysicsBody>();
    // They lie and stack; their own frames show them tumble.
    body.setFixedRotation(true);
    auto& box = root.addComponent<platform::BoxCollider2D>();
    platform::Bounds2D shape{{-0.5f, -0.5f}, {0.5f, 0.5f}};
    if (rest) {
        shape = services::SpriteBounds::localVisibleRect(*rest);
    }
    // A little smaller than the visible picture, so stacked toys look as if they touch. A picture
    // 1 unit wide gets a box of 0.92.
    box.setSize(shape.size() * 0.92f);
    box.setOffset(shape.center() + drop);
    box.setMaterial({.friction = 0.9f, .bounciness = 0.05f});
    // A finger needs a bigger target than the toy's outline: a round trigger round it.
    auto& reach = root.addComponent<platform::CircleCollider2D>();
    reach.setTrigger(true);
    // Half the longer side plus 0.3: a toy 2 wide and 1 high gets a radius of 1.3.
    reach.setRadius(std::max(shape.size().x, shape.size().y) * 0.5f + 0.3f);
    reach.setOffset(shape.center() + drop);

    auto& drag = root.addComponent<services::DraggableComponent>();
    // Given by name, so ChaseLayers::apply must have named the layer before a toy is picked up.
    drag.grabLayer = std::string(ChaseLayers::kHeldName);
    // Not enlarged while held: let go against the hero, it must still touch him.
    drag.scaleOnGrab = false;
    drag.changeZIndexOnCollision = false;
    // Let go, a toy falls and settles again like one that was never touched.
    drag.dropRigidBodyType = platform::BodyType::Dynamic;

    auto& ground = root.addComponent<GroundObject>();
    ground.groundObjectType = toy.type;
    // The reaction plays from the toy's own atlas, so the atlas name serves as the animation's
    // name too.
    ground.collisionAnimationName = std::string(toy.atlas);
    ground.loopAnimationOnCollision = toy.loopReaction;
    ground.destroyOnCollision = toy.destroyOnCollision;

    auto& animator = root.addComponent<platform::AnimationController>();
    animator.addState("idle", std::make_shared<AnimationClip>("idle", 0.1f, true))
        .addState("collect", collectClip());
    // The controller pulls this trigger once the toy has reached the hero. No transition leads out
    // of "collect", so the picture stays hidden afterwards.
    animator.addTransition(std::string(platform::AnimationController::kAnyState), "collect")
        .onTrigger("collect");

    // The collect clip finds its target by this name.
    SceneObject& picture = engine.createObject("Sprite", &root);
    picture.transform().setLocalPosition({drop.x, drop.y, 0});
    auto& renderer = picture.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(GroundObject::kLyingOrder);
    renderer.setSprite(rest);
    auto& frames = picture.addComponent<services::SpriteAnimator>();
    if (atlas) {
        frames.spriteAtlases = {atlas};
    }
}

// The glow is 16 percent larger than the toy's picture and drawn one step beneath a held toy, so
// just a rim shows. No sprite is set here; it has to be given the held toy's picture.
void buildHighlight(SceneObject& root) {
    SceneObject& glow = root.engine().createObject("Glow", &root);
    glow.transform().setLocalScale({1.16f, 1.16f, 1});
    auto& renderer = glow.addComponent<platform::SpriteRenderer>();
    renderer.setSilhouette(true);
    renderer.setColor({1.0f, 0.9f, 0.35f, 0.9f});
    renderer.setSortingOrder(GroundObject::kHeldOrder - 1);
}

}  // namespace

// The last two columns are loopReaction and destroyOnCollision. The balls loop their reaction; the
// car and the bucket, which carry the hero off when he falls on them, are the ones marked to go on
// collision.
const std::vector<ChaseToyTemplates::Toy>& ChaseToyTemplates::toys() {
    static const std::vector<Toy> all{
        {"Car", GroundObjectType::Car, "toy-car", false, true},
        {"Bucket", GroundObjectType::Bucket, "toy-bucket", false, true},
        {"BasketBall", GroundObjectType::BasketBall, "toy-basketball", true, false},
        {"Football", GroundObjectType::Football, "toy-football", true, false},
        {"BeachBall", GroundObjectType::NormalBall, "toy-beachball", true, false},
        {"Skate", GroundObjectType::Skates, "toy-skate", false, false},
        {"ToyBox", GroundObjectType::Box, "toy-box", false, false},
        {"Bricks", GroundObjectType::Bricks, "toy-bricks", false, false},
        {"Basket", GroundObjectType::Basket, "toy-basket", false, false},
    };
    return all;
}

// The map is filled once and not changed afterwards, so references into it stay valid. An unknown
// name doesn't fail: it gets the first entry in alphabetical order, which is "Basket".
const platform::ObjectTemplate& ChaseToyTemplates::toy(std::string_view name) {
    static const std::map<std::string, platform::ObjectTemplate, std::less<>> templates = [] {
        std::map<std::string, platform::ObjectTemplate, std::less<>> made;
        for (const Toy& t : toys()) {
            // The toy's row is captured by copy, so the builder doesn't depend on the loop
            // variable.
            made.try_emplace(std::string(t.name), std::string(t.name),
                             [t](SceneObject& root) { buildToy(root, t); });
        }
        return made;
    }();
    const auto found = templates.find(name);
    return found != templates.end() ? found->second : templates.begin()->second;
}

std::vector<const platform::ObjectTemplate*> ChaseToyTemplates::single() {
    std::vector<const platform::ObjectTemplate*> out;
    for (const char* name : {"Car", "Bucket", "BasketBall", "Football", "BeachBall", "Skate"}) {
        out.push_back(&toy(name));
    }
    return out;
}

// The bucket is in both lists, so it can come alone or in a stack. A name misspelt here would
// quietly become a second basket.
std::vector<const platform::ObjectTemplate*> ChaseToyTemplates::stacked() {
    std::vector<const platform::ObjectTemplate*> out;
    for (const char* name : {"ToyBox", "Bricks", "Basket", "Bucket"}) {
        out.push_back(&toy(name));
    }
    return out;
}

const platform::ObjectTemplate& ChaseToyTemplates::grabHighlight() {
    static const platform::ObjectTemplate t("GrabIndicatorClone", buildHighlight);
    return t;
}

// The views point at string literals in the table, so they outlive the returned vector.
std::vector<std::string_view> ChaseToyTemplates::atlases() {
    std::vector<std::string_view> out;
    for (const Toy& t : toys()) {
        out.push_back(t.atlas);
    }
    return out;
}

}  // namespace chase
