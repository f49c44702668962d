/*
 * Converts between a transform's local values and world space by recursing through the owner's
 * parents up to the root. No world value is stored, so a change to an ancestor shows in the next
 * query, and each query costs one step per ancestor. The world setters convert through the parent
 * and store only the local result.
 */
#include "platform/Transform.h"

#include "platform/SceneObject.h"

namespace platform {
namespace {

float safeInverse(float v) {
    // A scale axis at or near zero yields 0 instead of infinity, so a flattened axis maps back to
    // local 0.
    return (v > 1e-12f || v < -1e-12f) ? 1.0f / v : 0.0f;
}

}  // namespace

const Transform* Transform::parentTransform() const {
    const SceneObject* parent = owner_->parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent != nullptr ? parent->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 worldPosition) {
    const Transform* parent = parentTransform();
    localPosition_ =
        parent != nullptr ? parent->inverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    localRotation_ = Quat::fromEuler(degrees);
}

void Transform::setLocalRotation(Quat rotation) {
    localRotation_ = rotation.normalized();
    // Keeps both stored forms of the rotation in step; these angles are recomputed, so they may
    // differ from a triple set earlier.
    localEuler_ = localRotation_.toEuler();
}

Quat Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent != nullptr ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat worldRotation) {
    const Transform* parent = parentTransform();
    // World is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(parent != nullptr ? parent->rotation().inverse() * worldRotation
                                       : worldRotation);
}

Vec3 Transform::eulerAngles() const {
    return parentTransform() != nullptr ? rotation().toEuler() : localEuler_;
}

void Transform::setEulerAngles(Vec3 degrees) {
    if (parentTransform() == nullptr) {
        setLocalEulerAngles(degrees);
    } else {
        setRotation(Quat::fromEuler(degrees));
    }
}

Vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent != nullptr ? Vec3::scale(parent->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 localPoint) const {
    // Scale, then rotate, then offset: unrotated, with scale 2 and position (10, 0, 0), local (1,
    // 0, 0) becomes (12, 0, 0).
    const Vec3 inParent =
        localPosition_ + localRotation_.rotate(Vec3::scale(localScale_, localPoint));
    const Transform* parent = parentTransform();
    return parent != nullptr ? parent->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
    const Transform* parent = parentTransform();
    // Ancestors are undone first, outermost to innermost, then this transform's offset, rotation
    // and scale: the reverse of transformPoint.
    const Vec3 inParent =
        parent != nullptr ? parent->inverseTransformPoint(worldPoint) : worldPoint;
    const Vec3 unrotated = localRotation_.inverse().rotate(inParent - localPosition_);
    return {unrotated.x * safeInverse(localScale_.x), unrotated.y * safeInverse(localScale_.y),
            unrotated.z * safeInverse(localScale_.z)};
}

}  // namespace platform
