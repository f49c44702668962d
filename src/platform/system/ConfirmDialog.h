#pragma once

#include <functional>
#include <string>

namespace platform {

// A yes-or-no question to the grown-up holding the device, with a title, a message and two
// buttons. Shown as the system's own message box where the video system runs; otherwise (headless
// runs, tests) answered by the responder, and without one, cancelled, so that nothing is ever
// confirmed that no one saw.
class ConfirmDialog {
public:
    struct Request {
        std::string title;
        std::string message;
        std::string confirmText;
        std::string cancelText;
    };
    // Returns true for confirm. Tests set one to answer in place of a person.
    using Responder = std::function<bool(const Request& request)>;

    // Asks, then calls `onConfirm` or `onCancel` (either may be empty) before returning.
    static void show(const Request& request, const std::function<void()>& onConfirm,
                     const std::function<void()>& onCancel = {});
    static void setResponder(Responder responder);
    static void clearResponder();
    static bool hasResponder();

private:
    static bool askSystem(const Request& request);
};

}  // namespace platform
