// Cost of one physics step in a busy world: 300 dynamic bodies piled in a walled box, kept
// awake (no sleeping, the worst case), and 50 kinematic trigger zones sweeping through the
// pile, each with a listener, so that the trigger pass and the notices are paid for too.
//
// Run: build/release/bench/physics/pemmo_physics_bench

#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using platform::BodyType;
using platform::PhysicsBody;
using platform::SceneObject;
using platform::Vec2;

class NoticeCounter : public platform::Component, public platform::ContactListener {
public:
    void onTriggerBegin(const platform::Contact&) override { ++notices; }
    void onTriggerEnd(const platform::Contact&) override { ++notices; }
    long notices = 0;
};

struct BusyWorld {
    platform::Engine engine;
    std::vector<PhysicsBody*> zones;
    std::vector<NoticeCounter*> counters;

    explicit BusyWorld(int bodies = 300, int triggers = 50) {
        platform::Log::setEcho(false);
        auto wall = [this](const char* name, Vec2 at, Vec2 size) {
            SceneObject& o = engine.createObject(name);
            o.transform().setPosition({at.x, at.y, 0});
            o.addComponent<platform::BoxCollider2D>(size);
        };
        wall("Ground", {0, -1}, {40, 2});
        wall("Left", {-20, 10}, {1, 24});
        wall("Right", {20, 10}, {1, 24});
        for (int i = 0; i < bodies; ++i) {
            SceneObject& o = engine.createObject("Body");
            o.transform().setPosition(
                {-15.0f + static_cast<float>(i % 30), 1.0f + static_cast<float>(i / 30), 0});
            auto& b = o.addComponent<PhysicsBody>();
            b.setSleepingAllowed(false);
            if (i % 2 == 0) {
                o.addComponent<platform::CircleCollider2D>(0.4f);
            } else {
                o.addComponent<platform::BoxCollider2D>(Vec2{0.8f, 0.8f});
            }
        }
        for (int i = 0; i < triggers; ++i) {
            SceneObject& o = engine.createObject("Zone");
            o.transform().setPosition(
                {-18.0f + 0.7f * static_cast<float>(i), 0.5f + static_cast<float>(i % 10), 0});
            auto& b = o.addComponent<PhysicsBody>(BodyType::Kinematic);
            o.addComponent<platform::BoxCollider2D>(Vec2{1.5f, 1.5f}).setTrigger(true);
            counters.push_back(&o.addComponent<NoticeCounter>());
            zones.push_back(&b);
        }
        sweep(0);
        for (int i = 0; i < 200; ++i) {  // let the pile settle
            world().physicsStep(0.02f);
        }
    }

    platform::PhysicsWorld& world() { return platform::PhysicsWorld::of(engine); }

    // Zones go right, then left, a few units each way.
    void sweep(long step) {
        const float speed = (step / 100) % 2 == 0 ? 2.0f : -2.0f;
        for (PhysicsBody* z : zones) {
            z->setVelocity({speed, 0});
        }
    }
};

void physicsStep(benchmark::State& state) {
    BusyWorld w;
    long step = 0;
    for (auto _ : state) {
        if (++step % 100 == 0) {
            w.sweep(step);
        }
        w.world().physicsStep(0.02f);
    }
    long notices = 0;
    for (const NoticeCounter* c : w.counters) {
        notices += c->notices;
    }
    state.counters["notices/step"] =
        benchmark::Counter(static_cast<double>(notices) / static_cast<double>(step + 200));
}
BENCHMARK(physicsStep)->Unit(benchmark::kMicrosecond);

// The same world driven as the game drives it: one engine frame of 0.02 s, one fixed step.
void engineFrame(benchmark::State& state) {
    BusyWorld w;
    long step = 0;
    for (auto _ : state) {
        if (++step % 100 == 0) {
            w.sweep(step);
        }
        w.engine.step(0.02f);
    }
}
BENCHMARK(engineFrame)->Unit(benchmark::kMicrosecond);

// A point query in the same world: each query first brings physics up to date with the
// scene's transforms, which is most of its cost.
void pointQuery(benchmark::State& state) {
    BusyWorld w;
    float x = -15.0f;
    for (auto _ : state) {
        x = x > 15.0f ? -15.0f : x + 0.37f;
        benchmark::DoNotOptimize(w.world().colliderAt({x, 1.0f}));
    }
}
BENCHMARK(pointQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
