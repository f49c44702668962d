#pragma once

#include <string_view>

#include "platform/Component.h"

namespace chase {

// The layers of the Chase scene and which of them meet. Toys lie on "Objects" and are on layer 8
// while a finger holds them (a held toy passes over the hero and the toys lying about, and meets
// him once let go); toys done with the hero go to "TheUntouchables", which never meets him. The
// physics world outlives the scene, so the component gives the layers back as it found them when
// the scene goes.
class ChaseLayers : public platform::Component {
public:
    static constexpr int kHeld = 8;
    static constexpr int kObjects = 9;
    static constexpr int kUntouchablesLayer = 10;
    static constexpr int kPemmo = 11;
    static constexpr int kGround = 12;
    static constexpr int kSky = 13;
    static constexpr std::string_view kHeldName = "HeldToys";
    static constexpr std::string_view kObjectsName = "Objects";
    static constexpr std::string_view kUntouchables = "TheUntouchables";
    static constexpr std::string_view kPemmoName = "Pemmo";
    static constexpr std::string_view kGroundName = "Ground";
    static constexpr std::string_view kSkyName = "Sky";

    // Names the layers and sets which meet; done by the scene builder before anything is made.
    static void apply(platform::Engine& engine);

    int executionOrder() const override { return -100; }

protected:
    void onDestroy() override;
};

}  // namespace chase
