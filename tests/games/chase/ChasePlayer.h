#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "games/chase/ChasingFlyingObjectsGame.h"
#include "games/chase/GroundObject.h"
#include "games/chase/RunningPemmo.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "services/DraggableComponent.h"

// Plays the chase as a child would: waits for toys to come into view and drags them onto the
// hero with one finger. Every touch goes through the engine's input (positions in whole pixels),
// and can be written out as a replay script.
class ChasePlayer {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ChasePlayer(platform::Engine& engine) : engine_(engine) {}

    chase::ChasingFlyingObjectsGame& game() const {
        return *engine_.findObjectOfType<chase::ChasingFlyingObjectsGame>();
    }
    chase::RunningPemmo& hero() const { return *engine_.findObjectOfType<chase::RunningPemmo>(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            step();
        }
    }
    // Frames until `done` holds (true) or `limit` frames have run (false).
    bool until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            step();
        }
        return done();
    }

    // Toys lying where the child can reach them (on screen, not yet the hero's), leftmost first.
    std::vector<chase::GroundObject*> toysInReach() const {
        std::vector<chase::GroundObject*> out;
        for (auto* toy : engine_.findObjectsOfType<chase::GroundObject>()) {
            const auto* drag = toy->draggableComponent();
            const platform::Vec2 at = screenOf(centreOf(toy->object()));
            if (drag != nullptr && drag->enabled() && toy->canCollideWithPemmo && at.x > 40 &&
                at.x < static_cast<float>(engine_.screenWidth()) - 40) {
                out.push_back(toy);
            }
        }
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        return out;
    }

    // Waits for a toy to come into reach and drags it onto the hero's body; false if none came.
    bool fetchToy(int limit = 900) {
        if (!until([this] { return !toysInReach().empty(); }, limit)) {
            return false;
        }
        drag(toysInReach().front()->object());
        return true;
    }

    // Presses on the toy, carries it onto the hero's chest and lets go there.
    void drag(platform::SceneObject& toy) {
        const platform::Ref<platform::SceneObject> held(toy);
        platform::Vec2 at = screenOf(centreOf(toy));
        send(platform::PointerPhase::Down, at);
        const platform::Vec2 from = at;
        constexpr int kMoves = 14;
        for (int i = 1; i <= kMoves; ++i) {
            const platform::Vec2 to = screenOf(chest());
            const float t = static_cast<float>(i) / kMoves;
            at = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            send(platform::PointerPhase::Move, at);
        }
        // Held against him a moment, following him as he runs.
        for (int i = 0; i < 12; ++i) {
            at = screenOf(chest());
            send(platform::PointerPhase::Move, at);
        }
        send(platform::PointerPhase::Up, at);
        frames(3);
    }

    // Where the hero takes toys: the middle of his body's box.
    platform::Vec3 chest() const {
        const auto* box = hero().ColliderBox.get();
        const platform::Vec2 c =
            box != nullptr ? box->bounds().center() : hero().transform().position().xy();
        return {c.x, c.y, 0};
    }
    static platform::Vec3 centreOf(const platform::SceneObject& toy) {
        const auto* box = toy.getComponent<platform::BoxCollider2D>();
        const platform::Vec2 c =
            box != nullptr ? box->bounds().center() : toy.transform().position().xy();
        return {c.x, c.y, 0};
    }
    platform::Vec2 screenOf(platform::Vec3 world) const {
        const platform::Vec3 s = platform::Camera::main(engine_)->worldToScreenPoint(world);
        return {s.x, s.y};
    }

    // The touches so far as a replay script (frames counted from 1).
    void writeReplay(std::ostream& out) const {
        for (const Touch& t : touches_) {
            out << t.frame << ' '
                << (t.phase == platform::PointerPhase::Down ? "down"
                    : t.phase == platform::PointerPhase::Up ? "up"
                                                            : "move")
                << " 0 " << t.x << ' ' << t.y << '\n';
        }
    }

private:
    struct Touch {
        std::uint64_t frame;
        platform::PointerPhase phase;
        int x, y;
    };

    // One touch event, in whole pixels, for the next frame; then that frame.
    void send(platform::PointerPhase phase, platform::Vec2 at) {
        const int x = static_cast<int>(std::lround(at.x));
        const int y = static_cast<int>(std::lround(at.y));
        touches_.push_back({engine_.time().frameCount() + 1, phase, x, y});
        engine_.input().queue({phase, 0, {static_cast<float>(x), static_cast<float>(y)}});
        step();
    }
    void step() { engine_.step(kFrame); }

    platform::Engine& engine_;
    std::vector<Touch> touches_;
};
