/*
 * Passes a component's requests to its owning object and on to the engine, which delivers enable
 * changes and runs routines. The accessors need an owner, while the enabled flag may be set before
 * there is one.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace platform {

// Owner, sequence and lifecycle flags keep their defaults, so a copy of a running component still
// gets its own onCreate.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

const std::string& Component::name() const {
    return owner_->name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without an owner only the flag changes; the engine reads it upon activation.
    if (owner_ != nullptr) {
        owner_->engine().componentEnabledChanged(*this);
    }
}

Routine Component::startRoutine(Routine routine) {
    if (!routine.valid()) {
        return routine;
    }
    // Creation handlers may start routines too: their onEnable has not run yet, but nothing stops
    // them before it does.
    const bool mayRun = created_ && enabled_ && !destroyDelivered_ && owner_->activeInHierarchy();
    if (!mayRun) {
        Log::warning("Routine not started: a component of \"" + name() + "\" is not active");
        return routine;
    }
    engine().routines().start(routine.state(), *this);
    return routine;
}

void Component::stopRoutine(const Routine& routine) {
    // A routine owned by another component is left alone.
    if (routine.valid() && routine.state()->owner.get() == this) {
        engine().routines().stop(routine.state());
    }
}

void Component::stopAllRoutines() {
    if (owner_ != nullptr) {
        engine().routines().stopAllOwnedBy(*this);
    }
}

}  // namespace platform
