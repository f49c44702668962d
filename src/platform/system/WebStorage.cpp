/*
 * Starts an asynchronous copy of the in-memory file system into the browser's storage, with the
 * state kept on the page's Module object between calls.
 */
#include "platform/system/WebStorage.h"

#include <emscripten.h>

namespace platform {

void WebStorage::persist() {
    // clang-format off
    EM_ASM({
        const storage = Module.pemmoStorage || (Module.pemmoStorage = {busy: false, again: false});
        const copy = () => {
            storage.busy = true;
            FS.syncfs(false, (error) => {
                if (error) console.error('Cannot save into the browser storage: ' + error);
                if (storage.again) {
                    storage.again = false;
                    // busy stays true here, so requests made meanwhile still only set the flag.
                    copy();
                } else {
                    storage.busy = false;
                    Module.pemmoSaved = (Module.pemmoSaved || 0) + 1;
                }
            });
        };
        if (storage.busy) {
            // However many requests arrive during a copy, one further copy covers them all.
            storage.again = true;
        } else {
            copy();
        }
    });
    // clang-format on
}

}  // namespace platform
