/*
 * Gives the physics tests an engine of their own, helpers that build objects and a written record
 * of contacts. A test creates objects with box or body, attaches a journal with listen and moves
 * time on with steps; the notices then arrive as text lines in one shared journal that the test
 * compares. Layer names are state outside the engine, so they are reset around each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace testing_support {

// Writes "<label> <kind> <begin|end> own=<own collider's object> other=<other object>" for
// every contact notice.
class ContactJournal : public platform::Component, public platform::ContactListener {
public:
    ContactJournal(std::vector<std::string>& journal, std::string label)
        : journal_(&journal), label_(std::move(label)) {}

    void onCollisionBegin(const platform::Contact& c) override { note("collision begin", c); }
    void onCollisionEnd(const platform::Contact& c) override { note("collision end", c); }
    void onTriggerBegin(const platform::Contact& c) override { note("trigger begin", c); }
    void onTriggerEnd(const platform::Contact& c) override { note("trigger end", c); }

    // Runs inside every notice, after it is written down.
    std::function<void(const platform::Contact&)> onNotice;

private:
    void note(const char* what, const platform::Contact& c) {
        const std::string own = c.collider ? c.collider->name() : "<none>";
        const std::string other = c.otherObject ? c.otherObject->name() : "<none>";
        journal_->push_back(label_ + " " + what + " own=" + own + " other=" + other);
        // The names are already copied into the line, so the callback can change the scene without
        // altering what was recorded.
        if (onNotice) {
            onNotice(c);
        }
    }

    // Not owned: the vector must outlive this component.
    std::vector<std::string>* journal_;
    std::string label_;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::clear();
        platform::Layers::reset();
    }
    void TearDown() override { platform::Layers::reset(); }

    platform::PhysicsWorld& world() { return platform::PhysicsWorld::of(engine); }

    // A fixed box of its own (no body).
    platform::SceneObject& box(const std::string& name, platform::Vec3 at, platform::Vec2 size,
                               bool trigger = false) {
        platform::SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<platform::BoxCollider2D>(size).setTrigger(trigger);
        return o;
    }

    platform::SceneObject& body(const std::string& name, platform::Vec3 at,
                                platform::BodyType type = platform::BodyType::Dynamic) {
        // No collider is added here; a test that needs contacts or queries adds one to the
        // returned object.
        platform::SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<platform::PhysicsBody>(type);
        return o;
    }

    ContactJournal& listen(platform::SceneObject& o, const std::string& label) {
        // All listeners write to the same journal, so the order of notices across objects can be
        // checked too; the label tells them apart.
        return o.addComponent<ContactJournal>(journal, label);
    }

    // Frames of 0.02 s: one physics step each.
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.step(0.02f);
        }
    }

    // Both outlive the engine, whose shutdown may still write to them.
    std::vector<std::string> journal;
    std::vector<platform::Contact> seen;
    // Must stay the last member: members are destroyed in reverse order of declaration, so the
    // engine goes first while the two lists still exist.
    platform::Engine engine;
};

}  // namespace testing_support
