/*
 * Runs the given function once, on its own thread or on the spot under Emscripten, and keeps the
 * device and the error for `take`, which joins the thread before it reads them.
 */
#include "platform/audio/DeviceOpener.h"

namespace platform {

DeviceOpener::DeviceOpener(Open open) {
#ifndef __EMSCRIPTEN__
    thread_ = std::thread([this, open = std::move(open)] {
        output_ = open(error_);
        done_.store(true);
    });
#else
    output_ = open(error_);
    done_.store(true);
#endif
}

DeviceOpener::~DeviceOpener() {
    wait();
}

void DeviceOpener::wait() {
#ifndef __EMSCRIPTEN__
    if (thread_.joinable()) {
        thread_.join();
    }
#endif
}

std::unique_ptr<AudioOutput> DeviceOpener::take(std::string& error) {
    wait();
    error = error_;
    return std::move(output_);
}

}  // namespace platform
