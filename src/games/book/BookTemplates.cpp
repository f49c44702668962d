/*
 * Holds the recipes for the objects the Book game creates while it runs: letters, obstacles and
 * particle bursts. Each public method returns one shared template, made on its first call, that
 * pairs a name with a function filling in an empty root object. The obstacle recipes end with
 * popIn, so their growing starts as they are built. All pictures come from the world atlas, and a
 * sprite that cannot be found leaves the object working but unseen.
 */
#include "games/book/BookTemplates.h"

#include "games/book/PaperObject.h"
#include "games/book/Stool.h"
#include "games/book/TrippingObject.h"
#include "platform/Engine.h"
#include "platform/ObjectTemplate.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/Tweens.h"
#include "services/AutoDisableParticle.h"

namespace book {
namespace {

using platform::SceneObject;

// Searches the world atlas alone, unlike the lookup in the scene builder, which falls back on a
// second one.
std::shared_ptr<const platform::Sprite> worldSprite(platform::Engine& engine, const char* name) {
    if (auto atlas = platform::Atlases::of(engine).find(BookTemplates::kWorldAtlas)) {
        return atlas->sprite(name);
    }
    return nullptr;
}

// Puts the sprite on a child, so that it can be turned or hidden without touching the root's
// collider. The renderer is returned so that callers can get at that child through object().
platform::SpriteRenderer& picture(SceneObject& parent, const char* child, const char* sprite,
                                  int order) {
    SceneObject& holder = parent.engine().createObject(child, &parent);
    auto& renderer = holder.addComponent<platform::SpriteRenderer>();
    renderer.setSprite(worldSprite(parent.engine(), sprite));
    renderer.setSortingOrder(order);
    return renderer;
}

// Obstacles grow out of the ground when they appear.
void popIn(SceneObject& root, float seconds) {
    // The root itself is scaled, so its children grow along with it. OutBack overshoots full size
    // a little before settling at 1.
    root.transform().setLocalScale({0.05f, 0.05f, 1});
    platform::Tweens::scale(root, {1, 1, 1}, seconds)->setEase(platform::Ease::OutBack);
}

void buildPaper(SceneObject& root) {
    auto& letter = root.addComponent<PaperObject>();
    auto& box = root.addComponent<platform::BoxCollider2D>();
    box.setSize({0.8f, 0.95f});
    box.setTrigger(true);
    picture(root, "Sheet", "paper", 10);
    SceneObject& text = root.engine().createObject("Letter", &root);
    // Slightly nearer than the sheet and one sorting order above it, so the letter is not hidden
    // by its own paper. The text stays unset here; PaperObject gets the label through
    // `symbolText`.
    text.transform().setLocalPosition({0, -0.02f, -0.01f});
    auto& label = text.addComponent<platform::TextRenderer>();
    label.setFontSize(76);
    label.setColor(platform::Color::fromBytes(60, 56, 120));
    label.setSortingOrder(11);
    letter.symbolText = label;
}

void buildStool(SceneObject& root) {
    auto& stool = root.addComponent<Stool>();
    auto& box = root.addComponent<platform::BoxCollider2D>();
    box.setSize({0.9f, 0.9f});
    // With a height of 0.9 this puts the trigger from 0.05 to 0.95 above the root, which stands on
    // the ground.
    box.setOffset({0, 0.5f});
    box.setTrigger(true);
    stool.Collider = box;
    stool.StandingImageObject = picture(root, "Standing", "stool", 2).object();
    // The same picture lying on its side, hidden at first. The stool falls over by swapping which
    // of the two children is active.
    platform::SpriteRenderer& flipped = picture(root, "Flipped", "stool", 2);
    flipped.object().transform().setLocalEulerAngles({0, 0, 90});
    flipped.object().setActive(false);
    stool.FlippedImageObject = flipped.object();
    // The duration comes from the component's own constant, so the growth and any timing in Stool
    // that uses it stay equal.
    popIn(root, Stool::kAppearSeconds);
}

// Shared by ball and basket, which differ in type, sprite and collider shape. Both colliders begin
// at about ground level: the ball's at 0.32 - 0.3 = 0.02 and the basket's at 0.3 - 0.3 = 0.
void buildTrip(SceneObject& root, TrippingObject::ObjectTypeEnum type, const char* sprite) {
    root.addComponent<TrippingObject>().ObjectType = type;
    if (type == TrippingObject::ObjectTypeEnum::Ball) {
        auto& circle = root.addComponent<platform::CircleCollider2D>();
        circle.setRadius(0.3f);
        circle.setOffset({0, 0.32f});
        circle.setTrigger(true);
    } else {
        auto& box = root.addComponent<platform::BoxCollider2D>();
        box.setSize({0.8f, 0.6f});
        box.setOffset({0, 0.3f});
        box.setTrigger(true);
    }
    picture(root, "Picture", sprite, 3);
    popIn(root, TrippingObject::kAppearSeconds);
}

// A burst that puts itself back in the pool (inactive) once its last particle is gone.
void burst(SceneObject& root, const char* sprite, int count, float speed, platform::Color from,
           platform::Color to, float size, float gravity) {
    auto& particles = root.addComponent<platform::ParticleSystem>();
    particles.sprite = worldSprite(root.engine(), sprite);
    // Everything is emitted at once at time 0, and the duration equals the lifetime, so the effect
    // is over after 0.7 seconds.
    particles.bursts = {{0.0f, count}};
    particles.lifetime = 0.7f;
    particles.duration = 0.7f;
    particles.speed = speed;
    particles.spreadDegrees = 180;
    particles.gravity = gravity;
    particles.startSize = size;
    // Particles shrink to a fifth, for a star from 0.34 to 0.068, while the end colours passed in
    // have an alpha of 0, so they fade out instead of vanishing abruptly.
    particles.endSize = size * 0.2f;
    particles.startColor = from;
    particles.endColor = to;
    // Particles already in flight stay where they are when the root moves.
    particles.simulateInWorld = true;
    particles.setSortingOrder(25);
    root.addComponent<services::AutoDisableParticle>().OnlyDeactivate = true;
}

}  // namespace

// A function-local static, as in the methods below: made once on the first call and kept until the
// program ends, so callers may store its address, as the scene builder does.
const platform::ObjectTemplate& BookTemplates::paper() {
    static const platform::ObjectTemplate t("Paper", buildPaper);
    return t;
}

const platform::ObjectTemplate& BookTemplates::stool() {
    static const platform::ObjectTemplate t("Stool", buildStool);
    return t;
}

const platform::ObjectTemplate& BookTemplates::ball() {
    // The lambda fixes the type and sprite, since a template's function receives nothing but the
    // root.
    static const platform::ObjectTemplate t("Ball", [](SceneObject& root) {
        buildTrip(root, TrippingObject::ObjectTypeEnum::Ball, "ball");
    });
    return t;
}

const platform::ObjectTemplate& BookTemplates::basket() {
    static const platform::ObjectTemplate t("Basket", [](SceneObject& root) {
        buildTrip(root, TrippingObject::ObjectTypeEnum::Basket, "basket");
    });
    return t;
}

const platform::ObjectTemplate& BookTemplates::paperCollected() {
    static const platform::ObjectTemplate t("FXPaperCollected", [](SceneObject& root) {
        burst(root, "star", 14, 3.2f, platform::Color::fromBytes(255, 236, 120),
              platform::Color::fromBytes(255, 180, 60, 0), 0.34f, -2.0f);
    });
    return t;
}

const platform::ObjectTemplate& BookTemplates::wrongPaperCollected() {
    static const platform::ObjectTemplate t("FXWrongPaperCollected", [](SceneObject& root) {
        burst(root, "dot", 10, 1.6f, platform::Color::fromBytes(200, 200, 210),
              platform::Color::fromBytes(160, 160, 170, 0), 0.22f, -4.0f);
    });
    return t;
}

const platform::ObjectTemplate& BookTemplates::bookMagic() {
    static const platform::ObjectTemplate t("FXBookMagic", [](SceneObject& root) {
        burst(root, "spark", 18, 1.4f, platform::Color::fromBytes(190, 240, 255),
              platform::Color::fromBytes(140, 120, 255, 0), 0.28f, 1.5f);
    });
    return t;
}

}  // namespace book
