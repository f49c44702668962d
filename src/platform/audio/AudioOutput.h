#pragma once

#include <memory>

namespace platform {

class AudioMixer;

// Where the mixer's sound goes: a sound card, or nowhere at all.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Called once per game frame; a device that pulls sound on its own thread does nothing here.
    virtual void update() {}
    // True for a real sound device.
    virtual bool audible() const = 0;
};

}  // namespace platform
