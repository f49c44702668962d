#pragma once

#include "platform/Color.h"
#include "platform/CopyableComponent.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/WorldView.h"

namespace platform {

class Engine;

// An orthographic camera looking along +z from its object's position (its rotation is not
// used). It shows `orthographicSize` world units from the centre to the top edge; the width
// follows the screen's aspect, read from the engine each time, so a resize is seen at once.
//
// Coordinates: screen positions are pixels with the origin at the top left (as input reports
// them); viewport positions run 0..1 from the bottom left; a z given with a screen or viewport
// point is the depth in front of the camera (world z minus camera z).
class Camera : public CopyableComponent<Camera>, public WorldView {
public:
    // The camera on the active object tagged "MainCamera", or null.
    static Camera* main(Engine& engine);
    // The first camera of the scene, tagged or not.
    static Camera* first(Engine& engine);

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color) { background_ = color; }

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Half the visible width and height in world units.
    Vec2 halfExtents() const;

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const override;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;

private:
    float orthographicSize_ = 5.0f;
    Color background_ = Color::black();
};

}  // namespace platform
