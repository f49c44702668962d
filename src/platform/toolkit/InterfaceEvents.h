#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Component.h"
#include "platform/EngineModule.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/PointerData.h"

namespace platform {

class Engine;

// Turns pointers into interface events after the frame's ticks: down, up, click, drag begin,
// drag and drag end, each sent to the nearest handler at or above the topmost element under the
// pointer (docs/ARCHITECTURE.md, "Interface layout and event flow"). Settles every canvas's
// layout before the events and again at the end of the frame.
//
// Each new press is matched to the elements once, as soon as it arrives (before the frame's
// handlers run): one that lands on an element is claimed in `Input`, so colliders and dragging
// behind the interface leave it alone whatever order the modules run in.
class InterfaceEvents : public EngineModule {
public:
    explicit InterfaceEvents(Engine& engine) : engine_(&engine) {}
    static InterfaceEvents& of(Engine& engine);

    void afterInput() override;
    void afterTick(float deltaSeconds) override;
    void endOfFrame() override;

    // Every element that catches touches at this screen point, topmost first, over all
    // canvases (the canvas drawn last first).
    std::vector<Canvas::Hit> raycastAll(Vec2 screen);
    // The topmost element there, or null.
    SceneObject* hitTest(Vec2 screen);
    // The element last pressed (the button a click came from), or null.
    SceneObject* selected() const { return selected_.get(); }

    // Pixels a pointer moves from its press before a drag begins.
    float dragThreshold = 10.0f;

    // The first active handler of type H on `start` or above it.
    template <class H>
    static H* handlerFrom(SceneObject* start) {
        for (SceneObject* o = start; o != nullptr; o = o->parent()) {
            for (std::size_t i = 0; i < o->componentCount(); ++i) {
                Component& c = o->component(i);
                if (auto* h = dynamic_cast<H*>(&c); h != nullptr && c.isActiveAndEnabled()) {
                    return h;
                }
            }
        }
        return nullptr;
    }
    // Hands an event on to the nearest handler above `from`'s object; true if one took it.
    template <class H>
    static bool passToParent(const Component& from, PointerData& data,
                             void (H::*handler)(PointerData&)) {
        if (H* h = handlerFrom<H>(from.object().parent())) {
            (h->*handler)(data);
            return true;
        }
        return false;
    }

private:
    struct Press {
        PointerData data;
        Ref<Component> down;  // the component told of the press (and later of the release)
        Ref<Component> click;
        Ref<Component> drag;
        bool clickEligible = true;
        Vec2 last;
    };
    void pressed(const Pointer& pointer);
    void moved(Press& press, Vec2 position);
    // A press lost without its lift ends with no click.
    void released(std::uint64_t press, Vec2 position, bool lifted);
    std::vector<Canvas*> canvasesTopFirst() const;
    void settleAll();

    Engine* engine_;
    // By press number, so a finger that pressed again is a new press.
    std::map<std::uint64_t, Press> presses_;
    // What each press of this frame landed on when it arrived.
    std::map<std::uint64_t, Ref<SceneObject>> landed_;
    Ref<SceneObject> selected_;
};

}  // namespace platform
