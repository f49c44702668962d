/*
 * Follows each press from arrival to release and calls the handler components that answer it.
 * afterInput() hit tests new presses and leaves the results in landed_, which afterTick() uses up
 * and clears in the same frame. afterTick() settles layouts, ends presses the input dropped, then
 * takes each pointer through pressed(), moved() and released(). What must last across frames sits
 * in presses_, keyed by press number. Handlers run arbitrary code, so the steps here keep
 * components as Refs and look them up again after a call.
 */
#include "platform/toolkit/InterfaceEvents.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/toolkit/DragHandler.h"
#include "platform/toolkit/PointerClickHandler.h"
#include "platform/toolkit/PointerDownHandler.h"
#include "platform/toolkit/PointerUpHandler.h"

namespace platform {
namespace {

Component* asComponent(void* handler, Component* c) {
    return handler != nullptr ? c : nullptr;
}

template <class H>
Component* handlerComponent(SceneObject* start) {
    // The handler interfaces do not derive from Component, so the cast goes sideways through the
    // complete object. The result can then be kept as a Ref<Component> and compared with other
    // components.
    H* h = InterfaceEvents::handlerFrom<H>(start);
    return asComponent(h, dynamic_cast<Component*>(h));
}

// Every active handler of type H on the object that carries `chosen` hears the event (a button
// and its press feedback sit side by side), in component order; any may destroy the others.
template <class H, class Call>
void deliver(const Ref<Component>& chosen, Call call) {
    Component* first = chosen.get();
    if (first == nullptr) {
        return;
    }
    SceneObject& object = first->object();
    // The list is complete before the first call, so a handler that adds or removes components
    // cannot shift the indexes. A component added during delivery does not hear this event.
    std::vector<Ref<Component>> handlers;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (dynamic_cast<H*>(&c) != nullptr) {
            handlers.emplace_back(c);
        }
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        // Activity is tested just before the call, so a handler disabled by an earlier one in the
        // list is skipped.
        if (c != nullptr && c->isActiveAndEnabled()) {
            call(*dynamic_cast<H*>(c));
        }
    }
}

}  // namespace

InterfaceEvents& InterfaceEvents::of(Engine& engine) {
    if (auto* existing = engine.module<InterfaceEvents>()) {
        return *existing;
    }
    return engine.addModule<InterfaceEvents>(engine);
}

std::vector<Canvas*> InterfaceEvents::canvasesTopFirst() const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine_->findObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled() && (!c->isNested() || c->overrideSorting())) {
            canvases.push_back(c);
        }
    }
    // The reverse of drawing order: overlays above the world, higher orders above lower.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        // Pass decides first, then sorting order, then the smaller sort depth. Within one pass,
        // canvases of (order 0), (order 5, depth 2) and (order 5, depth 1) come out as order 5
        // depth 1, order 5 depth 2, order 0.
        if (a->pass() != b->pass()) {
            return a->pass() > b->pass();
        }
        if (a->sortingOrder() != b->sortingOrder()) {
            return a->sortingOrder() > b->sortingOrder();
        }
        return a->sortDepth() < b->sortDepth();
    });
    return canvases;
}

std::vector<Canvas::Hit> InterfaceEvents::raycastAll(Vec2 screen) {
    std::vector<Canvas::Hit> all;
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) {
        return all;  // a point that is no number lies over nothing
    }
    for (Canvas* canvas : canvasesTopFirst()) {
        for (Canvas::Hit& hit : canvas->raycast(screen)) {
            all.push_back(std::move(hit));
        }
    }
    return all;
}

SceneObject* InterfaceEvents::hitTest(Vec2 screen) {
    const auto hits = raycastAll(screen);
    return hits.empty() ? nullptr : hits.front().object.get();
}

void InterfaceEvents::afterInput() {
    landed_.clear();
    Input& input = engine_->input();
    for (const Pointer& p : input.pointers()) {
        if (!p.wentDown) {
            continue;
        }
        SceneObject* over = hitTest(p.position);
        // A press over nothing is stored too, as null. That lets pressed() tell "landed on
        // nothing" from "never tested", which has no entry.
        landed_[p.press] = Ref<SceneObject>(over);
        if (over != nullptr) {
            input.claim(p.press);
        }
    }
}

void InterfaceEvents::afterTick(float /*deltaSeconds*/) {
    // Layouts changed by this frame's ticks are settled before touches are followed and before
    // late ticks (a scroll view's spring) read them.
    settleAll();
    const Input& input = engine_->input();
    // A press the input no longer lists was lost (focus lost, cancelled, pressed again).
    std::vector<std::uint64_t> lost;
    for (const auto& [number, press] : presses_) {
        if (input.findPress(number) == nullptr) {
            lost.push_back(number);
        }
    }
    // released() erases from presses_, which would invalidate the iterator of the loop above,
    // hence the separate list. The last known position stands in, as the input has none for these
    // presses.
    for (const std::uint64_t number : lost) {
        released(number, presses_[number].data.position, false);
    }
    // A listener may queue or reset input; the frame's list stays as it was.
    const std::vector<Pointer> pointers = input.pointers();
    for (const Pointer& p : pointers) {
        if (p.wentDown && presses_.find(p.press) == presses_.end()) {
            pressed(p);
        }
        // The lookup comes after pressed(), so a new press is found as well; its position equals
        // `last` and moved() returns at once. A held pointer with no entry is ignored.
        if (auto it = presses_.find(p.press); it != presses_.end()) {
            moved(it->second, p.position);
        }
        // A tap that begins and ends within one frame gets its down, up and click in this single
        // pass.
        if (!p.held) {
            released(p.press, p.position, true);
        }
    }
    landed_.clear();
}

