#include "platform/toolkit/InterfaceEvents.h"

#include <algorithm>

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
    H* h = InterfaceEvents::handlerFrom<H>(start);
    return asComponent(h, dynamic_cast<Component*>(h));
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

void InterfaceEvents::afterTick(float /*deltaSeconds*/) {
    // Layouts changed by this frame's ticks are settled before touches are matched to them and
    // before late ticks (a scroll view's spring) read them.
    settleAll();
    const std::vector<Pointer>& pointers = engine_->input().pointers();
    // A pointer the input forgot (focus lost) ends its press and drag without a click.
    std::vector<std::int64_t> forgotten;
    for (const auto& [id, press] : presses_) {
        if (std::none_of(pointers.begin(), pointers.end(),
                         [id = id](const Pointer& p) { return p.id == id; })) {
            forgotten.push_back(id);
        }
    }
    for (const std::int64_t id : forgotten) {
        presses_[id].clickEligible = false;
        released(id, presses_[id].data.position);
    }
    for (const Pointer& p : pointers) {
        if (p.wentDown && presses_.find(p.id) == presses_.end()) {
            pressed(p.id, p.position);
        }
        if (auto it = presses_.find(p.id); it != presses_.end()) {
            moved(it->second, p.position);
        }
        if (p.wentUp || !p.held) {
            released(p.id, p.position);
        }
    }
}

void InterfaceEvents::pressed(std::int64_t id, Vec2 position) {
    Press press;
    SceneObject* over = hitTest(position);
    press.data.pointerId = id;
    press.data.position = position;
    press.data.pressPosition = position;
    press.data.pressedOn = over;
    press.data.over = over;
    press.last = position;
    press.down = handlerComponent<PointerDownHandler>(over);
    press.click = handlerComponent<PointerClickHandler>(over);
    press.drag = handlerComponent<DragHandler>(over);
    selected_ = press.down ? &press.down->object() : press.click ? &press.click->object() : over;
    Press& stored = presses_[id] = std::move(press);
    if (auto* h = dynamic_cast<PointerDownHandler*>(stored.down.get())) {
        h->onPointerDown(stored.data);
    }
}

void InterfaceEvents::moved(Press& press, Vec2 position) {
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
        if (Vec2::distance(position, press.data.pressPosition) < dragThreshold) {
            return;
        }
        press.data.dragging = true;
        // A drag taken by another element than the pressed one ends the press: no click.
        if (press.drag != press.down && press.drag != press.click) {
            if (auto* up = dynamic_cast<PointerUpHandler*>(press.down.get())) {
                up->onPointerUp(press.data);
            }
            press.down = nullptr;
            press.clickEligible = false;
        }
        if (auto* h = dynamic_cast<DragHandler*>(press.drag.get())) {
            h->onBeginDrag(press.data);
        }
    }
    if (auto* h = dynamic_cast<DragHandler*>(press.drag.get())) {
        h->onDrag(press.data);
    }
}

void InterfaceEvents::released(std::int64_t id, Vec2 position) {
    auto it = presses_.find(id);
    if (it == presses_.end()) {
        return;
    }
    Press press = std::move(it->second);
    presses_.erase(it);
    press.data.position = position;
    SceneObject* over = hitTest(position);
    press.data.over = over;
    if (auto* up = dynamic_cast<PointerUpHandler*>(press.down.get())) {
        up->onPointerUp(press.data);
    }
    if (press.clickEligible && press.click &&
        handlerComponent<PointerClickHandler>(over) == press.click.get()) {
        if (auto* click = dynamic_cast<PointerClickHandler*>(press.click.get())) {
            click->onPointerClick(press.data);
        }
    }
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
