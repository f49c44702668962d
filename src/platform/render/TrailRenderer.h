#pragma once

#include <deque>

#include "platform/Color.h"
#include "platform/CopyableComponent.h"
#include "platform/Vec3.h"
#include "platform/render/Renderable.h"

namespace platform {

// A ribbon left behind its moving object: each point lives `time` seconds, the ribbon narrows
// from `startWidth` to `endWidth` and its colour runs from `startColor` to `endColor` along it.
// With `emitting` off no new points are added and the old ones fade out.
class TrailRenderer : public CopyableComponent<TrailRenderer, Renderable> {
public:
    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0.0f);
    float minVertexDistance = 0.05f;
    bool emitting = true;

    void clear() { points_.clear(); }
    std::size_t pointCount() const { return points_.size(); }

    void draw(RenderContext& context) override;

protected:
    void onLateTick() override;
    void onDisable() override { clear(); }

private:
    struct Point {
        Vec3 position;
        float bornAt = 0.0f;
    };
    std::deque<Point> points_;
    float clock_ = 0.0f;
};

}  // namespace platform
