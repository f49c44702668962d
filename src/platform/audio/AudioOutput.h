#pragma once

#include <memory>
#include <string>

namespace platform {

class AudioMixer;

// Where the mixer's sound goes: a sound card, or nowhere at all.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Called once per game frame; a device that pulls sound on its own thread does nothing here.
    virtual void update() {}
    // Begins pulling sound; called once, when the output takes over from the one before.
    virtual void start() {}
    // True for a device that pulls sound in real time on a thread of its own.
    virtual bool audible() const = 0;
    // What it is, for the log.
    virtual std::string description() const { return {}; }
};

}  // namespace platform
