#pragma once

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/CopyableComponent.h"
#include "platform/Random.h"
#include "platform/Vec3.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

namespace platform {

class SceneObject;

// Particles emitted from its object: a steady rate and timed bursts while playing, each
// particle flying out in a random direction within `spreadDegrees` of up, falling by `gravity`,
// shrinking to `endSize` and fading out over its life. Plays when it becomes active (unless
// told not to). Particles move with the object unless `simulateInWorld` leaves them where they
// were emitted; below a canvas, sizes and speeds are in canvas units.
class ParticleSystem : public CopyableComponent<ParticleSystem, Renderable> {
public:
    struct Burst {
        float time = 0.0f;  // seconds after play
        int count = 10;
    };

    std::shared_ptr<const Sprite> sprite;  // null: small squares
    bool playOnEnable = true;
    bool loop = false;
    float duration = 1.0f;
    float ratePerSecond = 0.0f;
    std::vector<Burst> bursts{{0.0f, 20}};
    float lifetime = 1.0f;
    float speed = 3.0f;
    float spreadDegrees = 180.0f;
    float gravity = 0.0f;
    float startSize = 0.2f;
    float endSize = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0.0f);
    int maxParticles = 500;
    std::uint64_t seed = 1;
    bool simulateInWorld = false;

    void play();
    void stop();  // no more emission; live particles finish
    void clear();
    bool isPlaying() const { return playing_; }
    std::size_t liveCount() const { return particles_.size(); }
    bool hasLiveParticles() const { return !particles_.empty(); }
    // True if this object or any below it has a particle system with live particles or still
    // emitting.
    static bool hasLiveParticles(const SceneObject& root);

    void draw(RenderContext& context) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onTick() override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.0f;
        float life = 1.0f;
    };
    void emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    Random random_;
};

}  // namespace platform
