#include "scenes/AssetPreloader.h"

#include <algorithm>

#include "platform/AssetRegistry.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Atlases.h"

namespace scenes {

void AssetPreloader::onTick() {
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        queue_ = atlases;
        for (const std::string& name : engine().scenes().declaredAtlases(scene)) {
            if (std::find(queue_.begin(), queue_.end(), name) == queue_.end()) {
                queue_.push_back(name);
            }
        }
        return;
    }
    auto& loaded = platform::Atlases::of(engine());
    if (next_ < queue_.size()) {
        loaded.holdForNextScene(loaded.find(queue_[next_]));
    } else if (next_ < queue_.size() + music.size()) {
        platform::AudioSystem::of(engine()).prepareMusic(music[next_ - queue_.size()]);
    }
    ++next_;
}

}  // namespace scenes
