/*
 * Exercises the life of scene objects: building from a template, copying, searching, reparenting,
 * ordering and destruction. Each test makes its own Engine, which creates the objects, and holds
 * them by reference. Tests that care about handler calls attach a Recorder and compare its
 * journal, while the others read the object tree directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "Recorder.h"
#include "platform/CopyableComponent.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Engine;
using platform::ObjectTemplate;
using platform::Ref;
using platform::SceneObject;
using testing_support::Recorder;

namespace {

// Copied along with its object because it derives from CopyableComponent, which takes the class
// itself as its argument.
class Speed : public platform::CopyableComponent<Speed> {
public:
    float value = 1.0f;
};

// Derives from the plain Component, so a copied object comes without it; the search tests use it
// as a type to look for.
class Marker : public platform::Component {};

TEST(ObjectTest, InstancesOfATemplateAreNamedCloneAndHaveTheirOwnIdentity) {
    // Declared before the engine so that it is destroyed after it: recorders keep a pointer to
    // this vector and may still write while the engine shuts down.
    std::vector<std::string> journal;
    Engine engine;
    // The builder runs once per instantiate call and receives the new root, so each instance gets
    // a Recorder and a Shadow child of its own.
    const ObjectTemplate ball("Ball", [&journal](SceneObject& root) {
        root.addComponent<Recorder>(journal, "ball");
        root.engine().createObject("Shadow", &root);
    });

    SceneObject& first = engine.instantiate(ball);
    platform::InstantiateOptions at;
    at.position = platform::Vec3{2, 3, 0};
    SceneObject& second = engine.instantiate(ball, at);

    EXPECT_EQ(first.name(), "Ball(Clone)");
    EXPECT_EQ(first.child(0).name(), "Shadow");
    EXPECT_EQ(second.transform().position(), (platform::Vec3{2, 3, 0}));
    const std::set<int> ids{ball.instanceId(), first.instanceId(), second.instanceId(),
                            first.child(0).instanceId()};
    // Four different ids: the template, the two roots and the first root's child. A shared id
    // would shrink the set.
    EXPECT_EQ(ids.size(), 4u);
    // Creation and enabling run before instantiate returns.
    EXPECT_EQ(journal, (std::vector<std::string>{"ball.create", "ball.enable", "ball.create",
                                                 "ball.enable"}));
}

TEST(ObjectTest, CopyingASceneObjectCopiesItsChildrenAndCopyableComponents) {
    Engine engine;
    SceneObject& original = engine.createObject("Cloud");
    original.setTag("object");
    original.transform().setLocalPosition({1, 2, 3});
    original.addComponent<Speed>().value = 4.0f;
    original.addComponent<Marker>();
    engine.createObject("Puff", &original);

    // Echo is off only around the copy, which warns about the Marker; the setting is shared by the
    // whole program, so it is put back at once.
    platform::Log::setEcho(false);
    SceneObject& copy = engine.instantiate(original);
    platform::Log::setEcho(true);

    EXPECT_EQ(copy.name(), "Cloud(Clone)");
    EXPECT_EQ(copy.tag(), "object");
    EXPECT_EQ(copy.transform().localPosition(), (platform::Vec3{1, 2, 3}));
    ASSERT_NE(copy.getComponent<Speed>(), nullptr);
    EXPECT_EQ(copy.getComponent<Speed>()->value, 4.0f);
    // The copy must own a separate Speed, or changing one object would change the other.
    EXPECT_NE(copy.getComponent<Speed>(), original.getComponent<Speed>());
    EXPECT_EQ(copy.getComponent<Marker>(), nullptr);  // not copyable: left out, with a warning
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.child(0).name(), "Puff");
}

TEST(ObjectTest, FindsByNameTagAndTypeSkippingInactiveUnlessAsked) {
    Engine engine;
    SceneObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    SceneObject& hidden = engine.createObject("Hidden", &camera);
    hidden.addComponent<Marker>();
    hidden.setActive(false);
    engine.createObject("Toy").setTag("object");
    engine.createObject("Toy2").setTag("object");

    EXPECT_EQ(engine.find("Main Camera"), &camera);
    EXPECT_EQ(engine.find("Hidden"), nullptr);
    EXPECT_EQ(engine.findWithTag("MainCamera"), &camera);
    EXPECT_EQ(engine.findAllWithTag("object").size(), 2u);
    EXPECT_EQ(engine.findObjectOfType<Marker>(), nullptr);
    EXPECT_NE(engine.findObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(camera.getComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(camera.getComponentInChildren<Marker>(true), nullptr);
    // The search upwards begins at the object itself and, unlike the one through children, finds
    // this Marker on an inactive object without being asked to.
    EXPECT_EQ(hidden.getComponentInParent<Marker>(), hidden.getComponent<Marker>());
    EXPECT_EQ(camera.findChild("Hidden"), &hidden);
}

TEST(ObjectTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    Engine engine;
    SceneObject& parent = engine.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& toy = engine.createObject("Toy");
    toy.transform().setPosition({12, 4, 0});

    // World placement is kept by default, so the local values are recomputed: (12 - 10) / 2 = 1
    // and 4 / 2 = 2, with scale 1 / 2 = 0.5.
    toy.setParent(&parent);
    EXPECT_EQ(toy.transform().position(), (platform::Vec3{12, 4, 0}));
    EXPECT_EQ(toy.transform().localPosition(), (platform::Vec3{1, 2, 0}));
    EXPECT_EQ(toy.transform().localScale(), (platform::Vec3{0.5f, 0.5f, 1}));

    // With false the local values stay and the world position changes: local (1, 2, 0) without a
    // parent is world (1, 2, 0).
    toy.setParent(nullptr, false);
    EXPECT_EQ(toy.transform().position(), (platform::Vec3{1, 2, 0}));
    EXPECT_EQ(engine.rootCount(), 2u);
}

TEST(ObjectTest, ReparentingUnderAnInactiveParentDisablesTheComponents) {
    std::vector<std::string> journal;
    Engine engine;
    SceneObject& closed = engine.createObject("Closed");
    closed.setActive(false);
    SceneObject& toy = engine.createObject("Toy");
    toy.addComponent<Recorder>(journal, "toy");
    // The component's own enabled flag is never touched; the inactive parent alone is enough to
    // trigger the disable handler.
    toy.setParent(&closed);
    EXPECT_EQ(journal.back(), "toy.disable");
    EXPECT_FALSE(toy.activeInHierarchy());
}

TEST(ObjectTest, SiblingOrderCanBeChanged) {
    Engine engine;
    SceneObject& row = engine.createObject("Row");
    SceneObject& a = engine.createObject("a", &row);
    engine.createObject("b", &row);
    SceneObject& c = engine.createObject("c", &row);
    // Moving c to the front shifts the others back, giving c, a, b.
    c.setSiblingIndex(0);
    EXPECT_EQ(row.child(0).name(), "c");
    EXPECT_EQ(a.siblingIndex(), 1u);
}

TEST(ObjectTest, AReferenceDoesNotKeepItsTargetAndComparesByTarget) {
    Engine engine;
    SceneObject& o = engine.createObject("O");
    const Ref<SceneObject> a(o);
    const Ref<SceneObject> b(&o);
    EXPECT_TRUE(a == b);
    // From here o refers to a destroyed object, so only the Refs may be used. Both a null pointer
    // and an empty Ref compare equal to one whose target is gone.
    engine.destroyImmediate(o);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(a == Ref<SceneObject>());
}

}  // namespace
