#pragma once

#include "platform/EngineModule.h"

namespace platform {

// How the engine's video players meet their decoders. Without it (headless runs, tests) a frame
// waits for a picture that is due, so which picture shows on which frame depends only on the
// frame times. A program drawing in real time adds it with `framesWaitForFirstPicture` off: a
// clip's first picture then shows on the first frame after it is decoded (the file opened and
// the decoding module loaded on the decoder's thread, see `VideoDecoder`), and until then the
// player shows nothing, leaving what is under it (a card's poster, a held overlay) in view. The
// pictures after the first still come on time: the decoder keeps one ahead.
class VideoPacing : public EngineModule {
public:
    explicit VideoPacing(bool waitForFirstPicture)
        : framesWaitForFirstPicture(waitForFirstPicture) {}

    bool framesWaitForFirstPicture = true;
};

}  // namespace platform
