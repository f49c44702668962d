#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "platform/audio/AudioOutput.h"

namespace platform {

// Opens the sound device away from the game: on a thread of its own, since a machine without a
// sound card can take a tenth of a second to find that out; where there are no threads (the web
// build, whose device opens at once) on the spot.
class DeviceOpener {
public:
    // Null with `error` set when there is no device.
    using Open = std::function<std::unique_ptr<AudioOutput>(std::string& error)>;

    explicit DeviceOpener(Open open);
    // Waits for an opening under way.
    ~DeviceOpener();
    DeviceOpener(const DeviceOpener&) = delete;
    DeviceOpener& operator=(const DeviceOpener&) = delete;

    bool done() const { return done_.load(); }
    // Waits until done.
    void wait();
    // Once done: the device, or null with `error` set.
    std::unique_ptr<AudioOutput> take(std::string& error);

private:
    std::unique_ptr<AudioOutput> output_;
    std::string error_;
    std::atomic<bool> done_{false};
#ifndef __EMSCRIPTEN__
    std::thread thread_;
#endif
};

}  // namespace platform
