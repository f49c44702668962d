#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Event.h"

using platform::Event;
using platform::ListenerId;

TEST(EventTest, ListenersRunInTheOrderAdded) {
    Event<int> e;
    std::vector<int> seen;
    e.addListener([&](int v) { seen.push_back(v * 10 + 1); });
    e.addListener([&](int v) { seen.push_back(v * 10 + 2); });
    e.invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{31, 32}));
}

TEST(EventTest, AListenerMayRemoveItselfOrAddAnotherWhileTheEventRuns) {
    Event<int> e;
    std::vector<std::string> seen;
    ListenerId self;
    self = e.addListener([&](int) {
        seen.push_back("once");
        e.removeListener(self);
        e.addListener([&](int) { seen.push_back("added"); });
    });
    e.addListener([&](int) { seen.push_back("stays"); });

    e.invoke(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"once", "stays"}));
    seen.clear();
    e.invoke(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"stays", "added"}));
}

TEST(EventTest, AListenerRemovedByAnEarlierOneIsNotCalled) {
    Event<> e;
    int calls = 0;
    ListenerId second;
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
    auto owner = std::make_unique<Event<>>();
    int after = 0;
    owner->addListener([&] { owner.reset(); });
    owner->addListener([&] { ++after; });
    owner->invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1);  // the dispatch that was running finishes
}
