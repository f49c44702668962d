#pragma once

#include <cstdint>
#include <string>

#include "platform/CopyableComponent.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "services/DragEvent.h"
#include "services/PausableInterface.h"

namespace services {

// Lets a finger (or the mouse) pick its object up, drag it and let it go. A press grabs only
// when the collider the physics reports first at the touch point is on this object, and no
// interface element took the press. A press lost without its lift lets go like a lift. While held
// the object follows the finger, by its body's velocity (keeping physics contacts; a quick flick
// throws it on release) or by its position; it is drawn at `grabZIndex`, optionally on another
// layer and enlarged.
class DraggableComponent : public platform::CopyableComponent<DraggableComponent>,
                           public platform::ContactListener,
                           public PausableInterface {
public:
    static constexpr float kFollowRate = 10.0f;  // closes the gap to the finger in 0.1 s

    // Configured per scene.
    int defaultZIndex = 0;
    int grabZIndex = 0;
    int dropZIndex = 0;
    int collisionZIndex = 0;
    std::string grabLayer;  // empty: the layer stays
    bool changeZIndexOnCollision = true;
    bool moveWithVelocity = true;
    platform::BodyType dropRigidBodyType = platform::BodyType::Dynamic;
    bool disableVelocityLimitOnDrag = true;
    bool scaleOnGrab = false;
    float scaleMultiplier = 1.5f;

    DragEvent OnGrab;
    DragEvent OnLetGo;

    bool IsGrabbing() const { return isGrabbing; }
    platform::Vec3 lastGrabPosition() const { return lastGrabPosition_; }
    platform::Vec3 initialGrabDelta() const { return initialGrabDelta_; }

    // Releases from code: the body takes `dropRigidBodyType`, OnLetGo is raised and the drawing
    // order becomes `dropZIndex`. The layer, scale and speed limiter stay as they were.
    void LetGo();
    void ResetGrabPosition(platform::Vec3 position);

    void Pause() override;
    void Resume() override;

    void onCollisionBegin(const platform::Contact& contact) override;

protected:
    void onStart() override;
    void onTick() override;

private:
    bool touchPoint(platform::Vec2 screen, platform::Vec3& point) const;
    void tryGrab(platform::Pointer pointer);
    void follow(platform::Vec2 screen);
    void release();
    void setDrawingOrder(int order);
    void setVelocityLimit(bool enabled);

    platform::Vec3 lastGrabPosition_;
    platform::Vec3 initialGrabDelta_;
    bool isGrabbing = false;
    std::uint64_t grabPress_ = 0;  // the press holding the object
    int initialLayer = 0;
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    platform::Ref<platform::PhysicsBody> rigidbody2dComponent;
};

}  // namespace services
