#pragma once

namespace services {

// Components a game freezes while it is paused; a game pauses every component of an object that
// implements this.
class PausableInterface {
public:
    virtual ~PausableInterface() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

}  // namespace services
