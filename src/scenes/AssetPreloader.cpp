/*
 * Spreads the loading over ticks: the first only sets a flag, the second requests the atlases, and
 * `nextMusic_` then walks the track list.
 */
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
    if (!atlasesAskedFor_) {
        atlasesAskedFor_ = true;
        auto& loaded = platform::Atlases::of(engine());
        loaded.prefetch(atlases);
        loaded.prefetch(engine().scenes().declaredAtlases(scene));
    }
    // The second tick reaches here too, so it also prepares music[0].
    if (nextMusic_ < music.size()) {
        platform::AudioSystem::of(engine()).prepareMusic(music[nextMusic_++]);
    }
}

}  // namespace scenes
