/*
 * Puts a two-button question and runs the action that belongs to the answer, all before show
 * returns. A responder, held in one static slot, takes precedence even where a display exists;
 * without one, askSystem opens an SDL message box. Failures to ask count as cancel.
 */
#include "platform/system/ConfirmDialog.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {
namespace {

// A static inside a function is built on first use, so setting a responder does not depend on
// initialization order between source files.
ConfirmDialog::Responder& responder() {
    static ConfirmDialog::Responder current;
    return current;
}

constexpr int kConfirmId = 1;
constexpr int kCancelId = 0;

}  // namespace

void ConfirmDialog::setResponder(Responder replacement) {
    responder() = std::move(replacement);
}

void ConfirmDialog::clearResponder() {
    responder() = nullptr;
}

bool ConfirmDialog::hasResponder() {
    return static_cast<bool>(responder());
}

bool ConfirmDialog::askSystem(const Request& request) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::info("Confirmation \"" + request.title + "\" cancelled: no display to ask on");
        return false;
    }
    // Cancel is the default for both Return and Escape: a stray key press never confirms.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         kCancelId, request.cancelText.c_str()},
        {0, kConfirmId, request.confirmText.c_str()},
    };
    // The box only borrows the request's strings and the button array; both outlive the blocking
    // call below.
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = request.title.c_str();
    box.message = request.message.c_str();
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int pressed = kCancelId;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        Log::warning("Cannot show the confirmation \"" + request.title + "\": " + SDL_GetError());
        return false;
    }
    // Only the confirm id counts as yes, so any other value means cancel.
    return pressed == kConfirmId;
}

void ConfirmDialog::show(const Request& request, const std::function<void()>& onConfirm,
                         const std::function<void()>& onCancel) {
    const bool confirmed = responder() ? responder()(request) : askSystem(request);
    const std::function<void()>& action = confirmed ? onConfirm : onCancel;
    // An empty function would throw when called, so a missing action is skipped.
    if (action) {
        action();
    }
}

}  // namespace platform
