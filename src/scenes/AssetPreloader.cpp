#include "scenes/AssetPreloader.h"

#include "platform/AssetRegistry.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Atlases.h"

namespace scenes {

void AssetPreloader::onTick() {
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        return;
    }
    if (next_ < atlases.size()) {
        platform::Atlases::of(engine()).find(atlases[next_]);
    } else if (next_ < atlases.size() + music.size()) {
        platform::AudioSystem::of(engine()).clip(platform::AssetKind::Music,
                                                 music[next_ - atlases.size()]);
    }
    ++next_;
}

}  // namespace scenes
