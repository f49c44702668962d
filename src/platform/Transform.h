#pragma once

#include "platform/Quat.h"
#include "platform/Vec3.h"

namespace platform {

class SceneObject;

// Placement of a scene object relative to its parent: position, rotation and scale.
//
// The local rotation is kept as the Euler angles it was given, so reading it back returns exactly
// what was written (a page set to 90 degrees about y reads 90, not some equivalent triple).
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) { localPosition_ = position; }
    Vec3 position() const;
    void setPosition(Vec3 worldPosition);

    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 degrees);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat rotation);
    Quat rotation() const;
    void setRotation(Quat worldRotation);
    // World Euler angles; for an object without a parent these are its local angles as written.
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);

    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) { localScale_ = scale; }
    // The product of the scales up the hierarchy (exact unless a parent is rotated and unevenly
    // scaled).
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }

    Vec3 transformPoint(Vec3 localPoint) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;
    Vec3 transformDirection(Vec3 localDirection) const { return rotation().rotate(localDirection); }
    Vec3 inverseTransformDirection(Vec3 worldDirection) const {
        return rotation().inverse().rotate(worldDirection);
    }

    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }

    SceneObject& object() const { return *owner_; }

private:
    friend class SceneObject;
    const Transform* parentTransform() const;

    SceneObject* owner_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace platform
