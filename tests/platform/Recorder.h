/*
 * Provides the component and frame loop the engine tests use to observe handler calls. Tests
 * attach recorders to objects, run frames and compare the shared journal, whose order is the order
 * of the calls.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace testing_support {

// Writes "<label>.<handler>" for every handler the engine calls, into a shared journal.
class Recorder : public platform::Component {
public:
    // The journal is kept as a pointer and not owned, so it must outlive the component, including
    // its onDestroy call. The order argument is what executionOrder reports.
    Recorder(std::vector<std::string>& journal, std::string label, int order = 0)
        : journal_(&journal), label_(std::move(label)), order_(order) {}

    int executionOrder() const override { return order_; }

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onPhysicsTick() override { note("physics"); }
    void onTick() override { note("tick"); }
    void onLateTick() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "paused" : "resumed"); }

    void note(const char* what) { journal_->push_back(label_ + "." + what); }

private:
    std::vector<std::string>* journal_;
    std::string label_;
    int order_;
};

// Runs frames of 1/60 s.
inline void runFrames(platform::Engine& engine, int frames) {
    // At this step 60 frames make one second of real time.
    for (int i = 0; i < frames; ++i) {
        engine.step(1.0f / 60.0f);
    }
}

}  // namespace testing_support