void InterfaceEvents::pressed(const Pointer& pointer) {
    Press press;
    const auto landed = landed_.find(pointer.press);
    // A press the interface joined too late to see arrive is matched now.
    SceneObject* over = landed != landed_.end() ? landed->second.get() : hitTest(pointer.position);
    press.data.pointerId = pointer.id;
    press.data.position = pointer.position;
    press.data.pressPosition = pointer.position;
    press.data.pressedOn = over;
    press.data.over = over;
    press.last = pointer.position;
    // Each kind of handler is searched for separately and may sit on a different ancestor. For a
    // label in a button in a scroll view, down and click can resolve to the button and drag to the
    // scroll view.
    press.down = handlerComponent<PointerDownHandler>(over);
    press.click = handlerComponent<PointerClickHandler>(over);
    press.drag = handlerComponent<DragHandler>(over);
    // A press over nothing clears the selection.
    selected_ = press.down ? &press.down->object() : press.click ? &press.click->object() : over;
    // Stored before the handlers run. They receive the map's own data, so what they write to it is
    // still there for the later moves of this press.
    Press& stored = presses_[pointer.press] = std::move(press);
    PointerData& data = stored.data;
    deliver<PointerDownHandler>(stored.down,
                                [&data](PointerDownHandler& h) { h.onPointerDown(data); });
}

void InterfaceEvents::moved(Press& press, Vec2 position) {
    // A pointer that holds still sends no drag events.
    if (position == press.last) {
        return;
    }
    press.data.delta = position - press.last;
    press.data.position = position;
    press.last = position;
    if (!press.drag) {
        return;
    }
    if (!press.data.dragging) {
        // The distance counts from the press point, not from the last step. With a threshold of
        // 10, moves from x 100 to 106 and then 112 give 6 and 12, so the second one begins the
        // drag, with a delta of 6.
        if (Vec2::distance(position, press.data.pressPosition) < dragThreshold) {
            return;
        }
        press.data.dragging = true;
        // A drag taken by another element than the pressed one ends the press: no click.
        if (press.drag != press.down && press.drag != press.click) {
            deliver<PointerUpHandler>(press.down,
                                      [&press](PointerUpHandler& h) { h.onPointerUp(press.data); });
            // Forgetting the component keeps released() from sending it a second up.
            press.down = nullptr;
            press.clickEligible = false;
        }
        if (auto* h = dynamic_cast<DragHandler*>(press.drag.get())) {
            h->onBeginDrag(press.data);
        }
    }
    // Cast again because onBeginDrag() may have destroyed the component. The first drag event
    // follows the begin in the same call, and goes to this one component, not to its neighbours on
    // the object.
    if (auto* h = dynamic_cast<DragHandler*>(press.drag.get())) {
        h->onDrag(press.data);
    }
}

void InterfaceEvents::released(std::uint64_t number, Vec2 position, bool lifted) {
    auto it = presses_.find(number);
    if (it == presses_.end()) {
        return;
    }
    // The press leaves the map before any handler runs, so the callbacks work on a local copy that
    // no change to presses_ can touch.
    Press press = std::move(it->second);
    presses_.erase(it);
    if (!lifted) {
        press.clickEligible = false;
    }
    press.data.position = position;
    SceneObject* over = hitTest(position);
    press.data.over = over;
    deliver<PointerUpHandler>(press.down,
                              [&press](PointerUpHandler& h) { h.onPointerUp(press.data); });
    // The click handler is resolved again from the element under the release. Pressing a button's
    // label and lifting over its icon still clicks; lifting over another button does not.
    if (press.clickEligible && press.click &&
        handlerComponent<PointerClickHandler>(over) == press.click.get()) {
        deliver<PointerClickHandler>(
            press.click, [&press](PointerClickHandler& h) { h.onPointerClick(press.data); });
    }
    // A lost press gets here too, so a drag that began is also ended if its component still
    // exists.
    if (press.data.dragging) {
        if (auto* h = dynamic_cast<DragHandler*>(press.drag.get())) {
            h->onEndDrag(press.data);
        }
    }
}

void InterfaceEvents::endOfFrame() {
    settleAll();
}

void InterfaceEvents::settleAll() {
    for (Canvas* canvas : engine_->findObjectsOfType<Canvas>()) {
        if (!canvas->isNested()) {
            canvas->settle();
        }
    }
}

}  // namespace platform
