#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class Engine;
class SceneObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the handlers below; see
// docs/ARCHITECTURE.md for their exact order.
//
// - onCreate: once, when the object is first active (at once when the component is added to an
//   active object or its object is instantiated; for a scene, all creations run before any first
//   frame).
// - onEnable / onDisable: each time the component becomes active and enabled, or stops being so.
// - onStart: once, at the start of the first frame in which the component is active and enabled.
// - onPhysicsTick: every fixed physics step; onTick: every frame; onLateTick: after every frame's
//   ticks and routines.
// - onDestroy: once, when the component or its object is destroyed (only if onCreate ran).
// - onApplicationPause: the application went to the background (true) or came back (false).
class Component : public Object {
public:
    Component() = default;
    // Copies configuration only (the enabled flag and whatever the derived type copies); the copy
    // has not been created, started or attached.
    Component(const Component& other);
    ~Component() override;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its onEnable has run.
    bool isActiveAndEnabled() const { return enableDelivered_; }

    // Components with a lower order are created, enabled, started and ticked before those with a
    // higher one; equal orders keep creation order. Override per type where one must go first.
    virtual int executionOrder() const { return 0; }
    // A copy for copying this component's object; null when the type cannot be copied (derive
    // from CopyableComponent to make it copyable).
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

    // Runs the routine up to its first wait; it then belongs to this component. Returns it, so it
    // can be stored and stopped or started again later. Not started (with a warning) when the
    // component is disabled, on an inactive object, not yet created or being destroyed; a
    // creation handler may start routines.
    Routine startRoutine(Routine routine);
    void stopRoutine(const Routine& routine);
    void stopAllRoutines();

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsTick() {}
    virtual void onTick() {}
    virtual void onLateTick() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    std::uint64_t sequence_ = 0;  // creation order, for a stable tick order
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // onEnable ran and onDisable has not yet
    bool destroyDelivered_ = false;
    bool pendingDestroy_ = false;
};

}  // namespace platform
