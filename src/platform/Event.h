#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"

namespace platform {

// Identifies one listener of an event, for removing it later.
struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

// A multicast event. Listeners run in the order they were added. A listener may remove itself or
// others, add new ones (they run from the next invocation on) or destroy the event's owner while
// the event runs.
//
// Listeners bound when a scene is built are persistent; `removeAllListeners` removes only the ones
// added at run time, so a scene's own bindings stay.
//
// `connect(target, &T::method)` binds a member function of an engine object (a component, say):
// it is called with the event's arguments, or with none if it takes none, while the target
// lives. Once the target is destroyed the binding is never called again and goes away.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event& other) : state_(std::make_shared<State>(*other.state_)) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            state_ = std::make_shared<State>(*other.state_);
        }
        return *this;
    }

    ListenerId addListener(Listener listener) { return add(std::move(listener), false); }
    ListenerId addPersistentListener(Listener listener) { return add(std::move(listener), true); }

    template <std::derived_from<Object> T, class Method>
    ListenerId connect(T& target, Method method) {
        return add(bind(target, method), false, target.lifeline());
    }
    template <std::derived_from<Object> T, class Method>
    ListenerId connectPersistent(T& target, Method method) {
        return add(bind(target, method), true, target.lifeline());
    }

    void removeListener(ListenerId id) {
        auto& list = state_->entries;
        for (auto& entry : list) {
            if (entry->id == id) {
                entry->removed = true;
            }
        }
        compactIfIdle(*state_);
    }

    void removeAllListeners() {
        for (auto& entry : state_->entries) {
            if (!entry->persistent) {
                entry->removed = true;
            }
        }
        compactIfIdle(*state_);
    }

    std::size_t listenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(state_->entries.begin(), state_->entries.end(),
                          [](const auto& entry) { return !entry->gone(); }));
    }

    void invoke(Args... args) const {
        // Hold the state and each entry so that neither can vanish under a running listener.
        const std::shared_ptr<State> state = state_;
        const std::size_t count = state->entries.size();
        ++state->dispatchDepth;
        for (std::size_t i = 0; i < count && i < state->entries.size(); ++i) {
            const std::shared_ptr<Entry> entry = state->entries[i];
            if (entry->gone()) {
                entry->removed = true;  // its target died, maybe earlier in this dispatch
            } else {
                entry->listener(args...);
            }
        }
        --state->dispatchDepth;
        compactIfIdle(*state);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool persistent = false;
        bool removed = false;
        std::shared_ptr<Lifeline> watched;  // the connected object, else null

        bool gone() const { return removed || (watched && watched->target == nullptr); }
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        int dispatchDepth = 0;
        State() = default;
        State(const State& other) : nextId(other.nextId) {
            for (const auto& entry : other.entries) {
                if (!entry->gone()) {
                    entries.push_back(std::make_shared<Entry>(*entry));
                }
            }
        }
    };

    ListenerId add(Listener listener, bool persistent, std::shared_ptr<Lifeline> watched = {}) {
        compactIfIdle(*state_);
        const ListenerId id{state_->nextId++};
        state_->entries.push_back(std::make_shared<Entry>(
            Entry{id, std::move(listener), persistent, false, std::move(watched)}));
        return id;
    }

    template <class T, class Method>
    static Listener bind(T& target, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>, "connect takes a member function");
        const Ref<T> ref(target);
        if constexpr (std::is_invocable_v<Method, T&, Args...>) {
            return [ref, method](Args... args) {
                if (T* t = ref.get()) {
                    std::invoke(method, *t, args...);
                }
            };
        } else {
            static_assert(std::is_invocable_v<Method, T&>,
                          "the member must take the event's arguments or none");
            return [ref, method](Args...) {
                if (T* t = ref.get()) {
                    std::invoke(method, *t);
                }
            };
        }
    }

    static void compactIfIdle(State& state) {
        if (state.dispatchDepth == 0) {
            std::erase_if(state.entries, [](const auto& entry) { return entry->gone(); });
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace platform
