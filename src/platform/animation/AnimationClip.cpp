/*
 * Builds a clip's tracks and event list, and writes the tracks onto scene objects at a given time.
 * The property helpers pass a setter to the general key method, which sorts the keys. Sampling
 * applies tracks in the order added, so of two writing the same property the later one wins.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace platform {

AnimationClip& AnimationClip::localPosition(std::string path, std::vector<Key<Vec3>> keys) {
    return key<Vec3>(
        std::move(path), [](SceneObject& o, const Vec3& v) { o.transform().setLocalPosition(v); },
        std::move(keys));
}

AnimationClip& AnimationClip::localScale(std::string path, std::vector<Key<Vec3>> keys) {
    return key<Vec3>(
        std::move(path), [](SceneObject& o, const Vec3& v) { o.transform().setLocalScale(v); },
        std::move(keys));
}

AnimationClip& AnimationClip::localEulerAngles(std::string path, std::vector<Key<Vec3>> keys) {
    return key<Vec3>(
        std::move(path),
        [](SceneObject& o, const Vec3& v) { o.transform().setLocalEulerAngles(v); },
        std::move(keys));
}

AnimationClip& AnimationClip::active(std::string path, std::vector<Key<bool>> keys) {
    return key<bool>(
        std::move(path), [](SceneObject& o, const bool& on) { o.setActive(on); }, std::move(keys));
}

AnimationClip& AnimationClip::event(float time, std::string operation) {
    // Keeps events ordered by time, which lets a reader stop at the first later one; equal times
    // stay in the order added. A negative time lands in front and is stored as 0.
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, Event{std::max(0.0f, time), std::move(operation)});
    return *this;
}

void AnimationClip::sample(SceneObject& root, float time) const {
    for (const Track& track : tracks_) {
        // Looked up at each sample, so no object pointer is kept between frames.
        SceneObject* target = track.path.empty() ? &root : root.findChild(track.path);
        if (target != nullptr) {
            track.apply(*target, time);
        }
    }
}

}  // namespace platform
