/*
 * Pins down how an event treats its listeners when the list changes, above all in the middle of a
 * dispatch. Plain listeners are closures that stay until removed, while connected members are tied
 * to a component and go when it dies. Most tests write what was heard into a list and compare it
 * in full, so order and absence are tested together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Event.h"

using platform::Event;
using platform::ListenerId;

TEST(EventTest, ListenersRunInTheOrderAdded) {
    Event<int> e;
    std::vector<int> seen;
    // Each listener leaves its own last digit: the argument 3 gives 31 from the first and 32 from
    // the second.
    e.addListener([&](int v) { seen.push_back(v * 10 + 1); });
    e.addListener([&](int v) { seen.push_back(v * 10 + 2); });
    e.invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{31, 32}));
}

TEST(EventTest, AListenerMayRemoveItselfOrAddAnotherWhileTheEventRuns) {
    Event<int> e;
    std::vector<std::string> seen;
    // Declared ahead of the listener and captured by reference, so the closure sees the id
    // assigned after addListener returns.
    ListenerId self;
    self = e.addListener([&](int) {
        seen.push_back("once");
        e.removeListener(self);
        e.addListener([&](int) { seen.push_back("added"); });
    });
    e.addListener([&](int) { seen.push_back("stays"); });

    e.invoke(0);
    // The listener added during the dispatch waits for the next one, and the removal does not make
    // the event skip the one behind it.
    EXPECT_EQ(seen, (std::vector<std::string>{"once", "stays"}));
    seen.clear();
    e.invoke(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"stays", "added"}));
}

TEST(EventTest, AListenerRemovedByAnEarlierOneIsNotCalled) {
    Event<> e;
    int calls = 0;
    ListenerId second;
    // The id is still unset here; it is filled in before invoke, when this closure reads it.
    e.addListener([&] { e.removeListener(second); });
    second = e.addListener([&] { ++calls; });
    e.invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(EventTest, RemoveAllListenersKeepsTheSceneBindings) {
    Event<> e;
    std::vector<std::string> seen;
    e.addPersistentListener([&] { seen.push_back("scene"); });
    e.addListener([&] { seen.push_back("runtime"); });
    e.removeAllListeners();
    e.invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"scene"}));
}

TEST(EventTest, TheEventMayBeDestroyedByItsOwnListener) {
    // Held by pointer so that a listener can destroy the event while invoke is still on the stack.
    // The counter lives in the test, so the second listener touches nothing that died.
    auto owner = std::make_unique<Event<>>();
    int after = 0;
    owner->addListener([&] { owner.reset(); });
    owner->addListener([&] { ++after; });
    owner->invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1);  // the dispatch that was running finishes
}

namespace {

// Writes down what its members hear.
class Counter : public platform::Component {
public:
    // Must be set before a member is called, since the members that write use it without a test
    // for null.
    std::vector<std::string>* log = nullptr;
    void take(int v) { log->push_back(name() + " took " + std::to_string(v)); }
    void ping() { log->push_back(name() + " pinged"); }
    void look(int v) const { log->push_back(name() + " looked at " + std::to_string(v)); }
    // Destroys the component whose member is running, so nothing of it may be touched after this
    // call.
    void vanish(int) { engine().destroyImmediate(object()); }
};

}  // namespace

TEST(EventTest, AConnectedMemberIsCalledWhileItsTargetLivesAndThenDropped) {
    // One way to bind a member, with what it should write for the argument 3 and whether
    // removeAllListeners spares it. The bind functions capture nothing, which lets them be plain
    // function pointers.
    struct Form {
        const char* what;
        ListenerId (*bind)(Event<int>&, Counter&);
        const char* heard;
        bool persistent;
    };
    const Form forms[] = {
        {"run time, with the arguments",
         [](Event<int>& e, Counter& c) { return e.connect(c, &Counter::take); }, "c took 3", false},
        {"run time, with none",
         [](Event<int>& e, Counter& c) { return e.connect(c, &Counter::ping); }, "c pinged", false},
        {"run time, a const member",
         [](Event<int>& e, Counter& c) { return e.connect(c, &Counter::look); }, "c looked at 3",
         false},
        {"persistent, with the arguments",
         [](Event<int>& e, Counter& c) { return e.connectPersistent(c, &Counter::take); },
         "c took 3", true},
        {"persistent, with none",
         [](Event<int>& e, Counter& c) { return e.connectPersistent(c, &Counter::ping); },
         "c pinged", true},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        platform::Engine engine;
        std::vector<std::string> log;
        Counter& c = engine.createObject("c").addComponent<Counter>();
        c.log = &log;
        Event<int> e;
        const ListenerId id = form.bind(e, c);
        EXPECT_TRUE(id);
        e.invoke(3);
        EXPECT_EQ(log, (std::vector<std::string>{form.heard}));

        e.removeAllListeners();
        log.clear();
        e.invoke(3);
        EXPECT_EQ(log.size(), form.persistent ? 1u : 0u);
        // Removal by id also takes out a persistent binding. For the run time forms the id is
        // already gone, and removing it again does no harm.
        e.removeListener(id);
        EXPECT_EQ(e.listenerCount(), 0u);

        // Bound afresh to see the other way out: the count falls to 0 as soon as the target is
        // destroyed, before another invoke.
        form.bind(e, c);
        engine.destroyImmediate(c.object());
        EXPECT_EQ(e.listenerCount(), 0u);
        log.clear();
        e.invoke(3);
        EXPECT_TRUE(log.empty());
    }
}

TEST(EventTest, ATargetThatDiesDuringTheDispatchIsNotCalledAfterwards) {
    platform::Engine engine;
    std::vector<std::string> log;
    Counter& a = engine.createObject("a").addComponent<Counter>();
    Counter& b = engine.createObject("b").addComponent<Counter>();
    a.log = &log;
    b.log = &log;
    Event<int> e;
    e.connect(a, &Counter::take);
    e.connect(a, &Counter::vanish);  // a destroys itself half way
    e.connect(a, &Counter::ping);
    // A Ref rather than a plain reference, because this listener runs again in the second
    // dispatch, when b is gone and the Ref tests false.
    e.addListener([&engine, doomed = platform::Ref<Counter>(b)](int) {
        if (doomed) {
            engine.destroyImmediate(doomed->object());
        }
    });
    e.connect(b, &Counter::take);
    e.addListener([&](int) { log.push_back("plain listener"); });
    e.invoke(1);
    // After vanish the ping on a is skipped, and b dies before its own turn comes. Of six
    // listeners the four connected ones are dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"a took 1", "plain listener"}));
    EXPECT_EQ(e.listenerCount(), 2u);  // the plain listeners
    log.clear();
    e.invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"plain listener"}));
}
