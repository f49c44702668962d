/*
 * Simulates short-lived particles and draws them as squares. play() resets the clock, the rate
 * carry and the burst cursor, which onTick() then advances; both create particles through emit().
 * Stopping ends emission but onTick() keeps moving and expiring what is alive, while disabling
 * drops everything. draw() reads the particles without changing them, deriving size and colour
 * from age.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/render/RenderContext.h"

namespace platform {
namespace {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            std::clamp(a.a + (b.a - a.a) * t, 0.0f, 1.0f)};
}

}  // namespace

void ParticleSystem::onEnable() {
    if (playOnEnable) {
        play();
    }
}

void ParticleSystem::onDisable() {
    playing_ = false;
    particles_.clear();
}

// Reseeding makes the random sequence start the same on every play. Particles still alive from an
// earlier play are kept.
void ParticleSystem::play() {
    random_.seed(seed);
    playing_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    nextBurst_ = 0;
    // nextBurst_ only walks forward, so the bursts must be in time order or a late one would hold
    // back earlier ones behind it.
    std::sort(bursts.begin(), bursts.end(),
              [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // A burst at the start comes out at once, so a query right after play sees it.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0.0f) {
        emit(bursts[nextBurst_++].count);
    }
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

bool ParticleSystem::hasLiveParticles(const SceneObject& root) {
    for (const ParticleSystem* p : root.getComponentsInChildren<ParticleSystem>()) {
        // A playing system counts even with no particles yet, as when it is waiting for a later
        // burst.
        if (p->isActiveAndEnabled() && (p->hasLiveParticles() || p->isPlaying())) {
            return true;
        }
    }
    return false;
}

// Particles beyond maxParticles are dropped, not postponed: callers have already advanced the
// cursor or the carry.
void ParticleSystem::emit(int count) {
    const Vec3 origin = simulateInWorld ? transform().position() : Vec3{};
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // 90 degrees is straight up, so a spread of 30 gives angles from 60 to 120, and 180 covers
        // the full circle.
        const float angle = (90.0f + random_.range(-spreadDegrees, spreadDegrees)) * kDegrees;
        const float v = speed * random_.range(0.5f, 1.0f);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v, 0.0f};
        // The floor keeps life above zero, because draw() divides by it.
        p.life = std::max(0.01f, lifetime * random_.range(0.7f, 1.0f));
        particles_.push_back(p);
    }
}

void ParticleSystem::onTick() {
    const float dt = engine().time().deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, so the age fraction in draw() stays below
    // 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) {
        return;
    }
    time_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
        emit(bursts[nextBurst_++].count);
    }
    // The fraction of a particle is carried between ticks. At 30 a second and 0.016 s ticks the
    // carry goes 0.48, 0.96, 1.44; the third tick emits one and keeps 0.44.
    rateCarry_ += ratePerSecond * dt;
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    emit(due);
    if (time_ >= duration) {
        if (loop) {
            // Subtracting keeps the overshoot, so loops do not drift: 1.02 of a 1.0 duration
            // restarts at 0.02.
            time_ -= duration;
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::draw(RenderContext& context) {
    if (particles_.empty()) {
        return;
    }
    const std::shared_ptr<const Texture> texture = sprite ? sprite->texture : nullptr;
    // A particle square is the sprite's whole frame; a trimmed sprite fills only its part.
    Sprite::Part part;
    if (sprite && texture) {
        part = sprite->drawnPart();
    }
    // Maps the part's 0..1 frame fractions to -1..1 around the particle's centre, so a left of
    // 0.25 becomes -0.5 of the half size.
    const float left = part.left * 2.0f - 1.0f, right = part.right * 2.0f - 1.0f;
    const float bottom = part.bottom * 2.0f - 1.0f, top = part.top * 2.0f - 1.0f;
    DrawList& list = context.list();
    list.begin(object().name(), texture, drawOrder(), sortDepth());
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        const float half = (startSize + (endSize - startSize) * t) * 0.5f;
        const Color c = mix(startColor, endColor, t);
        if (half <= 0.0f || c.a <= 0.0f) {
            continue;
        }
        // Local particles pass through the current transform at draw time, which is why they
        // follow the object.
        const Vec3 at = simulateInWorld ? p.position : transform().transformPoint(p.position);
        const float x0 = half * left, x1 = half * right, y0 = half * bottom, y1 = half * top;
        list.addQuad({toScreen(context, at + Vec3{x0, y0, 0}), {part.u0, part.v1}, c},
                     {toScreen(context, at + Vec3{x1, y0, 0}), {part.u1, part.v1}, c},
                     {toScreen(context, at + Vec3{x1, y1, 0}), {part.u1, part.v0}, c},
                     {toScreen(context, at + Vec3{x0, y1, 0}), {part.u0, part.v0}, c});
    }
}

}  // namespace platform
