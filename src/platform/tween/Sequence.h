#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

// Tweens, waits and callbacks laid out on one timeline. `append` puts a step after everything so
// far, `join` starts it together with the last appended step, `insert` at a given second. The
// sequence plays its steps by the timeline, so time left over when one step ends goes on into the
// next within the same frame. Each loop puts every step back at its start and plays the timeline
// again (yoyo loops restart too). Its own easing is not used (each step eases itself).
//
// Steps must be fresh tweens (not yet played); from then on the sequence owns them, and their
// handles report the step's own state.
class Sequence : public Tween {
public:
    Sequence& append(const TweenHandle<Tween>& step);
    Sequence& join(const TweenHandle<Tween>& step);
    Sequence& insert(float atSeconds, const TweenHandle<Tween>& step);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float atSeconds, std::function<void()> callback);

    float loopDuration() const override { return duration_; }

protected:
    void apply(float loopSeconds) override;
    void restart() override;
    bool canPlayBackwards() const override { return false; }

private:
    struct Step {
        float at = 0.0f;
        std::shared_ptr<Tween> tween;    // or
        std::function<void()> callback;  // with `fired` for this loop
        bool fired = false;
    };
    bool adopt(const TweenHandle<Tween>& step, float at);

    std::vector<Step> steps_;
    float duration_ = 0.0f;
    float lastStart_ = 0.0f;
};

}  // namespace platform
