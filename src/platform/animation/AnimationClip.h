#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/Vec3.h"
#include "platform/tween/Interpolate.h"

namespace platform {

class SceneObject;

// A timeline of keyed values and events, written in C++ next to the scene or template that uses
// it:
//
//     auto bounce = std::make_shared<AnimationClip>("collected", 0.4f);
//     bounce->localScale("Sticker", {{0.0f, {1, 1, 1}}, {0.2f, {1.3f, 1.3f, 1}}, {0.4f, {1, 1,
//     1}}})
//         .active("Flash", {{0.0f, true}, {0.3f, false}})
//         .event(0.2f, "SetSticker");
//
// A track names its object by a path of child names from the controller's object ("" is the
// object itself, "A/B" a grandchild) and writes its value through a setter, so any property can
// be keyed: a sprite or an image fill amount is a `key<float>` or `key<int>` with a setter that
// finds the component. Numbers, vectors and colours blend linearly between keys; flags and
// whole numbers step. Before the first key a track holds the first value, after the last the
// last. Events name an operation registered on the controller, called when playing passes them.
class AnimationClip {
public:
    template <class T>
    struct Key {
        float time;
        T value;
    };
    struct Event {
        float time;
        std::string operation;
    };

    AnimationClip(std::string name, float lengthSeconds, bool looping = false)
        : name_(std::move(name)),
          length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f),
          looping_(looping) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool looping() const { return looping_; }
    const std::vector<Event>& events() const { return events_; }

    template <class T>
    AnimationClip& key(std::string path, std::function<void(SceneObject&, const T&)> set,
                       std::vector<Key<T>> keys) {
        if (keys.empty()) {
            return *this;
        }
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key<T>& a, const Key<T>& b) { return a.time < b.time; });
        tracks_.push_back(Track{std::move(path), [set = std::move(set), keys = std::move(keys)](
                                                     SceneObject& target, float time) {
                                    set(target, sample(keys, time));
                                }});
        return *this;
    }

    AnimationClip& localPosition(std::string path, std::vector<Key<Vec3>> keys);
    AnimationClip& localScale(std::string path, std::vector<Key<Vec3>> keys);
    AnimationClip& localEulerAngles(std::string path, std::vector<Key<Vec3>> keys);
    AnimationClip& active(std::string path, std::vector<Key<bool>> keys);
    AnimationClip& event(float time, std::string operation);

    // Writes every track's value at `time` seconds into the clip onto the objects under `root`.
    // Tracks whose object is missing are skipped.
    void sample(SceneObject& root, float time) const;

private:
    struct Track {
        std::string path;
        std::function<void(SceneObject&, float)> apply;
    };

    template <class T>
    static T sample(const std::vector<Key<T>>& keys, float time) {
        if (time <= keys.front().time) {
            return keys.front().value;
        }
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (time < keys[i].time) {
                const Key<T>& a = keys[i - 1];
                const Key<T>& b = keys[i];
                if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec3> ||
                              std::is_same_v<T, Color>) {
                    return interpolate(a.value, b.value, (time - a.time) / (b.time - a.time));
                } else {
                    return a.value;  // flags, whole numbers and pictures step
                }
            }
        }
        return keys.back().value;
    }

    std::string name_;
    float length_;
    bool looping_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

}  // namespace platform
